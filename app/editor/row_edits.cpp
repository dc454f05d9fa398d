/*
 * Works out the edits that the row commands make of a list, without changing the list itself. Each
 * command takes the rows, the focused row and the selection, and returns a splice: the run of rows
 * taken out, the run put in its place, and the focus and selection before and after, so that the
 * step can be undone. Selections first pass through ChosenRows, on whose ascending order the
 * commands rely. Moves describe the new order as a permutation, which ReorderSplice turns into a
 * splice and NewPositions into focus and selection. Commands without an edit return an empty
 * result or, for some, kMarksModified.
 */
#include "app/editor/row_edits.h"

#include <algorithm>
#include <numeric>
#include <type_traits>
#include <utility>

#include "model/row_conversion.h"

namespace zelkor {
namespace {

template <typename Row>
constexpr bool kSoftkeyRow = std::is_same_v<Row, SoftkeyRow>;

template <typename Row>
constexpr EditKind KindOf(EditKind softkey, EditKind item) {
    return kSoftkeyRow<Row> ? softkey : item;
}

// Signed, so that it compares directly with row positions, which may be negative when no row is
// meant.
template <typename Row>
int CountOf(const std::vector<Row>& rows) {
    return static_cast<int>(rows.size());
}

// The rows a delete leaves in the list at least.
template <typename Row>
int RowsKept(DeleteBy by) {
    // Only deleting softkeys by Key holds that list to one row; the other ways may empty it. Items
    // keep one row whichever way is used.
    if constexpr (kSoftkeyRow<Row>) {
        return by == DeleteBy::Key ? 1 : 0;
    } else {
        return 1;
    }
}

template <typename Row>
EditKind DeleteKind(DeleteBy by) {
    return by == DeleteBy::Cut ? KindOf<Row>(EditKind::CutSoftkey, EditKind::CutItem)
                               : KindOf<Row>(EditKind::DeleteSoftkey, EditKind::DeleteItem);
}

// No edit to record, yet the flag is set: the result of a command that was possible but had
// nothing to change, as opposed to the empty result {}.
constexpr RowCommandEdit kMarksModified{std::nullopt, true};

bool Contains(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Where each row of `order` (the positions of the rows before, in their new
// order) stands now.
std::vector<int> NewPositions(const std::vector<int>& order) {
    // The inverse of `order`, which must hold each position exactly once. For {2, 0, 1} row 2 now
    // stands first, so the result is {1, 2, 0}: row 0 is at 1, row 1 at 2, row 2 at 0.
    std::vector<int> at(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        at[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    return at;
}

// The rows put in `order`, spliced over the run of rows that changed place;
// none when every row stays.
template <typename Row>
std::optional<RowSplice<Row>> ReorderSplice(const std::vector<Row>& rows,
                                            const std::vector<int>& order) {
    // Trims the rows that stay at both ends. For the order {0, 2, 1, 3}, `first` is 1 and `last`
    // is 2, so rows 1 and 2 are taken out and put back as 2, 1.
    const int count = CountOf(rows);
    int first = 0;
    while (first < count && order[static_cast<std::size_t>(first)] == first) ++first;
    if (first == count) return std::nullopt;
    // Needs no lower bound: the row at `first` is out of place, so the scan stops there at the
    // latest.
    int last = count - 1;
    while (order[static_cast<std::size_t>(last)] == last) --last;
    RowSplice<Row> splice{first, {rows.begin() + first, rows.begin() + last + 1}};
    for (int i = first; i <= last; ++i) {
        splice.inserted.push_back(
            rows[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
    }
    return splice;
}

// `inserted` at `position`, selected, the last of them focused; undone, the
// rows `selectedBefore` of `rows` are selected again, `focusedBefore` focused.
template <typename Row>
RowSplice<Row> InsertionAt(const std::vector<Row>& rows, int position, std::vector<Row> inserted,
                           int focusedBefore, const std::vector<int>& selectedBefore) {
    // InsertRows sets focusAfter to the last inserted row, and the loop below uses it as the end
    // of the new selection: two rows inserted at 3 give focus 4 and the selection 3, 4.
    RowSplice<Row> splice = InsertRows<Row>(position, std::move(inserted));
    splice.focusBefore = focusedBefore;
    splice.selectedBefore = ChosenRows(rows, selectedBefore);
    for (int row = position; row <= splice.focusAfter; ++row) splice.selectedAfter.push_back(row);
    return splice;
}

template <typename Row>
EditKind MoveKind() {
    return KindOf<Row>(EditKind::MoveSoftkey, EditKind::MoveItem);
}

}  // namespace

template <typename Row>
bool CanAddRow(const std::vector<Row>& rows) {
    return rows.size() < kMaxRows;
}

template <typename Row>
std::vector<int> ChosenRows(const std::vector<Row>& rows, std::vector<int> selected) {
    // Sorting has to come before unique, which only drops equal neighbours. In a list of 4 rows
    // the selection {3, 1, 3, -1, 7} becomes {1, 3}. Callers take front() and back() of the result
    // as its lowest and highest row.
    std::erase_if(selected, [&rows](int row) { return row < 0 || row >= CountOf(rows); });
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
}

template <typename Row>
std::vector<Row> SelectedRows(const std::vector<Row>& rows, const std::vector<int>& selected) {
    std::vector<Row> chosen;
    // The copies come in list order, not in the order in which the rows were selected.
    for (int row : ChosenRows(rows, selected)) {
        chosen.push_back(rows[static_cast<std::size_t>(row)]);
    }
    return chosen;
}

template <typename Row>
std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>& rows, int focused,
                                       const std::vector<int>& selected, Row row) {
    if (!CanAddRow(rows)) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, selected, {std::move(row)},
                                KindOf<Row>(EditKind::AddSoftkey, EditKind::AddItem));
}

template <typename Row>
RowCommandEdit EditRowEdit(const std::vector<Row>& rows, int focused, Row row) {
    // Without a valid focused row there is nothing to edit. A row equal to the one it replaces
    // adds no step to the history but still reports the modified flag.
    if (focused < 0 || focused >= CountOf(rows)) return {};
    if (row == rows[static_cast<std::size_t>(focused)]) return kMarksModified;
    RowSplice<Row> splice = ReplaceRow(rows, focused, std::move(row));
    splice.focusBefore = focused;
    return {ListEdit(KindOf<Row>(EditKind::EditSoftkey, EditKind::EditItem), std::move(splice))};
}

template <typename Row>
RowCommandEdit DeleteRowsEdit(const std::vector<Row>& rows, int focused,
                              const std::vector<int>& selected, DeleteBy by) {
    const int count = CountOf(rows);
    // Tested before the selection, so a list already at its minimum gives the empty result even
    // when no row is selected.
    if (count <= RowsKept<Row>(by)) return {};
    const std::vector<int> chosen = ChosenRows(rows, selected);
    if (chosen.empty()) return kMarksModified;
    // A list that keeps a row keeps the first one of a selection of all.
    std::vector<int> deleted = chosen;
    // As the list has more rows than it must keep, and that is one at most, this happens only when
    // all rows are selected and one must stay. Giving up one row is then enough, and `deleted`
    // cannot become empty: of three selected items, 1 and 2 go and 0 stays.
    if (count - static_cast<int>(deleted.size()) < RowsKept<Row>(by)) {
        deleted.erase(deleted.begin());
    }
    const int first = deleted.front();
    const int last = deleted.back();
    // One splice covers the whole span from the first to the last deleted row, and the rows
    // between them that stay are inserted again. Deleting 1 and 3 takes out rows 1 to 3 and puts
    // row 2 back.
    RowSplice<Row> splice{first, {rows.begin() + first, rows.begin() + last + 1}};
    for (int i = first; i <= last; ++i) {
        if (!Contains(deleted, i)) splice.inserted.push_back(rows[static_cast<std::size_t>(i)]);
    }
    const int remaining = count - static_cast<int>(deleted.size());
    // Focus goes to the row that moves up into the gap, or to the new last row when the end was
    // deleted: deleting 3 and 4 of five rows gives min(3, 2) = 2. An emptied list gives -1, no
    // focus.
    splice.focusAfter = std::min(first, remaining - 1);
    splice.focusBefore = focused;
    // The full selection, not `deleted`, so that undo also selects the row that was kept.
    splice.selectedBefore = chosen;
    return {ListEdit(DeleteKind<Row>(by), std::move(splice))};
}

template <typename Row>
RowCommandEdit MoveRowsEdit(const std::vector<Row>& rows, int focused,
                            const std::vector<int>& selected, MoveDirection direction) {
    const int count = CountOf(rows);
    if (count < 2) return {};
    const std::vector<int> chosen = ChosenRows(rows, selected);
    if (chosen.empty()) return kMarksModified;
    const bool up = direction == MoveDirection::Up;
    // When the foremost selected row is already at the end, none of the rows move, not even those
    // with room. This also keeps row + step inside the list in the swaps below.
    if (up ? chosen.front() == 0 : chosen.back() == count - 1) return kMarksModified;
    // Each selected row changes place with the row beside it, nearest to the
    // end first, so that a run of selected rows moves as one.
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const int step = up ? -1 : 1;
    auto move = [&order, step](int row) {
        std::swap(order[static_cast<std::size_t>(row)],
                  order[static_cast<std::size_t>(row + step)]);
    };
    // Moving rows 1 and 2 of four up swaps 1 with 0, then 2 with 1, and gives the order {1, 2, 0,
    // 3}. Taken the other way round, row 1 would end where it began and row 2 would jump two
    // places.
    if (up) {
        std::for_each(chosen.begin(), chosen.end(), move);
    } else {
        std::for_each(chosen.rbegin(), chosen.rend(), move);
    }
    // Holds a value here: at least one row is selected and has room to move, so the order differs
    // from the one before. That is why it is used without a test.
    std::optional<RowSplice<Row>> splice = ReorderSplice(rows, order);
    const std::vector<int> at = NewPositions(order);
    // Focus follows its row, also when that row is not selected and was only displaced by the
    // move.
    splice->focusAfter =
        focused >= 0 && focused < count ? at[static_cast<std::size_t>(focused)] : -1;
    splice->focusBefore = focused;
    for (int row : chosen) splice->selectedAfter.push_back(row + step);
    splice->selectedBefore = chosen;
    return {ListEdit(MoveKind<Row>(), std::move(*splice))};
}

template <typename Row>
std::optional<DocumentEdit> MoveRowsToEdit(const std::vector<Row>& rows, int focused,
                                           const std::vector<int>& selected, int from, int to) {
    const int count = CountOf(rows);
    if (from < 0 || to < 0 || from >= count || to >= count) return std::nullopt;
    const std::vector<int> chosen = ChosenRows(rows, selected);
    // Dragging a row outside the selection moves that row alone. Dropping onto one of the dragged
    // rows is no move.
    const std::vector<int> dragged = Contains(chosen, from) ? chosen : std::vector<int>{from};
    if (Contains(dragged, to)) return std::nullopt;
    std::vector<int> order;
    for (int row = 0; row < count; ++row) {
        if (!Contains(dragged, row)) order.push_back(row);
    }
    // Found in every case, as `to` is in the list and not among the dragged rows. Dragged
    // downwards, the rows land after the target, upwards before it: row 0 of five dropped on 2
    // gives {1, 2, 0, 3, 4}, row 3 dropped on 0 gives {3, 0, 1, 2, 4}. Selected rows that were
    // apart end up side by side.
    const auto target = std::find(order.begin(), order.end(), to);
    order.insert(to > from ? target + 1 : target, dragged.begin(), dragged.end());
    std::optional<RowSplice<Row>> splice = ReorderSplice(rows, order);
    if (!splice) return std::nullopt;
    const std::vector<int> at = NewPositions(order);
    // The row that was grabbed takes the focus, wherever the focus was before.
    splice->focusAfter = at[static_cast<std::size_t>(from)];
    splice->focusBefore = focused;
    for (int row : dragged) splice->selectedAfter.push_back(at[static_cast<std::size_t>(row)]);
    splice->selectedBefore = chosen;
    return ListEdit(MoveKind<Row>(), std::move(*splice));
}

template <typename Row>
DocumentEdit InsertAfterFocusEdit(const std::vector<Row>& rows, int focused,
                                  const std::vector<int>& selected, std::vector<Row> inserted,
                                  EditKind kind) {
    // A negative focus means none, and the rows go to the end; in an empty list that is position
    // 0.
    const int position = focused >= 0 ? focused + 1 : CountOf(rows);
    return ListEdit(kind, InsertionAt(rows, position, std::move(inserted), focused, selected));
}

template <typename Row>
std::optional<DocumentEdit> DuplicateRowsEdit(const std::vector<Row>& rows, int focused,
                                              const std::vector<int>& selected) {
    // The copies go after the last selected row, wherever the focus is, and stay together:
    // duplicating rows 1 and 3 puts their copies at 4 and 5.
    const std::vector<int> chosen = ChosenRows(rows, selected);
    if (chosen.empty()) return std::nullopt;
    RowSplice<Row> splice =
        InsertionAt(rows, chosen.back() + 1, SelectedRows(rows, chosen), focused, chosen);
    return ListEdit(KindOf<Row>(EditKind::DuplicateSoftkey, EditKind::DuplicateItem),
                    std::move(splice));
}

std::optional<DocumentEdit> PasteSoftkeysEdit(const std::vector<SoftkeyRow>& rows, int focused,
                                              const std::vector<int>& selected,
                                              const std::vector<SoftkeyRow>& softkeys,
                                              const std::vector<ItemRow>& items) {
    // Items are converted and follow the softkeys, so the order the two kinds had among each other
    // is not kept.
    std::vector<SoftkeyRow> pasted = softkeys;
    for (const ItemRow& item : items) pasted.push_back(SoftkeyFromItem(item));
    if (pasted.empty()) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, selected, std::move(pasted), EditKind::PasteSoftkey);
}

std::optional<DocumentEdit> PasteItemsEdit(const DocumentHeader& header,
                                           const std::vector<ItemRow>& rows, int focused,
                                           const std::vector<int>& selected,
                                           const std::vector<SoftkeyRow>& softkeys,
                                           const std::vector<ItemRow>& items,
                                           DocumentKind itemsKind) {
    std::vector<ItemRow> pasted;
    // Items are fitted from the kind of document they were read for, while converted softkeys are
    // passed with the target's own kind. Here the items come first.
    for (const ItemRow& item : items) pasted.push_back(FitItemTo(item, itemsKind, header));
    for (const SoftkeyRow& softkey : softkeys) {
        pasted.push_back(FitItemTo(ItemFromSoftkey(softkey), header.documentKind, header));
    }
    if (pasted.empty()) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, selected, std::move(pasted), EditKind::PasteItem);
}

// The two kinds of row.
#define ZELKOR_ROW_EDITS(Row)                                                                     \
    template bool CanAddRow(const std::vector<Row>&);                                             \
    template std::vector<int> ChosenRows(const std::vector<Row>&, std::vector<int>);              \
    template std::vector<Row> SelectedRows(const std::vector<Row>&, const std::vector<int>&);     \
    template std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>&, int,                 \
                                                    const std::vector<int>&, Row);                \
    template RowCommandEdit EditRowEdit(const std::vector<Row>&, int, Row);                       \
    template RowCommandEdit DeleteRowsEdit(const std::vector<Row>&, int, const std::vector<int>&, \
                                           DeleteBy);                                             \
    template RowCommandEdit MoveRowsEdit(const std::vector<Row>&, int, const std::vector<int>&,   \
                                         MoveDirection);                                          \
    template std::optional<DocumentEdit> MoveRowsToEdit(const std::vector<Row>&, int,             \
                                                        const std::vector<int>&, int, int);       \
    template DocumentEdit InsertAfterFocusEdit(                                                   \
        const std::vector<Row>&, int, const std::vector<int>&, std::vector<Row>, EditKind);       \
    template std::optional<DocumentEdit> DuplicateRowsEdit(const std::vector<Row>&, int,          \
                                                           const std::vector<int>&);
// The templates are defined in this source file, so other files can link only to the versions
// instantiated here. A new template that they call needs its line in the macro.
ZELKOR_ROW_EDITS(SoftkeyRow)
ZELKOR_ROW_EDITS(ItemRow)
#undef ZELKOR_ROW_EDITS

}  // namespace zelkor
