#pragma once

#include <optional>

#include <QDialog>

#include "model/menu_document.h"
#include "ui/edit_dialog_support.h"

namespace zelkor {

// The dialog in which one softkey is created or changed (layout 106 in
// Russian, 107 in English). The document kind of the context is not used.
class SoftkeyEditDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the layout of the context's language and opens: the function
    // list filled with its first entry selected, "Standart" checked,
    // "FS-file" selected. With `existing` (not kept) that softkey is loaded;
    // without, the dialog is for a new softkey.
    SoftkeyEditDialog(const EditDialogContext& context, const SoftkeyRow* existing,
                      QWidget* parent = nullptr);

    // "Ok": takes the name, then the function. The first that fails shows
    // its message through CurrentPrompter() and the dialog stays open without
    // a result; otherwise the softkey becomes the result and the dialog ends
    // as accepted.
    void accept() override;

    // The softkey of an accepted "Ok"; none before.
    const std::optional<SoftkeyRow>& Result() const { return result_; }

private:
    void LoadRow(const SoftkeyRow& softkey);
    std::optional<SoftkeyRow> TakeSoftkey();

    EditDialogContext context_;
    FunctionKind ownUnlistedKind_ = FunctionKind::PhoneFunction;
    FunctionKind& unlistedKind_;
    FunctionControls function_;
    std::optional<SoftkeyRow> result_;
};

// Runs the softkey edit dialog modally over `parent`, for `existing` (null: a
// new softkey). Returns the softkey when it was accepted, none when cancelled.
std::optional<SoftkeyRow> RunSoftkeyEditDialog(QWidget* parent, const EditDialogContext& context,
                                               const SoftkeyRow* existing);

}  // namespace zelkor
