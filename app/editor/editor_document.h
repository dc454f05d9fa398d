#pragma once

// The document open in an editor window: the menu as values, its undo
// history and whether it has changes to save. Every change goes through
// Apply as a DocumentEdit, so that it can be undone and redone; the rows are
// kept in two RowLists that the list views show.

#include <QObject>
#include <QUndoStack>

#include "model/document_edit.h"
#include "model/menu_document.h"
#include "model/row_list.h"

namespace zelkor {

class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    const DocumentHeader& Header() const { return header_; }
    DocumentKind Kind() const { return header_.documentKind; }
    // The rows; every change goes through Apply (or Reset). The list views
    // keep which row is focused; each change calls the lists' change listener
    // with the row it leaves focused.
    SoftkeyList& Softkeys() { return softkeys_; }
    ItemList& Items() { return items_; }
    const SoftkeyList& Softkeys() const { return softkeys_; }
    const ItemList& Items() const { return items_; }
    MenuDocument Document() const;

    // Takes `document` as a whole (open, new, the empty state): the history
    // is cleared, and the document counts as modified when `modified` is.
    void Reset(MenuDocument document, bool modified);
    // The document kind, which a new document chooses, and a header that
    // changes nothing the file holds: not steps of the history.
    void SetKind(DocumentKind kind);
    void SetHeaderOutsideHistory(const DocumentHeader& header);

    // Applies `edit` as one step of the history; false, and nothing changed
    // or recorded, when it does not fit the document (ApplyEdit). A header
    // edit with `merge` joins the step before it while that step is a header
    // edit of the same kind still open (typing in one field is one step);
    // EndMerge closes it.
    bool Apply(DocumentEdit edit, bool merge = false);
    void EndMerge();

    // Modified: changed since it was last opened or saved, or marked so
    // (a new document is modified from its first moment until it is saved).
    bool IsModified() const { return marked_ || !history_.isClean(); }
    void SetModified(bool modified);
    // The state now is the one on disk: not modified, and undoing back to
    // it clears the mark again.
    void MarkSaved() { SetModified(false); }

    QUndoStack& History() { return history_; }
    // The kind of the step Undo (Redo) would take back (do again), if any.
    std::optional<EditKind> UndoKind() const;
    std::optional<EditKind> RedoKind() const;

signals:
    // After every change of the header, of either list's rows, or both.
    void changed();
    // After a step of the history changed the header (done, undone, redone).
    void headerChanged();
    void modifiedChanged(bool modified);

private:
    friend class EditCommand;
    // Puts `edit` into effect (redo) or takes it back (undo) with ApplyEdit;
    // false, and nothing changed, when it does not fit.
    bool Carry(const DocumentEdit& edit);
    // Takes `done`, the parts of the document that `edit` changes as it left
    // them (header, and the lists it splices, focused as it says).
    void Take(MenuDocument done, const DocumentEdit& edit);
    // The header, and the lists `edit` splices, as they are now.
    MenuDocument PartsOf(const DocumentEdit& edit) const;
    void NoteModified(bool before);

    DocumentHeader header_;
    SoftkeyList softkeys_;
    ItemList items_;
    QUndoStack history_;
    bool marked_ = false;
};

}  // namespace zelkor
