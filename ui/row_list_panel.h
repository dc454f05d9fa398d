#pragma once

#include <array>

#include <QObject>
#include <QPoint>

#include "model/row_list.h"

class QKeyEvent;
class QPushButton;
class QTableView;
class QWidget;

namespace zelkor {

class RowTableModel;

// One of the main window's two lists with its four buttons (add, delete, up,
// down) and its keys: Enter or Space and a double click edit the focused row,
// Ctrl+Space selects or unselects it, Delete deletes the selected rows, Ctrl+Enter follows the
// focused row's link, Ctrl+Up and Ctrl+Down move the selected rows, and rows dragged within the
// list move to where they are dropped. The panel only emits a signal per request; the window
// carries it out.
class RowListPanel : public QObject {
    Q_OBJECT

public:
    // The view and the buttons are the window's (BuildDialogControls):
    // `buttonIds` are add, delete, up, down. The model is put on the view.
    RowListPanel(QWidget* window, QTableView* view, RowTableModel* model,
                 const std::array<int, 4>& buttonIds);

    QTableView* View() const { return view_; }
    RowTableModel* Model() const { return model_; }
    // The list and its buttons take input or are grayed.
    void SetEnabled(bool enabled);
    void SetButtonsEnabled(bool enabled);
    // Tooltips of the buttons: add, delete, up, down.
    void SetButtonTips(const std::array<QString, 4>& tips);

signals:
    void addRequested();
    // `byKey`: the Delete key, not the button.
    void deleteRequested(bool byKey);
    void moveRequested(MoveDirection direction);
    // A row dragged from `from` and dropped on `to`.
    void moveToRequested(int from, int to);
    void editRequested();
    void linkRequested();
    void contextMenuRequested(const QPoint& globalAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selection drawn in the active colours, or in the inactive ones
    // while the list has not the focus.
    void ShowSelectionActive(bool active);
    bool KeyPressed(const QKeyEvent* key);
    bool MouseEvent(QEvent* event);

    QTableView* view_;
    QWidget* viewport_;  // the view's, kept: events come while the view is taken down
    RowTableModel* model_;
    std::array<QPushButton*, 4> buttons_;
    int dragFrom_ = -1;  // the row a drag started on, while the button is held
    QPoint pressedAt_;
    bool dragging_ = false;
};

}  // namespace zelkor
