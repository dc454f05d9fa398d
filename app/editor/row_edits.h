#pragma once

// The edits of the editor's row commands on the softkey and item lists:
// add, edit, delete (the Del button, the Delete key, Cut), move (the Up and
// Down buttons, Ctrl+Up and Ctrl+Down, rows dragged to another place),
// duplicate and paste. Each takes a list's rows as the document holds them,
// its focused row (-1: none) and, for the commands on several rows, its
// selected rows, and gives the edit to apply to the document, or none. The
// edits keep the selection before them, so that Undo gives it back.

#include <optional>
#include <vector>

#include "model/document_edit.h"
#include "model/menu_document.h"
#include "model/row_list.h"

namespace zelkor {

// A command that may count as a change with nothing to undo: `edit` is the
// step to apply; without one, `marksModified` says that the document is
// marked modified all the same.
struct RowCommandEdit {
    std::optional<DocumentEdit> edit{};
    bool marksModified = false;
};

// True while the list has room for another row (fewer than kMaxRows).
template <typename Row>
bool CanAddRow(const std::vector<Row>& rows);

// The rows of `selected` that the list holds, ascending and each once.
template <typename Row>
std::vector<int> ChosenRows(const std::vector<Row>& rows, std::vector<int> selected);

// The rows of `selected` (ChosenRows) in list order, as Copy and Cut put
// them on the clipboard.
template <typename Row>
std::vector<Row> SelectedRows(const std::vector<Row>& rows, const std::vector<int>& selected);

// A new row goes after the focused row (last without one), focused and
// selected. None when the list is full.
template <typename Row>
std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>& rows, int focused,
                                       const std::vector<int>& selected, Row row);

// The focused row becomes `row`. Without a focused row nothing; accepted
// unchanged, nothing to undo, but the document is marked modified.
template <typename Row>
RowCommandEdit EditRowEdit(const std::vector<Row>& rows, int focused, Row row);

// How a delete is asked for. The Del button and Cut keep the last item and
// may empty the softkey list; the Delete key keeps the last row of either list.
enum class DeleteBy { Button, Key, Cut };

// Deletes the selected rows as one edit; the row after the first of them
// takes the focus (or the new last row). Nothing when the list holds no
// more rows than it keeps; a selection of every row of a list that keeps
// one leaves its first row. With no row selected, nothing to undo, but the
// document is marked modified.
template <typename Row>
RowCommandEdit DeleteRowsEdit(const std::vector<Row>& rows, int focused,
                              const std::vector<int>& selected, DeleteBy by);

// Moves the selected rows up or down by one as one edit, the rows passed
// over going to the other side of each run of selected rows; the focus and
// the selection move with the rows. Nothing with fewer than two rows; with
// no row selected, or a selected row at the end it would move past, nothing
// to undo, but the document is marked modified.
template <typename Row>
RowCommandEdit MoveRowsEdit(const std::vector<Row>& rows, int focused,
                            const std::vector<int>& selected, MoveDirection direction);

// Row `from` dragged and dropped on row `to`: the selected rows (`from`
// alone when it is not selected) go together, in their order, after row
// `to` when it lies below `from`, else before it; they stay selected, the
// dragged row focused. None when either is no row, or `to` is one of the
// rows dragged.
template <typename Row>
std::optional<DocumentEdit> MoveRowsToEdit(const std::vector<Row>& rows, int focused,
                                           const std::vector<int>& selected, int from, int to);

// `inserted` goes after the focused row (at the end without one) as one edit
// of `kind`, the rows inserted selected and the last of them focused; its
// undo selects the rows `selected` again. The edit may not fit the document
// (more than kMaxRows rows), which EditorDocument::Apply refuses.
template <typename Row>
DocumentEdit InsertAfterFocusEdit(const std::vector<Row>& rows, int focused,
                                  const std::vector<int>& selected, std::vector<Row> inserted,
                                  EditKind kind);

// Copies of the selected rows, in their order, after the last of them,
// selected; none without a selected row.
template <typename Row>
std::optional<DocumentEdit> DuplicateRowsEdit(const std::vector<Row>& rows, int focused,
                                              const std::vector<int>& selected);

// Rows from the clipboard pasted after the focused row. Into the softkey
// list items come as softkeys (SoftkeyFromItem); into the item list of a
// document with `header`, items from a document of `itemsKind` and softkeys
// become items as that document holds them (FitItemTo). None when there is
// no row to paste.
std::optional<DocumentEdit> PasteSoftkeysEdit(const std::vector<SoftkeyRow>& rows, int focused,
                                              const std::vector<int>& selected,
                                              const std::vector<SoftkeyRow>& softkeys,
                                              const std::vector<ItemRow>& items);
std::optional<DocumentEdit> PasteItemsEdit(const DocumentHeader& header,
                                           const std::vector<ItemRow>& rows, int focused,
                                           const std::vector<int>& selected,
                                           const std::vector<SoftkeyRow>& softkeys,
                                           const std::vector<ItemRow>& items,
                                           DocumentKind itemsKind);

}  // namespace zelkor
