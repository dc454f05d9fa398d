/*
 * Builds the panel's widgets and keeps them in step with one shared, read-only Workspace.
 * OpenFolder, and the timer behind the disk watcher, lead to Rescan; the scanner's result arrives
 * in Scanned, which replaces the workspace, renews the watches and redraws the tree. List entries
 * and tree nodes refer to menus by their index in workspace_->menus, so an index has meaning only
 * for the workspace it was made from. The tree is followed by ShowOpenMenu, since the open menu's
 * index and nodes have to be looked up anew in it. Opening a file, resizing and remembering the
 * view are left to callbacks, each checked before it is called.
 */
#include "ui/firmware_panel.h"

#include <algorithm>
#include <set>
#include <utility>

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/texts/place_messages.h"
#include "app/texts/text_pattern.h"
#include "app/texts/workspace_texts.h"
#include "app/workspace/folder_find.h"
#include "app/workspace/menu_tree.h"
#include "base/utf8_path.h"
#include "ui/document_files.h"
#include "ui/firmware_tree_model.h"
#include "ui/folder_scanner.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// What a list entry that opens a menu at a place keeps.
constexpr int kMenuRole = Qt::UserRole;
// These three keep the parts of an FsPlace as plain ints; OpenItem casts them back, so PlaceItem
// and OpenItem must change together.
constexpr int kRoleRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 2;
constexpr int kFieldRole = Qt::UserRole + 3;

// Folders and files watched at most: each takes one of the system's
// watches, of which a user has a few thousand.
constexpr int kMaxWatchedFolders = 512;
constexpr int kMaxWatchedFiles = 1024;

// Changes on disk come in bursts (a save replaces two files): the folder is
// read again once they have stopped for this long.
constexpr int kChangeSettleMs = 300;

constexpr int kGripWidth = 5;
// In pixels; it limits the width a drag asks for, not the widget itself.
constexpr int kLeastWidth = 160;

// The item has no owner yet: the list it is added to takes it over.
QListWidgetItem* PlaceItem(const QString& text, int menu, const FsPlace& place) {
    auto* item = new QListWidgetItem(text);
    item->setData(kMenuRole, menu);
    item->setData(kRoleRole, static_cast<int>(place.role));
    item->setData(kRowRole, place.row);
    item->setData(kFieldRole, static_cast<int>(place.field));
    return item;
}

}  // namespace

