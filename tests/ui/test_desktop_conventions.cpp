// What users expect of a desktop editor window: the keyboard shortcuts and
// menu mnemonics, the file name and modified mark in the title, opening a
// dropped file, the recent files and Qt's own dialog texts in Russian.

#include <cerrno>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "base/version.h"
#include "fs_bytes.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "ui/dialog_builder.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/system_error.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;
using Answer = zelkor::Prompter::Answer;

// The data tables below keep these enums in typed columns, and QTest stores such values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(zelkor::Language)
Q_DECLARE_METATYPE(zelkor::Prompter::Answer)

namespace {

// The literals are joined by the compiler, so ZELKOR_VERSION has to be a string literal. This is
// the whole title without a document; with one, it follows the file name and a dash.
const QString kCaption = QStringLiteral("Zelkor v" ZELKOR_VERSION);

// A string_view need not end in a zero byte, so the length is passed along.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file that cannot be opened reads as empty, just like an empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list of three items named in the file; its name edit is enabled.
QByteArray ListFile() {
    // Tests rely on the three items: a count of 3 tells this list from the one-item files that
    // others open, and the status line is expected to say "3 items". Change them together.
    return FsFileBytes()
        .Name(0, "Tools")
        .Items({FsItemBytes("One"), FsItemBytes("Two"), FsItemBytes("Three")})
        .Bytes();
}

// Mnemonic marks are dropped and the texts sorted, because the order of dialog buttons depends on
// the platform's style. Lists to compare with must be sorted as well.
QStringList ButtonTexts(const QList<QAbstractButton*>& buttons) {
    QStringList texts;
    for (const QAbstractButton* button : buttons) texts << QString(button->text()).remove('&');
    texts.sort();
    return texts;
}

// Keeps the menu's order and the '&' marks, so callers check numbering and escaping too.
QStringList EntryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// The top-level menu at `index` of the window's menu bar.
QMenu* TopMenu(const MainWindow& w, int index) { return w.Menu()->actions().value(index)->menu(); }

// Runs `look` on the next modal dialog, then closes it with Escape.
void LookAtNextDialog(std::function<void(QWidget*)> look) {
    // Call this before the code that opens the dialog: that call blocks, and the timer fires
    // inside the dialog's own event loop. `look` is copied because this function has returned by
    // then; what it captures by reference must still be alive. Without a modal dialog `look` never
    // runs, so a result it should fill stays empty.
    QTimer::singleShot(0, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        look(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

}  // namespace

// Each test and each data row gets a fresh folder and a fresh scripted prompter from init(), then
// makes its own window with Open() or OpenFile(). Windows started one after another in a test
// share the folder, and with it the settings file, which is how the tests check what outlives a
// window.
class DesktopConventionsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, since the environment variable set in initTestCase()
    // points to it.
    QTemporaryDir configDir_;
    // Replaced for every test, so neither files nor settings pass from one to the next.
    std::unique_ptr<QTemporaryDir> dir_;
    // Shared by all windows; declared before window_, so it is destroyed after it.
    FunctionDatabase db_;
    // Answers the window's questions and file dialogs from prepared values and records what was
    // asked. While it is gone the real dialogs appear.
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    // Only builds the path. Nothing is created, so a name in a subfolder needs QDir::mkpath()
    // before WriteFile().
    QString PathOf(const QString& name) const { return dir_->filePath(name); }
    QString IniPath() const { return PathOf("zelkor.ini"); }

    // A new window (the one before, if any, is gone), shown and active.
    MainWindow& Open(Language language = Language::Russian) {
        // The old window is destroyed before the new one is built, so references returned by
        // earlier calls are dead from here on.
        window_.reset();
        // Only the language is set; the settings file is not read here. A test that needs the
        // stored size, columns or last folder passes the result of ReadSettings() itself. The
        // recent files are expected even so, so the window must take them from the path it is
        // given.
        Settings settings;
        settings.language = {language, language};
        window_ = std::make_unique<MainWindow>(db_, settings, IniPath().toStdString());
        window_->show();
        window_->activateWindow();
        // Shortcuts and keyboard focus work only in an active window. QVERIFY cannot be used in a
        // function that returns a value, so a failure ends the whole run.
        if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window is not active");
        return *window_;
    }

    // Replaces a file of the same name. The bytes are flushed when `file` goes out of scope, so
    // the path can be opened as soon as this returns.
    QString WriteFile(const QString& name, const QByteArray& bytes = ListFile()) {
        const QString path = PathOf(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

    // A window showing the list document of `name`.
    MainWindow& OpenFile(const QString& name, Language language = Language::Russian) {
        // Leaves `name` as the newest recent file, which the tests of that list count on.
        MainWindow& w = Open(language);
        const QString path = WriteFile(name);
        if (!w.OpenPath(path)) qFatal("cannot open %s", qPrintable(path));
        return w;
    }

    // Sends a drag of `data` into `target` and drops it there when entered.
    bool DragAndDrop(QWidget* target, const QMimeData& data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starting from "not accepted", the event reads as accepted only if a receiver said so.
        enter.setAccepted(false);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        // A drop follows only an accepted enter, as in a real drag. Both events are handled within
        // sendEvent(), so `data` has to live no longer than this call.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // Files as a file manager drags them: URLs, and the same as text.
    static QMimeData* FileDrag(const QStringList& paths) {
        // The caller owns the result. The text form matters: a line edit would accept it and
        // insert the file URLs as text, which droppedFileIsOpened() rules out.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        QStringList text;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
            text << urls.last().toString();
        }
        data->setUrls(urls);
        data->setText(text.join('\n'));
        return data;
    }

private slots:
    void initTestCase() {
        // The real file dialog keeps its state in the per-user settings.
        QVERIFY(configDir_.isValid());
        // Has to be set before the first real file dialog, which
        // standardDialogTextsFollowTheLanguage() opens; otherwise that dialog would use the
        // settings of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir_.path()));
    }

    // QTest calls this before every test function and again before every row of its data.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    void cleanup() {
        // The window goes first, while the prompter and the folder it works with still exist.
        // Resetting dir_ deletes the folder with its files. A prompter that a test has already
        // reset does no harm here.
        window_.reset();
        prompter_.reset();
        dir_.reset();
    }

    // --- keyboard -------------------------------------------------------------

    void shortcutsShowBesideTheMenuTexts_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("Russian") << Language::Russian;
        QTest::newRow("English") << Language::English;
    }

    void shortcutsShowBesideTheMenuTexts() {
        QFETCH(Language, language);
        MainWindow& w = Open(language);
        // The last entry has an empty sequence: it checks that a command without a shortcut
        // reports none.
        const std::pair<int, QKeySequence> keys[] = {
            {kCmdOpen, QKeySequence(QStringLiteral("Ctrl+O"))},
            {kCmdSave, QKeySequence(QStringLiteral("Ctrl+S"))},
            {kCmdSaveAs, QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
            {kCmdExit, QKeySequence(QStringLiteral("Ctrl+Q"))},
            {kCmdNewMenu, QKeySequence(QStringLiteral("Ctrl+N"))},
            {kCmdClose, QKeySequence(QStringLiteral("Ctrl+W"))},
            {kCmdUndo, QKeySequence(QStringLiteral("Ctrl+Z"))},
            {kCmdRedo, QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
            {kCmdCut, QKeySequence(QStringLiteral("Ctrl+X"))},
            {kCmdCopy, QKeySequence(QStringLiteral("Ctrl+C"))},
            {kCmdPaste, QKeySequence(QStringLiteral("Ctrl+V"))},
            {kCmdAbout, QKeySequence()},
        };
        for (const auto& [command, key] : keys) {
            QCOMPARE(w.CommandAction(command)->shortcut(), key);
        }
        // The texts stay exactly as the menu data gives them.
        for (const MenuEntry& entry : MenuBarEntries(language)) {
            // Entries with command 0 have no command to look an action up by.
            if (entry.command == 0) continue;
            QCOMPARE(w.CommandAction(entry.command)->text(), Text(entry.text));
        }
    }

    // The numbers are the expected counts of file dialogs. No file name is prepared in any row, so
    // an opening dialog yields no document and a "save as" dialog no save: the row for
    // Ctrl+Shift+S therefore expects the document to stay modified.
    void shortcutsCarryOutTheirCommands_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("openDialogs");
        QTest::addColumn<int>("saveDialogs");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addColumn<bool>("openAfter");
        QTest::newRow("Ctrl+O") << false << "Ctrl+O" << 1 << 0 << false << true;
        QTest::newRow("Ctrl+Q") << false << "Ctrl+Q" << 0 << 0 << false << false;
        QTest::newRow("Ctrl+S saves the file") << true << "Ctrl+S" << 0 << 0 << false << true;
        QTest::newRow("Ctrl+Shift+S asks for a name")
            << true << "Ctrl+Shift+S" << 0 << 1 << true << true;
        QTest::newRow("Ctrl+S grayed") << false << "Ctrl+S" << 0 << 0 << false << true;
        QTest::newRow("Ctrl+Shift+S grayed") << false << "Ctrl+Shift+S" << 0 << 0 << false << true;
    }

    void shortcutsCarryOutTheirCommands() {
        QFETCH(bool, withFile);
        QFETCH(QString, keys);
        QFETCH(int, openDialogs);
        QFETCH(int, saveDialogs);
        QFETCH(bool, modifiedAfter);
        QFETCH(bool, openAfter);
        MainWindow& w = withFile ? OpenFile("list.fs") : Open();
        // Gives Ctrl+S a mark to clear, so that the expected `false` afterwards proves the save.
        if (withFile) w.SetModified(true);
        const QByteArray before = withFile ? ReadAll(PathOf("list.fs")) : QByteArray();

        QTest::keySequence(&w, QKeySequence(keys));
        QCOMPARE(prompter_->openDialogs, openDialogs);
        // One start name is recorded per dialog, so the size of the list counts the dialogs.
        QCOMPARE(prompter_->saveStartNames.size(), saveDialogs);
        QCOMPARE(w.IsModified(), modifiedAfter);
        QCOMPARE(w.isVisible(), openAfter);
        QCOMPARE(prompter_->errors, QStringList());
        // The list itself was not edited. The check works because the window writes it in other
        // bytes than the handmade file, so a difference shows that the file was really written.
        if (keys == "Ctrl+S" && withFile) QVERIFY(ReadAll(PathOf("list.fs")) != before);
    }

    void altMnemonicsOpenTheMenus_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("menu");  // position on the menu bar
        QTest::newRow("Alt+F") << Language::English << "f" << 0;
        QTest::newRow("Alt+E") << Language::English << "e" << 1;
        QTest::newRow("Alt+V") << Language::English << "v" << 2;
        QTest::newRow("Alt+O") << Language::English << "o" << 3;
        QTest::newRow("Alt+Ф") << Language::Russian << "ф" << 0;
        QTest::newRow("Alt+П") << Language::Russian << "п" << 1;
        QTest::newRow("Alt+В") << Language::Russian << "в" << 2;
        // This letter looks like the Latin one of the English row but is another character: U+043E
        // here, U+006F there.
        QTest::newRow("Alt+О (Cyrillic)") << Language::Russian << "о" << 3;
    }

    void altMnemonicsOpenTheMenus() {
        QFETCH(Language, language);
        QFETCH(QString, letter);
        QFETCH(int, menu);
        MainWindow& w = Open(language);
        QMenu* shown = TopMenu(w, menu);
        // Must be closed beforehand, or the wait below would pass without the key.
        QVERIFY(!shown->isVisible());
        // Keys beyond ASCII need their text spelt out.
        const auto key = static_cast<Qt::Key>(letter.toUpper().at(0).unicode());
        // The key code is the code of the upper-case letter: "f" gives 0x46, which is Qt::Key_F,
        // and "ф" gives 0x424, for which Qt has no named key.
        QTest::sendKeyEvent(QTest::Press, &w, key, letter, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, &w, key, letter, Qt::AltModifier);
        // The menu may open only after further events, so the check is repeated for a while
        // instead of being made once.
        QTRY_VERIFY(shown->isVisible());
        for (int other = 0; other < 4; ++other) {
            if (other != menu) QVERIFY(!TopMenu(w, other)->isVisible());
        }
        // An open popup takes the keyboard and would get the input meant for what follows.
        shown->hide();
    }

    // --- title ----------------------------------------------------------------

    void titleNamesTheFileAndMarksChanges() {
        // The steps run in order in one window, and each title depends on the state left by the
        // steps before. A step cannot be moved or removed without checking those after it.
        MainWindow& w = Open(Language::English);
        const QString list = WriteFile("main.fs");
        // A file that the window is expected to refuse.
        const QString broken = WriteFile("broken.fs", "\x09\x07");
        // The name the "save as" dialog will return, used by the step that saves under another
        // name.
        prompter_->saveFile = PathOf("other.fs");
        struct Step {
            const char* what;
            std::function<void()> run;
            QString title;
        };
        const Step steps[] = {
            {"no file", [] {}, kCaption},
            {"opened", [&] { w.OpenPath(list); }, "main.fs \u2014 " + kCaption},
            {"the Del button", [&] { Control<QPushButton>(&w, kItemDeleteButton)->click(); },
             "main.fs* \u2014 " + kCaption},
            {"saved", [&] { w.RunCommand(kCmdSave); }, "main.fs \u2014 " + kCaption},
            {"saved under another name", [&] { w.RunCommand(kCmdSaveAs); },
             "other.fs \u2014 " + kCaption},
            {"a new document is untitled and modified",
             [&] {
                 // Stands in for the item dialog: it returns an empty item as if the user had
                 // confirmed it, so creating the list goes through without a modal dialog blocking
                 // the test.
                 w.Seams().itemDialog = [](const ItemRow*) { return std::optional(ItemRow{}); };
                 w.RunCommand(kCmdNewList);
             },
             "Untitled* \u2014 " + kCaption},
            {"reopened", [&] { w.OpenPath(list); }, "main.fs \u2014 " + kCaption},
            {"a malformed file empties the window", [&] { w.OpenPath(broken); }, kCaption},
            {"opened again", [&] { w.OpenPath(list); }, "main.fs \u2014 " + kCaption},
            {"the language switch keeps the file", [&] { w.RunCommand(kCmdRussian); },
             "main.fs \u2014 " + kCaption},
            {"Close empties the window", [&] { w.RunCommand(kCmdClose); }, kCaption},
        };
        for (const Step& step : steps) {
            step.run();
            // QVERIFY2 prints the step's description, which a plain comparison inside a loop would
            // not show.
            QVERIFY2(w.windowTitle() == step.title, step.what);
        }
        QVERIFY(!w.IsModified());
    }

    // --- drag and drop --------------------------------------------------------

    void onlyLocalFsFilesAreAccepted_data() {
        QTest::addColumn<QStringList>("dragged");  // names in the test folder, or URLs
        QTest::addColumn<bool>("accepted");
        QTest::newRow(".fs") << QStringList{"a.fs"} << true;
        QTest::newRow(".FS") << QStringList{"A.FS"} << true;
        QTest::newRow("another extension") << QStringList{"a.txt"} << false;
        QTest::newRow("a name ending in fs") << QStringList{"menufs"} << false;
        QTest::newRow("not a local file") << QStringList{"https://example.org/a.fs"} << false;
        QTest::newRow(".fs after others")
            << QStringList{"a.txt", "https://example.org/b.fs", "c.fs"} << true;
        QTest::newRow("no files") << QStringList{} << false;
    }

    void onlyLocalFsFilesAreAccepted() {
        QFETCH(QStringList, dragged);
        QFETCH(bool, accepted);
        MainWindow& w = Open();
        QList<QUrl> urls;
        for (const QString& name : dragged) {
            // Names starting with "https:" are taken as URLs; the rest become local files in the
            // test folder.
            urls << (name.startsWith("https:") ? QUrl(name) : QUrl::fromLocalFile(PathOf(name)));
        }
        QMimeData data;
        data.setUrls(urls);
        // Text comes with every drag, so a window that accepted any text would fail the rows
        // expecting a refusal.
        data.setText(QStringLiteral("some text"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(&w, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        // Sent even when the enter event was refused: the drop has to reach the same verdict by
        // itself.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(&w, &drop);
        QCOMPARE(drop.isAccepted(), accepted);
    }

    // The first .fs file of a drop is opened once the drop is over; for a
    // modified document "Save changes?" comes first.
    void droppedFileIsOpened_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("onNameEdit");
        QTest::addColumn<bool>("opened");
        QTest::newRow("unmodified") << false << QList<Answer>{} << false << true;
        QTest::newRow("on the name edit") << false << QList<Answer>{} << true << true;
        QTest::newRow("modified, No") << true << QList<Answer>{Answer::No} << false << true;
        QTest::newRow("modified, Cancel")
            << true << QList<Answer>{Answer::Cancel} << false << false;
        // Yes saves to the current file first.
        QTest::newRow("modified, Yes") << true << QList<Answer>{Answer::Yes} << false << true;
    }

    void droppedFileIsOpened() {
        QFETCH(bool, modified);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, onNameEdit);
        QFETCH(bool, opened);
        MainWindow& w = OpenFile("list.fs");
        // Set in both cases, so the row alone decides whether the question is due.
        w.SetModified(modified);
        // One item instead of three, so the item count below confirms that the content was
        // replaced, not just the file name.
        const QString dropped = WriteFile("dropped.fs", FsFileBytes().Items({{"X"}}).Bytes());
        // Exists and could be opened, so taking the last file of the drop instead of the first .fs
        // file would show up in CurrentFile().
        WriteFile("second.fs");
        prompter_->answers.assign(answers.begin(), answers.end());
        auto* nameEdit = Control<QLineEdit>(&w, kMenuNameEdit);
        // A disabled edit would not handle the drop itself, and the row for the name edit would
        // prove nothing.
        QVERIFY(nameEdit->isEnabled());

        const std::unique_ptr<QMimeData> data(
            FileDrag({PathOf("notes.txt"), dropped, PathOf("second.fs")}));
        // The cast gives both branches of the conditional the type QWidget*; a line edit and a
        // main window have no common type otherwise.
        QVERIFY(DragAndDrop(onNameEdit ? static_cast<QWidget*>(nameEdit) : &w, *data));
        // The file is opened after the drop event has returned, so the results are waited for.
        // With no question expected this passes at once, and the next line does the waiting.
        QTRY_COMPARE(prompter_->questions.size(), modified ? 1 : 0);
        QTRY_COMPARE(w.CurrentFile(), opened ? dropped : PathOf("list.fs"));
        QCOMPARE(w.Items().Count(), opened ? 1 : 3);
        // Only the Cancel row keeps the old document, and that one was modified. A newly opened
        // document starts unmodified, also after Yes or No.
        QCOMPARE(w.IsModified(), !opened);
        // A line edit handling the drop on its own would have inserted the URLs.
        QVERIFY(!nameEdit->text().contains(QStringLiteral("file:")));
        QCOMPARE(prompter_->errors, QStringList());
    }

    // --- recent files ---------------------------------------------------------

    void recentFilesSubmenuBeforeExit_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << Language::Russian << "Последние файлы";
        QTest::newRow("English") << Language::English << "Recent files";
    }

    void recentFilesSubmenuBeforeExit() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        MainWindow& w = Open(language);
        QMenu* recent = w.RecentFilesMenu();
        QCOMPARE(recent->title(), title);
        QVERIFY(!recent->menuAction()->isEnabled());  // nothing opened yet
        const QList<QAction*> file = TopMenu(w, 0)->actions();
        const qsizetype at = file.indexOf(recent->menuAction());
        // indexOf() gives -1 for a missing entry; stopping here keeps the index below from being
        // negative.
        QVERIFY(at >= 2);
        QVERIFY(file[at - 1]->isSeparator());
        QVERIFY(file[at + 1]->isSeparator());
        QCOMPARE(file[at + 2], w.CommandAction(kCmdExit));

        // Opened and saved files enter the list, newest first.
        const QString a = WriteFile("a.fs");
        // The '&' checks the escaping: in a menu text a single one marks a mnemonic, so the entry
        // must double it.
        const QString b = WriteFile("b & c.fs");
        QVERIFY(w.OpenPath(a));
        QVERIFY(w.OpenPath(b));
        prompter_->saveFile = PathOf("saved.fs");
        w.RunCommand(kCmdSaveAs);
        // Opening a file already in the list moves it instead of adding it twice. From newest to
        // oldest the list goes: a; b, a; saved, b, a; and now a, saved, b.
        QVERIFY(w.OpenPath(a));
        QVERIFY(recent->menuAction()->isEnabled());
        QCOMPARE(EntryTexts(recent), (QStringList{"&1 a.fs", "&2 saved.fs", "&3 b && c.fs"}));
        // The full path, as the system writes paths (backslashes on Windows).
        QCOMPARE(recent->actions().first()->toolTip(), QDir::toNativeSeparators(a));
        QCOMPARE(recent->actions().first()->statusTip(), QDir::toNativeSeparators(a));
        QCOMPARE(recent->actions().last()->toolTip(), QDir::toNativeSeparators(b));
    }

    void recentFilesKeepTheEightNewest() {
        MainWindow& w = Open(Language::English);
        // Ten files for eight places: afterwards the list holds m10 down to m3, and m1 and m2 have
        // dropped out. Moving m5 to the front then leaves m10 to m6, m4 and m3 behind it in their
        // old order.
        for (int i = 1; i <= 10; ++i) QVERIFY(w.OpenPath(WriteFile(QString("m%1.fs").arg(i))));
        QVERIFY(w.OpenPath(PathOf("m5.fs")));  // known: moves to the front
        QCOMPARE(EntryTexts(w.RecentFilesMenu()),
                 (QStringList{"&1 m5.fs", "&2 m10.fs", "&3 m9.fs", "&4 m8.fs", "&5 m7.fs",
                              "&6 m6.fs", "&7 m4.fs", "&8 m3.fs"}));
        QCOMPARE(w.RecentFileList().size(), std::size_t{8});
        // A file that failed to open does not enter.
        QVERIFY(!w.OpenPath(WriteFile("broken.fs", "\x09\x07")));
        QCOMPARE(w.RecentFilesMenu()->actions().first()->text(), QStringLiteral("&1 m5.fs"));
    }

    void recentFilesOutliveTheWindow() {
        // The comment line, the other key and the CRLF line ends must all survive when the window
        // adds its own entries.
        const QByteArray settings = "; mine\r\n[Main]\r\nSaveName=1\r\n";
        QFile ini(IniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(settings);
        // Closed explicitly so that the bytes are on disk before the window uses the file.
        ini.close();
        // WriteFile() does not create folders.
        QDir().mkpath(PathOf("меню"));
        const QString cyrillic = WriteFile("меню/главное.fs");
        const QString plain = WriteFile("plain.fs");

        MainWindow& first = Open(Language::English);
        QVERIFY(first.OpenPath(plain));
        // Opened last, so it becomes File1, and its folder becomes LastFolder.
        QVERIFY(first.OpenPath(cyrillic));
        // The settings are compared after leaving the program this way.
        first.RunCommand(kCmdExit);
        QVERIFY(!first.isVisible());
        const QByteArray written = ReadAll(IniPath());
        // The folder a file was opened from last is kept too.
        QCOMPARE(written, settings + "LastFolder=" + PathOf("меню").toUtf8() +
                              "\r\n[Recent]\r\nFile1=" + cyrillic.toUtf8() +
                              "\r\nFile2=" + plain.toUtf8() + "\r\n");

        // A new window shows them, in both languages; closing unchanged writes nothing.
        MainWindow& second = Open(Language::English);
        // The entries show only the file name, although the settings file stores full paths.
        QCOMPARE(EntryTexts(second.RecentFilesMenu()),
                 (QStringList{"&1 главное.fs", "&2 plain.fs"}));
        second.RunCommand(kCmdRussian);
        QCOMPARE(EntryTexts(second.RecentFilesMenu()),
                 (QStringList{"&1 главное.fs", "&2 plain.fs"}));
        // Back to the language the window started with, so that nothing differs from the start
        // when it closes.
        second.RunCommand(kCmdEnglish);
        QVERIFY(second.OpenPath(cyrillic));  // already first
        second.RunCommand(kCmdExit);
        QVERIFY(!second.isVisible());
        QCOMPARE(ReadAll(IniPath()), written);
    }

    void recentEntryOpensAfterTheQuestion_data() {
        // The number of answers is also the number of questions expected.
        QTest::addColumn<QList<Answer>>("answers");  // empty: not modified
        QTest::addColumn<bool>("opened");
        QTest::newRow("unmodified") << QList<Answer>{} << true;
        QTest::newRow("No") << QList<Answer>{Answer::No} << true;
        QTest::newRow("Cancel") << QList<Answer>{Answer::Cancel} << false;
    }

    void recentEntryOpensAfterTheQuestion() {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, opened);
        const QString chosen = WriteFile("chosen.fs", FsFileBytes().Items({{"X"}}).Bytes());
        MainWindow& w = OpenFile("list.fs");
        QVERIFY(w.OpenPath(chosen));
        // Reopened so that it is the current document again; the list is now list.fs, chosen.fs,
        // which makes entry 1 the chosen file.
        QVERIFY(w.OpenPath(PathOf("list.fs")));
        w.SetModified(!answers.isEmpty());
        prompter_->answers.assign(answers.begin(), answers.end());

        w.RecentFilesMenu()->actions().at(1)->trigger();
        QCOMPARE(prompter_->questions.size(), answers.size());
        QCOMPARE(w.CurrentFile(), opened ? chosen : PathOf("list.fs"));
        QCOMPARE(w.Items().Count(), opened ? 1 : 3);
        // An opened entry moves to the front; after Cancel the order must stay as it was.
        QCOMPARE(EntryTexts(w.RecentFilesMenu()).first(),
                 opened ? QStringLiteral("&1 chosen.fs") : QStringLiteral("&1 list.fs"));
    }

    // For a file that no longer exists no question is shown: its error message
    // appears, its entry is removed from the list and the document stays.
    void missingRecentEntryIsRemovedWithTheMessage() {
        const QString gone = WriteFile("gone.fs");
        MainWindow& w = OpenFile("list.fs");
        QVERIFY(w.OpenPath(gone));
        QVERIFY(w.OpenPath(PathOf("list.fs")));
        // Without unsaved changes no question would be due anyway, and its absence would prove
        // nothing.
        w.SetModified(true);
        // Removed only after it has entered the list; entry 1 now points to a file that is gone.
        QVERIFY(QFile::remove(gone));

        w.RecentFilesMenu()->actions().at(1)->trigger();
        // The expected text is built by the same function for the window's current language, so
        // the test does not depend on the wording.
        QCOMPARE(prompter_->errors, QStringList{FileErrorMessage(FileAction::Open, "gone.fs",
                                                                 ENOENT, w.InterfaceLanguage())});
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(EntryTexts(w.RecentFilesMenu()), QStringList{"&1 list.fs"});
        QCOMPARE(w.CurrentFile(), PathOf("list.fs"));
        QVERIFY(w.IsModified());

        // An unreadable file that exists keeps its entry.
        const QString locked = WriteFile("locked.fs");
        QVERIFY(w.OpenPath(locked));
        QVERIFY(w.OpenPath(PathOf("list.fs")));
        // A folder can take the path only once the file is gone.
        QVERIFY(QFile::remove(locked));
        QVERIFY(QDir().mkpath(locked));  // a folder now: exists, but no menu file
        w.RecentFilesMenu()->actions().at(1)->trigger();
        // The message for the missing file plus one for the folder.
        QCOMPARE(prompter_->errors.size(), 2);
        // Both list.fs and locked.fs are still there.
        QCOMPARE(w.RecentFilesMenu()->actions().size(), 2);
    }

    // --- Qt's own texts -------------------------------------------------------

    void standardDialogTextsFollowTheLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("boxButtons");
        QTest::addColumn<QStringList>("fileDialogButtons");
        QTest::newRow("Russian") << Language::Russian << QStringList{"Да", "Нет", "Отмена"}
                                 << QStringList{"Открыть", "Отмена"};
        QTest::newRow("English") << Language::English << QStringList{"Cancel", "No", "Yes"}
                                 << QStringList{"Cancel", "Open"};
    }

