#include "ui/row_table_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace zelkor {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
std::vector<ColumnCaption> ToVector(const std::array<ColumnCaption, N>& columns) {
    return std::vector<ColumnCaption>(columns.begin(), columns.end());
}

// Makes the view's current row the list's focused row (none: no current row).
void ShowFocus(QTableView* view, RowTableModel* model) {
    QItemSelectionModel* selection = view->selectionModel();
    if (selection == nullptr) return;
    const int focused = model->List().Focused();
    const QModelIndex current = selection->currentIndex();
    if (focused < 0) {
        if (current.isValid() || selection->hasSelection()) selection->clear();
        return;
    }
    if (current.isValid() && current.row() == focused && selection->isRowSelected(focused))
        return;
    const QModelIndex target = model->index(focused, current.isValid() ? current.column() : 0);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
    view->scrollTo(target);
}

}  // namespace

RowTableModel::RowTableModel(RowList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), shownRows_(list.Count()) {
    for (int c = 0; c < list_.ColumnCount(); ++c) {
        captions_ << QString();
        widths_.push_back(100);
    }
    list_.SetChangeListener([this] { Refresh(); });
}

RowTableModel::~RowTableModel() {
    list_.SetChangeListener(nullptr);
}

void RowTableModel::SetColumns(const std::vector<ColumnCaption>& columns) {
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

int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.ColumnCount();
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return FromUtf8(list_.Cell(index.row(), index.column()));
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= captions_.size()) return {};
    return captions_[section];
}

void RowTableModel::Refresh() {
    if (list_.Count() != shownRows_) {
        beginResetModel();
        shownRows_ = list_.Count();
        endResetModel();
    } else if (shownRows_ > 0) {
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

void AttachRowTable(QTableView* view, RowTableModel* model) {
    view->setModel(model);
    ApplyColumnWidths(view, model);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current, const QModelIndex&) {
                         model->List().SetFocused(current.isValid() ? current.row() : -1);
                     });
    QObject::connect(model, &RowTableModel::listChanged, view,
                     [view, model] { ShowFocus(view, model); });
    ShowFocus(view, model);
}

}  // namespace zelkor