FirmwarePanel::FirmwarePanel(QWidget* parent, const FunctionDatabase& db, Language language)
    : QWidget(parent), db_(db), language_(language) {
    setObjectName(QStringLiteral("firmwarePanel"));
    scanner_ = new FolderScanner(db_, this);
    watcher_ = new QFileSystemWatcher(this);
    changed_ = new QTimer(this);
    changed_->setSingleShot(true);
    changed_->setInterval(kChangeSettleMs);
    // Starting a running single-shot timer begins its wait again: changes at 0 ms and 200 ms give
    // one scan at 500 ms. The cast picks the overload of start() without an argument, which uses
    // the interval set above.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, changed_,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, changed_,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    connect(changed_, &QTimer::timeout, this, &FirmwarePanel::Rescan);
    connect(scanner_, &FolderScanner::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);  // 0 of 0: busy while the folder is listed
        progress_->setValue(done);
    });
    connect(scanner_, &FolderScanner::finished, this, &FirmwarePanel::Scanned);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    grip_ = new QWidget(this);
    grip_->setFixedWidth(kGripWidth);
    grip_->setCursor(Qt::SizeHorCursor);
    // The grip is a plain widget, so its mouse events are handled in eventFilter.
    grip_->installEventFilter(this);
    outer->addWidget(grip_);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(2, 0, 0, 0);
    outer->addLayout(column);

    auto* top = new QHBoxLayout;
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    top->addWidget(title_);
    top->addStretch();
    byLinks_ = new QToolButton(this);
    byFolders_ = new QToolButton(this);
    views_ = new QButtonGroup(this);
    for (QToolButton* button : {byLinks_, byFolders_}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        views_->addButton(button);
        top->addWidget(button);
    }
    byLinks_->setChecked(true);
    // buttonClicked comes from the user's clicks and not from setChecked(), so SetByFolders does
    // not call viewChanged_.
    connect(views_, &QButtonGroup::buttonClicked, this, [this] {
        ShowTree();
        if (viewChanged_) viewChanged_(ByFolders());
    });
    column->addLayout(top);
    folderLabel_ = new QLabel(this);
    // A folder name may hold characters that would otherwise be taken for rich text.
    folderLabel_->setTextFormat(Qt::PlainText);
    column->addWidget(folderLabel_);
    progress_ = new QProgressBar(this);
    progress_->hide();
    column->addWidget(progress_);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->hide();
    column->addWidget(message_);

    tree_ = new QTreeView(this);
    model_ = new FirmwareTreeModel(db_, this);
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click opens the menu; the branch stays as it is.
    tree_->setExpandsOnDoubleClick(false);
    // Without this the state column, being last, would take the spare width; it goes to the menu
    // column instead.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(FirmwareTreeModel::kMenuColumn, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(FirmwareTreeModel::kStateColumn,
                                          QHeaderView::ResizeToContents);
    // Either column can be activated, so the menu is read from the first one. A folder's node has
    // menu -1 and opens nothing; a menu opens without a place.
    connect(tree_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        const int menu = index.siblingAtColumn(0).data(FirmwareTreeModel::kMenuRole).toInt();
        if (menu >= 0 && open_) open_(PathOf(menu), std::nullopt);
    });
    column->addWidget(tree_, 3);

    linkedFromLabel_ = new QLabel(this);
    column->addWidget(linkedFromLabel_);
    linkedFrom_ = new QListWidget(this);
    connect(linkedFrom_, &QListWidget::itemActivated, this, &FirmwarePanel::OpenItem);
    column->addWidget(linkedFrom_, 1);

    findBox_ = new QWidget(this);
    auto* find = new QVBoxLayout(findBox_);
    find->setContentsMargins(0, 4, 0, 0);
    auto* query = new QHBoxLayout;
    findField_ = new QLineEdit(findBox_);
    findTarget_ = new QComboBox(findBox_);
    findButton_ = new QPushButton(findBox_);
    // In a dialog an auto-default button is clicked by Enter, while Enter in the field already
    // runs Find.
    findButton_->setAutoDefault(false);
    query->addWidget(findField_, 1);
    query->addWidget(findButton_);
    find->addLayout(query);
    find->addWidget(findTarget_);
    findStatus_ = new QLabel(findBox_);
    find->addWidget(findStatus_);
    findResults_ = new QListWidget(findBox_);
    find->addWidget(findResults_, 1);
    connect(findField_, &QLineEdit::returnPressed, this, &FirmwarePanel::Find);
    connect(findButton_, &QPushButton::clicked, this, &FirmwarePanel::Find);
    connect(findResults_, &QListWidget::itemActivated, this, &FirmwarePanel::OpenItem);
    findBox_->hide();
    column->addWidget(findBox_, 2);

    // Comes last because it writes into nearly all the labels and buttons made above.
    ApplyLanguage();
}

void FirmwarePanel::ApplyLanguage() {
    const WorkspaceTextSet& texts = WorkspaceTexts(language_);
    title_->setText(FromUtf8(texts.panelTitle));
    byLinks_->setText(FromUtf8(texts.byLinks));
    byFolders_->setText(FromUtf8(texts.byFolders));
    linkedFromLabel_->setText(FromUtf8(texts.linkedFrom));
    progress_->setFormat(FromUtf8(texts.scanning));
    findButton_->setText(FromUtf8(texts.find));
    // clear() loses the choice, so its index is kept first. On the first call the box is empty and
    // its index is -1, which becomes 0: the first target is chosen.
    const int target = std::max(0, findTarget_->currentIndex());
    findTarget_->clear();
    for (const std::string_view name : texts.targets) findTarget_->addItem(FromUtf8(name));
    findTarget_->setCurrentIndex(target);
}

void FirmwarePanel::SetLanguage(Language language) {
    if (language == language_) return;
    language_ = language;
    ApplyLanguage();
    // The tree's titles and the linked-from lines are made in one language, so they are built
    // again. Search results are only cleared; the text in the search field stays for another
    // search.
    ShowTree();
    findResults_->clear();
    findStatus_->clear();
}

bool FirmwarePanel::ByFolders() const { return byFolders_->isChecked(); }

