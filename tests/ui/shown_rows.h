#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTableView>

namespace zelkor::testing {

// What a list view shows: the text of one cell, or of one column top to bottom.
inline QString ShownCell(const QTableView* view, int row, int column) {
    const QAbstractItemModel* model = view->model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

inline QStringList ShownColumn(const QTableView* view, int column) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        texts << ShownCell(view, row, column);
    }
    return texts;
}

// Every row as its cells joined by "|", for comparing whole lists.
inline QStringList ShownRows(const QTableView* view) {
    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            cells << ShownCell(view, row, column);
        }
        rows << cells.join('|');
    }
    return rows;
}

}  // namespace zelkor::testing
