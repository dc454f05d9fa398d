// The Edit menu's commands on rows: Copy, Cut and Paste through the
// clipboard, which holds the rows as JSON (kRowsMimeType and plain text), so
// that they go between two windows, two running editors and a text file.

#include <variant>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/editor/editor_document.h"
#include "app/editor/row_clipboard.h"
#include "app/editor/row_edits.h"
#include "app/texts/editor_texts.h"
#include "app/texts/json_messages.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace zelkor {

void MainWindow::CopyRow() {
    if (!hasDocument_) return;
    std::vector<SoftkeyRow> softkeys;
    std::vector<ItemRow> items;
    if (SoftkeysActive()) {
        const RowsInView<SoftkeyRow> list = Softkeys();
        if (list.Focused() < 0) return;
        softkeys.push_back(list.At(list.Focused()));
    } else {
        const RowsInView<ItemRow> list = Items();
        if (list.Focused() < 0) return;
        items.push_back(list.At(list.Focused()));
    }
    const std::string json = RowsToJson(softkeys, items, Kind(), db_, InterfaceLanguage());
    auto* rows = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(json);
    rows->setData(QString::fromLatin1(kRowsMimeType), bytes);
    rows->setText(QString::fromUtf8(bytes));
    QGuiApplication::clipboard()->setMimeData(rows);
}

void MainWindow::CutRow() {
    if (!hasDocument_) return;
    const bool softkeys = SoftkeysActive();
    if ((softkeys ? Softkeys().Focused() : Items().Focused()) < 0) return;
    CopyRow();
    DeleteRow(softkeys, DeleteBy::Cut);
}

void MainWindow::PasteRows() {
    if (!hasDocument_) return;
    const Language language = InterfaceLanguage();
    const EditorTextSet& texts = EditorTexts(language);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    if (clipboard != nullptr && clipboard->hasFormat(QString::fromLatin1(kRowsMimeType))) {
        bytes = clipboard->data(QString::fromLatin1(kRowsMimeType));
    } else if (clipboard != nullptr && clipboard->hasText()) {
        bytes = clipboard->text().toUtf8();
    }
    if (bytes.trimmed().isEmpty()) {
        CurrentPrompter().ShowError(this, FromUtf8(texts.noRowsToPaste));
        return;
    }
    const ClipboardRowsResult result =
        RowsFromJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     Kind(), db_, language);
    if (const auto* error = std::get_if<JsonDocumentError>(&result)) {
        CurrentPrompter().ShowError(this, FromUtf8(texts.unreadableRows),
                                    FromUtf8(DescribeJsonError(*error, language)));
        return;
    }
    const ClipboardRows& rows = std::get<ClipboardRows>(result);
    // Rows copied from the other list are converted to this list's kind of row.
    const RowsInView<SoftkeyRow> softkeys = Softkeys();
    const RowsInView<ItemRow> items = Items();
    std::optional<DocumentEdit> edit =
        SoftkeysActive()
            ? PasteSoftkeysEdit(softkeys.Rows(), softkeys.Focused(), rows.softkeys, rows.items)
            : PasteItemsEdit(document_->Header(), items.Rows(), items.Focused(), rows.softkeys,
                             rows.items, rows.itemsKind);
    if (edit) ApplyInsertion(std::move(*edit));
}

}  // namespace zelkor
