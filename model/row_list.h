#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/menu_document.h"

namespace zelkor {

// The rows of one list of the open document (softkeys or items) with the
// focused row, telling a listener of every change. Rows are addressed by
// position from 0. The rows change as a whole: the document puts the rows
// an edit leaves (ApplyEdit) in place.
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

    // All rows at once (at most kMaxRows), focusing `focused` (none when it
    // holds no row).
    void Assign(std::vector<Row> rows, int focused = -1) {
        if (rows.size() > kMaxRows) rows.resize(kMaxRows);
        rows_ = std::move(rows);
        focused_ = Has(focused) ? focused : -1;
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

// Which way the Up and Down commands move a row.
enum class MoveDirection { Up, Down };

}  // namespace zelkor
