#pragma once

#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "app/texts/row_cells.h"
#include "app/texts/ui_text_set.h"
#include "model/row_list.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

class QTableView;

namespace zelkor {

// A table over a RowList of softkeys or items: one row per list row, the
// row's cells (app/texts/row_cells) as columns, shown in the interface language and
// for the document kind the window gives; captions and pixel widths given by
// the window. The model keeps no copy of the rows: it makes each cell's text
// when the view asks for it, and refreshes itself whenever the list reports a
// change (it takes the list's change listener) or the language or document
// kind changes.
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `db` (not owned) must outlive the model.
    RowTableModel(SoftkeyList& list, const FunctionDatabase& db, QObject* parent = nullptr);
    RowTableModel(ItemList& list, const FunctionDatabase& db, QObject* parent = nullptr);
    ~RowTableModel() override;

    // The focused row of the list (-1: none), which the view's current row
    // shows, and the selected rows (ascending), which the view's selection
    // shows; a change of the list focuses and selects the rows it leaves so.
    // FocusRow selects the row alone; focusing a position without a row
    // clears the focus and the selection.
    int FocusedRow() const { return focused_; }
    const std::vector<int>& SelectedRows() const { return selected_; }
    void FocusRow(int row);
    // The view's current row and selection, as the user changed them.
    void FollowView(int current, std::vector<int> selected);

    // How stored forms are shown; a change refreshes every cell.
    void SetDisplay(Language language, DocumentKind documentKind);
    Language DisplayLanguage() const { return language_; }
    DocumentKind DisplayDocumentKind() const { return documentKind_; }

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
    // What the model needs of a list, whichever its rows.
    class Source;
    template <typename Row>
    class ListSource;

    RowTableModel(std::unique_ptr<Source> source, const FunctionDatabase& db, QObject* parent);
    void Refresh(int focus);
    // Sets the focus and the selection; true when either changed.
    bool Take(int focus, std::vector<int> selected);

    std::unique_ptr<Source> source_;
    const FunctionDatabase& db_;
    Language language_ = Language::Russian;
    DocumentKind documentKind_ = DocumentKind::Menu;
    int shownRows_ = 0;
    int focused_ = -1;
    std::vector<int> selected_;
    QStringList captions_;
    std::vector<int> widths_;
};

std::vector<ColumnCaption> ItemColumnList(Language language);
std::vector<ColumnCaption> SoftkeyColumnList(Language language);

// The rows of a list as a view shows them: the document's rows and the
// view's focused row. Changing the rows here (Assign) takes them outside the
// history, as a document opened or emptied takes them.
template <typename Row>
class RowsInView {
public:
    RowsInView(RowList<Row>& rows, RowTableModel& model) : rows_(rows), model_(model) {}
    int Count() const { return rows_.Count(); }
    const std::vector<Row>& Rows() const { return rows_.Rows(); }
    const Row& At(int position) const { return rows_.At(position); }
    int Focused() const { return model_.FocusedRow(); }
    // The rows the row commands act on: the selected rows, or the focused
    // row alone while none is selected (a list just given the focus).
    std::vector<int> Selected() const {
        if (!model_.SelectedRows().empty() || Focused() < 0) return model_.SelectedRows();
        return {Focused()};
    }
    void SetFocused(int position) const { model_.FocusRow(position); }
    void Assign(std::vector<Row> rows) const { rows_.Assign(std::move(rows)); }

private:
    RowList<Row>& rows_;
    RowTableModel& model_;
};

// Puts `model` on `view` with its column widths and row numbers (from 1, as
// messages number rows) and ties the view's current row and selection
// (several rows, with Shift and Ctrl) to the list's focused and selected
// rows in both directions: clicking or moving the cursor in the view
// focuses and selects rows; a change of the list's focus (or of its rows)
// moves the view's current row and selection into view.
void AttachRowTable(QTableView* view, RowTableModel* model);

// Applies the model's column widths to `view` (after SetColumns).
void ApplyColumnWidths(QTableView* view, const RowTableModel* model);

}  // namespace zelkor