void FirmwarePanel::SetByFolders(bool byFolders) {
    if (byFolders == ByFolders()) return;
    (byFolders ? byFolders_ : byLinks_)->setChecked(true);
    // setChecked() does not emit buttonClicked, so the tree has to be redrawn here. The group is
    // exclusive and unchecks the other button.
    ShowTree();
}

void FirmwarePanel::OpenFolder(const QString& folder) {
    // Watch compares the menus' parent folders with this string, so it is made absolute and free
    // of "." and ".." parts.
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    folderLabel_->setText(QDir::toNativeSeparators(folder_));
    folderLabel_->setToolTip(folderLabel_->text());
    // The old menus go before the new folder is read. Until Scanned runs, Shown() gives null, and
    // ShowTree, Find and OpenItem do nothing.
    workspace_.reset();
    model_->Show(nullptr, {}, language_);
    linkedFrom_->clear();
    findResults_->clear();
    Rescan();
}

void FirmwarePanel::Rescan() {
    if (folder_.isEmpty()) return;
    // A change still waiting in the timer is covered by the scan about to start. The workspace
    // shown so far stays in use until the new one arrives.
    changed_->stop();
    progress_->setRange(0, 0);
    progress_->show();
    scanner_->Start(PathFromUtf8(LocalPath(folder_)));
}

void FirmwarePanel::Scanned(std::shared_ptr<const Workspace> workspace) {
    progress_->hide();
    workspace_ = std::move(workspace);
    // The workspace is kept in this case too, so the steps below run the same way for a folder
    // that cannot be read.
    if (workspace_->problem == ScanProblem::NotAFolder) {
        message_->setText(
            FromUtf8(NotAFolderText(ToUtf8(folder_), workspace_->errorNumber, language_)));
        message_->show();
    } else {
        message_->hide();
    }
    Watch();
    ShowTree();
    emit shown();
}

void FirmwarePanel::Watch() {
    // The watches are built afresh after each scan: a file that was replaced or removed on disk
    // drops out of the watcher. An empty list is not passed on, as Qt warns about it.
    if (const QStringList watched = watcher_->files() + watcher_->directories(); !watched.isEmpty())
        watcher_->removePaths(watched);
    QStringList folders{folder_};
    QStringList files;
    // Holds the folders already listed, starting with the root. Two menus in the same folder add
    // it once.
    std::set<QString> seen{folder_};
    for (const WorkspaceMenu& menu : workspace_->menus) {
        const QString path = FromPath(menu.path);
        // The two limits count separately, and the root is one of the folders. Menus past the
        // limits are still shown, but changes to them may go unnoticed until the next scan.
        if (files.size() < kMaxWatchedFiles) files << path;
        const QString parent = QFileInfo(path).absolutePath();
        if (folders.size() < kMaxWatchedFolders && seen.insert(parent).second) folders << parent;
    }
    // A folder that is gone is watched no more; it is read again when
    // opened again.
    if (QFileInfo(folder_).isDir()) watcher_->addPaths(folders);
    if (!files.isEmpty()) watcher_->addPaths(files);
}

void FirmwarePanel::ShowTree() {
    if (!workspace_) return;
    model_->Show(workspace_, ByFolders() ? TreeByFolders(*workspace_) : TreeByLinks(*workspace_),
                 language_);
    // The reset in Show() collapses the branches. By folders, the top level is opened (depth 0);
    // by links, the level below it as well (depth 1).
    tree_->expandToDepth(ByFolders() ? 0 : 1);
    ShowOpenMenu();
}

// Needs a workspace and an index within its menus; neither is checked here.
QString FirmwarePanel::PathOf(int menu) const {
    return FromPath(workspace_->menus[static_cast<std::size_t>(menu)].path);
}

void FirmwarePanel::SetOpenFile(const QString& path) {
    // The findings of the edits belong to the file they were made in.
    if (path != openFile_) {
        openFile_ = path;
        openFindings_ = -1;
    }
    // Runs for the same path as well, which keeps the count of findings but looks the menu up
    // again.
    ShowOpenMenu();
}

void FirmwarePanel::SetOpenFindings(int count) {
    // Kept as a member so that ShowOpenMenu can hand it to the model again after a rescan or a
    // change of view.
    openFindings_ = count;
    model_->SetOpenMenu(openMenu_, openFindings_);
}

