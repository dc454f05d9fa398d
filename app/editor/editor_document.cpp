#include "app/editor/editor_document.h"

#include <optional>
#include <utility>

#include <QUndoCommand>

namespace zelkor {

// One step of the history: an edit, put into effect by redo and taken back
// by its inverse. Header edits of one field merge while the step is open.
class EditCommand : public QUndoCommand {
public:
    // `done` is the document as the edit leaves it, which the first redo takes.
    EditCommand(EditorDocument& document, DocumentEdit edit, bool open, MenuDocument done)
        : document_(document), edit_(std::move(edit)), open_(open), done_(std::move(done)) {}

    void redo() override {
        if (done_) {
            document_.Take(std::move(*done_), edit_);
            done_.reset();
        } else {
            document_.Carry(edit_);
        }
    }
    void undo() override { document_.Carry(Inverse(edit_)); }
    int id() const override { return open_ ? 1 + static_cast<int>(edit_.kind) : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const EditCommand*>(other);
        if (!open_ || !next->open_ || next->edit_.kind != edit_.kind || !edit_.header ||
            !next->edit_.header || edit_.softkeys || edit_.items) {
            return false;
        }
        edit_.header->after = next->edit_.header->after;
        // Typed back to where the step began: the step is no change at all.
        setObsolete(edit_.header->after == edit_.header->before);
        return true;
    }
    void Close() { open_ = false; }
    EditKind Kind() const { return edit_.kind; }

private:
    EditorDocument& document_;
    DocumentEdit edit_;
    bool open_;
    std::optional<MenuDocument> done_;
};

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(marked_ || !clean); });
}

EditorDocument::~EditorDocument() {
    // QUndoStack emits cleanChanged while it is destroyed; disconnect first so
    // that no modifiedChanged signal comes from a half-destroyed document.
    disconnect(&history_, nullptr, this, nullptr);
}

MenuDocument EditorDocument::Document() const {
    return MenuDocument{header_, softkeys_.Rows(), items_.Rows()};
}

void EditorDocument::Reset(MenuDocument document, bool modified) {
    const bool before = IsModified();
    history_.clear();
    history_.setClean();
    header_ = std::move(document.header);
    softkeys_.Assign(std::move(document.softkeys));
    items_.Assign(std::move(document.items));
    marked_ = modified;
    emit changed();
    NoteModified(before);
}

void EditorDocument::SetKind(DocumentKind kind) {
    DocumentHeader header = header_;
    header.documentKind = kind;
    SetHeaderOutsideHistory(header);
}

void EditorDocument::SetHeaderOutsideHistory(const DocumentHeader& header) {
    if (header_ == header) return;
    header_ = header;
    emit changed();
}

MenuDocument EditorDocument::PartsOf(const DocumentEdit& edit) const {
    MenuDocument document{header_};
    if (edit.softkeys) document.softkeys = softkeys_.Rows();
    if (edit.items) document.items = items_.Rows();
    return document;
}

bool EditorDocument::Apply(DocumentEdit edit, bool merge) {
    // The whole edit must fit before any part of it is carried out or recorded.
    MenuDocument done = PartsOf(edit);
    if (!ApplyEdit(done, edit)) return false;
    const bool open = merge && edit.header && !edit.softkeys && !edit.items;
    if (!open) EndMerge();
    history_.push(new EditCommand(*this, std::move(edit), open, std::move(done)));
    return true;
}

void EditorDocument::EndMerge() {
    if (history_.index() == 0) return;
    // Only the step on top can still be open.
    const auto* top = history_.command(history_.index() - 1);
    const_cast<EditCommand*>(static_cast<const EditCommand*>(top))->Close();
}

void EditorDocument::SetModified(bool modified) {
    const bool before = IsModified();
    marked_ = modified;
    if (!modified) history_.setClean();
    NoteModified(before);
}

void EditorDocument::NoteModified(bool before) {
    if (IsModified() != before) emit modifiedChanged(IsModified());
}

std::optional<EditKind> EditorDocument::UndoKind() const {
    if (!history_.canUndo()) return std::nullopt;
    return static_cast<const EditCommand*>(history_.command(history_.index() - 1))->Kind();
}

std::optional<EditKind> EditorDocument::RedoKind() const {
    if (!history_.canRedo()) return std::nullopt;
    return static_cast<const EditCommand*>(history_.command(history_.index()))->Kind();
}

bool EditorDocument::Carry(const DocumentEdit& edit) {
    MenuDocument done = PartsOf(edit);
    if (!ApplyEdit(done, edit)) return false;
    Take(std::move(done), edit);
    return true;
}

void EditorDocument::Take(MenuDocument done, const DocumentEdit& edit) {
    header_ = std::move(done.header);
    if (edit.softkeys) {
        softkeys_.Assign(std::move(done.softkeys), edit.softkeys->focusAfter,
                         edit.softkeys->selectedAfter);
    }
    if (edit.items) {
        items_.Assign(std::move(done.items), edit.items->focusAfter, edit.items->selectedAfter);
    }
    if (edit.header) emit headerChanged();
    emit changed();
}

}  // namespace zelkor
