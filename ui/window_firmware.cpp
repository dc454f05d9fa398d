// The firmware panel beside the lists: a folder opened, shown and hidden,
// its menus opened at a row, the open file and its findings followed.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/checks/menu_lint.h"
#include "app/texts/ui_text_set.h"
#include "app/texts/workspace_texts.h"
#include "base/utf8_path.h"
#include "ui/document_files.h"
#include "ui/firmware_panel.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// The panel's width without one kept in the settings.
constexpr int kFirmwareWidth = 300;
// The edits of a document come in bursts; its findings wait for a pause.
constexpr int kFindingsPauseMs = 300;

}  // namespace

// A panel just made counts as hidden until setVisible. One left visible counts as shown even while
// the window itself is not yet on screen.
bool MainWindow::FirmwareShown() const { return firmware_ != nullptr && !firmware_->isHidden(); }

// The panel's width plus a 4 pixel gap, or 0 while it is hidden. Without a kept width this gives
// 300 + 4 = 304, and resizeEvent takes the 4 off again for the panel itself.
int MainWindow::FirmwareColumn() const {
    if (!FirmwareShown()) return 0;
    const int width = settings_.firmwarePanelWidth.current;
    return (width > 0 ? width : kFirmwareWidth) + 4;
}

// The panel, its callbacks and its timer are made at the first showing; hiding only hides them, so
// the folder stays open in the panel.
void MainWindow::ShowFirmwarePanel(bool shown) {
    if (shown == FirmwareShown()) return;
    settings_.firmwarePanel.current = shown;
    if (QAction* action = CommandAction(kCmdFirmwarePanel)) action->setChecked(shown);
    if (shown && firmware_ == nullptr) {
        firmware_ = new FirmwarePanel(this, db_, InterfaceLanguage());
        firmware_->SetByFolders(settings_.firmwareByFolders.current);
        firmware_->SetOpenRequest([this](const QString& path, std::optional<FsPlace> place) {
            OpenFromFirmware(path, place);
        });
        firmware_->SetViewChanged(
            [this](bool byFolders) { settings_.firmwareByFolders.current = byFolders; });
        firmware_->SetWidthRequest([this](int width) {
            settings_.firmwarePanelWidth.current = width;
            MakeRoomForPreview();
        });
        firmwareFindings_ = new QTimer(this);
        firmwareFindings_->setSingleShot(true);
        firmwareFindings_->setInterval(kFindingsPauseMs);
        connect(firmwareFindings_, &QTimer::timeout, this, [this] {
            // The panel may have been hidden or the document closed during the pause.
            if (!FirmwareShown() || !hasDocument_) return;
            const auto findings = DocumentFindings(false);
            // -1 stands for no result, as 0 is the count of a check that found nothing.
            firmware_->SetOpenFindings(findings ? static_cast<int>(findings->size()) : -1);
        });
        if (!settings_.firmwareFolder.current.empty())
            firmware_->OpenFolder(FromUtf8(settings_.firmwareFolder.current));
        // Earlier calls found no panel to tell, so a new one learns of the open file here.
        FollowOpenFile();
    }
    firmware_->setVisible(shown);
    // Comes after setVisible, since the column's width counts shown panels only.
    MakeRoomForPreview();
}

void MainWindow::OpenFolder() {
    QString start = FromUtf8(settings_.firmwareFolder.current);
    if (start.isEmpty()) start = FromUtf8(settings_.lastFolder.current);
    const QString folder = CurrentPrompter().ChooseFolder(
        this, FromUtf8(WorkspaceTexts(InterfaceLanguage()).openFolderTitle), start);
    if (!folder.isEmpty()) OpenFolderPath(folder);
}

// Returns false before any setting changes when the path is no folder.
bool MainWindow::OpenFolderPath(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    settings_.firmwareFolder.current = ToUtf8(absolute);
    // A panel made now reads the folder kept above.
    const bool made = firmware_ != nullptr;
    ShowFirmwarePanel(true);
    // `made` is taken before ShowFirmwarePanel, which may make the panel and open the folder
    // itself; a new panel would otherwise open it twice.
    if (made) firmware_->OpenFolder(absolute);
    commands_->NoteRecentFolder(absolute);
    return true;
}

void MainWindow::FindInFolder() {
    if (firmware_ == nullptr || firmware_->Folder().isEmpty()) {
        OpenFolder();
        // OpenFolder reports no result, so a cancelled choice shows as a panel still missing or
        // without a folder.
        if (firmware_ == nullptr || firmware_->Folder().isEmpty()) return;
    }
    ShowFirmwarePanel(true);
    firmware_->ShowFind();
}

void MainWindow::OpenFromFirmware(const QString& path, std::optional<FsPlace> place) {
    // QFileInfo compares the files' locations, not the spelling of the paths. A file already open
    // is not loaded again, which keeps its unsaved edits.
    const bool same = !CurrentFile().isEmpty() && QFileInfo(CurrentFile()) == QFileInfo(path);
    if (!same) {
        if (IsModified() && !AskSaveChanges()) return;
        if (!OpenPath(path)) return;
    }
    if (place) FocusPlace(*place);
}

void MainWindow::FollowOpenFile() {
    if (firmware_ != nullptr) firmware_->SetOpenFile(CurrentFile());
}

// Each call starts the pause anew: edits at 0, 100 and 200 ms give one check at about 500 ms. The
// timer exists whenever the panel does.
void MainWindow::ShowFirmwareFindings() {
    if (FirmwareShown() && !CurrentFile().isEmpty()) firmwareFindings_->start();
}

void MainWindow::FileSaved() {
    if (firmware_ != nullptr) firmware_->Rescan();
}

std::filesystem::path MainWindow::LinkRoot() const {
    if (CurrentFile().isEmpty()) return std::filesystem::path(".");
    const QString file = QFileInfo(CurrentFile()).absoluteFilePath();
    // The added slash keeps "/fw2/a.fs" from counting as a file inside "/fw".
    if (firmware_ != nullptr && !firmware_->Folder().isEmpty() &&
        file.startsWith(firmware_->Folder() + QLatin1Char('/'))) {
        return PathFromUtf8(LocalPath(firmware_->Folder()));
    }
    return PathFromUtf8(LocalPath(CurrentFile())).parent_path();
}

}  // namespace zelkor