    void standardDialogTextsFollowTheLanguage() {
        QFETCH(Language, language);
        QFETCH(QStringList, boxButtons);
        QFETCH(QStringList, fileDialogButtons);
        // Both rows need this file, as the expected text of the context menu is looked up with it.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm"))) {
            QSKIP("Qt's Russian translation is not installed (qt6-translations-l10n)");
        }
        // ButtonTexts() returns sorted texts, so the expected ones are sorted the same way.
        boxButtons.sort();
        fileDialogButtons.sort();
        // Started in the other language, then switched: the texts follow the switch.
        MainWindow& w = Open(language == Language::Russian ? Language::English : Language::Russian);
        w.RunCommand(language == Language::Russian ? kCmdRussian : kCmdEnglish);
        prompter_.reset();  // the real boxes and dialogs

        // A context menu before any box: Qt's texts in it follow the language
        // too, although the translation is loaded only when first needed.
        QTranslator russian;
        // Loaded only to look up the expected text. It is not installed, so it does not change
        // what the application shows.
        QVERIFY(russian.load(QStringLiteral("qtbase_ru"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        const QString undo = language == Language::Russian ? russian.translate("QLineEdit", "&Undo")
                                                           : QStringLiteral("&Undo");
        // A text not found in the translation comes back empty, which would make the comparison
        // below meaningless.
        QVERIFY(!undo.isEmpty());
        QLineEdit edit;
        edit.show();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                edit.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&edit, &click);
        // The line edit opens its menu without blocking and as its own child, so it can be found
        // right after the event.
        QMenu* menu = edit.findChild<QMenu*>();
        QVERIFY(menu);
        // The text may carry the shortcut after a tab, as in "&Undo\tCtrl+Z"; only the part before
        // it is compared.
        QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), undo);
        menu->close();
        // Removed at once, so no popup is left over while the dialogs below receive their keys.
        delete menu;

