// The window's geometry: the layout's controls following the window's size,
// the list columns (their captions, the widths the user set, the widths that
// fit a file's texts) and the room the phone preview takes at the right.

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include "res/control_ids.h"
#include "res/main_window_layout.h"
#include "ui/disk_change_bar.h"
#include "ui/firmware_panel.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"
#include "ui/row_list_panel.h"
#include "ui/row_table_model.h"

namespace zelkor {

namespace {

// The widest a column grows to show its content when a file opens.
constexpr int kMaxContentWidth = 320;

// Rows measured for a column's width: about what a window shows, so that a
// large menu opens as fast as a small one.
constexpr int kMeasuredRows = 40;

// The space between the changed-on-disk bar and the softkeys' group below it.
constexpr int kDiskBarGap = 4;

// Characters of a long text measured first: when they alone fill the widest
// column, the rest of the text is not shaped.
constexpr int kMeasuredStart = 48;

// The width the texts of column `column` need, with the cell's margins, at
// most `limit`. Measuring stops at the first text that reaches the limit,
// so a column of long texts costs about one of them.
int ContentWidth(const QTableView* view, int column, int limit) {
    const QAbstractItemModel* model = view->model();
    const QFontMetrics metrics(view->font());
    const int margins =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    const int textLimit = limit - margins;
    int widest = 0;
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows && widest < textLimit; ++row) {
        const QString text = model->index(row, column).data().toString();
        int width =
            text.size() > kMeasuredStart ? metrics.horizontalAdvance(text.left(kMeasuredStart)) : 0;
        if (width < textLimit) width = metrics.horizontalAdvance(text);
        widest = std::max(widest, width);
    }
    return std::min(widest + margins, limit);
}

std::vector<int> ColumnWidths(const QTableView* view) {
    std::vector<int> widths;
    for (int c = 0; c < view->model()->columnCount(); ++c) widths.push_back(view->columnWidth(c));
    return widths;
}

}  // namespace

void MainWindow::ConnectColumnWidths() {
    for (RowListPanel* panel : {softkeyPanel_, itemPanel_}) {
        const bool softkeyList = panel == softkeyPanel_;
        // The last column takes the width the others leave.
        panel->View()->horizontalHeader()->setStretchLastSection(true);
        // Widths the user sets are kept for the next start; the last
        // column's follows the window.
        connect(panel->View()->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this, panel, softkeyList](int column) {
                    if (sizingColumns_ || column == panel->View()->model()->columnCount() - 1) {
                        return;
                    }
                    (softkeyList ? settings_.softkeyColumns : settings_.itemColumns).current =
                        ColumnWidths(panel->View());
                });
    }
}

void MainWindow::ShowListCaptions() {
    const Language language = InterfaceLanguage();
    softkeyModel_->SetColumns(SoftkeyColumnList(language));
    itemModel_->SetColumns(ItemColumnList(language));
    sizingColumns_ = true;
    ApplyColumnWidths(SoftkeyView(), softkeyModel_);
    ApplyColumnWidths(ItemView(), itemModel_);
    // No caption is cut: a column is at least as wide as its caption needs.
    for (QTableView* view : {SoftkeyView(), ItemView()}) {
        const QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            view->setColumnWidth(c, std::max(view->columnWidth(c), header->sectionSizeHint(c)));
        }
    }
    // The widths the user set last time, where they fit the columns.
    const std::pair<QTableView*, const std::vector<int>*> kept[] = {
        {SoftkeyView(), &settings_.softkeyColumns.current},
        {ItemView(), &settings_.itemColumns.current}};
    for (const auto& [view, widths] : kept) {
        if (static_cast<int>(widths->size()) != view->model()->columnCount()) continue;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            view->setColumnWidth(c, (*widths)[static_cast<std::size_t>(c)]);
        }
    }
    sizingColumns_ = false;
    softkeyModel_->SetDisplay(language, Kind());
    itemModel_->SetDisplay(language, Kind());
    const bool english = language == Language::English;
    SoftkeyView()->setObjectName(
        QString::number(english ? kSoftkeyListEnglish : kSoftkeyListRussian));
    ItemView()->setObjectName(QString::number(english ? kItemListEnglish : kItemListRussian));
}

