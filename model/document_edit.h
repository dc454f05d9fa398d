#pragma once

// Changes of a MenuDocument as values, so that each can be undone: a change
// of the header, and the replacement of a run of rows in either list (which
// covers adding, editing, deleting, moving and pasting rows). The inverse of
// an edit puts the document back as it was before it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/menu_document.h"

namespace zelkor {

// What an edit did, as the Undo and Redo commands name it.
enum class EditKind : std::uint8_t {
    MenuName,
    MenuIcon,
    NamesUnderIcons,
    DisableIcons,
    AddSoftkey,
    EditSoftkey,
    DeleteSoftkey,
    MoveSoftkey,
    PasteSoftkey,
    CutSoftkey,
    DuplicateSoftkey,
    AddItem,
    EditItem,
    DeleteItem,
    MoveItem,
    PasteItem,
    CutItem,
    DuplicateItem,
};

// `removed` rows at `position` give way to `inserted` rows.
template <typename Row>
struct RowSplice {
    int position = 0;
    std::vector<Row> removed{};
    std::vector<Row> inserted{};
    // The row focused after the splice, and before it (-1: none).
    int focusAfter = -1;
    int focusBefore = -1;
    // The rows selected after the splice, and before it, ascending; empty:
    // the focused row alone.
    std::vector<int> selectedAfter{};
    std::vector<int> selectedBefore{};
    friend bool operator==(const RowSplice&, const RowSplice&) = default;
};

struct HeaderChange {
    DocumentHeader before{};
    DocumentHeader after{};
    friend bool operator==(const HeaderChange&, const HeaderChange&) = default;
};

struct DocumentEdit {
    EditKind kind = EditKind::MenuName;
    std::optional<HeaderChange> header{};
    std::optional<RowSplice<SoftkeyRow>> softkeys{};
    std::optional<RowSplice<ItemRow>> items{};
    friend bool operator==(const DocumentEdit&, const DocumentEdit&) = default;
};

// An edit of `kind` that splices the list of softkeys or of items, as its rows are.
template <typename Row>
DocumentEdit ListEdit(EditKind kind, RowSplice<Row> splice) {
    DocumentEdit edit{kind};
    if constexpr (std::is_same_v<Row, SoftkeyRow>) {
        edit.softkeys = std::move(splice);
    } else {
        edit.items = std::move(splice);
    }
    return edit;
}

// The edit that takes the document back from after `edit` to before it.
DocumentEdit Inverse(DocumentEdit edit);

// True when `splice` fits a list of `count` rows: the rows it removes are
// there and the result holds at most kMaxRows rows.
template <typename Row>
bool SpliceFits(std::size_t count, const RowSplice<Row>& splice) {
    const std::size_t position = static_cast<std::size_t>(splice.position);
    if (splice.position < 0 || position + splice.removed.size() > count) return false;
    return count - splice.removed.size() + splice.inserted.size() <= kMaxRows;
}

// Applies `splice` to `rows`; false, and nothing changed, when it does not
// fit them (SpliceFits).
template <typename Row>
bool ApplySplice(std::vector<Row>& rows, const RowSplice<Row>& splice) {
    if (!SpliceFits(rows.size(), splice)) return false;
    auto first = rows.begin() + splice.position;
    first = rows.erase(first, first + static_cast<std::ptrdiff_t>(splice.removed.size()));
    rows.insert(first, splice.inserted.begin(), splice.inserted.end());
    return true;
}

// Applies `edit` to `document`; false, and nothing changed, when a splice of
// it does not fit (see ApplySplice).
bool ApplyEdit(MenuDocument& document, const DocumentEdit& edit);

// The common edits of one list, focusing the row they leave in view; `rows`
// is the list as it is now and positions must be within it.
template <typename Row>
RowSplice<Row> InsertRows(int position, std::vector<Row> rows) {
    const int last = position + static_cast<int>(rows.size()) - 1;
    return {position, {}, std::move(rows), last};
}
// The row that takes the removed one's place is focused, or the new last row.
template <typename Row>
RowSplice<Row> RemoveRow(const std::vector<Row>& rows, int position) {
    const int remaining = static_cast<int>(rows.size()) - 1;
    return {position,
            {rows.at(static_cast<std::size_t>(position))},
            {},
            std::min(position, remaining - 1)};
}
template <typename Row>
RowSplice<Row> ReplaceRow(const std::vector<Row>& rows, int position, Row row) {
    return {position, {rows.at(static_cast<std::size_t>(position))}, {std::move(row)}, position};
}
// Row `from` moves to `to`, the rows between shifting by one.
template <typename Row>
RowSplice<Row> MoveRowTo(const std::vector<Row>& rows, int from, int to) {
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    RowSplice<Row> splice{first, {rows.begin() + first, rows.begin() + last + 1}, {}, to};
    splice.inserted = splice.removed;
    auto begin = splice.inserted.begin();
    if (from < to) {
        std::rotate(begin, begin + 1, splice.inserted.end());
    } else {
        std::rotate(begin, splice.inserted.end() - 1, splice.inserted.end());
    }
    return splice;
}

}  // namespace zelkor
