// Menu files dragged onto the window: a local ".fs" file (or a folder,
// opened in the firmware panel) is accepted and opened once the drop is
// over, on the window and on the menu name edit (which would take the
// file's address as text).

#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/header_panel.h"
#include "ui/main_window.h"

namespace zelkor {

namespace {

// The first local file named "*.fs" (any letter case) or local folder among
// the drag's URLs, or empty.
QString DraggedFsFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".fs"), Qt::CaseInsensitive) || QFileInfo(path).isDir())
            return path;
    }
    return {};
}

// Accepts a drag that carries a menu file, refuses any other.
void AnswerDrag(QDropEvent* event) {
    if (DraggedFsFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}
}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFsFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened from the event loop after the drop event returns, so the drag has
    // ended before "Save changes?" or a message box is shown.
    QTimer::singleShot(0, this, [this, path] {
        if (!OpenFolderPath(path)) OpenChosenFile(path);
    });
}
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_->NameEdit()) {
        // The window handles a dragged menu file; the edit handles text drops.
        const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                          event->type() == QEvent::Drop;
        if (drag && !DraggedFsFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            if (event->type() == QEvent::Drop) {
                dropEvent(static_cast<QDropEvent*>(event));
            } else {
                AnswerDrag(static_cast<QDropEvent*>(event));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
}  // namespace zelkor
