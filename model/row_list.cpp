/*
 * Keeps rows of text cells with a kind word and a focused position, and reports changes to one
 * listener. Mutators return early when nothing would change and otherwise end in Changed, which
 * calls the listener or, while a RowListChangeBatch is alive, just notes that something happened.
 */
#include "model/row_list.h"

#include <algorithm>
#include <utility>

#include "fsfile/text_encoding.h"

namespace zelkor {

namespace {

const std::string kNoText;

// `text` cut to kMaxCellChars characters; a text of no more bytes than that
// holds no more characters either.
std::string_view CellText(std::string_view text) {
    return text.size() <= RowList::kMaxCellChars ? text : Utf8Prefix(text, RowList::kMaxCellChars);
}

}  // namespace

// At least one column, because Insert writes cell 0 without a check.
RowList::RowList(int columnCount) : columnCount_(std::max(columnCount, 1)) {}

void RowList::Insert(int position, std::string_view cell0, KindWord kind) {
    if (rows_.size() >= kMaxRows) return;
    position = std::clamp(position, 0, Count());
    Row row;
    row.cells.resize(static_cast<std::size_t>(columnCount_));
    row.cells[0] = std::string(CellText(cell0));
    row.kind = kind;
    rows_.insert(rows_.begin() + position, std::move(row));
    // The focus follows its row: with focus 2, an insert at 1 or 2 makes it 3. No focus (-1) is
    // below every position and stays.
    if (focused_ >= position) ++focused_;
    Changed();
}

void RowList::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= Count() || column < 0 || column >= columnCount_) return;
    std::string& cell = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    std::string_view bounded = CellText(text);
    // Compared after cutting, so writing the same overlong text again reports no change.
    if (cell == bounded) return;
    cell.assign(bounded);
    Changed();
}

// The reference points into the row itself, or to a shared empty string when there is no such
// cell; copy it before changing the list.
const std::string& RowList::Cell(int row, int column) const {
    if (row < 0 || row >= Count() || column < 0 || column >= columnCount_) return kNoText;
    return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
}

KindWord RowList::Kind(int row) const {
    if (row < 0 || row >= Count()) return 0;
    return rows_[static_cast<std::size_t>(row)].kind;
}

void RowList::SetKind(int row, KindWord kind) {
    if (row < 0 || row >= Count()) return;
    KindWord& stored = rows_[static_cast<std::size_t>(row)].kind;
    if (stored == kind) return;
    stored = kind;
    Changed();
}

void RowList::Remove(int row) {
    if (row < 0 || row >= Count()) return;
    rows_.erase(rows_.begin() + row);
    // The focus stays on the row that takes the removed row's place, or on
    // the new last row when the last row was removed.
    if (focused_ > row || focused_ >= Count()) --focused_;
    Changed();
}

void RowList::Clear() {
    if (rows_.empty() && focused_ == -1) return;
    rows_.clear();
    focused_ = -1;
    Changed();
}

void RowList::Swap(int a, int b) {
    if (a < 0 || a >= Count() || b < 0 || b >= Count() || a == b) return;
    std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
    if (focused_ == a) {
        focused_ = b;
    } else if (focused_ == b) {
        focused_ = a;
    }
    Changed();
}

void RowList::SetFocused(int row) {
    int focused = (row >= 0 && row < Count()) ? row : -1;
    if (focused == focused_) return;
    focused_ = focused;
    Changed();
}

void RowList::Changed() {
    if (batchDepth_ > 0) {
        changedInBatch_ = true;
        return;
    }
    if (listener_) listener_();
}

RowListChangeBatch::RowListChangeBatch(RowList& list) : list_(list) {
    ++list_.batchDepth_;
}

RowListChangeBatch::~RowListChangeBatch() {
    // With nested batches only the outermost one reports, and many changes become a single call.
    // The depth is 0 by then, so Changed reaches the listener.
    if (--list_.batchDepth_ > 0 || !list_.changedInBatch_) return;
    list_.changedInBatch_ = false;
    list_.Changed();
}

}  // namespace zelkor
