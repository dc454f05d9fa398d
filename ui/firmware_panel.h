#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "app/workspace/folder_scan.h"
#include "fsfile/fs_errors.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

class QButtonGroup;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;

namespace zelkor {

class FirmwareTreeModel;
class FolderScanner;

// The firmware panel beside the lists: the menu files of a folder, by
// links or by folders (a toggle), each with its state; the menus that link
// to the open one; and the search in the folder. The folder is read off the
// interface thread (FolderScanner) with a progress bar, and read again when
// its files change on disk. Opening a menu is asked of the window through
// `OpenRequest`, which reads it through the editor's own open.
class FirmwarePanel : public QWidget {
    Q_OBJECT

public:
    // Asked to open the menu file `path`, at `place` when given.
    using OpenRequest = std::function<void(const QString& path, std::optional<FsPlace> place)>;

    // `db` (not owned) must outlive the panel.
    FirmwarePanel(QWidget* parent, const FunctionDatabase& db, Language language);

    void SetOpenRequest(OpenRequest request) { open_ = std::move(request); }
    // Called when the user drags the panel's edge to `width` pixels.
    void SetWidthRequest(std::function<void(int)> request) { widthRequest_ = std::move(request); }
    // Called when the user switches the view.
    void SetViewChanged(std::function<void(bool byFolders)> changed) {
        viewChanged_ = std::move(changed);
    }

    // Reads `folder` (absolute) and shows its menus once read.
    void OpenFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    // Reads the folder again (after a save, a change on disk).
    void Rescan();
    // The workspace shown (none before the first scan is done).
    const Workspace* Shown() const { return workspace_.get(); }

    void SetLanguage(Language language);
    void SetByFolders(bool byFolders);
    bool ByFolders() const;
    // The file open in the editor (empty: none): highlighted in the tree,
    // its linked-from list shown.
    void SetOpenFile(const QString& path);
    // The findings of the open menu as the edits left it (-1: as read).
    void SetOpenFindings(int count);
    // Shows the search and puts the focus into its field.
    void ShowFind();
    // Runs the search of the field and the choice, showing the results.
    void Find();

    // The parts, for the window's tests.
    QTreeView* TreeView() const { return tree_; }
    FirmwareTreeModel* TreeModel() const { return model_; }
    QListWidget* LinkedFromList() const { return linkedFrom_; }
    QLineEdit* FindField() const { return findField_; }
    QComboBox* FindTargetBox() const { return findTarget_; }
    QListWidget* FindResults() const { return findResults_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Message() const { return message_; }
    QToolButton* ByLinksButton() const { return byLinks_; }
    QToolButton* ByFoldersButton() const { return byFolders_; }

signals:
    // A scan is done and its workspace shown.
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguage();
    void Scanned(std::shared_ptr<const Workspace> workspace);
    void ShowTree();
    void ShowOpenMenu();
    void Watch();
    void OpenItem(const QListWidgetItem* item);
    QString PathOf(int menu) const;

    const FunctionDatabase& db_;
    Language language_;
    QString folder_;
    QString openFile_;
    int openMenu_ = -1;
    int openFindings_ = -1;
    std::shared_ptr<const Workspace> workspace_;
    OpenRequest open_;
    std::function<void(int)> widthRequest_;
    std::function<void(bool)> viewChanged_;

    FolderScanner* scanner_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* changed_ = nullptr;  // a change on disk, waiting for the next ones
    QWidget* grip_ = nullptr;    // the left edge, dragged to resize
    int gripStart_ = -1;         // the pointer's global x when the drag began
    int widthAtStart_ = 0;

    QLabel* title_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QToolButton* byLinks_ = nullptr;
    QToolButton* byFolders_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* message_ = nullptr;
    QTreeView* tree_ = nullptr;
    FirmwareTreeModel* model_ = nullptr;
    QLabel* linkedFromLabel_ = nullptr;
    QListWidget* linkedFrom_ = nullptr;
    QWidget* findBox_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QComboBox* findTarget_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QListWidget* findResults_ = nullptr;
};

}  // namespace zelkor
