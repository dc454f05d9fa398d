// What a user of a desktop editor expects of the window in the first hour:
// the language switch keeping the document, files kept by absolute paths,
// the preview's pictures from the shown document's folder, the names a new
// document is first saved as, commands enabled only when they can work,
// the recent files told apart and merged, the check window, the export's
// dialog and message, the captions and columns, Close, and the window's
// size and place within the screen.

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "app/settings/recent_files.h"
#include "app/settings/settings.h"
#include "app/texts/preview_texts.h"
#include "app/texts/ui_text_set.h"
#include "app/texts/window_texts.h"
#include "fs_bytes.h"
#include "fsfile/fs_writer.h"
#include "scripted_prompter.h"
#include "small_database.h"
#include "ui/document_files.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;
using zelkor::testing::SmallDatabase;
using Answer = zelkor::Prompter::Answer;

Q_DECLARE_METATYPE(zelkor::Language)

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList EntryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

ItemRow Item(std::string name, FunctionKind kind = FunctionKind::PhoneNumber,
             std::string function = "1") {
    ItemRow item;
    item.name = {NameKind::InlineText, std::move(name)};
    item.function = {kind, std::move(function)};
    return item;
}

}  // namespace

class WindowConventionsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString workingFolder_;
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    QString PathOf(const QString& name) const { return dir_->filePath(name); }
    std::string Ini() const { return PathOf("zelkor.ini").toStdString(); }

    // A new window with the settings of the settings file, in `language`.
    MainWindow& Open(Language language = Language::English, QString file = {}) {
        window_.reset();
        Settings settings = ReadSettings(Ini());
        settings.language = {language, language};
        window_ = std::make_unique<MainWindow>(db_, settings, Ini(), std::move(file));
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window is not active");
        return *window_;
    }

    // A menu file of `items` at `name` (folders made as needed).
    QString WriteMenu(const QString& name, std::vector<ItemRow> items) {
        MenuDocument document;
        document.header.name = "M";
        document.items = std::move(items);
        const FsImage image = BuildFsMenu(document, {true, true}).value();
        QDir().mkpath(QFileInfo(PathOf(name)).absolutePath());
        QFile file(PathOf(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
        file.write(reinterpret_cast<const char*>(image.image.data()),
                   static_cast<qsizetype>(image.image.size()));
        return PathOf(name);
    }

    QString WriteList(const QString& name) {
        return WriteMenu(name, {Item("One"), Item("Two"), Item("Three")});
    }

private slots:
    void initTestCase() { workingFolder_ = QDir::currentPath(); }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    void cleanup() {
        window_.reset();
        prompter_.reset();
        QDir::setCurrent(workingFolder_);
    }

    // --- the language switch -----------------------------------------------------

    // The document, its file, modified mark, focused row and history stay;
    // no question is asked; undo works across the switch. Qt's default
    // locale follows the language.
    void languageSwitchKeepsTheDocumentAndItsHistory() {
        const QString list = WriteList("list.fs");
        MainWindow& w = Open(Language::Russian, {});
        QVERIFY(w.OpenPath(list));
        QCOMPARE(QLocale().language(), QLocale::Russian);
        w.Items().SetFocused(1);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        QCOMPARE(w.Items().Count(), 2);
        const int focused = w.Items().Focused();

        w.RunCommand(kCmdEnglish);
        QCOMPARE(w.InterfaceLanguage(), Language::English);
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.Items().Count(), 2);
        QCOMPARE(w.Items().Focused(), focused);
        QCOMPARE(w.CurrentFile(), list);
        QVERIFY(w.IsModified());
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("list.fs*")));
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(w.CommandAction(kCmdUndo)->text().startsWith(QStringLiteral("Undo")));
        QCOMPARE(QLocale().language(), QLocale::English);

        w.RunCommand(kCmdUndo);
        QCOMPARE(w.Items().Count(), 3);
        QVERIFY(!w.IsModified());
        w.RunCommand(kCmdRussian);
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QVERIFY(w.CommandAction(kCmdRedo)->isEnabled());
        w.RunCommand(kCmdRedo);
        QCOMPARE(w.Items().Count(), 2);
    }

    // --- files by absolute paths ------------------------------------------------

    void openedFilesAreKeptByAbsolutePaths_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"command line", "open dialog", "recent entry", "drop", "link"}) {
            QTest::newRow(way) << QString(way);
        }
    }

    // A file named relative to the working folder is kept by its absolute
    // path: Save as starts there whatever the working folder is later.
    void openedFilesAreKeptByAbsolutePaths() {
        QFETCH(QString, way);
        const QString menu = WriteList("menus/main.fs");
        WriteMenu("top.fs", {Item("Link", FunctionKind::FsFile, "0:\\menus\\main.xml")});
        QVERIFY(QDir::setCurrent(dir_->path()));
        const QString relative = QStringLiteral("menus/main.fs");
        MainWindow& w = Open(Language::English, way == "command line" ? relative : QString());
        if (way == "open dialog") {
            prompter_->openFile = relative;
            w.RunCommand(kCmdOpen);
        } else if (way == "recent entry") {
            QVERIFY(w.OpenChosenFile(relative));
        } else if (way == "drop") {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(relative)});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&w, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &drop);
        } else if (way == "link") {
            QVERIFY(w.OpenPath(QStringLiteral("top.fs")));
            QCOMPARE(w.CurrentFile(), PathOf("top.fs"));
            w.Items().SetFocused(0);
            QVERIFY(w.GoToLinkedMenu());
        }
        QTRY_COMPARE(w.CurrentFile(), menu);
        QCOMPARE(FromUtf8(w.RecentFileList().front()), menu);
        QVERIFY(QDir::setCurrent(workingFolder_));
        w.RunCommand(kCmdSaveAs);
        QCOMPARE(prompter_->saveStartNames.last(), menu);
    }

    // --- the preview's pictures --------------------------------------------------

    // Pictures are looked for in the folder of the document shown, after
    // Open, a followed link, Back and New alike.
    void previewPicturesComeFromTheShownDocumentsFolder() {
        const QString top =
            WriteMenu("a/top.fs", {Item("Link", FunctionKind::FsFile, "0:\\sub\\low.xml")});
        WriteList("a/sub/low.fs");
        const QString other = WriteList("b/other.fs");
        MainWindow& w = Open();
        w.ShowPreview(true);
        const auto folder = [&] { return FromLocalPath(w.Preview()->PictureFolder().string()); };
        QVERIFY(w.OpenPath(other));
        QCOMPARE(folder(), PathOf("b"));
        QVERIFY(w.OpenPath(top));
        QCOMPARE(folder(), PathOf("a"));
        w.Items().SetFocused(0);
        QVERIFY(w.GoToLinkedMenu());
        QCOMPARE(folder(), PathOf("a/sub"));
        QVERIFY(w.GoBack());
        QCOMPARE(folder(), PathOf("a"));
        w.Seams().itemDialog = [](const ItemRow*) { return std::optional(Item("First")); };
        w.RunCommand(kCmdNewMenu);
        QCOMPARE(folder(), QString());
    }

    // --- a new document's name ---------------------------------------------------

    void newDocumentsAreNamedByTheirKind_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("menu") << int(kCmdNewMenu) << "new_menu.fs";
        QTest::newRow("list") << int(kCmdNewList) << "new_list.fs";
    }

    // Without a folder used before the name in the working folder; after a
    // file was saved as "mymenu.fs", the name in that folder.
    void newDocumentsAreNamedByTheirKind() {
        QFETCH(int, command);
        QFETCH(QString, name);
        MainWindow& w = Open();
        w.Seams().itemDialog = [](const ItemRow*) { return std::optional(Item("First")); };
        w.RunCommand(command);
        w.RunCommand(kCmdSave);
        QCOMPARE(prompter_->saveStartNames.last(), QDir::current().absoluteFilePath(name));

        QDir().mkpath(PathOf("work"));
        prompter_->saveFile = PathOf("work/mymenu.fs");
        w.RunCommand(kCmdSave);
        QCOMPARE(w.CurrentFile(), PathOf("work/mymenu.fs"));
        prompter_->saveFile.clear();
        w.RunCommand(command);
        w.RunCommand(kCmdSave);
        QCOMPARE(prompter_->saveStartNames.last(), PathOf("work/" + name));
    }

    // --- commands that can work ------------------------------------------------------

    // Check, Go to linked menu, Close and Export need a document, Back a menu
    // a link was followed from; Ctrl+Enter on a row without a link says so
    // in the status line.
    void commandsAreEnabledOnlyWhenTheyCanWork() {
        const QString top = WriteMenu(
            "top.fs", {Item("Number"), Item("Link", FunctionKind::FsFile, "0:\\low.xml")});
        WriteList("low.fs");
        MainWindow& w = Open();
        const auto enabled = [&](int command) { return w.CommandAction(command)->isEnabled(); };
        for (int command : {kCmdCheck, kCmdGoToLink, kCmdBack, kCmdClose, kCmdExportPreview}) {
            QVERIFY2(!enabled(command), qPrintable(QString::number(command)));
        }
        w.RunCommand(kCmdCheck);
        QVERIFY(w.Findings() == nullptr);

        QVERIFY(w.OpenPath(top));
        for (int command : {kCmdCheck, kCmdGoToLink, kCmdClose, kCmdExportPreview}) {
            QVERIFY2(enabled(command), qPrintable(QString::number(command)));
        }
        QVERIFY(!enabled(kCmdBack));

        w.Items().SetFocused(0);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.CurrentFile(), top);
        QCOMPARE(w.StatusLine()->text(), Text(WindowTexts(Language::English).noLinkOnRow));
        QVERIFY(prompter_->errors.isEmpty());

        w.Items().SetFocused(1);
        QTest::keyClick(w.ItemView(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.CurrentFile(), PathOf("low.fs"));
        QVERIFY(enabled(kCmdBack));
        w.RunCommand(kCmdBack);
        QCOMPARE(w.CurrentFile(), top);
        QVERIFY(!enabled(kCmdBack));
    }

    // --- recent files ------------------------------------------------------------

    // Entries of the same file name show as many of their folders as tell
    // them apart; others their name alone.
    void recentFilesAreToldApartByTheirFolders() {
        MainWindow& w = Open();
        for (const char* name : {"p/q/main.fs", "r/q/main.fs", "a/main.fs", "a/other.fs"}) {
            QVERIFY(w.OpenPath(WriteList(name)));
        }
        QCOMPARE(EntryTexts(w.RecentFilesMenu()),
                 (QStringList{"&1 other.fs", "&2 main.fs \u2014 a", "&3 main.fs \u2014 r/q",
                              "&4 main.fs \u2014 p/q"}));
    }

    // Two editors at once: the one that closes last keeps the files the
    // other added.
    void recentFilesAreMergedAtClose() {
        const QString one = WriteList("one.fs");
        const QString two = WriteList("two.fs");
        MainWindow& first = Open();
        auto second = std::make_unique<MainWindow>(db_, ReadSettings(Ini()), Ini());
        QVERIFY(first.OpenPath(one));
        QVERIFY(second->OpenPath(two));
        first.RunCommand(kCmdExit);
        second->RunCommand(kCmdExit);
        QCOMPARE(ReadRecentFiles(Ini()), (RecentFiles{LocalPath(two), LocalPath(one)}));
    }

    // --- the check window, the export ------------------------------------------------

    // Long findings wrap within the window instead of scrolling sideways.
    void checkWindowWrapsLongFindings() {
        const std::string longName(100, 'x');
        MainWindow& w = Open();
        QVERIFY(
            w.OpenPath(WriteMenu("main.fs", {Item("A", FunctionKind::FsFile, longName + ".xml")})));
        w.RunCommand(kCmdCheck);
        QListWidget* list = w.Findings()->List();
        QVERIFY(list->count() > 0);
        w.Findings()->resize(400, 300);
        QTest::qWait(50);
        QVERIFY(list->wordWrap());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QVERIFY(list->visualItemRect(list->item(0)).height() > 2 * list->fontMetrics().height());
    }

    void exportIsTitledAndConfirmed_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Russian") << Language::Russian;
    }

    // The real file dialog is titled "Export preview"; a written picture is
    // named in the status line.
    void exportIsTitledAndConfirmed() {
        QFETCH(Language, language);
        MainWindow& w = Open(language);
        QVERIFY(w.OpenPath(WriteList("list.fs")));
        SetPrompter(nullptr);
        QString title;
        QTimer::singleShot(0, [&title] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            title = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        w.RunCommand(kCmdExportPreview);
        SetPrompter(prompter_.get());
        QCOMPARE(title, Text(PreviewTexts(language).exportTitle));

        prompter_->pictureFile = PathOf("list.png");
        w.RunCommand(kCmdExportPreview);
        QVERIFY(QFile::exists(PathOf("list.png")));
        QCOMPARE(w.StatusLine()->toolTip(),
                 Text(PreviewExportedText(
                     language, QDir::toNativeSeparators(PathOf("list.png")).toStdString())));
    }

    void fileDialogColumnsFollowTheLanguage_data() { exportIsTitledAndConfirmed_data(); }

    // The open dialog Qt draws writes the files' dates as the interface
    // language does, switched to it at run time, whatever the system's locale;
    // a file of a type the system does not know is named by its suffix.
    void fileDialogColumnsFollowTheLanguage() {
        QFETCH(Language, language);
        const bool russian = language == Language::Russian;
        const QString list = WriteList("list.fs");
        MainWindow& w = Open(russian ? Language::English : Language::Russian);
        w.RunCommand(russian ? kCmdRussian : kCmdEnglish);
        const QString expected =
            QLocale(russian ? QLocale::Russian : QLocale::English,
                    russian ? QLocale::Russia : QLocale::UnitedStates)
                .toString(QFileInfo(list).lastModified(), QLocale::ShortFormat);
        SetPrompter(nullptr);
        QString shown;
        QString type;
        QTimer::singleShot(0, [&shown, &type] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                const auto columnOf = [view](int column) {
                    const QAbstractItemModel* model = view->model();
                    const QModelIndex root = view->rootIndex();
                    for (int row = 0; row < model->rowCount(root); ++row) {
                        if (model->index(row, 0, root).data().toString() == "list.fs") {
                            return model->index(row, column, root).data().toString();
                        }
                    }
                    return QString();
                };
                QTRY_VERIFY(!columnOf(3).isEmpty());
                shown = columnOf(3);
                type = columnOf(2);
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(CurrentPrompter().ChooseOpenFile(&w, dir_->path()).isEmpty());
        SetPrompter(prompter_.get());
        QCOMPARE(shown, expected);
        if (QMimeDatabase().mimeTypeForFile(list).isDefault()) {
            // Qt's own Russian texts, where this system has them (Debian's
            // qt6-translations-l10n; the Windows test programs run without).
            const bool qtSpeaksRussian =
                QCoreApplication::translate("QAbstractFileIconProvider", "%1 File") !=
                QStringLiteral("%1 File");
            QCOMPARE(type, QString::fromUtf8(russian && qtSpeaksRussian ? "Файл fs" : "fs File"));
        }
    }

    // --- columns -----------------------------------------------------------------

    void captionsFitAndTheLastColumnFillsTheList_data() { exportIsTitledAndConfirmed_data(); }

    // Every caption fits its column ("Иконка подменю" too); the last column
    // takes the width the others leave.
    void captionsFitAndTheLastColumnFillsTheList() {
        QFETCH(Language, language);
        MainWindow& w = Open(language);
        QVERIFY(w.OpenPath(WriteList("list.fs")));
        w.resize(w.screen()->availableGeometry().size().boundedTo(QSize(1400, 700)));
        for (QTableView* view : {w.SoftkeyView(), w.ItemView()}) {
            QHeaderView* header = view->horizontalHeader();
            int sum = 0;
            for (int c = 0; c < header->count(); ++c) {
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                         qPrintable(view->model()->headerData(c, Qt::Horizontal).toString()));
                sum += header->sectionSize(c);
            }
            QVERIFY(header->stretchLastSection());
            QVERIFY(sum >= view->viewport()->width());
        }
    }

    // --- Close and New by their keys ------------------------------------------------------

    // Ctrl+W asks "Save changes?" for a modified document and leaves the
    // empty window; Cancel keeps the document. Ctrl+N starts a new menu.
    void closeLeavesTheEmptyWindow() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteList("list.fs")));
        w.SetModified(true);
        prompter_->answers = {Answer::Cancel, Answer::No};
        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+W")));
        QCOMPARE(prompter_->questions.size(), 1);
        QCOMPARE(w.Items().Count(), 3);
        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+W")));
        QCOMPARE(prompter_->questions.size(), 2);
        QCOMPARE(w.Items().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdClose)->isEnabled());
        QVERIFY(w.isVisible());

        int dialogs = 0;
        w.Seams().itemDialog = [&](const ItemRow*) {
            ++dialogs;
            return std::optional(Item("First"));
        };
        QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(dialogs, 1);
        QCOMPARE(w.Kind(), DocumentKind::Menu);
        QCOMPARE(w.Items().Count(), 1);
    }

    // --- the window on the screen ---------------------------------------------------------

    // A kept size and place larger than the screen or off it come back
    // within the screen's area; a place the user moved to is kept.
    void theWindowComesBackWithinTheScreen() {
        QFile ini(PathOf("zelkor.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Window]\r\nWidth=2426\r\nHeight=1900\r\nLeft=-3000\r\nTop=4000\r\n");
        ini.close();
        MainWindow& w = Open();
        const QRect available = w.screen()->availableGeometry();
        QVERIFY(available.contains(w.frameGeometry()));

        w.move(available.topLeft() + QPoint(20, 30));
        const QPoint place = w.pos();
        w.RunCommand(kCmdExit);
        const Settings kept = ReadSettings(Ini());
        QCOMPARE(kept.windowLeft.current, std::optional(place.x()));
        QCOMPARE(kept.windowTop.current, std::optional(place.y()));
        // The clamped size is not kept: a larger screen shows the size set.
        QCOMPARE(kept.windowWidth.current, 2426);
    }

    // Hiding the preview gives its width back, after scale changes too.
    void hidingThePreviewGivesItsWidthBack() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteList("list.fs")));
        const int width = w.width();
        w.ShowPreview(true);
        w.Preview()->SetScale(3);
        w.Preview()->SetScale(1);
        w.ShowPreview(false);
        QCOMPARE(w.width(), width);
    }

    // A window at the screen's right edge that the preview widens moves
    // left: all of it stays on the screen, or, wider than the screen, it
    // starts at its left edge with the least width.
    void thePreviewKeepsTheWindowOnTheScreen() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteList("list.fs")));
        const QRect available = w.screen()->availableGeometry();
        w.move(available.right() + 1 - w.frameGeometry().width(), available.top());
        QCOMPARE(w.frameGeometry().right(), available.right());
        w.ShowPreview(true);
        if (w.frameGeometry().width() <= available.width()) {
            QVERIFY(available.contains(w.frameGeometry()));
        } else {
            QCOMPARE(w.frameGeometry().left(), available.left());
            QCOMPARE(w.width(), w.minimumWidth());
        }
    }
};

QTEST_MAIN(WindowConventionsTest)
#include "test_window_conventions.moc"
