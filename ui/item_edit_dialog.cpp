/*
 * Fills a dialog from an item row and reads an item row back from its controls. The constructor
 * runs in a fixed order: build and find the controls, set the defaults in Open, lay an existing
 * row over them in LoadRow, and connect the signals last. Each icon group is an IconControls, so
 * the same preview and reading code serves the animated, static and submenu icon. On "Ok" accept
 * asks TakeItem for the row, which stops at the first field that is not valid, and ends the dialog
 * once a complete row is in result_.
 */
#include "ui/item_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/files/phone_files.h"
#include "app/texts/row_cells.h"
#include "app/texts/ui_text_set.h"
#include "res/control_ids.h"
#include "ui/browse_button.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"

namespace zelkor {

namespace {

// Positions of the "Active if portal:" list.
constexpr int kFalsePosition = 0;
// Both positions rely on the order in which Open hands over the two texts; if the list is sorted,
// the false text must still come first.
constexpr int kTruePosition = 1;

}  // namespace

// unlistedKind_ refers to the caller's slot when the context has one, so its value outlasts this
// dialog and the slot must live at least as long; otherwise it refers to the dialog's own member.
ItemEditDialog::ItemEditDialog(const EditDialogContext& context, const ItemRow* existing,
                               QWidget* parent)
    : QDialog(parent),
      context_(context),
      unlistedKind_(context.unlistedKindSlot != nullptr ? *context.unlistedKindSlot
                                                        : ownUnlistedKind_) {
    BuildEditDialog(this, UiTexts(context_.language).itemEditLayout);
    function_ = FindFunctionControls(this);
    AddLinkBrowseButton(function_, context_);
    const bool menu = context_.documentKind == DocumentKind::Menu;
    anim_ = FindIcon(kAnimIconListRadio, kAnimIconList, kAnimIconFileRadio, kAnimIconFileEdit,
                     kAnimIconPreview, menu);
    static_ = FindIcon(kStaticIconListRadio, kStaticIconList, kStaticIconFileRadio,
                       kStaticIconFileEdit, kStaticIconPreview, menu);
    submenu_ = FindIcon(kSubmenuIconListRadio, kSubmenuIconList, kSubmenuIconFileRadio,
                        kSubmenuIconFileEdit, kSubmenuIconPreview, false);
    submenuEnabled_ = Control<QCheckBox>(this, kSubmenuIconCheck);
    portal_ = Control<QCheckBox>(this, kPortalCheck);
    activeIfPortal_ = Control<QComboBox>(this, kActiveIfPortalList);
    hide_ = Control<QCheckBox>(this, kHideCheck);

    Open();
    if (existing != nullptr) LoadRow(*existing);
    // Connected last, so loading a row does not set off the reactions. Open and LoadRow therefore
    // set enabled states and previews themselves.
    ConnectReactions();
}

// Call it once for each group, since each call creates another browse button for the file edit.
ItemEditDialog::IconControls ItemEditDialog::FindIcon(int fromList, int list, int fromFile,
                                                      int file, int preview, bool standardMenus) {
    auto* edit = Control<QLineEdit>(this, file);
    return {Control<QRadioButton>(this, fromList),
            Control<QComboBox>(this, list),
            Control<QRadioButton>(this, fromFile),
            edit,
            Control<QLabel>(this, preview),
            new BrowseButton(edit, context_.language),
            standardMenus};
}

void ItemEditDialog::Open() {
    // The dialog starts without a submenu icon: its check box unchecked.
    FillCombo(activeIfPortal_, QStringList{FromUtf8(kPortalFalse), FromUtf8(kPortalTrue)},
              activeIfPortal_->property("sorted").toBool());
    activeIfPortal_->setCurrentIndex(kFalsePosition);
    anim_.fromList->setChecked(true);
    static_.fromList->setChecked(true);
    submenu_.fromList->setChecked(true);
    OpenFunctionControls(function_, context_.db, context_.language);  // checks "Standart"

    // In menus the two icon lists offer the standard menus, each entry
    // standing for the animated or the static id of its menu.
    const std::pair<const IconControls*, StandardMenuId> icons[] = {
        {&anim_, StandardMenuId::Animated}, {&static_, StandardMenuId::Static}};
    for (const auto& [icon, ids] : icons) {
        if (icon->standardMenus) {
            FillStandardMenuNames(icon->list, context_.language, ids);
        } else {
            FillBuiltinIconNames(icon->list);
        }
        ShowPreview(*icon);
    }
    FillBuiltinIconNames(submenu_.list);
    ShowPreview(submenu_);

    if (context_.documentKind == DocumentKind::List) {
        // The groups are grayed but keep their selected entries, which gives TakeItem a text for
        // its checks before it clears it.
        if (context_.disableIcons) {
            for (const IconControls* icon : {&anim_, &static_}) {
                icon->fromList->setEnabled(false);
                icon->list->setEnabled(false);
                icon->fromFile->setEnabled(false);
                icon->file->setEnabled(false);
            }
        }
        submenuEnabled_->setChecked(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{submenuEnabled_, submenu_.fromList, submenu_.list,
                                             submenu_.fromFile, submenu_.file}) {
            w->setEnabled(false);
        }
    }
}

// Lays the row over the defaults from Open: an empty icon text, or a name kind the switch does not
// list, leaves those controls as they are.
void ItemEditDialog::LoadRow(const ItemRow& item) {
    switch (item.name.kind) {
        case NameKind::FunctionId:
            SelectListEntry(function_.functions,
                            FunctionEntry(context_.db, context_.language, item.name.text));
            break;
        case NameKind::InlineText:
        case NameKind::PropertyKey:
            LoadTypedName(function_, item.name.text, true);
            break;
        case NameKind::TitleKey:
            LoadTypedName(function_, item.name.text, false);
            break;
        default:
            break;
    }

    LoadFunction(function_, item.function, context_.db, context_.language, unlistedKind_);
    // Hide goes with a standard function. LoadFunction has to run first, as it settles which radio
    // is checked.
    if (!function_.standard->isChecked()) hide_->setEnabled(false);

    LoadIcon(anim_, item.animIcon);
    LoadIcon(static_, item.staticIcon);

    // The submenu icon counts only with a text, as its list cell shows it.
    if (item.hasSubmenuIcon && !item.submenuIcon.text.empty()) {
        // setChecked sends no clicked, so the controls that depend on the box are enabled here by
        // hand.
        submenuEnabled_->setChecked(true);
        submenu_.fromList->setEnabled(true);
        submenu_.fromFile->setEnabled(true);
        const bool fromList = item.submenuIcon.kind == IconKind::Standard;
        if (fromList) {
            const QString name = FromUtf8(item.submenuIcon.text);
            SelectListEntry(submenu_.list, {name, name}, Qt::CaseInsensitive);
        } else {
            submenu_.file->setText(FromUtf8(item.submenuIcon.text));
        }
        ShowIconChoice(submenu_, fromList);
        (fromList ? submenu_.fromList : submenu_.fromFile)->setChecked(true);
        ShowPreview(submenu_);
    }

    if (item.portalControl) {
        portal_->setChecked(true);
        activeIfPortal_->setEnabled(true);
        activeIfPortal_->setCurrentIndex(item.activeIfPortal ? kTruePosition : kFalsePosition);
    }

    // The check is set even when the box is grayed; TakeItem then reads it as false, but it counts
    // again if the user switches to the standard function.
    if (item.hide) hide_->setChecked(true);
}

void ItemEditDialog::LoadIcon(const IconControls& icon, const Icon& stored) {
    if (stored.text.empty()) return;
    const QString text = FromUtf8(stored.text);
    if (stored.kind == IconKind::Standard) {
        // An id the list holds, in any letter case, selects its entry; any
        // other id is shown as its own text.
        SelectListEntry(icon.list, {text, text}, Qt::CaseInsensitive);
        ShowPreview(icon);
        return;
    }
    ShowIconChoice(icon, false);
    // Checked before ShowPreview runs, which looks at this radio to decide between the file and
    // the list.
    icon.fromFile->setChecked(true);
    icon.file->setText(text);
    ShowPreview(icon);
}

// Unchecks the other radio but does not check the chosen one: after a click Qt has done that, and
// the loading code does it itself.
void ItemEditDialog::ShowIconChoice(const IconControls& icon, bool fromList) {
    icon.list->setEnabled(fromList);
    icon.file->setEnabled(!fromList);
    (fromList ? icon.fromFile : icon.fromList)->setChecked(false);
}

// The radios keep their choice while the box is off, so checking it again enables the same input
// as before.
void ItemEditDialog::ShowSubmenuEnabled() {
    const bool on = submenuEnabled_->isChecked();
    submenu_.fromList->setEnabled(on);
    submenu_.fromFile->setEnabled(on);
    if (on) {
        const bool fromList = submenu_.fromList->isChecked();
        submenu_.list->setEnabled(fromList);
        submenu_.file->setEnabled(!fromList);
    } else {
        submenu_.list->setEnabled(false);
        submenu_.file->setEnabled(false);
    }
}

void ItemEditDialog::ShowPreview(const IconControls& icon) {
    if (icon.fromFile->isChecked()) {
        ShowFilePicture(icon);
    } else if (icon.standardMenus) {
        ShowStandardMenuPicture(icon.list, icon.preview, context_.language);
    } else {
        ShowBuiltinIconPicture(icon.list, icon.preview);
    }
}

void ItemEditDialog::ShowFilePicture(const IconControls& icon) {
    const std::string text = EditText(icon.file);
    icon.preview->setProperty(kPictureIdProperty, 0);
    if (text.empty()) {
        icon.preview->clear();
        return;
    }
    const std::vector<std::string> names = PhonePathNames(text);
    // Starts as Missing and becomes File when the path is found under the phone root. The caption
    // is the last name of the path; when there are no names the typed text is used, since back()
    // on an empty vector is undefined.
    PreviewPicture picture{PictureSource::Missing, -1, {}, names.empty() ? text : names.back()};
    if (auto found = PhoneFiles(context_.phoneRoot).Find(text)) {
        picture.source = PictureSource::File;
        picture.path = std::move(*found);
    }
    icon.preview->setPixmap(
        QPixmap::fromImage(pictures_.At(picture, icon.preview->contentsRect().size())));
}

void ItemEditDialog::ConnectReactions() {
    connect(function_.standard, &QRadioButton::clicked, this, [this] {
        ShowFunctionChoice(function_, true);
        hide_->setEnabled(true);
    });
    // Hide is grayed, not unchecked, so going back to the standard function restores the user's
    // choice.
    connect(function_.link, &QRadioButton::clicked, this, [this] {
        ShowFunctionChoice(function_, false);
        hide_->setEnabled(false);
    });
    connect(function_.otherName, &QCheckBox::clicked, this,
            [this] { function_.name->setEnabled(function_.otherName->isChecked()); });
    // The lambdas capture the pointer by value; it points at a member of the dialog, so it stays
    // valid after the loop.
    for (IconControls* icon : {&anim_, &static_, &submenu_}) {
        connect(icon->fromList, &QRadioButton::clicked, this, [this, icon] {
            ShowIconChoice(*icon, true);
            ShowPreview(*icon);
        });
        connect(icon->fromFile, &QRadioButton::clicked, this, [this, icon] {
            ShowIconChoice(*icon, false);
            ShowPreview(*icon);
        });
        connect(icon->list, &QComboBox::currentIndexChanged, this,
                [this, icon] { ShowPreview(*icon); });
        connect(icon->file, &QLineEdit::textChanged, this, [this, icon] { ShowPreview(*icon); });
        connect(icon->browse, &QPushButton::clicked, this, [this, icon] {
            if (auto path = ChoosePhonePath(this, context_.phoneRoot, PhoneFileKind::Picture,
                                            context_.language)) {
                // setText sends textChanged, which refreshes the preview; a cancelled choice
                // leaves the edit as it was.
                icon->file->setText(FromUtf8(*path));
            }
        });
    }
    connect(submenuEnabled_, &QCheckBox::clicked, this, [this] { ShowSubmenuEnabled(); });
    connect(portal_, &QCheckBox::clicked, this,
            [this] { activeIfPortal_->setEnabled(portal_->isChecked()); });
}

std::optional<ItemRow> ItemEditDialog::TakeItem() {
    const Language language = context_.language;
    const UiTextSet& texts = UiTexts(language);
    auto refuse = [this](std::string_view message) -> std::optional<ItemRow> {
        ShowRefusal(this, message);
        return std::nullopt;
    };
    const bool list = context_.documentKind == DocumentKind::List;
    const bool iconsDisabled = list && context_.disableIcons;
    // A list entry gives the id it stands for, a typed file name itself.
    auto takeIcon = [](const IconControls& icon) {
        // The checked radio decides, so text left in the other, grayed input is ignored.
        return icon.fromList->isChecked() ? Icon{IconKind::Standard, ListId(icon.list)}
                                          : Icon{IconKind::Other, EditText(icon.file)};
    };

    ItemRow item;
    const TakenName name = TakeName(function_, language);
    if (!name.ok()) return refuse(name.failure);
    item.name = name.name;
    const TakenFunction function = TakeFunction(function_, language, unlistedKind_);
    if (!function.ok()) return refuse(function.failure);
    item.function = function.function;

    item.animIcon = takeIcon(anim_);
    if (item.animIcon.text.empty()) return refuse(texts.needAnimatedIcon);
    // Cleared after the check, so an empty choice is refused in such lists too. With a list entry
    // selected, the row gets kind Standard and an empty text, which LoadIcon later skips.
    if (iconsDisabled) item.animIcon.text.clear();
    item.staticIcon = takeIcon(static_);
    if (item.staticIcon.text.empty()) return refuse(texts.needStaticIcon);
    if (iconsDisabled) item.staticIcon.text.clear();

    if (submenuEnabled_->isChecked()) {
        item.submenuIcon = takeIcon(submenu_);
        if (item.submenuIcon.text.empty()) return refuse(texts.needSubmenuIcon);
        // Items of lists have no submenu icon: its text is cleared, its kind kept.
        if (list) item.submenuIcon.text.clear();
        // In a list the row says no submenu icon even if LoadRow had checked the box, but an empty
        // choice is still refused above.
        item.hasSubmenuIcon = !list;
    }

    item.portalControl = portal_->isChecked();
    // With the portal box off the list position is ignored: position 1 gives true with the box
    // checked and false without.
    item.activeIfPortal = item.portalControl && activeIfPortal_->currentIndex() == kTruePosition;
    // A checked but grayed box gives false, as happens with a link.
    item.hide = hide_->isEnabled() && hide_->isChecked();
    return item;
}

// QDialog::accept, which ends exec(), is reached only with a row; after a refusal the user can go
// on with the same controls.
void ItemEditDialog::accept() {
    if (std::optional<ItemRow> item = TakeItem()) {
        result_ = std::move(item);
        QDialog::accept();
    }
}

std::optional<ItemRow> RunItemEditDialog(QWidget* parent, const EditDialogContext& context,
                                         const ItemRow* existing) {
    ItemEditDialog dialog(context, existing, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Result() refers into the dialog; returning by value copies the row before the dialog goes.
    return dialog.Result();
}

}  // namespace zelkor
