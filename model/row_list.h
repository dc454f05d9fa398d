#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "model/menu_document.h"

namespace zelkor {

// The rows of one list of the open document (softkeys or items); a change
// listener is called after every change. Rows are addressed by position from
// 0. The rows change as a whole: the document puts the rows an edit leaves
// (ApplyEdit) in place. The views keep which row is focused; the listener
// receives the row a change leaves focused.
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

    // All rows at once (at most kMaxRows), leaving `focus` focused (none
    // when it holds no row) and the rows of `selected` selected (empty: the
    // focused row alone).
    void Assign(std::vector<Row> rows, int focus = -1, std::vector<int> selected = {}) {
        if (rows.size() > kMaxRows) rows.resize(kMaxRows);
        rows_ = std::move(rows);
        std::erase_if(selected, [this](int row) { return !Has(row); });
        selected_ = std::move(selected);
        if (listener_) listener_(Has(focus) ? focus : -1);
    }
    // The rows the last change left selected (see Assign), for the listener.
    const std::vector<int>& SelectedAfterChange() const { return selected_; }

    // Called after every change with the row it leaves focused (-1: none).
    void SetChangeListener(std::function<void(int focus)> listener) {
        listener_ = std::move(listener);
    }

private:
    bool Has(int position) const { return position >= 0 && position < Count(); }

    std::vector<Row> rows_;
    std::vector<int> selected_;
    std::function<void(int focus)> listener_;
};

using SoftkeyList = RowList<SoftkeyRow>;
using ItemList = RowList<ItemRow>;

// Which way the Up and Down commands move a row.
enum class MoveDirection { Up, Down };

}  // namespace zelkor
