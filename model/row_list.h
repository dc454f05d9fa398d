#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/document_edit.h"
#include "model/menu_document.h"

namespace zelkor {

// The rows of one list of the open document (softkeys or items) with the
// focused row, telling a listener of every change. Rows are addressed by
// position from 0; operations on a position that holds no row change nothing.
template <typename Row>
class RowList {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    const std::vector<Row>& Rows() const { return rows_; }
    // The row at `position`; a position without a row gives an empty row.
    const Row& At(int position) const {
        static const Row kNoRow{};
        return Has(position) ? rows_[static_cast<std::size_t>(position)] : kNoRow;
    }

    // Inserts `row` at `position` (clamped to 0..Count()); a list of kMaxRows
    // rows takes no more. The focus stays with its row.
    void Insert(int position, Row row) {
        if (rows_.size() >= kMaxRows) return;
        position = std::clamp(position, 0, Count());
        rows_.insert(rows_.begin() + position, std::move(row));
        if (focused_ >= position) ++focused_;
        Changed();
    }
    void Append(Row row) { Insert(Count(), std::move(row)); }
    void Replace(int position, Row row) {
        if (!Has(position) || rows_[static_cast<std::size_t>(position)] == row) return;
        rows_[static_cast<std::size_t>(position)] = std::move(row);
        Changed();
    }
    // All rows at once (at most kMaxRows); the focus is cleared.
    void Assign(std::vector<Row> rows) {
        if (rows.size() > kMaxRows) rows.resize(kMaxRows);
        rows_ = std::move(rows);
        focused_ = -1;
        Changed();
    }
    // Applies `splice` (see ApplySplice) and focuses its focusAfter; false,
    // and nothing changed, when it does not fit.
    bool Splice(const RowSplice<Row>& splice) {
        if (!ApplySplice(rows_, splice)) return false;
        focused_ = Has(splice.focusAfter) ? splice.focusAfter : -1;
        Changed();
        return true;
    }
    // Removes the row; a focus on it passes to the row that takes its place,
    // or to the new last row.
    void Remove(int position) {
        if (!Has(position)) return;
        rows_.erase(rows_.begin() + position);
        if (focused_ > position || focused_ >= Count()) --focused_;
        Changed();
    }
    void Clear() {
        if (rows_.empty() && focused_ == -1) return;
        rows_.clear();
        focused_ = -1;
        Changed();
    }
    // Exchanges rows `a` and `b` (both must exist); the focus moves with its row.
    void Swap(int a, int b) {
        if (!Has(a) || !Has(b) || a == b) return;
        std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
        if (focused_ == a) {
            focused_ = b;
        } else if (focused_ == b) {
            focused_ = a;
        }
        Changed();
    }

    // The focused (current) row, or -1. Focusing a position without a row
    // clears the focus.
    int Focused() const { return focused_; }
    void SetFocused(int position) {
        const int focused = Has(position) ? position : -1;
        if (focused == focused_) return;
        focused_ = focused;
        Changed();
    }

    // Called after every change (not when a write leaves a value as it was).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    bool Has(int position) const { return position >= 0 && position < Count(); }
    void Changed() {
        if (listener_) listener_();
    }

    std::vector<Row> rows_;
    int focused_ = -1;
    std::function<void()> listener_;
};

using SoftkeyList = RowList<SoftkeyRow>;
using ItemList = RowList<ItemRow>;

enum class MoveDirection { Up, Down };

// Exchanges the focused row with its upper or lower neighbour; nothing moves
// on the first row up, the last row down, or with no focused row. The focus
// stays with the moved row.
template <typename Row>
void MoveRow(RowList<Row>& list, MoveDirection direction) {
    const int focused = list.Focused();
    if (focused < 0) return;
    const int neighbour = direction == MoveDirection::Up ? focused - 1 : focused + 1;
    if (neighbour >= 0 && neighbour < list.Count()) list.Swap(focused, neighbour);
}

}  // namespace zelkor
