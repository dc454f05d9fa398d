#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kind_word.h"

namespace zelkor {

// A list of rows: the softkey list (2 cells) or the item list (8 cells).
// Rows are addressed by position from 0. Operations on a position that holds
// no row change nothing. Cells hold UTF-8 texts of at most kMaxCellChars
// characters; longer texts are cut at a character boundary.
class RowList {
public:
    static constexpr std::size_t kMaxRows = 255;
    static constexpr std::size_t kMaxCellChars = 255;

    explicit RowList(int columnCount);

    int ColumnCount() const { return columnCount_; }
    int Count() const { return static_cast<int>(rows_.size()); }

    // Inserts a row at `position` (clamped to 0..Count()) with cell 0 and
    // `kind`; the other cells are empty. A list of kMaxRows rows takes no more.
    void Insert(int position, std::string_view cell0, KindWord kind);
    void SetCell(int row, int column, std::string_view text);
    // The cell's text; empty for a position or column that does not exist.
    const std::string& Cell(int row, int column) const;
    KindWord Kind(int row) const;
    void SetKind(int row, KindWord kind);
    // Removes the row; a focus on it passes to the row that takes its place,
    // or to the new last row.
    void Remove(int row);
    void Clear();
    // Exchanges rows `a` and `b` (both must exist); the focus moves with its row.
    void Swap(int a, int b);

    // The focused (current) row, or -1. Focusing a position without a row
    // clears the focus. The focus stays with its row when rows are inserted
    // before it.
    int Focused() const { return focused_; }
    void SetFocused(int row);

    // Called after every change (not when a write leaves a value as it was);
    // a view over the list refreshes itself. While a RowListChangeBatch on
    // the list lives, the calls wait and become one call when it ends.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    friend class RowListChangeBatch;
    struct Row {
        std::vector<std::string> cells;
        KindWord kind = 0;
    };
    void Changed();

    int columnCount_;
    std::vector<Row> rows_;
    int focused_ = -1;
    std::function<void()> listener_;
    int batchDepth_ = 0;
    bool changedInBatch_ = false;
};

// Gathers the change notifications of a bulk operation on `list` (such as
// reading a whole file into it): while the scope lives the listener is not
// called; when the outermost scope on the list ends, the listener is called
// once if anything changed meanwhile. Scopes may nest; the list must outlive
// the scope.
class RowListChangeBatch {
public:
    explicit RowListChangeBatch(RowList& list);
    ~RowListChangeBatch();
    RowListChangeBatch(const RowListChangeBatch&) = delete;
    RowListChangeBatch& operator=(const RowListChangeBatch&) = delete;

private:
    RowList& list_;
};

constexpr int kSoftkeyColumns = 2;
constexpr int kItemColumns = 8;

}  // namespace zelkor