void FirmwarePanel::ShowOpenMenu() {
    linkedFrom_->clear();
    openMenu_ = -1;
    if (!workspace_ || openFile_.isEmpty()) {
        model_->SetOpenMenu(-1, -1);
        return;
    }
    openMenu_ = FindWorkspaceMenu(*workspace_, PathFromUtf8(LocalPath(openFile_)));
    model_->SetOpenMenu(openMenu_, openFindings_);
    // The open file may lie outside the folder: then no node is marked and the linked-from list
    // stays empty.
    if (openMenu_ < 0) return;
    const std::vector<int> nodes = NodesOfMenu(model_->Tree(), openMenu_);
    if (!nodes.empty()) {
        // A menu can stand at several nodes of the tree; the first one is made current. This does
        // not emit activated, so the file is not opened again. scrollTo also expands the branches
        // above the node.
        const QModelIndex index = model_->IndexOfNode(nodes.front());
        tree_->setCurrentIndex(index);
        tree_->scrollTo(index);
    }
    for (const LinkSource& source : LinkedFrom(*workspace_, openMenu_)) {
        const WorkspaceMenu& menu = workspace_->menus[static_cast<std::size_t>(source.menu)];
        const QString text = MenuTitle(menu, db_, language_) + QStringLiteral(": ") +
                             FromUtf8(FindingPlaceText(source.place, language_));
        linkedFrom_->addItem(PlaceItem(text, source.menu, source.place));
    }
}

void FirmwarePanel::ShowFind() {
    findBox_->show();
    findField_->setFocus();
    findField_->selectAll();
}

void FirmwarePanel::Find() {
    findResults_->clear();
    if (!workspace_) return;
    // The box's index is cast straight to FindTarget, so the order of texts.targets must match the
    // enum's values. With nothing chosen, -1 becomes 0.
    const FindQuery query{static_cast<FindTarget>(std::max(0, findTarget_->currentIndex())),
                          ToUtf8(findField_->text())};
    const std::vector<FindHit> hits = FindInWorkspace(*workspace_, {query}, db_, language_);
    const WorkspaceTextSet& texts = WorkspaceTexts(language_);
    findStatus_->setText(
        hits.empty() ? FromUtf8(texts.nothingFound)
                     : FromUtf8(FillPattern(texts.hitCount, {std::to_string(hits.size())})));
    for (const FindHit& hit : hits) {
        const WorkspaceMenu& menu = workspace_->menus[static_cast<std::size_t>(hit.menu)];
        findResults_->addItem(
            PlaceItem(FromUtf8(FindHitText(menu.relative, hit.place, hit.text, language_)),
                      hit.menu, hit.place));
    }
    // With the first hit current and the list focused, Enter opens it. Without hits the focus
    // stays where it is, ready for another query.
    if (!hits.empty()) {
        findResults_->setCurrentRow(0);
        findResults_->setFocus();
    }
}

void FirmwarePanel::OpenItem(const QListWidgetItem* item) {
    if (item == nullptr || !workspace_ || !open_) return;
    const int menu = item->data(kMenuRole).toInt();
    // The results list is not cleared by a rescan, so the index is checked against the current
    // menus before PathOf uses it.
    if (menu < 0 || static_cast<std::size_t>(menu) >= workspace_->menus.size()) return;
    const FsPlace place{static_cast<FsRole>(item->data(kRoleRole).toInt()),
                        item->data(kRowRole).toInt(),
                        static_cast<FsField>(item->data(kFieldRole).toInt())};
    open_(PathOf(menu), place);
}

bool FirmwarePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grip_) {
        // Only the mouse events below are QMouseEvents.
        const auto mouseX = [event] {
            // Global, because the grip moves along with the panel's edge, which would shift
            // positions measured within it.
            return static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x();
        };
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                gripStart_ = mouseX();
                widthAtStart_ = width();
                return true;
            case QEvent::MouseMove:
                if (gripStart_ >= 0 && widthRequest_) {
                    const int moved = mouseX() - gripStart_;
                    // The grip is on the left edge, so moving left widens the panel. From x 500
                    // and width 300, the pointer at 450 asks for 300 + 50 = 350; at 700 it would
                    // be 100, raised to 160. Measuring from the start of the drag keeps rounding
                    // or clamping from adding up.
                    widthRequest_(std::max(kLeastWidth, widthAtStart_ - moved));
                }
                return true;
            case QEvent::MouseButtonRelease:
                gripStart_ = -1;
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelkor
