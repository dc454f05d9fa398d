/*
 * Shows a softkey or item list as a Qt table and keeps a view's cursor and selection in step with
 * it. Cell texts are made on request through a Source, which hides the row type, and a change of
 * the list arrives in Refresh through the change listener. The focus and selection kept in the
 * model are what both sides share: the view reports through FollowView, and listChanged makes
 * ShowFocus write them back to the view. The circle ends because Take reports only real
 * differences and ShowFocus returns early when the view already agrees.
 */
#include "ui/row_table_model.h"

#include <algorithm>
#include <functional>
#include <string>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "ui/qt_text.h"

namespace zelkor {

namespace {

// Drops the array's length from the type, so that the columns of either list fit the same
// SetColumns.
template <std::size_t N>
std::vector<ColumnCaption> ToVector(const std::array<ColumnCaption, N>& columns) {
    return std::vector<ColumnCaption>(columns.begin(), columns.end());
}

// The pointer only selects the overload by row type and is not read, so a null one will do.
constexpr int ColumnCountOf(const SoftkeyRow*) { return kSoftkeyColumnCount; }
constexpr int ColumnCountOf(const ItemRow*) { return kItemColumnCount; }

// Sorted because Qt does not promise an order, while the model's rows are ascending and the two
// are compared element by element.
std::vector<int> SelectedRowsOf(const QTableView* view) {
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Makes the view's current row the list's focused row and the view's
// selection the list's selected rows (none: no current row).
void ShowFocus(QTableView* view, RowTableModel* model) {
    QItemSelectionModel* selection = view->selectionModel();
    // A view without a model has no selection model.
    if (selection == nullptr) return;
    const int focused = model->FocusedRow();
    const QModelIndex current = selection->currentIndex();
    if (focused < 0) {
        if (current.isValid() || selection->hasSelection()) selection->clear();
        return;
    }
    if (current.isValid() && current.row() == focused &&
        SelectedRowsOf(view) == model->SelectedRows()) {
        return;
    }
    // The cursor keeps its column when only the row changes; with no current cell it starts in the
    // first.
    const QModelIndex target = model->index(focused, current.isValid() ? current.column() : 0);
    // Collected before the cursor moves, because moving it reports the view's old selection to the
    // model. With row 1 selected in the view and row 3 wanted, setCurrentIndex leads to
    // FollowView(3, {1}), which overwrites the model's {3}; select then brings {3} back from these
    // ranges.
    QItemSelection rows;
    for (int row : model->SelectedRows()) {
        rows.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    }
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(target);
}

}  // namespace

// A class with Q_OBJECT cannot be a template, so the model reaches either kind of list through
// this interface.
class RowTableModel::Source {
public:
    virtual ~Source() = default;
    virtual int Count() const = 0;
    virtual int Columns() const = 0;
    virtual std::string Cell(int row, int column, const DisplayContext& context) const = 0;
    virtual const std::vector<int>& SelectedAfterChange() const = 0;
    virtual void SetChangeListener(std::function<void(int focus)> listener) = 0;
};

// Keeps only a reference: the list must outlive the model, whose destructor still calls it.
template <typename Row>
class RowTableModel::ListSource : public RowTableModel::Source {
public:
    explicit ListSource(RowList<Row>& list) : list_(list) {}
    int Count() const override { return list_.Count(); }
    int Columns() const override { return ColumnCountOf(static_cast<const Row*>(nullptr)); }
    std::string Cell(int row, int column, const DisplayContext& context) const override {
        return CellText(list_.At(row), column, context);
    }
    const std::vector<int>& SelectedAfterChange() const override {
        return list_.SelectedAfterChange();
    }
    void SetChangeListener(std::function<void(int focus)> listener) override {
        list_.SetChangeListener(std::move(listener));
    }

private:
    RowList<Row>& list_;
};

RowTableModel::RowTableModel(SoftkeyList& list, const FunctionDatabase& db, QObject* parent)
    : RowTableModel(std::make_unique<ListSource<SoftkeyRow>>(list), db, parent) {}

RowTableModel::RowTableModel(ItemList& list, const FunctionDatabase& db, QObject* parent)
    : RowTableModel(std::make_unique<ListSource<ItemRow>>(list), db, parent) {}

// The row count is read through source_, since the parameter has been moved from by then; this
// works because source_ is declared before shownRows_.
RowTableModel::RowTableModel(std::unique_ptr<Source> source, const FunctionDatabase& db,
                             QObject* parent)
    : QAbstractTableModel(parent),
      source_(std::move(source)),
      db_(db),
      shownRows_(source_->Count()) {
    // Captions and widths get their full length here, as SetColumns overwrites entries but adds
    // none.
    for (int c = 0; c < source_->Columns(); ++c) {
        captions_ << QString();
        widths_.push_back(100);
    }
    source_->SetChangeListener([this](int focus) { Refresh(focus); });
}

// The listener captures this model, so it is taken off before a later change of the list could
// call it.
RowTableModel::~RowTableModel() { source_->SetChangeListener(nullptr); }

// In a list of 5 rows, FocusRow(7) becomes focus -1 with an empty selection.
void RowTableModel::FocusRow(int row) {
    const int focused = row >= 0 && row < source_->Count() ? row : -1;
    if (Take(focused, focused < 0 ? std::vector<int>{} : std::vector<int>{focused})) {
        emit listChanged();
    }
}

// The selection may be empty while a row has the focus, for instance after Ctrl+Space on the only
// selected row; it is taken as it is.
void RowTableModel::FollowView(int current, std::vector<int> selected) {
    if (Take(current >= 0 && current < source_->Count() ? current : -1, std::move(selected))) {
        emit listChanged();
    }
}

bool RowTableModel::Take(int focus, std::vector<int> selected) {
    if (focus == focused_ && selected == selected_) return false;
    focused_ = focus;
    selected_ = std::move(selected);
    return true;
}

void RowTableModel::SetDisplay(Language language, DocumentKind documentKind) {
    if (language == language_ && documentKind == documentKind_) return;
    language_ = language;
    documentKind_ = documentKind;
    // Without rows there is no valid index to report, and no cell to redraw.
    if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
}

void RowTableModel::SetColumns(const std::vector<ColumnCaption>& columns) {
    // Surplus columns are ignored, and columns not given keep their old caption and width.
    for (std::size_t c = 0; c < columns.size() && c < widths_.size(); ++c) {
        captions_[static_cast<qsizetype>(c)] = FromUtf8(columns[c].text);
        widths_[c] = columns[c].width;
    }
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RowTableModel::ColumnWidth(int column) const {
    return column >= 0 && column < static_cast<int>(widths_.size())
               ? widths_[static_cast<std::size_t>(column)]
               : 0;
}

// Gives the count last announced to the views, not the list's current one: Qt requires the number
// to change only inside a reset, and the list has already changed when Refresh is called. A
// table's cells have no children, hence 0 for a valid parent.
int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->Columns();
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    // The tooltip repeats the cell's text, so that one cut off by a narrow column can be read in
    // full.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    const DisplayContext context{db_, language_, documentKind_};
    return FromUtf8(source_->Cell(index.row(), index.column(), context));
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= captions_.size()) return {};
    return captions_[section];
}

void RowTableModel::Refresh(int focus) {
    const std::vector<int>& selected = source_->SelectedAfterChange();
    // When the list names no selected rows, the focused row is selected alone: focus 2 gives {2},
    // focus -1 gives none. The result of Take is not needed, as listChanged is sent in any case:
    // cells may differ even when the focus does not.
    Take(focus, !selected.empty() || focus < 0 ? selected : std::vector<int>{focus});
    const int count = source_->Count();
    if (count != shownRows_) {
        // A reset empties the view's selection without signalling it, so the focus and selection
        // just taken survive, and listChanged below has ShowFocus restore them.
        beginResetModel();
        shownRows_ = count;
        endResetModel();
    } else if (shownRows_ > 0) {
        // With the same number of rows, as after a move, redrawing the cells is enough and the
        // view keeps its state.
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
    }
    emit listChanged();
}

std::vector<ColumnCaption> ItemColumnList(Language language) {
    return ToVector(ItemColumns(language));
}

std::vector<ColumnCaption> SoftkeyColumnList(Language language) {
    return ToVector(SoftkeyColumns(language));
}

void ApplyColumnWidths(QTableView* view, const RowTableModel* model) {
    for (int c = 0; c < model->columnCount(); ++c) view->setColumnWidth(c, model->ColumnWidth(c));
}

namespace {

// The row numbers, as wide as the widest of them needs: QHeaderView measures
// up to 200 of its sections for its size, a fifth of the window's start with
// a list of 255 rows; the last row has the most digits.
class RowNumberHeader final : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override {
        // An empty header has no last section to measure.
        if (count() == 0) return QHeaderView::sizeHint();
        // With 255 rows only the sections numbered 255 and 1 are measured.
        return sectionSizeFromContents(count() - 1).expandedTo(sectionSizeFromContents(0));
    }
};

}  // namespace

void AttachRowTable(QTableView* view, RowTableModel* model) {
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* numbers = new RowNumberHeader(view);
    // Read from the old header while it is still there: setVerticalHeader replaces it.
    numbers->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    numbers->setMinimumSectionSize(view->verticalHeader()->minimumSectionSize());
    view->setVerticalHeader(numbers);
    view->verticalHeader()->show();
    view->verticalHeader()->setSectionsClickable(false);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ApplyColumnWidths(view, model);
    // The connections belong to the selection model that setModel created above; another setModel
    // on the view would bring a new one without them.
    auto follow = [view, model] {
        const QModelIndex current = view->selectionModel()->currentIndex();
        model->FollowView(current.isValid() ? current.row() : -1, SelectedRowsOf(view));
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     follow);
    // Needed besides currentRowChanged: Ctrl+Space changes the selection while the current row
    // stays.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, model, follow);
    QObject::connect(model, &RowTableModel::listChanged, view,
                     [view, model] { ShowFocus(view, model); });
    // Shows a focus the model may already have, since no signal will come for it.
    ShowFocus(view, model);
}

}  // namespace zelkor
