// The editor window's commands on whole documents, driven through the real
// window: new menu, new list, open, save, save as, "Save changes?" and close.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/checks/menu_lint.h"
#include "app/editor/editor_document.h"
#include "app/files/open_menu_file.h"
#include "app/settings/settings.h"
#include "app/texts/file_messages.h"
#include "app/texts/lint_messages.h"
#include "app/texts/read_messages.h"
#include "app/texts/row_cells.h"
#include "app/texts/tool_messages.h"
#include "app/texts/ui_text_set.h"
#include "base/read_file.h"
#include "base/version.h"
#include "fs_bytes.h"
#include "fsfile/fs_writer.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "shown_rows.h"
#include "small_database.h"
#include "ui/dialog_builder.h"
#include "ui/document_files.h"
#include "ui/findings_window.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/system_error.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;
using zelkor::testing::ShownCell;
using zelkor::testing::ShownColumn;
using zelkor::testing::SmallDatabase;
using Answer = zelkor::Prompter::Answer;

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ComboEntries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// A list document of three inline-named items without icons ("Disable
// icons" checked when read) and one softkey.
QByteArray ListFile() {
    return FsFileBytes()
        .Name(0, "Tools")
        .Softkeys({"Back"})
        .Items({FsItemBytes("One"), FsItemBytes("Two"), FsItemBytes("Three")})
        .Bytes();
}

// A menu document with "Items name under icon" checked and two items.
QByteArray MenuFile() {
    return FsFileBytes()
        .Menu(true)
        .Name(0, "Main")
        .Icon("I_HL_Setup")
        .Items({FsItemBytes("A", "I_HL_Calculator", "I_HL_Calculator"),
                FsItemBytes("B", "I_HL_Calculator", "I_HL_Calculator")})
        .Bytes();
}

// A replacement that fails for files whose name ends with `suffix`: at the
// write (the disk full) or at the rename over the target.
ReplaceFault FailingStep(const std::string& suffix, bool atRename) {
    return [suffix, atRename](const std::string& path, ReplaceStep step) {
        const bool target = path.size() >= suffix.size() &&
                            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (!target) return 0;
        if (atRename) return step == ReplaceStep::Rename ? EACCES : 0;
        return step == ReplaceStep::Write ? ENOSPC : 0;
    };
}

// The first item of the window with `name` typed in.
void RenameFirstItem(MainWindow& w, const std::string& name) {
    ItemRow item = w.Items().At(0);
    item.name = {kTypedNameKind, name};
    w.Editor().Apply(ListEdit(EditKind::EditItem, ReplaceRow(w.Items().Rows(), 0, item)));
}

