#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "app/ui_text_set.h"
#include "model/row_list.h"

class QTableView;

namespace zelkor {

// A table over a RowList: one row per list row, the list's cells as columns,
// captions and pixel widths given by the window. The model keeps no copy of
// the rows; it refreshes itself whenever the list reports a change (it takes
// the list's change listener).
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RowTableModel(RowList& list, QObject* parent = nullptr);
    ~RowTableModel() override;

    RowList& List() { return list_; }

    // Column captions and widths, left to right (as many as the list has cells).
    void SetColumns(const std::vector<ColumnCaption>& columns);
    int ColumnWidth(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The list changed (rows, cells or the focused row).
    void listChanged();

private:
    void Refresh();

    RowList& list_;
    int shownRows_ = 0;
    QStringList captions_;
    std::vector<int> widths_;
};

std::vector<ColumnCaption> ItemColumnList(Language language);
std::vector<ColumnCaption> SoftkeyColumnList(Language language);

// Puts `model` on `view` with its column widths and ties the view's current
// row to the list's focused row in both directions: clicking or moving the
// cursor in the view focuses that row; a change of the list's focus (or of
// its rows) moves the view's current row and selection.
void AttachRowTable(QTableView* view, RowTableModel* model);

// Applies the model's column widths to `view` (after SetColumns).
void ApplyColumnWidths(QTableView* view, const RowTableModel* model);

}  // namespace zelkor
