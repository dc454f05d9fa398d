#pragma once

#include <QDialog>

#include "model/row_buffer.h"
#include "model/row_list.h"
#include "ui/edit_dialog_support.h"

namespace zelkor {

// The dialog in which one softkey is created or changed (layout 106 in
// Russian, 107 in English). The document kind of the context is not used.
class SoftkeyEditDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the layout of the context's language and opens: the function
    // list filled with its first entry selected, "Standart" checked,
    // "FS-file" selected. When buffer.editExisting is set, the softkey row
    // buffer.rowIndex of `softkeys` is loaded by buffer.kind and the flag is
    // cleared; nothing else of the buffer changes until an accepted "Ok".
    SoftkeyEditDialog(const EditDialogContext& context, const RowList& softkeys,
                      RowBuffer& buffer, QWidget* parent = nullptr);

    // "Ok": takes the name, then the function. The first that fails shows
    // its message through CurrentPrompter() and the dialog stays open with
    // the buffer untouched; otherwise name, function and the new KindWord go
    // into the buffer and the dialog ends as accepted.
    void accept() override;

private:
    void LoadRow(const RowList& softkeys);
    bool TakeSoftkey();

    EditDialogContext context_;
    RowBuffer& buffer_;
    unsigned ownUnlistedKind_ = 0;
    unsigned& unlistedKind_;
    FunctionControls function_;
};

// Runs the softkey edit dialog modally over `parent`. Returns true when it
// was accepted: the buffer then holds name, function and the new KindWord,
// for the caller to commit with WriteSoftkeyRow. Cancelled, the buffer is
// unchanged (except that editExisting is cleared).
bool RunSoftkeyEditDialog(QWidget* parent, const EditDialogContext& context,
                          const RowList& softkeys, RowBuffer& buffer);

}  // namespace zelkor
