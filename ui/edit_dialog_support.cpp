/*
 * Moves a menu row's function and name between the model and the controls the edit dialogs share.
 * A dialog is built from its layout, and its controls are looked up once into a FunctionControls
 * that the other functions take. OpenFunctionControls fills the lists and sets the defaults before
 * LoadFunction and LoadTypedName put in a row's values. On acceptance TakeFunction and TakeName
 * read the controls back and return a value, with a message for ShowRefusal when it is refused.
 * The controls themselves hold the choice: the checked button and the enabled state of the name
 * edit decide which kind is taken.
 */
#include "ui/edit_dialog_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/texts/editor_texts.h"
#include "app/texts/ui_text_set.h"
#include "base/text_encoding.h"
#include "res/control_ids.h"
#include "res/dialog_layout.h"
#include "ui/browse_button.h"
#include "ui/dialog_builder.h"
#include "ui/force_xml_extension.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "vocab/display_names.h"

namespace zelkor {

namespace {

constexpr std::size_t kMaxTakenChars = 255;

// The prefix is copied into a string of its own, so the result does not depend on the local
// `utf8`, which ends with the call.
std::string Cut(const QString& text) {
    const std::string utf8 = text.toStdString();
    return std::string(Utf8Prefix(utf8, kMaxTakenChars));
}

}  // namespace

// An unknown layout id leaves the dialog as it was, without controls or connections. Each button
// is connected only when the layout has it. QDialog's accept is virtual, so a dialog that
// overrides it has its override run by Ok.
void BuildEditDialog(QDialog* dialog, int layoutId) {
    const DialogLayout* layout = FindDialogLayout(layoutId);
    if (layout == nullptr) return;
    dialog->setFont(DialogFont(*layout));
    BuildDialogControls(dialog, *layout);
    if (auto* ok = Control<QPushButton>(dialog, kOkButton)) {
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    if (auto* cancel = Control<QPushButton>(dialog, kCancelButton)) {
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }
}

// `browse` stays null until AddLinkBrowseButton creates the button.
FunctionControls FindFunctionControls(QWidget* dialog) {
    FunctionControls c;
    c.standard = Control<QRadioButton>(dialog, kStandardFunctionRadio);
    c.functions = Control<QComboBox>(dialog, kFunctionList);
    c.link = Control<QRadioButton>(dialog, kLinkFunctionRadio);
    c.linkKinds = Control<QComboBox>(dialog, kLinkKindList);
    c.target = Control<QLineEdit>(dialog, kLinkTargetEdit);
    c.otherName = Control<QCheckBox>(dialog, kOtherNameCheck);
    c.name = Control<QLineEdit>(dialog, kNameEdit);
    return c;
}

void OpenFunctionControls(const FunctionControls& c, const FunctionDatabase* db,
                          Language language) {
    if (db != nullptr) {
        FillFunctionCombo(c.functions, *db, language);
    } else {
        c.functions->clear();
    }
    // LoadFunction relies on this for a phone function: it selects the id and returns without
    // touching the radio buttons, so it has to run after this function.
    c.standard->setChecked(true);
    QStringList kinds;
    for (std::string_view text : LinkKindTexts(language)) kinds << FromUtf8(text);
    FillCombo(c.linkKinds, kinds, false);
}

void AddLinkBrowseButton(FunctionControls& c, const EditDialogContext& context) {
    QComboBox* kinds = c.linkKinds;
    // What a link of the chosen kind names, if a file.
    auto fileKind = [kinds]() -> std::optional<PhoneFileKind> {
        switch (ListPositionToLinkKind(kinds->currentIndex(), FunctionKind::PhoneFunction)) {
            case FunctionKind::FsFile:
                return PhoneFileKind::Menu;
            case FunctionKind::JarFile:
                return PhoneFileKind::Application;
            default:
                return std::nullopt;
        }
    };
    BrowseButton* browse =
        new BrowseButton(c.target, context.language, [fileKind] { return fileKind().has_value(); });
    c.browse = browse;
    QObject::connect(kinds, &QComboBox::currentIndexChanged, browse, &BrowseButton::Refresh);
    QLineEdit* target = c.target;
    // Folder and language are captured by value, so the click does not depend on `context` still
    // existing. The kind is worked out anew at each click, since the selection may have changed;
    // when no path comes back the target keeps its text.
    QObject::connect(
        browse, &QPushButton::clicked, browse,
        [browse, target, fileKind, root = context.phoneRoot, language = context.language] {
            const std::optional<PhoneFileKind> kind = fileKind();
            if (!kind) return;
            if (auto path = ChoosePhonePath(browse->window(), root, *kind, language)) {
                target->setText(FromUtf8(*path));
            }
        });
}

void ShowFunctionChoice(const FunctionControls& c, bool standard) {
    c.functions->setEnabled(standard);
    c.linkKinds->setEnabled(!standard);
    c.target->setEnabled(!standard);
    (standard ? c.link : c.standard)->setChecked(false);
}

// A list without the "sorted" property counts as unsorted, because an invalid QVariant converts to
// false.
void SelectListEntry(QComboBox* list, const ComboEntry& entry, Qt::CaseSensitivity idCase) {
    SelectComboId(list, entry, list->property("sorted").toBool(), idCase);
}

ComboEntry FunctionEntry(const FunctionDatabase* db, Language language, std::string_view id) {
    const QString shown =
        db != nullptr ? FromUtf8(FunctionIdToDisplayName(*db, language, id)) : FromUtf8(id);
    return {shown, FromUtf8(id)};
}

void LoadFunction(const FunctionControls& c, const RowFunction& function,
                  const FunctionDatabase* db, Language language, FunctionKind& unlistedKind) {
    if (function.kind == FunctionKind::PhoneFunction) {
        SelectListEntry(c.functions, FunctionEntry(db, language, function.text));
        return;
    }
    if (const std::optional<int> position = LinkKindToListPosition(function.kind)) {
        c.linkKinds->setCurrentIndex(*position);
    } else {
        unlistedKind = function.kind;
        c.linkKinds->setCurrentIndex(
            AddComboEntry(c.linkKinds, FromUtf8(kUnlistedLinkText), false));
    }
    c.link->setChecked(true);
    // setChecked emits no clicked signal, so the enabled states are set by a direct call.
    ShowFunctionChoice(c, false);
    c.target->setText(FromUtf8(function.text));
}

// With `checkOtherName` false the box is left as it is, not unchecked. An enabled edit beside an
// unchecked box is what TakeName reads as a title key.
void LoadTypedName(const FunctionControls& c, std::string_view text, bool checkOtherName) {
    if (checkOtherName) c.otherName->setChecked(true);
    c.name->setEnabled(true);
    c.name->setText(FromUtf8(text));
}

TakenName TakeName(const FunctionControls& c, Language language) {
    TakenName taken;
    // The box is tested first because the edit is enabled for a typed name too; in the other order
    // typed names would be taken as title keys.
    if (c.otherName->isChecked()) {
        taken.name = {kTypedNameKind, EditText(c.name)};
    } else if (c.name->isEnabled()) {
        taken.name = {NameKind::TitleKey, EditText(c.name)};
    } else {
        taken.name = {NameKind::FunctionId, ListId(c.functions)};
    }
    if (taken.name.text.empty()) taken.failure = UiTexts(language).needName;
    return taken;
}

TakenFunction TakeFunction(const FunctionControls& c, Language language,
                           FunctionKind unlistedKind) {
    TakenFunction taken;
    if (c.standard->isChecked()) {
        taken.function = {FunctionKind::PhoneFunction, ListId(c.functions)};
        if (taken.function.text.empty()) taken.failure = UiTexts(language).needFunction;
        return taken;
    }
    taken.function = {ListPositionToLinkKind(c.linkKinds->currentIndex(), unlistedKind),
                      EditText(c.target)};
    // Emptiness is tested before the extension is forced, so an empty FS-file target is refused as
    // missing and not turned into a bare extension. Targets of other link kinds are taken as
    // typed.
    if (taken.function.text.empty()) {
        taken.failure = UiTexts(language).needFunction;
    } else if (taken.function.kind == FunctionKind::FsFile) {
        if (std::optional<std::string> xml = ForceXmlExtension(taken.function.text)) {
            taken.function.text = std::move(*xml);
        } else {
            taken.failure = LinkTargetTooLongText(language);
        }
    }
    return taken;
}

void ShowRefusal(QWidget* dialog, std::string_view message) {
    CurrentPrompter().ShowError(dialog, FromUtf8(message));
}

std::string EditText(const QLineEdit* edit) { return Cut(edit->text()); }

std::string ListId(const QComboBox* list) { return SelectedComboId(list).toStdString(); }

}  // namespace zelkor
