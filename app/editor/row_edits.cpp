#include "app/editor/row_edits.h"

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

template <typename Row>
int CountOf(const std::vector<Row>& rows) {
    return static_cast<int>(rows.size());
}

// The rows a delete leaves in the list at least.
template <typename Row>
int RowsKept(DeleteBy by) {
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

constexpr RowCommandEdit kMarksModified{std::nullopt, true};

}  // namespace

template <typename Row>
bool CanAddRow(const std::vector<Row>& rows) {
    return rows.size() < kMaxRows;
}

template <typename Row>
std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>& rows, int focused, Row row) {
    if (!CanAddRow(rows)) return std::nullopt;
    RowSplice<Row> splice = InsertRows<Row>(CountOf(rows), {std::move(row)});
    splice.focusAfter = splice.focusBefore = focused;
    return ListEdit(KindOf<Row>(EditKind::AddSoftkey, EditKind::AddItem), std::move(splice));
}

template <typename Row>
RowCommandEdit EditRowEdit(const std::vector<Row>& rows, int focused, Row row) {
    if (focused < 0 || focused >= CountOf(rows)) return {};
    if (row == rows[static_cast<std::size_t>(focused)]) return kMarksModified;
    RowSplice<Row> splice = ReplaceRow(rows, focused, std::move(row));
    splice.focusBefore = focused;
    return {ListEdit(KindOf<Row>(EditKind::EditSoftkey, EditKind::EditItem), std::move(splice))};
}

template <typename Row>
RowCommandEdit DeleteRowEdit(const std::vector<Row>& rows, int focused, DeleteBy by) {
    if (CountOf(rows) <= RowsKept<Row>(by)) return {};
    if (focused < 0 || focused >= CountOf(rows)) return kMarksModified;
    RowSplice<Row> splice = RemoveRow(rows, focused);
    splice.focusBefore = focused;
    return {ListEdit(DeleteKind<Row>(by), std::move(splice))};
}

template <typename Row>
RowCommandEdit MoveRowEdit(const std::vector<Row>& rows, int focused, MoveDirection direction) {
    if (CountOf(rows) < 2) return {};
    if (focused < 0) return kMarksModified;
    const int to = direction == MoveDirection::Up ? focused - 1 : focused + 1;
    if (to < 0 || to >= CountOf(rows)) return kMarksModified;
    return {MoveRowToEdit(rows, focused, focused, to)};
}

template <typename Row>
std::optional<DocumentEdit> MoveRowToEdit(const std::vector<Row>& rows, int focused, int from,
                                          int to) {
    const int count = CountOf(rows);
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return std::nullopt;
    RowSplice<Row> splice = MoveRowTo(rows, from, to);
    splice.focusBefore = focused;
    return ListEdit(KindOf<Row>(EditKind::MoveSoftkey, EditKind::MoveItem), std::move(splice));
}

template <typename Row>
DocumentEdit InsertAfterFocusEdit(const std::vector<Row>& rows, int focused,
                                  std::vector<Row> inserted, EditKind kind) {
    const int position = focused >= 0 ? focused + 1 : CountOf(rows);
    RowSplice<Row> splice = InsertRows<Row>(position, std::move(inserted));
    splice.focusBefore = focused;
    return ListEdit(kind, std::move(splice));
}

template <typename Row>
std::optional<DocumentEdit> DuplicateRowEdit(const std::vector<Row>& rows, int focused) {
    if (focused < 0 || focused >= CountOf(rows)) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, {rows[static_cast<std::size_t>(focused)]},
                                KindOf<Row>(EditKind::DuplicateSoftkey, EditKind::DuplicateItem));
}

std::optional<DocumentEdit> PasteSoftkeysEdit(const std::vector<SoftkeyRow>& rows, int focused,
                                              const std::vector<SoftkeyRow>& softkeys,
                                              const std::vector<ItemRow>& items) {
    std::vector<SoftkeyRow> pasted = softkeys;
    for (const ItemRow& item : items) pasted.push_back(SoftkeyFromItem(item));
    if (pasted.empty()) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, std::move(pasted), EditKind::PasteSoftkey);
}

std::optional<DocumentEdit> PasteItemsEdit(const DocumentHeader& header,
                                           const std::vector<ItemRow>& rows, int focused,
                                           const std::vector<SoftkeyRow>& softkeys,
                                           const std::vector<ItemRow>& items,
                                           DocumentKind itemsKind) {
    std::vector<ItemRow> pasted;
    for (const ItemRow& item : items) pasted.push_back(FitItemTo(item, itemsKind, header));
    for (const SoftkeyRow& softkey : softkeys) {
        pasted.push_back(FitItemTo(ItemFromSoftkey(softkey), header.documentKind, header));
    }
    if (pasted.empty()) return std::nullopt;
    return InsertAfterFocusEdit(rows, focused, std::move(pasted), EditKind::PasteItem);
}

// The two kinds of row.
#define ZELKOR_ROW_EDITS(Row)                                                                   \
    template bool CanAddRow(const std::vector<Row>&);                                           \
    template std::optional<DocumentEdit> AddRowEdit(const std::vector<Row>&, int, Row);         \
    template RowCommandEdit EditRowEdit(const std::vector<Row>&, int, Row);                     \
    template RowCommandEdit DeleteRowEdit(const std::vector<Row>&, int, DeleteBy);              \
    template RowCommandEdit MoveRowEdit(const std::vector<Row>&, int, MoveDirection);           \
    template std::optional<DocumentEdit> MoveRowToEdit(const std::vector<Row>&, int, int, int); \
    template DocumentEdit InsertAfterFocusEdit(const std::vector<Row>&, int, std::vector<Row>,  \
                                               EditKind);                                       \
    template std::optional<DocumentEdit> DuplicateRowEdit(const std::vector<Row>&, int);
ZELKOR_ROW_EDITS(SoftkeyRow)
ZELKOR_ROW_EDITS(ItemRow)
#undef ZELKOR_ROW_EDITS

}  // namespace zelkor
