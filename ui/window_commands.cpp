// The window's own commands on the document as a whole: "Close", and the
// short messages the status line shows about a command.

#include <QLabel>
#include <QTableView>
#include <QTimer>

#include "ui/main_window.h"

namespace zelkor {

namespace {

// How long a command's message stays in the status line.
constexpr int kStatusMessageMilliseconds = 5000;

}  // namespace

void MainWindow::CloseDocument() {
    if (!hasDocument_) return;
    if (IsModified() && !AskSaveChanges()) return;
    ResetToEmpty();
    // As after a language switch: the focus leaves no grayed control behind
    // and not Exit, where the next Enter would close the window.
    ItemView()->setEnabled(true);
    ItemView()->setFocus();
}

void MainWindow::ShowStatusMessage(const QString& message) {
    if (statusMessageTime_ == nullptr) {
        statusMessageTime_ = new QTimer(this);
        statusMessageTime_->setSingleShot(true);
        connect(statusMessageTime_, &QTimer::timeout, this, [this] { ShowStatus(); });
    }
    status_->setToolTip(message);
    status_->setText(status_->fontMetrics().elidedText(message, Qt::ElideMiddle, status_->width()));
    statusMessageTime_->start(kStatusMessageMilliseconds);
}

}  // namespace zelkor
