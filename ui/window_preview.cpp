// The phone preview beside the lists: shown and hidden, following the
// document and the focused item, and exported as a picture.

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "app/editor/editor_document.h"
#include "app/texts/preview_texts.h"
#include "res/control_ids.h"
#include "ui/document_files.h"
#include "ui/main_window.h"
#include "ui/preview_export.h"
#include "ui/preview_pane.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/system_error.h"

namespace zelkor {

bool MainWindow::PreviewShown() const { return preview_ != nullptr && !preview_->isHidden(); }

// Shows the last step of a walk through links, or else the window's own document with its focused
// item. Does nothing while the pane is hidden, so ShowPreview calls it after showing the pane.
void MainWindow::ShowDocumentInPreview() {
    if (!PreviewShown()) return;
    // Another file opened ends the walk.
    if (walk_.Walking() && walk_.from != CurrentFile()) walk_.steps.clear();
    // Set after the check above, so that an ended walk leaves no old way in the pane.
    preview_->SetWay(walk_.Way());
    if (walk_.Walking()) {
        const PreviewWalkStep& step = walk_.steps.back();
        preview_->ShowDocument(step.document, db_, InterfaceLanguage(), step.focus,
                               LocalPath(step.file));
        return;
    }
    preview_->ShowDocument(document_->Document(), db_, InterfaceLanguage(), Items().Focused(),
                           CurrentFile().isEmpty() ? std::string() : LocalPath(CurrentFile()));
}

void MainWindow::ShowPreview(bool shown) {
    if (shown == PreviewShown()) return;
    settings_.preview.current = shown;
    if (QAction* action = CommandAction(kCmdPreview)) action->setChecked(shown);
    if (shown && preview_ == nullptr) {
        preview_ = new PreviewPane(this);
        // Set before scaleChanged is connected, so restoring the scale neither writes the setting
        // nor resizes the window.
        if (settings_.previewScale.current > 0) preview_->SetScale(settings_.previewScale.current);
        connect(preview_, &PreviewPane::focusChanged, this, [this](int index) {
            // During a walk the index belongs to the followed menu; passed to Items() it would
            // move the focus in the document being edited.
            if (walk_.Walking()) {
                walk_.steps.back().focus = index;
            } else {
                Items().SetFocused(index);
            }
        });
        connect(preview_, &PreviewPane::editRequested, this, &MainWindow::PreviewItemChosen);
        connect(preview_, &PreviewPane::backRequested, this, &MainWindow::WalkBack);
        connect(preview_, &PreviewPane::openShownRequested, this, &MainWindow::OpenWalkedMenu);
        connect(preview_, &PreviewPane::scaleChanged, this, [this](int scale) {
            settings_.previewScale.current = scale;
            // The pane's size hint decides the room it gets, so it is measured again.
            MakeRoomForPreview();
        });
    }
    preview_->setVisible(shown);
    // Needs the pane's new visibility: PreviewColumn gives a hidden pane no width, and the window
    // then shrinks by the room it had.
    MakeRoomForPreview();
    ShowDocumentInPreview();
}

// Exports the window's document, not the menu reached by a walk, and works without a preview pane.
void MainWindow::ExportPreview() {
    if (!hasDocument_) return;
    QString start;
    if (!CurrentFile().isEmpty()) {
        const QFileInfo file(CurrentFile());
        // Only the last suffix is replaced: "main.v2.fs" suggests "main.v2.png".
        start = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                QStringLiteral(".png");
    }
    const QString target = CurrentPrompter().ChoosePictureFile(this, start);
    if (target.isEmpty()) return;
    // Without a pane the kept scale is used, but at least 2: a kept 0 gives 2, a kept 3 stays 3.
    // With no item focused, a negative index becomes 0, the first item.
    const PreviewExportOptions options{
        static_cast<double>(preview_ != nullptr ? preview_->Scale()
                                                : std::max(2, settings_.previewScale.current)),
        InterfaceLanguage(), std::max(0, Items().Focused())};
    const Status<FileError> written = ExportPreviewPng(
        Document(), db_, CurrentFile().isEmpty() ? std::string() : LocalPath(CurrentFile()),
        options, LocalPath(target));
    if (!written.ok()) {
        ReportSaveError(this, written.error(), InterfaceLanguage());
        return;
    }
    ShowStatusMessage(FromUtf8(
        PreviewExportedText(InterfaceLanguage(), ToUtf8(QDir::toNativeSeparators(target)))));
}

}  // namespace zelkor
