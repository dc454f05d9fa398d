#pragma once

// The edits of the editor's row commands on the softkey and item lists:
// add, edit, delete (the Del button, the Delete key, Cut), move (the Up and
// Down buttons, Ctrl+Up and Ctrl+Down, a row dragged to another place),
// duplicate and paste. Each takes a list's rows as the document holds them
// and its focused row (-1: none) and gives the edit to apply to the
// document, or none.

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

// A new row goes last; the focus stays where it was. None when the list is full.
template <typename Row>
std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>& rows, int focused, Row row);

// The focused row becomes `row`. Without a focused row nothing; accepted
// unchanged, nothing to undo, but the document is marked modified.
template <typename Row>
RowCommandEdit EditRowEdit(const std::vector<Row>& rows, int focused, Row row);

// How a delete is asked for. The Del button and Cut keep the last item and
// may empty the softkey list; the Delete key keeps the last row of either list.
enum class DeleteBy { Button, Key, Cut };

// Deletes the focused row; the row after it takes the focus (or the new
// last row). Nothing when the list holds no more rows than it keeps; with
// no focused row, nothing to undo, but the document is marked modified.
template <typename Row>
RowCommandEdit DeleteRowEdit(const std::vector<Row>& rows, int focused, DeleteBy by);

// Moves the focused row up or down by one, the focus with it. Nothing with
// fewer than two rows; with no focused row, or past either end, nothing to
// undo, but the document is marked modified.
template <typename Row>
RowCommandEdit MoveRowEdit(const std::vector<Row>& rows, int focused, MoveDirection direction);

// Row `from` moves to `to` (a row dragged and dropped), focused there; none
// when either is no row or both are the same.
template <typename Row>
std::optional<DocumentEdit> MoveRowToEdit(const std::vector<Row>& rows, int focused, int from,
                                          int to);

// `inserted` goes after the focused row (at the end without one) as one edit
// of `kind`, the last of them focused. The edit may not fit the document
// (more than kMaxRows rows), which EditorDocument::Apply refuses.
template <typename Row>
DocumentEdit InsertAfterFocusEdit(const std::vector<Row>& rows, int focused,
                                  std::vector<Row> inserted, EditKind kind);

// A copy of the focused row after it; none without a focused row.
template <typename Row>
std::optional<DocumentEdit> DuplicateRowEdit(const std::vector<Row>& rows, int focused);

// Rows from the clipboard pasted after the focused row. Into the softkey
// list items come as softkeys (SoftkeyFromItem); into the item list of a
// document with `header`, items from a document of `itemsKind` and softkeys
// become items as that document holds them (FitItemTo). None when there is
// no row to paste.
std::optional<DocumentEdit> PasteSoftkeysEdit(const std::vector<SoftkeyRow>& rows, int focused,
                                              const std::vector<SoftkeyRow>& softkeys,
                                              const std::vector<ItemRow>& items);
std::optional<DocumentEdit> PasteItemsEdit(const DocumentHeader& header,
                                           const std::vector<ItemRow>& rows, int focused,
                                           const std::vector<SoftkeyRow>& softkeys,
                                           const std::vector<ItemRow>& items,
                                           DocumentKind itemsKind);

}  // namespace zelkor
