#include "ui/item_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ui_text_set.h"
#include "model/kind_word.h"
#include "model/row_operations.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/pictures.h"

namespace zelkor {

namespace {

// Item cells.
enum ItemCell { kNameCell, kFunctionCell, kAnimCell, kStaticCell, kSubmenuCell, kPortalCell,
                kActiveCell, kHideCell };

// Positions of the "Active if portal:" list.
constexpr int kFalsePosition = 0;
constexpr int kTruePosition = 1;

bool BeginsWith(const std::string& text, char c) { return !text.empty() && text.front() == c; }

}  // namespace

ItemEditDialog::ItemEditDialog(const EditDialogContext& context, const RowList& items,
                               RowBuffer& buffer, QWidget* parent)
    : QDialog(parent),
      context_(context),
      buffer_(buffer),
      unlistedKind_(context.unlistedKindSlot != nullptr ? *context.unlistedKindSlot
                                                        : ownUnlistedKind_) {
    BuildEditDialog(this, UiTexts(context_.language).itemEditLayout);
    function_ = FindFunctionControls(this);
    const bool menu = context_.documentKind == DocumentKind::Menu;
    anim_ = FindIcon(1017, 1023, 1018, 1021, 1024, menu);
    static_ = FindIcon(1019, 1025, 1020, 1022, 1026, menu);
    submenu_ = FindIcon(1013, 1016, 1014, 1015, 1027, false);
    submenuEnabled_ = Control<QCheckBox>(this, 1007);
    portal_ = Control<QCheckBox>(this, 1008);
    activeIfPortal_ = Control<QComboBox>(this, 1009);
    hide_ = Control<QCheckBox>(this, 1046);

    Open();
    if (buffer_.editExisting) {
        LoadRow(items);
        buffer_.editExisting = false;
    }
    ConnectReactions();
}

ItemEditDialog::IconControls ItemEditDialog::FindIcon(int fromList, int list, int fromFile,
                                                      int file, int preview,
                                                      bool standardMenus) {
    return {Control<QRadioButton>(this, fromList), Control<QComboBox>(this, list),
            Control<QRadioButton>(this, fromFile), Control<QLineEdit>(this, file),
            Control<QLabel>(this, preview), standardMenus};
}

void ItemEditDialog::Open() {
    // The dialog starts without a submenu icon: 1007 unchecked.
    FillCombo(activeIfPortal_,
              {QString::fromLatin1(kPortalFalse), QString::fromLatin1(kPortalTrue)},
              activeIfPortal_->property("sorted").toBool());
    activeIfPortal_->setCurrentIndex(kFalsePosition);
    anim_.fromList->setChecked(true);
    static_.fromList->setChecked(true);
    submenu_.fromList->setChecked(true);
    OpenFunctionControls(function_, context_.db, context_.language);  // checks 1011

    for (const IconControls* icon : {&anim_, &static_}) {
        if (icon->standardMenus) {
            FillStandardMenuNames(icon->list, context_.language);
        } else {
            FillBuiltinIconNames(icon->list);
        }
        ShowPreview(*icon);
    }
    FillBuiltinIconNames(submenu_.list);
    ShowPreview(submenu_);

    if (context_.documentKind == DocumentKind::List) {
        if (context_.disableIcons) {
            for (const IconControls* icon : {&anim_, &static_}) {
                icon->fromList->setEnabled(false);
                icon->list->setEnabled(false);
                icon->fromFile->setEnabled(false);
                icon->file->setEnabled(false);
            }
        }
        submenuEnabled_->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{submenuEnabled_, submenu_.fromList,
                                                          submenu_.list, submenu_.fromFile,
                                                          submenu_.file}) {
            w->setEnabled(false);
        }
    }
}

void ItemEditDialog::LoadRow(const RowList& items) {
    const int row = buffer_.rowIndex;
    const KindWord kind = buffer_.kind;
    auto cell = [&](int column) -> const std::string& { return items.Cell(row, column); };

    switch (GetKindField(kind, kNameKindShift)) {
    case kNameFromFunction:
        SelectListText(function_.functions, cell(kNameCell));
        break;
    case 0:
    case kNameTyped:
        LoadTypedName(function_, cell(kNameCell), true);
        break;
    case kNameTitleKey:
        LoadTypedName(function_, cell(kNameCell), false);
        break;
    default:
        break;
    }

    LoadFunction(function_, cell(kFunctionCell), GetKindField(kind, kFunctionKindShift),
                 unlistedKind_);
    if (!function_.standard->isChecked()) hide_->setEnabled(false);

    LoadIcon(anim_, cell(kAnimCell), GetKindField(kind, kAnimIconKindShift));
    LoadIcon(static_, cell(kStaticCell), GetKindField(kind, kStaticIconKindShift));

    if (!cell(kSubmenuCell).empty()) {
        submenuEnabled_->setChecked(true);
        submenu_.fromList->setEnabled(true);
        submenu_.fromFile->setEnabled(true);
        const bool fromList = GetKindField(kind, kSubmenuIconKindShift) == kIconFromList;
        if (fromList) {
            SelectListText(submenu_.list, cell(kSubmenuCell));
            ShowPreview(submenu_);
        } else {
            submenu_.file->setText(QString::fromStdString(cell(kSubmenuCell)));
        }
        ShowIconChoice(submenu_, fromList);
        (fromList ? submenu_.fromList : submenu_.fromFile)->setChecked(true);
    }

    if (BeginsWith(cell(kPortalCell), 'E')) {
        portal_->setChecked(true);
        activeIfPortal_->setEnabled(true);
        activeIfPortal_->setCurrentIndex(BeginsWith(cell(kActiveCell), 'T') ? kTruePosition
                                                                            : kFalsePosition);
    }

    if (!cell(kHideCell).empty()) hide_->setChecked(true);
}

