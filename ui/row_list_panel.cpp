#include "ui/row_list_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "ui/dialog_builder.h"
#include "ui/row_table_model.h"

namespace zelkor {

RowListPanel::RowListPanel(QWidget* window, QTableView* view, RowTableModel* model,
                           const std::array<int, 4>& buttonIds)
    : QObject(window), view_(view), viewport_(view->viewport()), model_(model) {
    AttachRowTable(view_, model_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = Control<QPushButton>(window, buttonIds[i]);
    }
    connect(buttons_[0], &QPushButton::clicked, this, &RowListPanel::addRequested);
    connect(buttons_[1], &QPushButton::clicked, this, [this] { emit deleteRequested(false); });
    connect(buttons_[2], &QPushButton::clicked, this,
            [this] { emit moveRequested(MoveDirection::Up); });
    connect(buttons_[3], &QPushButton::clicked, this,
            [this] { emit moveRequested(MoveDirection::Down); });

    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        view_->setFocus();
        if (const QModelIndex index = view_->indexAt(at); index.isValid()) {
            model_->FocusRow(index.row());
        }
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

bool RowListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        if (KeyPressed(static_cast<const QKeyEvent*>(event))) return true;
    } else if (watched == viewport_ && MouseEvent(event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool RowListPanel::KeyPressed(const QKeyEvent* key) {
    const bool control = key->modifiers() & Qt::ControlModifier;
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
            emit editRequested();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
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
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (dragFrom_ < 0 || !(mouse->buttons() & Qt::LeftButton)) return false;
            const QPoint at = mouse->position().toPoint();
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
            dragFrom_ = -1;
            dragging_ = false;
            if (!dragged) return false;
            view_->viewport()->unsetCursor();
            const QModelIndex index = view_->indexAt(mouse->position().toPoint());
            // Dropped below the last row: the row goes last.
            const int to = index.isValid() ? index.row() : model_->rowCount() - 1;
            if (to != from && to >= 0) emit moveToRequested(from, to);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zelkor