void MainWindow::FitColumnsToContent() {
    sizingColumns_ = true;
    for (QTableView* view : {SoftkeyView(), ItemView()}) {
        const auto* model = static_cast<const RowTableModel*>(view->model());
        for (int c = 0; c < model->columnCount(); ++c) {
            // At least as wide as the user or the layout made it.
            const int least = view->columnWidth(c);
            const int content = std::min(std::max(view->horizontalHeader()->sectionSizeHint(c),
                                                  ContentWidth(view, c, kMaxContentWidth)),
                                         kMaxContentWidth);
            view->setColumnWidth(c, std::max({least, content, model->ColumnWidth(c) / 2}));
        }
    }
    sizingColumns_ = false;
}

// --- the window's size ----------------------------------------------------------

void MainWindow::RememberLayoutGeometry() {
    layoutSize_ = size();
    for (const ControlAnchor& anchor : MainWindowAnchors()) {
        QWidget* control = findChild<QWidget*>(QString::number(anchor.id));
        if (anchor.id == kStatusLine) control = status_;
        if (control == nullptr) continue;
        // The list views' object names change with the language, so the
        // geometry is kept per widget pointer, not per name.
        layoutGeometry_.push_back({control, control->geometry(), anchor});
        if (anchor.id == kSoftkeysGroup) diskBarTop_ = control->geometry().top();
    }
    setMinimumSize(layoutSize_);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) QDialog::resizeEvent(event);
    if (layoutGeometry_.empty()) return;
    const int column = PreviewColumn();
    const int extraWidth = std::max(0, width() - column - layoutSize_.width());
    const int extraHeight = std::max(0, height() - layoutSize_.height() - diskBarRoom_);
    for (const auto& [control, at, anchor] : layoutGeometry_) {
        QRect moved = at;
        moved.setLeft(at.left() + extraWidth * anchor.left / 100);
        moved.setRight(at.right() + extraWidth * anchor.right / 100);
        moved.setTop(at.top() + extraHeight * anchor.top / 100);
        moved.setBottom(at.bottom() + extraHeight * anchor.bottom / 100);
        // The controls from the softkeys' group down lie below the bar's band.
        if (at.top() >= diskBarTop_) moved.translate(0, diskBarRoom_);
        control->setGeometry(moved);
        if (anchor.id == kSoftkeysGroup && diskBarRoom_ > 0) {
            diskBar_->setGeometry(moved.left(), diskBarTop_, moved.width(),
                                  diskBarRoom_ - kDiskBarGap);
        }
    }
    menuBar_->setGeometry(0, 0, width(), menuBar_->height());
    ShowStatus();  // elided to its new width
    // The preview, then the firmware panel at the right edge.
    const int top = menuBar_->height() + 4;
    const int panel = FirmwareColumn();
    if (PreviewShown()) {
        preview_->setGeometry(width() - column, top, column - panel - 4, height() - top - 4);
    }
    if (FirmwareShown())
        firmware_->setGeometry(width() - panel, top, panel - 4, height() - top - 4);
}

int MainWindow::PreviewColumn() const {
    return (PreviewShown() ? preview_->sizeHint().width() + 8 : 0) + FirmwareColumn();
}

QSize MainWindow::LeastSize() const {
    const int paneHeight = PreviewShown() ? preview_->sizeHint().height() + 40 : 0;
    return {layoutSize_.width() + PreviewColumn(),
            std::max(layoutSize_.height() + diskBarRoom_, paneHeight)};
}

void MainWindow::MakeRoomForPreview() {
    const int column = PreviewColumn();
    // Taken before the new least size, which may widen the window by itself.
    const int widthNow = width() - previewRoom_ + column;
    setMinimumSize(LeastSize());
    resize(std::max(widthNow, minimumWidth()), std::max(height(), minimumHeight()));
    previewRoom_ = column;
    KeepRightEdgeOnScreen();
    resizeEvent(nullptr);
}

