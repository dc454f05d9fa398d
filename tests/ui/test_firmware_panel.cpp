// The firmware panel in the editor window, offscreen: a copy of the
// firmware example and folders made here, the two views, the states, opening
// from the panel, the highlight following the links, linked-from, the
// search, changes on disk and the settings.

#include <filesystem>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include "app/editor/editor_document.h"
#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "app/workspace/folder_find.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "ui/firmware_panel.h"
#include "ui/firmware_tree_model.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"

using namespace zelkor;
using zelkor::testing::ScriptedPrompter;

namespace fs = std::filesystem;

class FirmwarePanelTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    fs::path Ini() const { return fs::path(dir_.filePath("zelkor.ini").toStdString()); }
    QString Firmware() const { return dir_.filePath("firmware"); }

    MainWindow& Start(const QString& file = {}) {
        window_ = std::make_unique<MainWindow>(db_, ReadSettings(Ini()), Ini(), file);
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window is not active");
        window_->RunCommand(kCmdEnglish);
        return *window_;
    }

    // Waits for the panel's next scan to be shown.
    static bool Shown(FirmwarePanel* panel) {
        QSignalSpy shown(panel, &FirmwarePanel::shown);
        return shown.wait(10000);
    }

    // Opens the copy of the firmware example and waits for it.
    FirmwarePanel* OpenFirmware(MainWindow& window) {
        if (!window.OpenFolderPath(Firmware())) qFatal("no folder");
        FirmwarePanel* panel = window.Firmware();
        if (panel->Shown() == nullptr && !Shown(panel)) qFatal("the folder is not shown");
        return panel;
    }

    // The text of the node at `row` beneath `parent` in `column`.
    static QString Text(FirmwarePanel* panel, int row, const QModelIndex& parent = {},
                        int column = FirmwareTreeModel::kMenuColumn) {
        return panel->TreeModel()->index(row, column, parent).data().toString();
    }

    // The file of the menu the tree's current node shows.
    static QString CurrentNodeFile(FirmwarePanel* panel) {
        const int menu =
            panel->TreeView()->currentIndex().data(FirmwareTreeModel::kMenuRole).toInt();
        if (menu < 0) return {};
        return QString::fromStdString(
            panel->Shown()->menus[static_cast<std::size_t>(menu)].path.filename().string());
    }

    static void Activate(QAbstractItemView* view, const QModelIndex& index) {
        view->setCurrentIndex(index);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath("zelkor.ini"));
        fs::remove_all(Firmware().toStdString());
        fs::copy(ZELKOR_EXAMPLES_DIR "/firmware", Firmware().toStdString(),
                 fs::copy_options::recursive);
        prompter_ = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    void bothViewsShowTheMenusAndAreKept() {
        MainWindow& window = Start();
        FirmwarePanel* panel = OpenFirmware(window);
        QVERIFY(window.FirmwareShown());
        QVERIFY(window.CommandAction(kCmdFirmwarePanel)->isChecked());
        FirmwareTreeModel* model = panel->TreeModel();
        // By links: main at the top, tools and games beneath it, games under tools too.
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(Text(panel, 0).endsWith(QStringLiteral("(main.fs)")));
        const QModelIndex main = model->index(0, 0);
        QCOMPARE(model->rowCount(main), 2);
        QVERIFY(Text(panel, 0, main).endsWith(QStringLiteral("(tools.fs)")));
        QVERIFY(Text(panel, 1, main).endsWith(QStringLiteral("(games.fs)")));
        QCOMPARE(model->rowCount(model->index(0, 0, main)), 1);
        QVERIFY(!Text(panel, 0, {}, FirmwareTreeModel::kStateColumn).isEmpty());
        // By folders, as on disk.
        QTest::mouseClick(panel->ByFoldersButton(), Qt::LeftButton);
        QVERIFY(panel->ByFolders());
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(Text(panel, 0), QStringLiteral("Menus"));
        QCOMPARE(model->rowCount(model->index(0, 0)), 2);
        // F7 hides the panel, and the window keeps all of it.
        window.RunCommand(kCmdFirmwarePanel);
        QVERIFY(!window.FirmwareShown());
        window.RunCommand(kCmdFirmwarePanel);
        window.reject();
        const Settings kept = ReadSettings(Ini());
        QVERIFY(kept.firmwarePanel.current);
        QVERIFY(kept.firmwareByFolders.current);
        QCOMPARE(QString::fromStdString(kept.firmwareFolder.current), Firmware());
        QCOMPARE(QString::fromStdString(window.RecentFileList().front()), Firmware() + '/');
        QCOMPARE(window.RecentFilesMenu()->actions().at(0)->text(), QStringLiteral("&1 firmware/"));
        // The next start shows the same folder in the same view.
        MainWindow& again = Start();
        QVERIFY(again.Firmware() != nullptr);
        QVERIFY(again.Firmware()->Shown() != nullptr || Shown(again.Firmware()));
        QVERIFY(again.Firmware()->ByFolders());
        // The folder's recent entry opens it in the panel again.
        again.ShowFirmwarePanel(false);
        again.RecentFilesMenu()->actions().at(0)->trigger();
        QVERIFY(again.FirmwareShown());
        QVERIFY(Shown(again.Firmware()));
    }

    void menusOpenFromThePanelAndTheHighlightFollowsTheLinks() {
        MainWindow& window = Start();
        FirmwarePanel* panel = OpenFirmware(window);
        FirmwareTreeModel* model = panel->TreeModel();
        // A double click opens the menu and leaves its branch as it was.
        QTreeView* tree = panel->TreeView();
        QVERIFY(tree->isExpanded(model->index(0, 0)));
        const QPoint at = tree->visualRect(model->index(0, 0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/main.fs")));
        QVERIFY(tree->isExpanded(model->index(0, 0)));
        QCOMPARE(CurrentNodeFile(panel), QStringLiteral("main.fs"));
        QVERIFY(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(panel->LinkedFromList()->count(), 0);
        // Go to linked menu from the item that links to tools, and back.
        window.Items().SetFocused(1);
        window.ItemView()->setFocus();
        QVERIFY(window.GoToLinkedMenu());
        QCOMPARE(CurrentNodeFile(panel), QStringLiteral("tools.fs"));
        QCOMPARE(panel->LinkedFromList()->count(), 1);
        QVERIFY(window.GoBack());
        QCOMPARE(CurrentNodeFile(panel), QStringLiteral("main.fs"));
        // Games is linked from main and from tools; each opens at its row.
        Activate(panel->TreeView(), model->index(1, 0, model->index(0, 0)));
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/games.fs")));
        QListWidget* from = panel->LinkedFromList();
        QCOMPARE(from->count(), 2);
        Activate(from, from->model()->index(1, 0));
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/main.fs")));
        QCOMPARE(window.Items().Focused(), 2);
        // An edit that adds a finding shows in the open menu's state.
        const QModelIndex mainState = model->index(0, FirmwareTreeModel::kStateColumn);
        const QString before = mainState.data().toString();
        window.Seams().itemDialog = [](const ItemRow*) {
            ItemRow item;
            item.name.text = QStringLiteral("Nowhere").toStdString();
            item.function = {FunctionKind::FsFile, "0:\\Menus\\nowhere.xml"};
            return std::optional(item);
        };
        window.findChild<QPushButton*>(QString::number(kItemAddButton))->click();
        QTRY_VERIFY(mainState.data().toString() != before);
        QCOMPARE(before.split(QLatin1Char(' ')).front().toInt() + 1,
                 mainState.data().toString().split(QLatin1Char(' ')).front().toInt());
        // A modified document asks first; Cancel keeps it open.
        QVERIFY(window.IsModified());
        prompter_->answers = {Prompter::Answer::Cancel};
        Activate(panel->TreeView(), model->index(0, 0, model->index(0, 0)));
        QCOMPARE(prompter_->questions.size(), 1);
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/main.fs")));
    }

    void findInFolderListsTheFieldsAndOpensAtTheRow() {
        MainWindow& window = Start();
        prompter_->folder = Firmware();
        window.RunCommand(kCmdFindInFolder);  // no folder yet: asked for first
        FirmwarePanel* panel = window.Firmware();
        QVERIFY(panel != nullptr);
        QVERIFY(Shown(panel));
        QVERIFY(panel->FindField()->isVisible());
        const struct {
            FindTarget target;
            const char* text;
            int results;
        } cases[] = {
            {FindTarget::Link, "MENUS\\games", 2},
            {FindTarget::Icon, "games.PNG", 2},
            {FindTarget::AnyText, "no such text", 0},
        };
        for (const auto& c : cases) {
            panel->FindTargetBox()->setCurrentIndex(static_cast<int>(c.target));
            panel->FindField()->setText(QString::fromUtf8(c.text));
            QTest::keyClick(panel->FindField(), Qt::Key_Return);
            QCOMPARE(panel->FindResults()->count(), c.results);
        }
        panel->FindTargetBox()->setCurrentIndex(static_cast<int>(FindTarget::Link));
        panel->FindField()->setText(QStringLiteral("snake"));
        panel->Find();
        QCOMPARE(panel->FindResults()->count(), 1);
        QVERIFY(panel->FindResults()->item(0)->text().startsWith(
            QStringLiteral("Menus/games.fs: item 1, function: ")));
        Activate(panel->FindResults(), panel->FindResults()->model()->index(0, 0));
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/games.fs")));
        QCOMPARE(window.Items().Focused(), 0);
    }

    void changesOnDiskAndBadFilesShowTheirStates() {
        MainWindow& window = Start();
        FirmwarePanel* panel = OpenFirmware(window);
        QTest::mouseClick(panel->ByFoldersButton(), Qt::LeftButton);
        // A menu that does not read, written while the folder is open.
        QFile broken(Firmware() + QStringLiteral("/broken.fs"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x09\x02", 2);
        broken.close();
        QTRY_COMPARE_WITH_TIMEOUT(panel->Shown()->menus.size(), std::size_t{4}, 10000);
        FirmwareTreeModel* model = panel->TreeModel();
        QCOMPARE(Text(panel, 1), QStringLiteral("broken.fs"));
        QCOMPARE(Text(panel, 1, {}, FirmwareTreeModel::kStateColumn), QStringLiteral("unreadable"));
        QVERIFY(!model->index(1, FirmwareTreeModel::kStateColumn).data(Qt::ToolTipRole).isNull());
        // The language of the panel follows the window's.
        window.RunCommand(kCmdRussian);
        QCOMPARE(Text(panel, 1, {}, FirmwareTreeModel::kStateColumn),
                 QStringLiteral("не читается"));
        QCOMPARE(panel->ByLinksButton()->text(), QStringLiteral("По ссылкам"));
#ifndef Q_OS_WIN
        // The folder removed while open: its message, and no menus. (Windows
        // refuses to remove a folder while it is watched for changes.)
        fs::remove_all(Firmware().toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(panel->Shown()->menus.empty() && panel->Message()->isVisible(),
                                 10000);
        QVERIFY(panel->Message()->text().contains(QStringLiteral("не папка")));
#endif
    }
    // The preview walks the folder's menus as the phone opens them; the
    // editor's document stays until the menu shown is opened.
    void thePreviewWalksTheLinkedMenus() {
        MainWindow& window = Start();
        OpenFirmware(window);
        QVERIFY(window.OpenPath(Firmware() + QStringLiteral("/main.fs")));
        window.ShowPreview(true);
        PreviewPane* pane = window.Preview();
        const auto names = [pane] {
            QStringList shown;
            for (const PreviewCell& cell : pane->Layout().cells)
                shown << QString::fromStdString(cell.name.text);
            return shown;
        };
        const QStringList mainItems = names();
        pane->setFocus();
        pane->SetFocusedItem(1);  // the link to tools
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(names(), (QStringList{QStringLiteral("Калькулятор"), QStringLiteral("Games")}));
        QCOMPARE(pane->Way(), QStringLiteral("main.fs \u203A tools.fs"));
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/main.fs")));
        QCOMPARE(window.Items().Count(), 3);
        // The application shows a notice, which the next key ends.
        pane->SetFocusedItem(0);
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(pane->Notice(), QStringLiteral("Java application Calculator.jar"));
        QTest::keyClick(pane, Qt::Key_Down);
        QVERIFY(pane->Notice().isEmpty());
        // On to games, and back with the phone's back key.
        pane->SetFocusedItem(1);
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(pane->Way(), QStringLiteral("main.fs \u203A tools.fs \u203A games.fs"));
        QTest::keyClick(pane, Qt::Key_Backspace);
        QCOMPARE(pane->Way(), QStringLiteral("main.fs \u203A tools.fs"));
        QCOMPARE(pane->FocusedItem(), 1);
        QTest::keyClick(pane, Qt::Key_Escape);
        QVERIFY(pane->Way().isEmpty());
        QCOMPARE(names(), mainItems);
        QVERIFY(window.isVisible());  // Escape was the pane's
        // Ctrl+Enter opens the menu shown in the editor.
        pane->SetFocusedItem(1);
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClick(pane, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(window.CurrentFile().endsWith(QStringLiteral("/tools.fs")));
        QVERIFY(pane->Way().isEmpty());
        QCOMPARE(window.Items().Count(), 2);
    }
    // "zelkor DIR" and a folder dropped on the window open it in the panel;
    // "Open folder..." asks for one, and a cancelled dialog opens nothing.
    void aFolderGivenDroppedOrChosenOpensInThePanel() {
        MainWindow& given = Start(Firmware());
        QTRY_VERIFY(given.Firmware() != nullptr && given.Firmware()->Shown() != nullptr);
        QCOMPARE(given.Firmware()->Folder(), Firmware());
        QVERIFY(given.CurrentFile().isEmpty());

        QFile::remove(dir_.filePath("zelkor.ini"));
        MainWindow& window = Start();
        window.RunCommand(kCmdOpenFolder);  // the scripted dialog is cancelled
        QVERIFY(window.Firmware() == nullptr);
        const QString menus = Firmware() + QStringLiteral("/Menus");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(menus)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QTRY_VERIFY(window.Firmware() != nullptr && window.Firmware()->Shown() != nullptr);
        QCOMPARE(window.Firmware()->Folder(), menus);
        QCOMPARE(window.Firmware()->Shown()->menus.size(), std::size_t{2});
        prompter_->folder = Firmware();
        window.RunCommand(kCmdOpenFolder);
        QCOMPARE(window.Firmware()->Folder(), Firmware());
        QVERIFY(Shown(window.Firmware()));
        QCOMPARE(window.Firmware()->Shown()->menus.size(), std::size_t{3});
    }
};

QTEST_MAIN(FirmwarePanelTest)
#include "test_firmware_panel.moc"
