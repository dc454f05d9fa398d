/*
 * Loads a softkey into the dialog's controls and reads the controls back into a new one. The
 * constructor builds and fills the controls before it loads an existing softkey, and accept reads
 * them through TakeSoftkey, closing the dialog only when both name and function were taken.
 * LoadFunction and TakeFunction are given the same unlistedKind_, which links the loading of a
 * function to its reading.
 */
#include "ui/softkey_edit_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/texts/ui_text_set.h"

namespace zelkor {

// unlistedKind_ is bound to the caller's slot when there is one, which must then outlive the
// dialog, and otherwise to the dialog's own member.
SoftkeyEditDialog::SoftkeyEditDialog(const EditDialogContext& context, const SoftkeyRow* existing,
                                     QWidget* parent)
    : QDialog(parent),
      context_(context),
      unlistedKind_(context.unlistedKindSlot != nullptr ? *context.unlistedKindSlot
                                                        : ownUnlistedKind_) {
    BuildEditDialog(this, UiTexts(context_.language).softkeyEditLayout);
    function_ = FindFunctionControls(this);
    AddLinkBrowseButton(function_, context_);
    OpenFunctionControls(function_, context_.db, context_.language);
    // Comes after the controls are opened, so that the softkey's values replace the defaults.
    if (existing != nullptr) LoadRow(*existing);

    // The clicked signal comes from the user's action, not from setChecked, so checking a button
    // in code does not run these handlers.
    connect(function_.standard, &QRadioButton::clicked, this,
            [this] { ShowFunctionChoice(function_, true); });
    connect(function_.link, &QRadioButton::clicked, this,
            [this] { ShowFunctionChoice(function_, false); });
    connect(function_.otherName, &QCheckBox::clicked, this,
            [this] { function_.name->setEnabled(function_.otherName->isChecked()); });
}

void SoftkeyEditDialog::LoadRow(const SoftkeyRow& softkey) {
    // A name given as a function id is selected in the list; any other goes in as typed text.
    if (softkey.name.kind == NameKind::FunctionId) {
        SelectListEntry(function_.functions,
                        FunctionEntry(context_.db, context_.language, softkey.name.text));
    } else {
        LoadTypedName(function_, softkey.name.text, true);
    }
    LoadFunction(function_, softkey.function, context_.db, context_.language, unlistedKind_);
}

std::optional<SoftkeyRow> SoftkeyEditDialog::TakeSoftkey() {
    const TakenName name = TakeName(function_, context_.language);
    if (!name.ok()) {
        ShowRefusal(this, name.failure);
        return std::nullopt;
    }
    const TakenFunction function = TakeFunction(function_, context_.language, unlistedKind_);
    if (!function.ok()) {
        ShowRefusal(this, function.failure);
        return std::nullopt;
    }
    return SoftkeyRow{name.name, function.function};
}

void SoftkeyEditDialog::accept() {
    if (std::optional<SoftkeyRow> softkey = TakeSoftkey()) {
        // Stored before the dialog ends, so that the result is there for whatever reacts to the
        // acceptance.
        result_ = std::move(softkey);
        QDialog::accept();
    }
}

std::optional<SoftkeyRow> RunSoftkeyEditDialog(QWidget* parent, const EditDialogContext& context,
                                               const SoftkeyRow* existing) {
    SoftkeyEditDialog dialog(context, existing, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Copied into the return value before the dialog, which owns the result, is destroyed.
    return dialog.Result();
}

}  // namespace zelkor