void MainWindow::KeepRightEdgeOnScreen() {
    const QScreen* shownOn = isVisible() ? screen() : nullptr;
    if (shownOn == nullptr) return;
    const QRect available = shownOn->availableGeometry();
    const QRect outer = frameGeometry();
    int overflow = outer.right() - available.right();
    if (overflow <= 0) return;
    // First the window moves left, then, at the screen's left edge, the
    // lists give up width down to the least size.
    const int left = std::max(available.left(), outer.left() - overflow);
    overflow -= outer.left() - left;
    if (left != outer.left()) move(left, pos().y());
    if (overflow > 0) resize(std::max(minimumWidth(), width() - overflow), height());
}

void MainWindow::MakeRoomForDiskBar() {
    int room = 0;
    if (!diskBar_->isHidden()) {
        // Measured at the group's width at the least size, where the text
        // wraps the most.
        for (const Anchored& control : layoutGeometry_) {
            if (control.anchor.id == kSoftkeysGroup) {
                room = diskBar_->HeightFor(control.atLayoutSize.width()) + kDiskBarGap;
            }
        }
    }
    const int change = room - diskBarRoom_;
    diskBarRoom_ = room;
    // Taken before the new least size, which may heighten the window by itself.
    const int heightNow = height();
    int grown = heightNow;
    if (isMaximized() || isFullScreen()) {
        // The window keeps its size: the lists give the height.
    } else if (change > 0) {
        const QScreen* shownOn = screen();
        const int most = shownOn != nullptr ? shownOn->availableGeometry().height() -
                                                  (frameGeometry().height() - heightNow)
                                            : QWIDGETSIZE_MAX;
        grown = std::max(heightNow, std::min(heightNow + change, most));
    } else {
        grown = heightNow - std::min(diskBarGrowth_, -change);
    }
    setMinimumSize(LeastSize());
    grown = std::max(grown, minimumHeight());
    diskBarGrowth_ = std::max(0, diskBarGrowth_ + grown - heightNow);
    resize(width(), grown);
    resizeEvent(nullptr);
}

// --- the window's size and place between starts ---------------------------------

void MainWindow::PlaceAsKept() {
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shownOn != nullptr ? shownOn->availableGeometry() : QRect();
    QSize size = this->size();
    if (settings_.windowWidth.current > 0 && settings_.windowHeight.current > 0) {
        size = QSize(settings_.windowWidth.current, settings_.windowHeight.current);
    }
    // No larger than the screen, unless the layout itself is.
    if (available.isValid()) size = size.boundedTo(available.size());
    resize(size.expandedTo(minimumSize()));
    placedSize_ = this->size();
    if (!settings_.windowLeft.current || !settings_.windowTop.current) return;
    QPoint place(*settings_.windowLeft.current, *settings_.windowTop.current);
    if (available.isValid()) {
        // The whole window on the screen, its top left corner first.
        place.setX(
            std::max(available.left(), std::min(place.x(), available.right() + 1 - width())));
        place.setY(
            std::max(available.top(), std::min(place.y(), available.bottom() + 1 - height())));
    }
    move(place);
}

void MainWindow::KeepFrameOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) return;
    const QRect available = shownOn->availableGeometry();
    // The frame's size is known once the window is shown: the window is
    // made smaller by what the frame takes beyond the screen.
    const QSize frame = frameGeometry().size() - size();
    resize(size().boundedTo(available.size() - frame).expandedTo(minimumSize()));
    placedSize_ = size();
    const QRect outer = frameGeometry();
    QPoint place = outer.topLeft();
    place.setX(
        std::max(available.left(), std::min(place.x(), available.right() + 1 - outer.width())));
    place.setY(
        std::max(available.top(), std::min(place.y(), available.bottom() + 1 - outer.height())));
    if (place != outer.topLeft()) move(place);
}

void MainWindow::KeepPlace() {
    // The window's size when the user changed it: a size made smaller to fit
    // a smaller screen is not kept.
    // Nor the height the window grew for the changed-on-disk bar.
    const QSize own(width(), height() - diskBarGrowth_);
    if (own != placedSize_) {
        settings_.windowWidth.current = own.width();
        settings_.windowHeight.current = own.height();
    }
    // Its place, when it was kept before or the window has moved since it was shown.
    if (settings_.windowLeft.atStart || (shownAt_ && pos() != *shownAt_)) {
        settings_.windowLeft.current = pos().x();
        settings_.windowTop.current = pos().y();
    }
}

}  // namespace zelkor
