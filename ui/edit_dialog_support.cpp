#include "ui/edit_dialog_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui_text_set.h"
#include "fsfile/text_encoding.h"
#include "res/dialog_layout.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/force_xml_extension.h"
#include "ui/prompter.h"
#include "vocab/link_kinds.h"

namespace zelkor {

namespace {

constexpr std::size_t kMaxTakenChars = 255;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Cut(const QString& text) {
    const std::string utf8 = text.toStdString();
    return std::string(Utf8Prefix(utf8, kMaxTakenChars));
}

}  // namespace

void BuildEditDialog(QDialog* dialog, int layoutId) {
    const DialogLayout* layout = FindDialogLayout(layoutId);
    if (layout == nullptr) return;
    dialog->setFont(DialogFont(*layout));
    BuildDialogControls(dialog, *layout);
    if (auto* ok = Control<QPushButton>(dialog, 1)) {
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    }
    if (auto* cancel = Control<QPushButton>(dialog, 2)) {
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }
}

FunctionControls FindFunctionControls(QWidget* dialog) {
    FunctionControls c;
    c.standard = Control<QRadioButton>(dialog, 1011);
    c.functions = Control<QComboBox>(dialog, 1006);
    c.link = Control<QRadioButton>(dialog, 1012);
    c.linkKinds = Control<QComboBox>(dialog, 1049);
    c.target = Control<QLineEdit>(dialog, 1010);
    c.otherName = Control<QCheckBox>(dialog, 1037);
    c.name = Control<QLineEdit>(dialog, 1038);
    return c;
}

void OpenFunctionControls(const FunctionControls& c, const FunctionDatabase* db,
                          Language language) {
    if (db != nullptr) {
        FillFunctionCombo(c.functions, *db, language);
    } else {
        c.functions->clear();
    }
    c.standard->setChecked(true);
    QStringList kinds;
    for (std::string_view text : LinkKindTexts(language)) kinds << ToQString(text);
    FillCombo(c.linkKinds, kinds, false);
}

void ShowFunctionChoice(const FunctionControls& c, bool standard) {
    c.functions->setEnabled(standard);
    c.linkKinds->setEnabled(!standard);
    c.target->setEnabled(!standard);
    (standard ? c.link : c.standard)->setChecked(false);
}

void SelectListText(QComboBox* list, std::string_view text) {
    SelectComboText(list, ToQString(text), list->property("sorted").toBool());
}

void LoadFunction(const FunctionControls& c, std::string_view text, unsigned functionKind,
                  unsigned& unlistedKind) {
    if (functionKind == kPhoneFunction) {
        SelectListText(c.functions, text);
        return;
    }
    if (const std::optional<int> position = LinkKindToListPosition(functionKind)) {
        c.linkKinds->setCurrentIndex(*position);
    } else {
        unlistedKind = functionKind;
        c.linkKinds->setCurrentIndex(
            AddComboEntry(c.linkKinds, ToQString(kUnlistedLinkText), false));
    }
    c.link->setChecked(true);
    ShowFunctionChoice(c, false);
    c.target->setText(ToQString(text));
}

void LoadTypedName(const FunctionControls& c, std::string_view text, bool checkOtherName) {
    if (checkOtherName) c.otherName->setChecked(true);
    c.name->setEnabled(true);
    c.name->setText(ToQString(text));
}

TakenField TakeName(const FunctionControls& c, Language language) {
    TakenField field;
    if (c.otherName->isChecked()) {
        field = {EditText(c.name), kNameTyped, {}};
    } else if (c.name->isEnabled()) {
        field = {EditText(c.name), kNameTitleKey, {}};
    } else {
        field = {ListText(c.functions), kNameFromFunction, {}};
    }
    if (field.text.empty()) field.failure = UiTexts(language).needName;
    return field;
}

TakenField TakeFunction(const FunctionControls& c, Language language, unsigned unlistedKind) {
    if (c.standard->isChecked()) {
        TakenField field{ListText(c.functions), kPhoneFunction, {}};
        if (field.text.empty()) field.failure = UiTexts(language).needFunction;
        return field;
    }
    TakenField field{EditText(c.target),
                     ListPositionToLinkKind(c.linkKinds->currentIndex(), unlistedKind), {}};
    if (field.text.empty()) {
        field.failure = UiTexts(language).needFunction;
    } else if (field.kind == kFsFile) {
        if (std::optional<std::string> xml = ForceXmlExtension(field.text)) {
            field.text = std::move(*xml);
        } else {
            field.failure = LinkTargetTooLongText(language);
        }
    }
    return field;
}

void ShowRefusal(QWidget* dialog, std::string_view message) {
    CurrentPrompter().ShowError(dialog, ToQString(message));
}

std::string EditText(const QLineEdit* edit) { return Cut(edit->text()); }

std::string ListText(const QComboBox* list) { return Cut(list->currentText()); }

}  // namespace zelkor
