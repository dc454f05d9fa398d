// The Edit menu's Copy, Cut, Paste and Select all: on the focused text field
// as its own editing does them, else on the selected rows through the clipboard, which
// holds the rows as JSON (kRowsMimeType and plain text), so that they go
// between two windows, two running editors and a text file.

#include <utility>
#include <variant>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>

#include "app/editor/editor_document.h"
#include "app/editor/row_clipboard.h"
#include "app/editor/row_edits.h"
#include "app/texts/editor_texts.h"
#include "app/texts/json_messages.h"
#include "res/control_ids.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace zelkor {

// A field that is disabled or hidden does not count even if it has the focus; the commands then
// act on the rows.
QLineEdit* MainWindow::FocusedTextField() const {
    auto* field = qobject_cast<QLineEdit*>(focusWidget());
    return field != nullptr && field->isEnabled() && field->isVisible() ? field : nullptr;
}

// Keeps the answer in clipboardHoldsRows_, so that ShowRowCommands need not examine the
// clipboard's text each time. The rows format counts by its presence alone; plain text has to pass
// TextHoldsRows.
void MainWindow::FollowClipboard() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    clipboardHoldsRows_ =
        held != nullptr && (held->hasFormat(QString::fromLatin1(kRowsMimeType)) ||
                            (held->hasText() && TextHoldsRows(held->text().toStdString())));
}

// Works out the states for the rows first and then lets a focused text field override them.
// Duplicate is not overridden: it has no meaning for text and keeps following the selected rows.
void MainWindow::ShowRowCommands() {
    const bool softkeys = SoftkeysActive();
    const bool rows =
        hasDocument_ && !(softkeys ? Softkeys().Selected().empty() : Items().Selected().empty());
    bool cut = rows;
    bool copy = rows;
    bool paste = hasDocument_ && clipboardHoldsRows_;
    bool selectAll = hasDocument_ && (softkeys ? Softkeys().Count() : Items().Count()) > 0;
    if (const QLineEdit* field = FocusedTextField()) {
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        copy = field->hasSelectedText();
        cut = copy && !field->isReadOnly();
        // Any text will do for a field, whether or not it holds rows.
        paste = !field->isReadOnly() && held != nullptr && held->hasText();
        selectAll = !field->text().isEmpty();
    }
    for (const auto& [command, enabled] :
         {std::pair{kCmdCut, cut}, std::pair{kCmdCopy, copy}, std::pair{kCmdPaste, paste},
          std::pair{kCmdDuplicate, rows}, std::pair{kCmdSelectAll, selectAll}}) {
        if (QAction* action = CommandAction(command)) action->setEnabled(enabled);
    }
}

void MainWindow::SelectAll() {
    if (QLineEdit* field = FocusedTextField()) {
        field->selectAll();
        return;
    }
    if (hasDocument_) (SoftkeysActive() ? SoftkeyView() : ItemView())->selectAll();
}

// Fills only the vector of the active list and leaves the other one empty. With nothing selected
// it returns before touching the clipboard, so the earlier contents stay.
void MainWindow::CopyRow() {
    if (QLineEdit* field = FocusedTextField()) {
        field->copy();
        return;
    }
    if (!hasDocument_) return;
    std::vector<SoftkeyRow> softkeys;
    std::vector<ItemRow> items;
    if (SoftkeysActive()) {
        const RowsInView<SoftkeyRow> list = Softkeys();
        softkeys = SelectedRows(list.Rows(), list.Selected());
    } else {
        const RowsInView<ItemRow> list = Items();
        items = SelectedRows(list.Rows(), list.Selected());
    }
    if (softkeys.empty() && items.empty()) return;
    const std::string json = RowsToJson(softkeys, items, Kind(), db_, InterfaceLanguage());
    // setMimeData takes ownership of this object, so it must not be deleted here.
    auto* rows = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(json);
    // The same bytes go out in both forms: editors look for the rows format first, and a text file
    // takes the plain text.
    rows->setData(QString::fromLatin1(kRowsMimeType), bytes);
    rows->setText(QString::fromUtf8(bytes));
    QGuiApplication::clipboard()->setMimeData(rows);
}

void MainWindow::CutRow() {
    if (QLineEdit* field = FocusedTextField()) {
        field->cut();
        return;
    }
    if (!hasDocument_) return;
    const bool softkeys = SoftkeysActive();
    // Leaves before DeleteRow when nothing is selected, since CopyRow would return without telling
    // its caller.
    if ((softkeys ? Softkeys().Selected() : Items().Selected()).empty()) return;
    // The copy has to come first, because it reads the selected rows that the next line deletes.
    CopyRow();
    DeleteRow(softkeys, DeleteBy::Cut);
}

// Takes bytes from the clipboard, parses them into rows and builds one edit from them. Each
// failure on the way shows its message and returns before the document is changed.
void MainWindow::PasteRows() {
    if (QLineEdit* field = FocusedTextField()) {
        field->paste();
        return;
    }
    if (!hasDocument_) return;
    const Language language = InterfaceLanguage();
    const EditorTextSet& texts = EditorTexts(language);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    // The rows format is preferred when the clipboard offers both. Text is the fallback, which
    // lets rows be pasted from a text file.
    if (clipboard != nullptr && clipboard->hasFormat(QString::fromLatin1(kRowsMimeType))) {
        bytes = clipboard->data(QString::fromLatin1(kRowsMimeType));
    } else if (clipboard != nullptr && clipboard->hasText()) {
        bytes = clipboard->text().toUtf8();
    }
    // Plain text is no rows: it gets the message of an empty clipboard, not
    // the JSON reader's refusal.
    if (bytes.trimmed().isEmpty() || !TextHoldsRows(bytes.toStdString())) {
        CurrentPrompter().ShowError(this, FromUtf8(texts.noRowsToPaste));
        return;
    }
    const ClipboardRowsResult result =
        RowsFromJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     Kind(), db_, language);
    // The bytes looked like rows but could not be read as such, so the message also carries the
    // JSON reader's description of the error.
    if (const auto* error = std::get_if<JsonDocumentError>(&result)) {
        CurrentPrompter().ShowError(this, FromUtf8(texts.unreadableRows),
                                    FromUtf8(DescribeJsonError(*error, language)));
        return;
    }
    const ClipboardRows& rows = std::get<ClipboardRows>(result);
    // Rows copied from the other list are converted to this list's kind of row.
    const RowsInView<SoftkeyRow> softkeys = Softkeys();
    const RowsInView<ItemRow> items = Items();
    // The active list decides which edit is built, and both kinds of copied rows are passed either
    // way. The item edit also needs the document's header and the kind of menu the items came
    // from. Without an edit the document stays as it is.
    std::optional<DocumentEdit> edit =
        SoftkeysActive()
            ? PasteSoftkeysEdit(softkeys.Rows(), softkeys.Focused(), softkeys.Selected(),
                                rows.softkeys, rows.items)
            : PasteItemsEdit(document_->Header(), items.Rows(), items.Focused(), items.Selected(),
                             rows.softkeys, rows.items, rows.itemsKind);
    if (edit) ApplyInsertion(std::move(*edit));
}

}  // namespace zelkor