void ItemEditDialog::LoadIcon(const IconControls& icon, const std::string& text, unsigned kind) {
    if (text.empty()) return;
    if (kind == kIconFromList) {
        SelectListText(icon.list, text);
        ShowPreview(icon);
        return;
    }
    ShowIconChoice(icon, false);
    icon.fromFile->setChecked(true);
    icon.file->setText(QString::fromStdString(text));
}

void ItemEditDialog::ShowIconChoice(const IconControls& icon, bool fromList) {
    icon.list->setEnabled(fromList);
    icon.file->setEnabled(!fromList);
    (fromList ? icon.fromFile : icon.fromList)->setChecked(false);
}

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
    if (icon.standardMenus) {
        ShowStandardMenuPicture(icon.list, icon.preview, context_.language);
    } else {
        ShowBuiltinIconPicture(icon.list, icon.preview);
    }
}

void ItemEditDialog::ConnectReactions() {
    connect(function_.standard, &QRadioButton::clicked, this, [this] {
        ShowFunctionChoice(function_, true);
        hide_->setEnabled(true);
    });
    connect(function_.link, &QRadioButton::clicked, this, [this] {
        ShowFunctionChoice(function_, false);
        hide_->setEnabled(false);
    });
    connect(function_.otherName, &QCheckBox::clicked, this,
            [this] { function_.name->setEnabled(function_.otherName->isChecked()); });
    for (IconControls* icon : {&anim_, &static_, &submenu_}) {
        connect(icon->fromList, &QRadioButton::clicked, this,
                [this, icon] { ShowIconChoice(*icon, true); });
        connect(icon->fromFile, &QRadioButton::clicked, this,
                [this, icon] { ShowIconChoice(*icon, false); });
        connect(icon->list, &QComboBox::currentIndexChanged, this,
                [this, icon] { ShowPreview(*icon); });
    }
    connect(submenuEnabled_, &QCheckBox::clicked, this, [this] { ShowSubmenuEnabled(); });
    connect(portal_, &QCheckBox::clicked, this,
            [this] { activeIfPortal_->setEnabled(portal_->isChecked()); });
}

bool ItemEditDialog::TakeItem() {
    const Language language = context_.language;
    const UiTextSet& texts = UiTexts(language);
    auto refuse = [this](std::string_view message) {
        ShowRefusal(this, message);
        return false;
    };
    const bool iconsDisabled =
        context_.documentKind == DocumentKind::List && context_.disableIcons;
    auto takeIcon = [](const IconControls& icon) {
        return icon.fromList->isChecked() ? TakenField{ListText(icon.list), kIconFromList, {}}
                                          : TakenField{EditText(icon.file), kIconFromFile, {}};
    };

    KindWord kind = WithRowIndex(0, buffer_.rowIndex);

    const TakenField name = TakeName(function_, language);
    if (!name.ok()) return refuse(name.failure);
    const TakenField function = TakeFunction(function_, language, unlistedKind_);
    if (!function.ok()) return refuse(function.failure);

    TakenField anim = takeIcon(anim_);
    if (anim.text.empty()) return refuse(texts.needAnimatedIcon);
    if (iconsDisabled) anim.text.clear();
    TakenField stat = takeIcon(static_);
    if (stat.text.empty()) return refuse(texts.needStaticIcon);
    if (iconsDisabled) stat.text.clear();

    const bool hasSubmenuIcon = submenuEnabled_->isChecked();
    TakenField submenu{{}, kIconFromFile, {}};
    if (hasSubmenuIcon) {
        submenu = takeIcon(submenu_);
        if (submenu.text.empty()) return refuse(texts.needSubmenuIcon);
        if (context_.documentKind == DocumentKind::List) submenu.text.clear();
    }

    kind = SetKindField(kind, name.kind, kNameKindShift);
    kind = SetKindField(kind, function.kind, kFunctionKindShift);
    kind = SetKindField(kind, anim.kind, kAnimIconKindShift);
    kind = SetKindField(kind, stat.kind, kStaticIconKindShift);
    kind = SetKindField(kind, submenu.kind, kSubmenuIconKindShift);

    buffer_.name = name.text;
    buffer_.function = function.text;
    buffer_.animIcon = anim.text;
    buffer_.staticIcon = stat.text;
    buffer_.hasSubmenuIcon = hasSubmenuIcon;
    buffer_.submenuIcon = submenu.text;
    buffer_.portalControl = portal_->isChecked();
    if (buffer_.portalControl) {
        buffer_.activeIfPortal = activeIfPortal_->currentIndex() == kTruePosition;
    }
    buffer_.hide = hide_->isEnabled() && hide_->isChecked() ? kHideYes : "";
    buffer_.kind = kind;
    return true;
}

void ItemEditDialog::accept() {
    if (TakeItem()) QDialog::accept();
}

bool RunItemEditDialog(QWidget* parent, const EditDialogContext& context, const RowList& items,
                       RowBuffer& buffer) {
    ItemEditDialog dialog(context, items, buffer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zelkor