        QStringList shown;
        // Set up before the question, because AskSaveChanges() does not return until its box is
        // closed.
        LookAtNextDialog([&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) shown = ButtonTexts(box->buttons());
        });
        QVERIFY(!w.AskSaveChanges());  // Escape answers Cancel
        QCOMPARE(shown, boxButtons);

        // Cleared so that the texts of the message box cannot stand in for those of a file dialog
        // that was never seen.
        shown.clear();
        LookAtNextDialog([&](QWidget* dialog) {
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
                shown = ButtonTexts(buttons->buttons());
            }
        });
        // Escape cancels the dialog, which gives an empty path.
        QVERIFY(CurrentPrompter().ChooseOpenFile(&w, {}).isEmpty());
        QCOMPARE(shown, fileDialogButtons);
    }

    // --- the main window's keys, focus and size ----------------------------------

    // No button of the window is its default: Enter in the name edit, a
    // closed combo box or a check box does nothing; in a list it edits.
    void enterOutsideTheListsDoesNothing() {
        MainWindow& w = OpenFile("list.fs", Language::English);
        int softkeyDialogs = 0;
        int itemDialogs = 0;
        w.Seams().softkeyDialog = [&](const SoftkeyRow*) {
            ++softkeyDialogs;
            return std::optional<SoftkeyRow>();
        };
        w.Seams().itemDialog = [&](const ItemRow*) {
            ++itemDialogs;
            return std::optional<ItemRow>();
        };
        for (int id : {kMenuNameEdit, kMenuIconList, kMenuIconCheck}) {
            QWidget* control = Control<QWidget>(&w, id);
            // Focus is given first, since the test is about what Enter does in the control that
            // has it.
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            QVERIFY2(w.isVisible(), qPrintable(QString::number(id)));
        }
        QCOMPARE(softkeyDialogs, 0);
        QCOMPARE(itemDialogs, 0);
        // Enter edits the focused item, so one has to be chosen; the view also needs the keyboard
        // focus, set next.
        w.Items().SetFocused(0);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return);
        QCOMPARE(itemDialogs, 1);
        // Checks both flags: in a dialog an auto-default button becomes the default as soon as it
        // gets the focus, even if it was not the default before.
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
    }

    // After a language switch the next Enter must not close the program:
    // the focus is in the item list, with a document or without.
    void enterAfterALanguageSwitchKeepsTheWindow() {
        MainWindow& opened = OpenFile("list.fs", Language::English);
        opened.RunCommand(kCmdRussian);
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(opened.focusWidget(), static_cast<QWidget*>(opened.ItemView()));
        // Destroys the window behind `opened`; this one has no document.
        MainWindow& w = Open(Language::English);
        w.RunCommand(kCmdRussian);
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.ItemView()));
        // Goes to whichever widget really has the focus, as a key press would, and to the window
        // itself if there is none.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Return);
        QVERIFY(w.isVisible());
    }

    // Open and Save as start in the current document's folder, else in the
    // folder used last, which the settings file keeps.
    void fileDialogsStartWhereTheDocumentIs() {
        QDir().mkpath(PathOf("menus"));
        MainWindow& w = Open(Language::English);
        w.RunCommand(kCmdOpen);
        // Neither a document nor a stored folder yet, so the dialog gets an empty start folder.
        QCOMPARE(prompter_->openStartFolders, QStringList{QString()});
        QVERIFY(w.OpenPath(WriteFile("menus/main.fs")));
        w.RunCommand(kCmdOpen);
        QCOMPARE(prompter_->openStartFolders.last(), PathOf("menus"));
        w.RunCommand(kCmdSaveAs);
        // "Save as" proposes the full path of the current file, not just its folder.
        QCOMPARE(prompter_->saveStartNames.last(), PathOf("menus/main.fs"));
        w.RunCommand(kCmdExit);

        // Open() would pass default settings; here the stored ones are needed, as they carry the
        // last folder. The new window is built before the assignment destroys the old one.
        window_ = std::make_unique<MainWindow>(db_, ReadSettings(IniPath().toStdString()),
                                               IniPath().toStdString());
        MainWindow& again = *window_;
        // This window has no document, so the folder can only come from the settings.
        again.RunCommand(kCmdOpen);
        QCOMPARE(prompter_->openStartFolders.last(), PathOf("menus"));
    }

    // A column grows to the widest text of its first rows, up to 320 pixels;
    // a text is measured whole unless its start alone fills that.
    void columnsFitTheirTexts_data() {
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<bool>("full");
        QTest::newRow("short") << QList<QByteArray>{"Short"} << false;
        // The widest text is in the second row, so measuring just the first would leave the column
        // too narrow.
        QTest::newRow("long after short")
            << QList<QByteArray>{"Short", QByteArray(200, 'W')} << true;
        // The 48 narrow letters do not fill the column, but the 60 wide ones after them do.
        // Measuring only the start of the text would give too small a width.
        QTest::newRow("narrow start, long text")
            << QList<QByteArray>{QByteArray(48, 'i') + QByteArray(60, 'W')} << true;
        // Longer than the narrow start above, yet still below the limit: the width has to come
        // from measuring, not from the number of letters.
        QTest::newRow("narrow start, short text")
            << QList<QByteArray>{QByteArray(60, 'i')} << false;
    }
    void columnsFitTheirTexts() {
        QFETCH(QList<QByteArray>, names);
        QFETCH(bool, full);
        QList<FsItemBytes> items;
        for (const QByteArray& name : names) items.append(FsItemBytes(name));
        MainWindow& w = Open(Language::English);
        QVERIFY(w.OpenPath(WriteFile("texts.fs", FsFileBytes().Items(items).Bytes())));
        // Column 0 shows the item names.
        const int width = w.ItemView()->columnWidth(0);
        if (full) {
            // Far wider texts stop at exactly the limit.
            QCOMPARE(width, 320);
        } else {
            QVERIFY(width < 320);
            // The same font as the view's, so the widths are comparable. The column must be wider
            // than the text itself, which leaves room for the cell's margins.
            const QFontMetrics metrics(w.ItemView()->font());
            for (const QByteArray& name : names)
                QVERIFY(width > metrics.horizontalAdvance(QString(name)));
        }
    }

    // The layout is the least size; the lists take what the window gets,
    // and the size and the column widths the user set are kept.
    void theWindowGrowsAndKeepsItsSize() {
        MainWindow& w = OpenFile("list.fs", Language::English);
        // Taken before any resizing, as the starting point for the comparisons below.
        const QSize least = w.size();
        const int listWidth = w.ItemView()->width();
        const int listHeight = w.ItemView()->height();
        w.resize(1200, 900);
        QCOMPARE(w.size(), QSize(1200, 900));
        // The whole extra width goes to the list: if the window started 700 wide, say, the list
        // would gain 500.
        QCOMPARE(w.ItemView()->width(), listWidth + 1200 - least.width());
        QVERIFY(w.ItemView()->height() > listHeight);
        QVERIFY(w.SoftkeyView()->height() < w.ItemView()->height());
        // All eight columns in view.
        int columns = 0;
        for (int c = 0; c < 8; ++c) columns += w.ItemView()->columnWidth(c);
        // The columns fit into the visible part, so the list needs no sideways scrolling.
        QVERIFY(columns <= w.ItemView()->viewport()->width());
        QVERIFY(w.StatusLine()->text().contains(QStringLiteral("3 items")));
        QVERIFY(!Control<QPushButton>(&w, kItemAddButton)->toolTip().isEmpty());

        // Stands for the user dragging the column's edge.
        w.ItemView()->horizontalHeader()->resizeSection(0, 210);
        w.RunCommand(kCmdExit);
        // The file is read and closed within the lambda, so it is not held open while the next
        // window runs.
        const QByteArray written = [&] {
            QFile ini(IniPath());
            return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
        }();
        QVERIFY(written.contains("[Window]"));
        QVERIFY(written.contains("Width=1200"));
        // The comma closes the number, so that 2100, for example, would not match.
        QVERIFY(written.contains("ItemColumns=210,"));

        // Read back as at a program start, so that the stored size and column widths reach the new
        // window.
        Settings settings = ReadSettings(IniPath().toStdString());
        window_ = std::make_unique<MainWindow>(db_, settings, IniPath().toStdString());
        // The next start within the screen's area (offscreen: 800 by 800 pixels).
        QCOMPARE(window_->size(),
                 QSize(1200, 900).boundedTo(window_->screen()->availableGeometry().size()));
        QCOMPARE(window_->ItemView()->columnWidth(0), 210);
        // Closed unchanged: the settings file stays as it is.
        window_->RunCommand(kCmdExit);
        QFile ini(IniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), written);
    }
};

// Supplies main() with the application object and runs the private slots as tests. The .moc file
// is included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(DesktopConventionsTest)
#include "test_desktop_conventions.moc"