// The names in a folder, hidden ones included (temporary files would show).
QStringList FolderEntries(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir configDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    QString PathOf(const QString& name) const { return dir_->filePath(name); }

    MainWindow& Open(Language language = Language::Russian, bool saveName = false,
                     QString file = {}) {
        Settings settings;
        settings.language = {language, language};
        settings.saveName = {saveName, saveName};
        window_ = std::make_unique<MainWindow>(db_, settings, PathOf("zelkor.ini").toStdString(),
                                               std::move(file));
        window_->show();
        return *window_;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = PathOf(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

    // A window showing the document of `bytes`, opened from `name`.
    MainWindow& OpenFile(const QString& name, const QByteArray& bytes,
                         Language language = Language::Russian, bool saveName = false) {
        MainWindow& w = Open(language, saveName);
        const QString path = WriteFile(name, bytes);
        if (!w.OpenPath(path)) qFatal("cannot open %s", qPrintable(path));
        return w;
    }

    template <class W>
    W* Find(int id) {
        return Control<W>(window_.get(), id);
    }

    // Answers the next modal dialog over the window: `change` works on it,
    // then it is accepted (or rejected).
    void AnswerNextDialog(std::function<void(QDialog*)> change = {}, bool accept = true) {
        QWidget* window = window_.get();
        QTimer::singleShot(0, window, [window, change, accept] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == window) return;
            if (change) change(dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    }

    // "New menu..." or "New list..." with the first item accepted at once.
    void CreateNew(DocumentKind kind) {
        AnswerNextDialog();
        window_->RunCommand(kind == DocumentKind::Menu ? kCmdNewMenu : kCmdNewList);
    }

private slots:
    void initTestCase() {
        // The real file dialog keeps its state in the per-user settings.
        QVERIFY(configDir_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir_.path()));
    }

    void init() {
        db_ = SmallDatabase();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    void cleanup() {
        window_.reset();
        prompter_.reset();
        dir_.reset();
    }

    // --- new menu, new list ------------------------------------------------

    void newDocumentCancelledKeepsThePrevious_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("previousMenu");
        QTest::newRow("new menu over a menu") << int(kCmdNewMenu) << true;
        QTest::newRow("new list over a menu") << int(kCmdNewList) << true;
        QTest::newRow("new menu over a list") << int(kCmdNewMenu) << false;
        QTest::newRow("new list over a list") << int(kCmdNewList) << false;
    }

    void newDocumentCancelledKeepsThePrevious() {
        QFETCH(int, command);
        QFETCH(bool, previousMenu);
        MainWindow& w =
            previousMenu ? OpenFile("menu.fs", MenuFile()) : OpenFile("list.fs", ListFile());
        auto* namesUnder = Find<QCheckBox>(kNamesUnderIconsCheck);
        auto* disableIcons = Find<QCheckBox>(kDisableIconsCheck);
        const bool newMenu = command == kCmdNewMenu;
        QCheckBox* styleBox = newMenu ? namesUnder : disableIcons;
        styleBox->setChecked(true);
        const int items = w.Items().Count();

        int calls = 0;
        DocumentKind kindDuring = DocumentKind::List;
        bool boxDuring = true;
        bool newRow = false;
        w.Seams().itemDialog = [&](const ItemRow* existing) -> std::optional<ItemRow> {
            ++calls;
            kindDuring = w.Kind();
            boxDuring = styleBox->isChecked();
            newRow = existing == nullptr;
            return std::nullopt;
        };
        w.RunCommand(command);

        QCOMPARE(calls, 1);
        QVERIFY(newRow);
        QCOMPARE(kindDuring, newMenu ? DocumentKind::Menu : DocumentKind::List);
        QVERIFY(!boxDuring);
        QCOMPARE(w.Kind(), previousMenu ? DocumentKind::Menu : DocumentKind::List);
        QVERIFY(styleBox->isChecked());
        QCOMPARE(namesUnder->isHidden(), !previousMenu);
        QCOMPARE(disableIcons->isHidden(), previousMenu);
        QCOMPARE(w.Items().Count(), items);
        QCOMPARE(w.CurrentFile(), PathOf(previousMenu ? "menu.fs" : "list.fs"));
        QVERIFY(!w.IsModified());
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(prompter_->questions.isEmpty());
    }

    void newDocumentAccepted_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("new menu") << int(kCmdNewMenu);
        QTest::newRow("new list") << int(kCmdNewList);
    }

    void newDocumentAccepted() {
        QFETCH(int, command);
        const bool menu = command == kCmdNewMenu;
        // The previous document: a list with "Disable icons" checked, a
        // softkey, a free-text name and the second icon chosen.
        MainWindow& w = OpenFile("list.fs", ListFile(), Language::English);
        Find<QComboBox>(kMenuIconList)->setCurrentIndex(3);
        Find<QCheckBox>(kNamesUnderIconsCheck)->setChecked(true);

        AnswerNextDialog([](QDialog* dialog) {
            Control<QCheckBox>(dialog, kOtherNameCheck)->click();
            QTest::keyClicks(Control<QLineEdit>(dialog, kNameEdit), "First");
        });
        w.RunCommand(command);

        QCOMPARE(w.Kind(), menu ? DocumentKind::Menu : DocumentKind::List);
        QCOMPARE(Find<QCheckBox>(kNamesUnderIconsCheck)->isHidden(), !menu);
        QCOMPARE(Find<QCheckBox>(kDisableIconsCheck)->isHidden(), menu);
        QVERIFY(!Find<QCheckBox>(kNamesUnderIconsCheck)->isChecked());
        QVERIFY(!Find<QCheckBox>(kDisableIconsCheck)->isChecked());
        QVERIFY(Find<QCheckBox>(kNamesUnderIconsCheck)->isEnabled());
        QVERIFY(Find<QRadioButton>(kMenuNameStandardRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(kMenuNameOtherRadio)->isChecked());
        QVERIFY(Find<QCheckBox>(kMenuIconCheck)->isChecked());
        QVERIFY(Find<QLineEdit>(kMenuNameEdit)->text().isEmpty());
        QVERIFY(!Find<QLineEdit>(kMenuNameEdit)->isEnabled());
        QCOMPARE(Find<QComboBox>(kMenuNameFunctionList)->currentIndex(), 0);
        QCOMPARE(Find<QComboBox>(kMenuIconList)->currentIndex(), 0);
        for (int id : {kMenuNameStandardRadio, kMenuNameFunctionList, kMenuNameOtherRadio,
                       kMenuIconCheck, kMenuIconList, kSoftkeyAddButton, kSoftkeyDeleteButton,
                       kSoftkeyUpButton, kSoftkeyDownButton, kItemAddButton, kItemDeleteButton,
                       kItemUpButton, kItemDownButton}) {
            QVERIFY2(Find<QWidget>(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        QVERIFY(w.SoftkeyView()->isEnabled());
        QVERIFY(w.ItemView()->isEnabled());
        QCOMPARE(w.Softkeys().Count(), 0);
        QCOMPARE(w.Items().Count(), 1);
        QCOMPARE(ShownColumn(w.ItemView(), kItemNameColumn), QStringList{"First"});
        QVERIFY(w.IsModified());
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(w.CommandAction(kCmdSaveAs)->isEnabled());
        // "Save" of an untitled document is "Save as...".
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled* \u2014 Zelkor v" ZELKOR_VERSION));
    }

    // --- open ----------------------------------------------------------------

    // A menu name that is a function id the database does not list is added
    // to 1036 and selected; it stays until 1036 is filled again.
    void unlistedMenuNameIsAddedAndSelected() {
        MainWindow& w = Open(Language::English);
        const QString unlisted =
            WriteFile("unlisted.fs", FsFileBytes().Name(2, "ZZZZ_UNLISTED").Bytes());
        const QString listed =
            WriteFile("listed.fs", FsFileBytes().Name(2, "RECD_RECORDMENU").Bytes());
        auto* functions = Find<QComboBox>(kMenuNameFunctionList);

        prompter_->openFile = unlisted;
        w.RunCommand(kCmdOpen);
        QCOMPARE(ComboEntries(functions),
                 (QStringList{"Call log", "Messaging", "Phonebook", "ZZZZ_UNLISTED"}));
        QCOMPARE(functions->currentText(), QStringLiteral("ZZZZ_UNLISTED"));
        QVERIFY(Find<QRadioButton>(kMenuNameStandardRadio)->isChecked());
        QVERIFY(functions->isEnabled());

        CreateNew(DocumentKind::Menu);  // not filled again: the entry stays
        QCOMPARE(functions->count(), 4);
        prompter_->answers = {Answer::No};
        prompter_->openFile = listed;
        w.RunCommand(kCmdOpen);
        QCOMPARE(ComboEntries(functions), (QStringList{"Call log", "Messaging", "Phonebook"}));
        QCOMPARE(functions->currentText(), QStringLiteral("Call log"));
        QCOMPARE(prompter_->openDialogs, 2);
    }

    void commandLineFileThatDoesNotExist() {
        MainWindow& w = Open(Language::Russian, false, PathOf("missing.fs"));
        QTRY_COMPARE(prompter_->errors.size(), 1);
        QCOMPARE(prompter_->errors.first(),
                 FileErrorMessage(FileAction::Open, "missing.fs", ENOENT, Language::Russian));
        QCOMPARE(w.Items().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(!Find<QRadioButton>(kMenuNameStandardRadio)->isEnabled());
        QVERIFY(w.isVisible());
    }

    // A menu file of `items` (names and texts inside the file) at `name`.
    QString WriteMenu(const QString& name, std::vector<ItemRow> items) {
        MenuDocument document;
        document.header.name = "M";
        document.items = std::move(items);
        const FsImage image = BuildFsMenu(document, {true, true}).value();
        QDir().mkpath(QFileInfo(PathOf(name)).absolutePath());
        return WriteFile(name, QByteArray(reinterpret_cast<const char*>(image.image.data()),
                                          static_cast<qsizetype>(image.image.size())));
    }
    static ItemRow LinkItem(std::string name, FunctionKind kind, std::string text) {
        ItemRow item;
        item.name = {NameKind::InlineText, std::move(name)};
        item.function = {kind, std::move(text)};
        return item;
    }

    // Ctrl+Enter on a row linking to a menu opens it; Back returns with the
    // row focused; a link whose menu is missing gives a message with the path looked for.
    void linkedMenusAreFollowedAndBack() {
        WriteMenu("Menus/sub.fs", {LinkItem("S", FunctionKind::PhoneNumber, "1")});
        const QString main =
            WriteMenu("main.fs", {LinkItem("A", FunctionKind::PhoneNumber, "1"),
                                  LinkItem("B", FunctionKind::FsFile, "0:\\menus\\SUB.xml"),
                                  LinkItem("C", FunctionKind::FsFile, "none.xml")});
        MainWindow& w = Open(Language::English);
        QVERIFY(w.OpenPath(main));
        w.Items().SetFocused(1);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w.CurrentFile(), PathOf("Menus/sub.fs"));
        QVERIFY(prompter_->errors.isEmpty());

        w.RunCommand(kCmdBack);
        QCOMPARE(w.CurrentFile(), main);
        QCOMPARE(w.Items().Focused(), 1);

        w.Items().SetFocused(2);
        QVERIFY(!w.GoToLinkedMenu());
        QCOMPARE(
            prompter_->errors,
            QStringList{FromUtf8(LinkedMenuNotFoundText(
                "none.xml", ToUtf8(QDir(dir_->path()).filePath("none.fs")), Language::English))});
        QCOMPARE(w.CurrentFile(), main);

        // A modified document gets "Save changes?" first; Cancel keeps it.
        w.Items().SetFocused(1);
        w.SetModified(true);
        prompter_->answers = {Answer::Cancel};
        QVERIFY(!w.GoToLinkedMenu());
        QCOMPARE(prompter_->questions.size(), 1);
        QCOMPARE(w.CurrentFile(), main);
    }

    // "Check..." lists the findings; activating one focuses its row.
    void checkListsTheFindingsAndFocusesTheirRows() {
        const QString main =
            WriteMenu("main.fs", {LinkItem("A", FunctionKind::PhoneNumber, "1"),
                                  LinkItem("B", FunctionKind::PhoneFunction, "NOT_LISTED")});
        MainWindow& w = Open(Language::English);
        QVERIFY(w.OpenPath(main));
        w.RunCommand(kCmdCheck);
        QVERIFY(w.Findings() != nullptr);
        QListWidget* list = w.Findings()->List();
        QCOMPARE(list->count(), 1);
        const LintFinding expected{LintCode::UnknownFunction,
                                   FsPlace{FsRole::Item, 1, FsField::Function},
                                   "NOT_LISTED",
                                   0,
                                   {}};
        QCOMPARE(list->item(0)->text(),
                 FromUtf8(LintFindingText("main.fs", expected, Language::English)));
        w.Items().SetFocused(0);
        emit list->itemActivated(list->item(0));
        QCOMPARE(w.Items().Focused(), 1);
    }

    // A menu name whose bytes are no UTF-8 (a properties file in another
    // code page) shows with replacement marks and, unedited, is saved back
    // byte for byte; an edited one is saved as typed.
    void menuNameOfOtherBytesIsSavedAsRead() {
        const QByteArray menu = FsFileBytes().Name(1, "PropertiesStr000").Items({{"A"}}).Bytes();
        const QByteArray texts = "PropertiesStr000=\xCC\xE5\xED\xFE\r\n";
        WriteFile("list.properties", texts);
        MainWindow& w = OpenFile("list.fs", menu, Language::English, false);
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QCOMPARE(ReadAll(PathOf("list.properties")), texts + "PropertiesStr001=A\r\n");

        auto* name = Find<QLineEdit>(kMenuNameEdit);
        name->selectAll();
        QTest::keyClicks(name, "Menu");
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QCOMPARE(ReadAll(PathOf("list.properties")),
                 QByteArray("PropertiesStr000=Menu\r\nPropertiesStr001=A\r\n"));
    }

    // A file that another program changed since it was opened is written
    // over only when the user says so; a save of its own does not count.
    void fileChangedOnDiskAsksBeforeItIsWrittenOver() {
        MainWindow& w = OpenFile("list.fs", ListFile(), Language::English);
        RenameFirstItem(w, "Mine");
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        RenameFirstItem(w, "Again");
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QVERIFY(prompter_->questions.isEmpty());

        const QByteArray theirs = FsFileBytes().Items({{"Theirs"}}).Bytes();
        WriteFile("list.fs", theirs);
        RenameFirstItem(w, "Mine again");
        w.SetModified(true);
        prompter_->answers = {Answer::No};
        QVERIFY(!w.SaveDocument(DocumentCommands::SaveKind::Save));
        const QString question = QString::fromUtf8(FileChangedOnDiskQuestion(Language::English));
        QCOMPARE(prompter_->questions, QStringList{question});
        QCOMPARE(ReadAll(PathOf("list.fs")), theirs);
        QVERIFY(w.IsModified());

        prompter_->answers = {Answer::Yes};
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QCOMPARE(prompter_->questions.size(), 2);
        QVERIFY(ReadAll(PathOf("list.fs")) != theirs);
        QVERIFY(!w.IsModified());
    }

    // The companion properties file belongs to the menu file: another
    // program's change of it, and a companion that appeared or vanished since
    // the open, asks as a change of the menu file does; No writes nothing.
    void companionChangedOnDiskAsks_data() {
        QTest::addColumn<QByteArray>("atOpen");  // empty: no companion
        QTest::addColumn<QByteArray>("theirs");  // empty: none left
        QTest::addColumn<bool>("asked");
        const QByteArray old = "PropertiesStr000=old\r\n";
        const QByteArray theirs = "PropertiesStr000=theirs, longer\r\n";
        QTest::newRow("changed") << old << theirs << true;
        QTest::newRow("created after the open") << QByteArray() << theirs << true;
        QTest::newRow("removed") << old << QByteArray() << true;
        QTest::newRow("unchanged") << old << old << false;
    }

    void companionChangedOnDiskAsks() {
        QFETCH(QByteArray, atOpen);
        QFETCH(QByteArray, theirs);
        QFETCH(bool, asked);
        if (!atOpen.isEmpty()) WriteFile("list.properties", atOpen);
        MainWindow& w = OpenFile("list.fs", ListFile(), Language::English);
        if (theirs.isEmpty()) {
            QVERIFY(QFile::remove(PathOf("list.properties")));
        } else if (theirs != atOpen) {
            WriteFile("list.properties", theirs);
        }
        RenameFirstItem(w, "Mine");
        prompter_->answers = {Answer::No};
        QCOMPARE(w.SaveDocument(DocumentCommands::SaveKind::Save), !asked);
        const QStringList question{Text(FileChangedOnDiskQuestion(Language::English))};
        QCOMPARE(prompter_->questions, asked ? question : QStringList());
        if (asked) {
            QCOMPARE(ReadAll(PathOf("list.fs")), ListFile());
            QCOMPARE(QFile::exists(PathOf("list.properties")), !theirs.isEmpty());
            QCOMPARE(ReadAll(PathOf("list.properties")), theirs);
        }
    }

    // A save never writes over the function database or the settings file
    // the editor read, by its name or through a link to it.
    void saveRefusesTheEditorsInputs_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refused");  // the file the message names
        QTest::newRow("the settings file") << "zelkor.ini"
                                           << "zelkor.ini";
        QTest::newRow("a symbolic link to the database") << "db.fs"
                                                         << "db.fs";
        QTest::newRow("a hard link to the settings file") << "ini.fs"
                                                          << "ini.fs";
        QTest::newRow("a companion that is the database") << "menu.fs"
                                                          << "menu.properties";
    }

    void saveRefusesTheEditorsInputs() {
        QFETCH(QString, target);
        QFETCH(QString, refused);
        const QByteArray database = "database bytes";
        const QByteArray ini = "[Settings]\n";
        const QString databasePath = WriteFile("zelkor.dbf", database);
        const QString iniPath = WriteFile("zelkor.ini", ini);
        QVERIFY(QFile::link(databasePath, PathOf("db.fs")));
        QVERIFY(QFile::link(databasePath, PathOf("menu.properties")));
        QVERIFY(::link(LocalPath(iniPath).c_str(), LocalPath(PathOf("ini.fs")).c_str()) == 0);
        // Its names go to a companion.
        MainWindow& w = OpenFile("list.fs", ListFile(), Language::English);
        w.SetDatabaseFile(LocalPath(databasePath));
        RenameFirstItem(w, "Mine");

        prompter_->saveFile = PathOf(target);
        QVERIFY(!w.SaveDocument(DocumentCommands::SaveKind::SaveAs));
        QCOMPARE(
            prompter_->errors,
            QStringList{Text(OutputIsTheInputText(LocalPath(PathOf(refused)), Language::English))});
        QCOMPARE(ReadAll(databasePath), database);
        QCOMPARE(ReadAll(iniPath), ini);
        QVERIFY(w.IsModified());
    }

    // A companion that links out of the menu's folder (as a menu folder from
    // an archive may hold) is not written: the save says so, both files and
    // the link's target stay as they were.
    void companionLinkOutTheFolderIsRefused() {
        QVERIFY(QDir(dir_->path()).mkpath("download"));
        const QByteArray victim = "victim\n";
        WriteFile("notes.txt", victim);
        const QString companion = PathOf("download/list.properties");
        QVERIFY(::symlink("../notes.txt", LocalPath(companion).c_str()) == 0);
        MainWindow& w = OpenFile("download/list.fs", ListFile(), Language::English);
        RenameFirstItem(w, "Mine");

        w.CommandAction(kCmdSave)->trigger();
        QCOMPARE(prompter_->errors, QStringList{Text(PropertiesLinkOutsideText(
                                        LocalPath(companion), "../notes.txt", Language::English))});
        QCOMPARE(ReadAll(PathOf("download/list.fs")), ListFile());
        QCOMPARE(ReadAll(PathOf("notes.txt")), victim);
        QVERIFY(QFileInfo(companion).isSymLink());
        QVERIFY(w.IsModified());
    }

    // The settings written at close never replace the database or the open
    // menu file or its companion: the window says so and writes nothing.
    void settingsAtCloseRefuseAnInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("the database") << "zelkor.dbf" << false;
        QTest::newRow("the menu file") << "list.fs" << true;
        QTest::newRow("the companion") << "list.properties" << false;
    }

    void settingsAtCloseRefuseAnInput() {
        QFETCH(QString, input);
        QFETCH(bool, hardLink);
        const QString databasePath = WriteFile("zelkor.dbf", "database bytes");
        WriteFile("list.fs", ListFile());
        WriteFile("list.properties", "PropertiesStr000=old\r\n");
        const QByteArray before = ReadAll(PathOf(input));
        const std::string iniPath = LocalPath(PathOf("zelkor.ini"));
        if (hardLink) {
            QVERIFY(::link(LocalPath(PathOf(input)).c_str(), iniPath.c_str()) == 0);
        } else {
            QVERIFY(QFile::link(PathOf(input), PathOf("zelkor.ini")));
        }
        MainWindow& w = Open(Language::Russian);
        w.SetDatabaseFile(LocalPath(databasePath));
        w.RunCommand(kCmdEnglish);  // a changed setting to write
        QVERIFY(w.OpenPath(PathOf("list.fs")));
        w.RunCommand(kCmdExit);
        QCOMPARE(prompter_->errors,
                 QStringList{Text(OutputIsTheInputText(iniPath, Language::English))});
        QVERIFY(!w.isVisible());
        QCOMPARE(ReadAll(PathOf(input)), before);
    }

    // A file name that is no UTF-8 opens from the command line and is saved
    // back to the file of that name.
    void commandLineFileNameOfAnyBytes() {
        const std::string name = LocalPath(PathOf("list")) + "\xE9\xFF.fs";
        std::ofstream(name, std::ios::binary) << ListFile().toStdString();
        MainWindow& w = Open(Language::English, false, FromLocalPath(name));
        QTRY_COMPARE(w.Items().Count(), 3);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        RenameFirstItem(w, "Renamed");
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QVERIFY(ReadWholeFile(name).value_or("") != ListFile().toStdString());
        // The menu file and its companion, both by the bytes of the name.
        const std::filesystem::directory_iterator entries(LocalPath(dir_->path()));
        QCOMPARE(std::distance(entries, std::filesystem::directory_iterator()), 2);
        QVERIFY(std::filesystem::exists(name.substr(0, name.size() - 3) + ".properties"));
    }

    // The settings file that cannot be written at close is named in an error
    // box; the window closes all the same and the file stays as it was.
    void failedSettingsWriteIsReported() {
        MainWindow& w = Open(Language::Russian);
        w.RunCommand(kCmdEnglish);
        w.Seams().SetReplaceFault([](const std::string&, ReplaceStep step) {
            return step == ReplaceStep::Write ? ENOSPC : 0;
        });
        w.RunCommand(kCmdExit);
        QCOMPARE(prompter_->errors,
                 QStringList{FileErrorMessage(FileAction::WriteSettings, "zelkor.ini", ENOSPC,
                                              Language::English)});
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(PathOf("zelkor.ini")));
    }

    // A file that cannot be opened or read shows the system's message and
    // leaves the open document as it was.
    void unreadableFileKeepsTheDocument_data() {
        QTest::addColumn<QString>("path");  // relative: inside the test folder
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("missing") << "missing.fs" << ENOENT;
        QTest::newRow("read fails") << "/proc/self/mem" << EIO;
        QTest::newRow("a FIFO, not waited for") << "fifo.fs" << kNotRegularFile;
    }

    void unreadableFileKeepsTheDocument() {
        QFETCH(QString, path);
        QFETCH(int, errorNumber);
        MainWindow& w = OpenFile("list.fs", ListFile());
        const QString message = FileErrorMessage(FileAction::Open, path.toStdString(), errorNumber,
                                                 w.InterfaceLanguage());
        QVERIFY(::mkfifo(QFile::encodeName(PathOf("fifo.fs")).constData(), 0600) == 0);
        prompter_->openFile = QDir::isAbsolutePath(path) ? path : PathOf(path);
        w.RunCommand(kCmdOpen);
        QCOMPARE(prompter_->errors, QStringList{message});
        QCOMPARE(w.Items().Count(), 3);
        QCOMPARE(w.CurrentFile(), PathOf("list.fs"));
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(w.ItemView()->isEnabled());
    }

    // "Invalid format!" with the place and the cause, both in the interface language.
    void malformedFileResetsTheWindow_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << int(Language::Russian);
        QTest::newRow("English") << int(Language::English);
    }

    void malformedFileResetsTheWindow() {
        QFETCH(int, language);
        const Language lang = static_cast<Language>(language);
        MainWindow& w = OpenFile("list.fs", ListFile(), lang);
        // The last item's function field has a type byte no function has.
        QByteArray broken = ListFile();
        const qsizetype function =
            broken.lastIndexOf(QByteArray("\x03"
                                          "d\x00\x03"
                                          "112",
                                          6));
        QVERIFY(function > 0);
        broken[function + 1] = 'x';
        prompter_->openFile = WriteFile("broken.fs", broken);
        w.RunCommand(kCmdOpen);
        QCOMPARE(prompter_->errors, QStringList{Text(UiTexts(lang).invalidFormat)});
        FsReadError error;
        error.code = FsReadErrorCode::FunctionType;
        error.offset = static_cast<std::size_t>(function + 1);
        error.role = FsRole::Item;
        error.row = 2;
        error.part = FsPart::FunctionField;
        error.found[0] = 'x';
        QCOMPARE(prompter_->details, QStringList{Text(DescribeReadError(error, lang))});
        QCOMPARE(w.Items().Count(), 0);
        QCOMPARE(w.Softkeys().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.IsModified());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.ItemView()->isEnabled());
    }

    // --- save ----------------------------------------------------------------

    void headerRefusals_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        const UiTextSet& texts = UiTexts(Language::Russian);
        QTest::newRow("free text empty") << "other" << Text(texts.needMenuName);
        QTest::newRow("no function selected") << "no function" << Text(texts.needMenuName);
        QTest::newRow("no icon, icon on") << "no icon" << Text(texts.needMenuIcon);
    }

    // Exit of a new document, Yes: the header is refused before any file
    // dialog; the window stays open with the document and the flag.
    void headerRefusals() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        // No function to name a new menu: a database without functions. No
        // icon selected: an opened menu whose icon is on and names no
        // built-in icon, changed.
        if (how == "no function") db_ = FunctionDatabase();
        MainWindow& w = Open();
        if (how == "no icon") {
            QVERIFY(w.OpenPath(WriteFile("unlisted_icon.fs", FsFileBytes()
                                                                 .Name(0, "Tools")
                                                                 .Icon("NO_SUCH_ICON")
                                                                 .Items({FsItemBytes("One")})
                                                                 .Bytes())));
            QTest::keyClicks(Find<QLineEdit>(kMenuNameEdit), "x");
        } else if (how == "no function") {
            // The item dialog needs a function too; its first item is given.
            w.Seams().itemDialog = [](const ItemRow*) {
                ItemRow item;
                item.name = {NameKind::InlineText, "One"};
                item.function = {FunctionKind::PhoneNumber, "112"};
                return std::optional(item);
            };
            w.RunCommand(kCmdNewMenu);
        } else {
            CreateNew(DocumentKind::Menu);
        }
        if (how == "other")
            QTest::mouseClick(Find<QRadioButton>(kMenuNameOtherRadio), Qt::LeftButton);
        prompter_->answers = {Answer::Yes};
        prompter_->saveFile = PathOf("never.fs");
        QTest::mouseClick(Find<QPushButton>(kExitButton), Qt::LeftButton);

        QCOMPARE(prompter_->questions.size(), 1);
        QCOMPARE(prompter_->errors, QStringList{message});
        QVERIFY(prompter_->saveStartNames.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.IsModified());
        QCOMPARE(w.Items().Count(), 1);
        QVERIFY(!QFile::exists(PathOf("never.fs")));
    }

    // With the icon switched off the file stores no icon name: an icon list
    // without a selection refuses nothing.
    void iconOffNeedsNoIcon() {
        MainWindow& w = Open(Language::English);
        CreateNew(DocumentKind::Menu);
        QTest::mouseClick(Find<QCheckBox>(kMenuIconCheck), Qt::LeftButton);
        Find<QComboBox>(kMenuIconList)->setCurrentIndex(-1);
        prompter_->saveFile = PathOf("no_icon.fs");
        w.RunCommand(kCmdSaveAs);
        QCOMPARE(prompter_->errors, QStringList{});
        QVERIFY(!w.IsModified());
        const OpenResult opened = OpenMenuFile(ToUtf8(PathOf("no_icon.fs")));
        QVERIFY(opened.ok());
        QVERIFY(!opened->read.document.header.iconEnabled);
    }

    // The writer's refusal names row and field; nothing is written.
    void writerRefusalIsShown() {
        MainWindow& w = Open(Language::English, true);
        CreateNew(DocumentKind::Menu);
        RenameFirstItem(w, std::string(150, 'x') +
                               "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
        prompter_->saveFile = PathOf("long.fs");
        w.RunCommand(kCmdSaveAs);
        QCOMPARE(prompter_->errors.size(), 1);
        QVERIFY2(prompter_->errors.first().startsWith("Item 1, name"),
                 qPrintable(prompter_->errors.first()));
        QCOMPARE(FolderEntries(dir_->path()), QStringList{});
        QVERIFY(w.IsModified());
        QVERIFY(w.CurrentFile().isEmpty());
    }

    // A target that would be its own properties file is refused before
    // anything is written; with every text inline it is just a name.
    void targetThatIsItsOwnPropertiesFile() {
        for (const bool saveName : {false, true}) {
            MainWindow& w = Open(Language::English, saveName);
            CreateNew(DocumentKind::Menu);
            RenameFirstItem(w, "Mine");  // a typed name: a property unless inline
            prompter_->errors.clear();
            prompter_->saveFile = PathOf("menu.properties");
            w.RunCommand(kCmdSaveAs);
            if (saveName) {
                QVERIFY(prompter_->errors.isEmpty());
                QVERIFY(ReadAll(PathOf("menu.properties")).startsWith("\x09\x02"));
                QVERIFY(!w.IsModified());
                QVERIFY(QFile::remove(PathOf("menu.properties")));
            } else {
                QCOMPARE(prompter_->errors,
                         QStringList{"menu.properties: the menu file cannot be its own properties "
                                     "file."});
                QCOMPARE(FolderEntries(dir_->path()), QStringList{});
                QVERIFY(w.IsModified());
                QVERIFY(w.CurrentFile().isEmpty());
            }
        }
    }

    // "Save as..." asks for the target, starting with the current file;
    // "Save" writes the current file without a dialog, and is "Save as..."
    // for an untitled document.
    void saveTargets() {
        MainWindow& w = Open(Language::English, true);
        CreateNew(DocumentKind::Menu);
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        w.RunCommand(kCmdSave);  // untitled: the dialog, cancelled here
        // No folder used yet: the working folder's.
        const QString untitled = QDir::current().absoluteFilePath("new_menu.fs");
        QCOMPARE(prompter_->saveStartNames, QStringList{untitled});
        QVERIFY(w.IsModified());

        prompter_->saveFile = PathOf("first.fs");
        w.RunCommand(kCmdSaveAs);
        QCOMPARE(prompter_->saveStartNames, (QStringList{untitled, untitled}));
        QVERIFY(QFile::exists(PathOf("first.fs")));
        QCOMPARE(w.CurrentFile(), PathOf("first.fs"));
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.IsModified());

        const QByteArray before = ReadAll(PathOf("first.fs"));
        AnswerNextDialog();
        QTest::mouseClick(Find<QPushButton>(kSoftkeyAddButton), Qt::LeftButton);  // add a softkey
        QVERIFY(w.IsModified());
        w.RunCommand(kCmdSave);
        QCOMPARE(prompter_->saveStartNames.size(), 2);
        QVERIFY(ReadAll(PathOf("first.fs")) != before);
        QVERIFY(!w.IsModified());

        prompter_->saveFile = PathOf("second.fs");
        w.RunCommand(kCmdSaveAs);
        QCOMPARE(prompter_->saveStartNames, (QStringList{untitled, untitled, PathOf("first.fs")}));
        QCOMPARE(ReadAll(PathOf("second.fs")), ReadAll(PathOf("first.fs")));
        QCOMPARE(w.CurrentFile(), PathOf("second.fs"));
    }

    // Only a save that stored properties writes the companion file, named
    // from the target (also for a target without "."); otherwise an existing
    // one stays untouched. The companion of the file opened is never touched.
    void companionFile_data() {
        QTest::addColumn<bool>("saveName");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<QByteArray>("expected");  // empty: the old content stays
        QTest::newRow("names inline") << true << "new.fs"
                                      << "new.properties" << QByteArray();
        const QByteArray entries =
            "PropertiesStr000=Tools\r\nPropertiesStr001=Back\r\nPropertiesStr002=One\r\n"
            "PropertiesStr003=Two\r\nPropertiesStr004=Three\r\n";
        QTest::newRow("names as properties") << false << "new.fs"
                                             << "new.properties" << entries;
        QTest::newRow("target without a dot") << false << "new"
                                              << "new.properties" << entries;
        QTest::newRow("dot only in the folder") << false << "sub.old/new"
                                                << "sub.old/new.properties" << entries;
    }

    void companionFile() {
        QFETCH(bool, saveName);
        QFETCH(QString, target);
        QFETCH(QString, companion);
        QFETCH(QByteArray, expected);
        QVERIFY(QDir(dir_->path()).mkpath("sub.old"));
        const QByteArray oldCompanion = "PropertiesStr000=old\r\n";
        WriteFile("list.properties", oldCompanion);
        WriteFile(companion, oldCompanion);
        MainWindow& w = OpenFile("list.fs", ListFile(), Language::English, saveName);

        prompter_->saveFile = PathOf(target);
        w.RunCommand(kCmdSaveAs);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QVERIFY(QFile::exists(PathOf(target)));
        QCOMPARE(ReadAll(PathOf(companion)), expected.isEmpty() ? oldCompanion : expected);
        QCOMPARE(ReadAll(PathOf("list.properties")), oldCompanion);
        QVERIFY(!w.IsModified());
    }

    // A save that fails leaves both files as they were, byte for byte, also
    // when only the companion fails (the pair is written all or nothing:
    // a new menu file beside old properties would show names on other
    // rows), shows the system's message and keeps the modified flag.
    void failedSaveKeepsTheOldFiles_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("errorNumber");  // 0: whatever the system says
        QTest::newRow("menu file write") << "fs write" << ENOSPC;
        QTest::newRow("menu file commit") << "fs commit" << EACCES;
        QTest::newRow("properties write") << "properties write" << ENOSPC;
        QTest::newRow("properties commit") << "properties commit" << EACCES;
        QTest::newRow("companion path is a folder") << "properties folder" << EISDIR;
        QTest::newRow("folder cannot be written") << "locked folder" << 0;
    }

    void failedSaveKeepsTheOldFiles() {
        QFETCH(QString, failure);
        QFETCH(int, errorNumber);
        QVERIFY(QDir(dir_->path()).mkpath("docs"));
        const QByteArray oldMenu = ListFile();
        const QByteArray oldCompanion = "PropertiesStr000=old\r\n";
        // The companion is there before the open: it is no change on disk.
        if (failure == "properties folder") {
            QVERIFY(QDir(dir_->path()).mkpath("docs/list.properties"));
        } else {
            WriteFile("docs/list.properties", oldCompanion);
        }
        MainWindow& w = OpenFile("docs/list.fs", oldMenu, Language::English, false);
        const QStringList entriesBefore = FolderEntries(PathOf("docs"));
        w.Items().SetFocused(0);
        QTest::mouseClick(Find<QPushButton>(kItemDownButton), Qt::LeftButton);  // One below Two
        QVERIFY(w.IsModified());

        if (failure.startsWith("fs ")) {
            w.Seams().SetReplaceFault(FailingStep(".fs", failure.endsWith("commit")));
        }
        if (failure.startsWith("properties ") && failure != "properties folder") {
            w.Seams().SetReplaceFault(FailingStep(".properties", failure.endsWith("commit")));
        }
        struct Unlock {
            QString folder;
            ~Unlock() {
                if (!folder.isEmpty()) QProcess::execute("chattr", {"-i", folder});
            }
        } unlock;
        if (failure == "locked folder") {
            if (QProcess::execute("chattr", {"+i", PathOf("docs")}) != 0) {
                QSKIP("the folder cannot be made unwritable here");
            }
            unlock.folder = PathOf("docs");
        }

        w.RunCommand(kCmdSave);
        QCOMPARE(prompter_->errors.size(), 1);
        QVERIFY(!prompter_->errors.first().isEmpty());
        if (errorNumber != 0) {
            const QString reason =
                QString::fromStdString(FileErrorText(errorNumber, Language::English));
            QVERIFY2(prompter_->errors.first().contains(reason),
                     qPrintable(prompter_->errors.first()));
        }
        // The menu file already in place was put back.
        QCOMPARE(prompter_->errors.first().contains("put back"), failure == "properties commit");
        QVERIFY(w.IsModified());
        QCOMPARE(ReadAll(PathOf("docs/list.fs")), oldMenu);
        if (failure != "properties folder") {
            QCOMPARE(ReadAll(PathOf("docs/list.properties")), oldCompanion);
        }
        QCOMPARE(FolderEntries(PathOf("docs")), entriesBefore);  // no temporary file left
        QCOMPARE(w.CurrentFile(), PathOf("docs/list.fs"));
    }

    // The real save dialog: the FS filter first, the extension "fs", the
    // last name saved to, and a question before an existing file is replaced.
    void saveDialogAsksBeforeReplacing() {
        MainWindow& w = Open(Language::English, true);
        CreateNew(DocumentKind::Menu);
        prompter_->saveFile = PathOf("menu.fs");
        w.RunCommand(kCmdSaveAs);
        const QByteArray saved = ReadAll(PathOf("menu.fs"));
        QVERIFY(!saved.isEmpty());
        RenameFirstItem(w, "Changed");
        w.SetModified(true);

        SetPrompter(nullptr);  // the real dialogs from here on
        QStringList filters;
        QString selectedFilter, suffix, startFile, question;
        bool confirms = false;
        bool openAfterNo = false;
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            startFile = dialog->selectedFiles().value(0);
            auto answerBox = [&](QMessageBox::StandardButton button) {
                QTimer::singleShot(0, &w, [&question, button] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (box == nullptr) return;
                    question = box->text();
                    box->button(button)->click();
                });
            };
            QDialog* asDialog = dialog;  // accept() is public there
            answerBox(QMessageBox::No);
            asDialog->accept();  // asks; No keeps the dialog open
            openAfterNo = dialog->isVisible();
            if (openAfterNo) {
                answerBox(QMessageBox::Yes);
                asDialog->accept();
            }
        });
        w.RunCommand(kCmdSaveAs);
        SetPrompter(prompter_.get());

        QCOMPARE(filters, (QStringList{"FS files (*.fs)", "All files (*)"}));
        QCOMPARE(FileDialogFilters(Language::Russian),
                 (QStringList{QString::fromUtf8("Файлы FS (*.fs)"),
                              QString::fromUtf8("Все файлы (*)")}));
        QCOMPARE(selectedFilter, QStringLiteral("FS files (*.fs)"));
        QCOMPARE(suffix, QStringLiteral("fs"));
        QVERIFY(confirms);
        QCOMPARE(startFile, PathOf("menu.fs"));
        QVERIFY2(question.contains("menu.fs"), qPrintable(question));
        QVERIFY(openAfterNo);
        QVERIFY(ReadAll(PathOf("menu.fs")) != saved);
        QVERIFY(!w.IsModified());
    }

    // --- "Save changes?" and close ---------------------------------------------

    void closingANewDocumentAsks_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"button 2", "Escape", "Exit", "close box"})
            QTest::newRow(how) << QString(how);
    }

    // Right after "New menu..." the document counts as modified: every way
    // of closing shows "Save changes?", Cancel keeps the window, No closes it.
    void closingANewDocumentAsks() {
        QFETCH(QString, how);
        MainWindow& w = Open();
        CreateNew(DocumentKind::Menu);
        auto close = [&] {
            if (how == "button 2")
                QTest::mouseClick(Find<QPushButton>(kExitButton), Qt::LeftButton);
            if (how == "Escape") QTest::keyClick(&w, Qt::Key_Escape);
            if (how == "Exit") w.CommandAction(kCmdExit)->trigger();
            if (how == "close box") w.close();
        };
        prompter_->answers = {Answer::Cancel, Answer::No};
        close();
        QCOMPARE(prompter_->questions, QStringList{Text(UiTexts(Language::Russian).saveChanges)});
        QVERIFY(w.isVisible());
        QVERIFY(w.IsModified());
        close();
        QCOMPARE(prompter_->questions.size(), 2);
        QVERIFY(!w.isVisible());
    }

    // Yes saves first; a save that fails or is cancelled stops the command
    // that showed the question, so the document is neither replaced nor closed.
    void yesSavesFirst_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("save");
        const std::pair<const char*, int> commands[] = {{"new menu", kCmdNewMenu},
                                                        {"new list", kCmdNewList},
                                                        {"open", kCmdOpen},
                                                        {"exit", kCmdExit},
                                                        {"close", kCmdClose}};
        for (const auto& [name, command] : commands) {
            for (const char* save : {"cancelled", "refused", "fails", "succeeds"}) {
                QTest::addRow("%s, save %s", name, save) << command << QString(save);
            }
        }
    }

    void yesSavesFirst() {
        QFETCH(int, command);
        QFETCH(QString, save);
        MainWindow& w = Open();
        CreateNew(DocumentKind::Menu);
        const QString other = WriteFile("other.fs", ListFile());
        int dialogs = 0;
        w.Seams().itemDialog = [&](const ItemRow*) -> std::optional<ItemRow> {
            ++dialogs;
            return std::nullopt;
        };
        prompter_->openFile = other;
        prompter_->answers = {Answer::Yes};
        if (save != "cancelled") prompter_->saveFile = PathOf("saved.fs");
        if (save == "refused")
            QTest::mouseClick(Find<QRadioButton>(kMenuNameOtherRadio), Qt::LeftButton);
        if (save == "fails") w.Seams().SetReplaceFault(FailingStep(".fs", false));

        w.RunCommand(command);
        QCOMPARE(prompter_->questions.size(), 1);
        const bool wentOn = save == "succeeds";
        QCOMPARE(QFile::exists(PathOf("saved.fs")), wentOn);
        QCOMPARE(prompter_->errors.size(), save == "refused" || save == "fails" ? 1 : 0);
        switch (command) {
            case kCmdNewMenu:
            case kCmdNewList:
                QCOMPARE(dialogs, wentOn ? 1 : 0);
                break;
            case kCmdOpen:
                QCOMPARE(prompter_->openDialogs, wentOn ? 1 : 0);
                QCOMPARE(w.CurrentFile(), wentOn ? other : QString());
                break;
            case kCmdExit:
                QCOMPARE(w.isVisible(), !wentOn);
                break;
            case kCmdClose:
                QCOMPARE(w.Items().Count(), wentOn ? 0 : 1);
                QVERIFY(w.isVisible());
                break;
        }
        if (!wentOn) {
            QVERIFY(w.IsModified());
            QCOMPARE(w.Items().Count(), 1);
            QVERIFY(w.isVisible());
        }
    }

    // The document saved by Yes is the one shown before the command.
    void closeYesSavesTheDocument() {
        MainWindow& w = OpenFile("menu.fs", MenuFile(), Language::Russian, true);
        const QByteArray before = ReadAll(PathOf("menu.fs"));
        w.Items().SetFocused(0);
        QTest::mouseClick(Find<QPushButton>(kItemDownButton), Qt::LeftButton);  // A below B
        prompter_->answers = {Answer::Yes};
        w.RunCommand(kCmdClose);
        QVERIFY(prompter_->saveStartNames.isEmpty());  // "Save" to the current file
        QCOMPARE(w.Items().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());

        prompter_->openFile = PathOf("menu.fs");
        w.RunCommand(kCmdOpen);
        QVERIFY(ReadAll(PathOf("menu.fs")) != before);
        QCOMPARE(ShownColumn(w.ItemView(), kItemNameColumn), (QStringList{"B", "A"}));
    }

    // Closing writes the changed settings only after "Save changes?" allowed the close.
    void settingsAreWrittenOnlyWhenClosing() {
        MainWindow& w = Open();
        CreateNew(DocumentKind::Menu);
        w.RunCommand(kCmdSaveUrl);
        prompter_->answers = {Answer::Cancel};
        w.RunCommand(kCmdExit);
        QVERIFY(!QFile::exists(PathOf("zelkor.ini")));
        prompter_->answers = {Answer::No};
        w.RunCommand(kCmdExit);
        QVERIFY(!w.isVisible());
        QVERIFY(ReadSettings(PathOf("zelkor.ini").toStdString()).saveUrl.current);
    }
};

QTEST_MAIN(DocumentCommandsTest)
#include "test_document_commands.moc"
