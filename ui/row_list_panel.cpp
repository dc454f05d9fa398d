/*
 * Turns clicks, keys and row drags on a table view into request signals; the rows themselves are
 * not changed here. The panel is an event filter on the view for keys and focus, and on its
 * viewport for the mouse. A handler that returns true ends the event there, while false lets the
 * view act on it as usual. A drag is kept in dragFrom_, pressedAt_ and dragging_: the press sets
 * them, the moves decide whether it is a drag, and the release clears them and sends the request.
 */
#include "ui/row_list_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include "ui/dialog_builder.h"
#include "ui/row_table_model.h"

namespace zelkor {

RowListPanel::RowListPanel(QWidget* window, QTableView* view, RowTableModel* model,
                           const std::array<int, 4>& buttonIds)
    : QObject(window), view_(view), viewport_(view->viewport()), model_(model) {
    // The model goes on first: the context menu handler below needs the view's selection model,
    // which Qt creates only when a model is set.
    AttachRowTable(view_, model_);
    // The position in the array is the button's meaning: 0 add, 1 delete, 2 up, 3 down. The ids,
    // the connections below and the tips all rely on this one order.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = Control<QPushButton>(window, buttonIds[i]);
    }
    connect(buttons_[0], &QPushButton::clicked, this, &RowListPanel::addRequested);
    connect(buttons_[1], &QPushButton::clicked, this, [this] { emit deleteRequested(false); });
    connect(buttons_[2], &QPushButton::clicked, this,
            [this] { emit moveRequested(MoveDirection::Up); });
    connect(buttons_[3], &QPushButton::clicked, this,
            [this] { emit moveRequested(MoveDirection::Down); });

    // Starts in the look of a list without the focus; the first FocusIn event switches it.
    ShowSelectionActive(false);
    view_->installEventFilter(this);
    // Qt delivers mouse events to the viewport of a scroll area, but keys and focus changes to the
    // view itself, so both are filtered.
    view_->viewport()->installEventFilter(this);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // Taking the focus first also draws the selection as active, through eventFilter, before
        // the menu is asked for.
        view_->setFocus();
        // A row of the selection keeps the selection the commands act on.
        if (const QModelIndex index = view_->indexAt(at);
            index.isValid() && !view_->selectionModel()->isRowSelected(index.row())) {
            model_->FocusRow(index.row());
        }
        // The position comes in viewport coordinates, so it is the viewport that maps it; the
        // view's own origin lies outside its headers and frame.
        emit contextMenuRequested(view_->viewport()->mapToGlobal(at));
    });
}

void RowListPanel::SetEnabled(bool enabled) {
    view_->setEnabled(enabled);
    SetButtonsEnabled(enabled);
}

void RowListPanel::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : buttons_) button->setEnabled(enabled);
}

void RowListPanel::SetButtonTips(const std::array<QString, 4>& tips) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setToolTip(tips[i]);
        buttons_[i]->setAccessibleName(tips[i]);
    }
}

void RowListPanel::ShowSelectionActive(bool active) {
    if (active) {
        // A default palette sets no colours of its own, so the view inherits its parent's again.
        view_->setPalette(QPalette());
        return;
    }
    // The selection of a list without the focus is drawn in the palette's
    // inactive colours; a style whose inactive colours are the active ones
    // gets a paler highlight, so that the list with the focus stands out.
    const QPalette inherited = view_->parentWidget()->palette();
    QColor highlight = inherited.color(QPalette::Inactive, QPalette::Highlight);
    QColor text = inherited.color(QPalette::Inactive, QPalette::HighlightedText);
    if (highlight == inherited.color(QPalette::Active, QPalette::Highlight)) {
        const QColor base = inherited.color(QPalette::Active, QPalette::Base);
        // One part highlight to two parts background: a channel of 0.1 over a base of 1.0 becomes
        // (0.1 + 2) / 3 = 0.7.
        highlight = QColor::fromRgbF((highlight.redF() + 2 * base.redF()) / 3,
                                     (highlight.greenF() + 2 * base.greenF()) / 3,
                                     (highlight.blueF() + 2 * base.blueF()) / 3);
        // The highlighted text colour is meant for the full highlight and could be hard to read on
        // the paler one.
        text = inherited.color(QPalette::Active, QPalette::Text);
    }
    QPalette palette = inherited;
    // Qt picks the group by whether the window is active, not by which list has the focus, so both
    // groups get the same colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, text);
    }
    view_->setPalette(palette);
}

bool RowListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A menu opened over the list leaves it the list the commands act on.
        if (static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            ShowSelectionActive(event->type() == QEvent::FocusIn);
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        if (KeyPressed(static_cast<const QKeyEvent*>(event))) return true;
    } else if (watched == viewport_ && MouseEvent(event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true for a key that became a request; the view never sees that key.
bool RowListPanel::KeyPressed(const QKeyEvent* key) {
    const bool control = key->modifiers() & Qt::ControlModifier;
    // Tested before the switch because matches() goes by the platform's bindings for Delete, which
    // may differ from a single key code.
    if (key->matches(QKeySequence::Delete)) {
        emit deleteRequested(true);
        return true;
    }
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            control ? emit linkRequested() : emit editRequested();
            return true;
        case Qt::Key_Space:
            // Ctrl+Space is the view's own: it toggles the focused row's selection.
            if (control) return false;
            emit editRequested();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Without Ctrl the arrows are left to the view, which moves its cursor with them.
            if (!control) return false;
            emit moveRequested(key->key() == Qt::Key_Up ? MoveDirection::Up : MoveDirection::Down);
            return true;
        default:
            return false;
    }
}

bool RowListPanel::MouseEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // Qt sends a double click in place of the second press, so dragFrom_ is still -1 from
            // the first release and the release that follows moves nothing.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            emit editRequested();
            return true;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            pressedAt_ = mouse->position().toPoint();
            const QModelIndex index = view_->indexAt(pressedAt_);
            dragFrom_ = index.isValid() ? index.row() : -1;
            dragging_ = false;
            // The press is only noted; the view still gets it and selects the row.
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (dragFrom_ < 0 || !(mouse->buttons() & Qt::LeftButton)) return false;
            const QPoint at = mouse->position().toPoint();
            // Small jitters during a click must not start a drag. With a start distance of 10, a
            // move of 6 across and 4 down counts as 10 and starts one. Once started, it stays a
            // drag even if the pointer comes back.
            if (!dragging_ &&
                (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
                dragging_ = true;
                view_->viewport()->setCursor(Qt::DragMoveCursor);
            }
            // While a row is dragged the selection stays on it.
            return dragging_;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || dragFrom_ < 0) return false;
            const int from = dragFrom_;
            const bool dragged = dragging_;
            // Cleared before the signal goes out, so that whatever runs in answer to it finds no
            // drag in progress.
            dragFrom_ = -1;
            dragging_ = false;
            if (!dragged) return false;
            view_->viewport()->unsetCursor();
            const QModelIndex index = view_->indexAt(mouse->position().toPoint());
            // Dropped below the last row: the row goes last.
            const int to = index.isValid() ? index.row() : model_->rowCount() - 1;
            // In a list of 5 rows, row 1 dropped below the last one sends (1, 4). Dropping a row
            // on itself sends nothing, and neither does a list that has become empty, where the
            // target is -1.
            if (to != from && to >= 0) emit moveToRequested(from, to);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zelkor
