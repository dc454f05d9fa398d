// End to end through the editor window: files opened and saved unchanged keep
// their bytes, whatever names the function database gives their ids; rows
// edited in the real dialogs and accepted unchanged keep them too, and a
// function picked there is written by its id; the bundled example edited,
// saved under a new name and reopened.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/editor/editor_document.h"
#include "app/settings/settings.h"
#include "app/texts/row_cells.h"
#include "fs_bytes.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "shown_rows.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/edit_dialog_support.h"
#include "ui/main_window.h"
#include "vocab/function_database.h"

using namespace zelkor;
using namespace zelkor::testing;

Q_DECLARE_METATYPE(zelkor::Language)

namespace {

// The source tree: examples/ and the starter function database in data/.
QString SourcePath(const QString& relative) {
    return QDir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../..")
        .absoluteFilePath(relative);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Two phone functions that only their ids distinguish: the same name in both
// languages. Sorted, the entry of PB_FIRST comes before that of PB_SECOND.
FunctionDatabase TwinNames() {
    FunctionDatabase db;
    db.func = {"MESG_MESSGEMENU", "PB_FIRST", "PB_SECOND"};
    db.eng = {"Messages", "Phonebook", "Phonebook"};
    db.rus = {"Сообщения", "Телефонная книга", "Телефонная книга"};
    return db;
}

// A menu whose name, softkeys and items use both twins by their ids.
QByteArray TwinFunctionsFile(const QByteArray& menuName = "PB_SECOND",
                             const QByteArray& secondItemFunction = "PB_FIRST") {
    return FsFileBytes()
        .Menu(false)
        .Name(kFunctionIdName, menuName)
        .Icon("I_HL_Setup")
        .Softkeys({FsSoftkeyBytes(kFunctionIdName, "PB_SECOND", kPhoneFunction, "PB_SECOND"),
                   FsSoftkeyBytes(kInlineName, "Back", kPhoneFunction, "PB_FIRST")})
        .Items({FsItemBytes("", "CNCT_PREFRDBOOK", "CNCT_PREFRDBOOK")
                    .Name(kFunctionIdName, "PB_SECOND")
                    .Function(kPhoneFunction, "PB_SECOND"),
                FsItemBytes("First", "CNCT_PREFRDBOOK", "CNCT_PREFRDBOOK")
                    .Function(kPhoneFunction, secondItemFunction),
                FsItemBytes("", "MESG_MESSGEMENU", "MESG_MESSGEMENU")
                    .Name(kFunctionIdName, "MESG_MESSGEMENU")
                    .Function(kPhoneFunction, "MESG_MESSGEMENU")})
        .Bytes();
}

// A list whose function texts equal a display name without being an id.
QByteArray NameLikeTextsFile() {
    return FsFileBytes()
        .Name(kFunctionIdName, "Phonebook")
        .Icon("I_HL_Camera")
        .Softkeys({FsSoftkeyBytes(kFunctionIdName, "Messages", kPhoneFunction, "Messages")})
        .Items(
            {FsItemBytes("Mine", "I_HL_Camera", "I_HL_Setup").Function(kPhoneFunction, "Phonebook"),
             FsItemBytes("", "I_HL_Extras", "I_HL_Extras")
                 .Name(kFunctionIdName, "Phonebook")
                 .Function(kPhoneFunction, "Phonebook")})
        .Bytes();
}

// A menu whose items' icons are standard menus by their animated and static
// ids (known and unknown), picture files and a built-in submenu icon.
QByteArray StandardMenuIconsFile() {
    return FsFileBytes()
        .Menu(true)
        .Name(kInlineName, "Main")
        .Icon("I_HL_Main_Menu")
        .Items({FsItemBytes("A", "A_MM_Camera_TMO", "I_MM_Camera_TMO")
                    .Function(kPhoneFunction, "PB_FIRST"),
                FsItemBytes("B", "CNCT_PREFRDBOOK", "CNCT_PREFRDBOOK", "I_HL_Setup")
                    .Function(kPhoneFunction, "PB_SECOND"),
                FsItemBytes("C", "A_MM_Unknown", "pic.png")
                    .IconTypes(kStandardIcon, kOtherIcon)
                    .Function(kPhoneFunction, "MESG_MESSGEMENU"),
                FsItemBytes("D", "anim.png", "I_MM_Setup_ORG", "sub.png")
                    .IconTypes(kOtherIcon, kStandardIcon, kOtherIcon)})
        .Bytes();
}

// One document to open and save: its files, the options it was saved with
// and whether it needs the starter database (else TwinNames()).
struct Fixture {
    QByteArray menuFile;
    QByteArray properties;  // empty: no companion file
    bool saveName = true;
    bool saveUrl = false;
    bool starterDatabase = false;
};

Fixture FixtureNamed(const QString& name) {
    if (name == "main example") {
        return {ReadAll(SourcePath("examples/main.fs")),
                ReadAll(SourcePath("examples/main.properties")), false, false, true};
    }
    if (name == "tools example") {
        return {ReadAll(SourcePath("examples/tools.fs")), {}, true, true, true};
    }
    if (name == "twin functions") return {TwinFunctionsFile(), {}, true, false, false};
    if (name == "name-like texts") return {NameLikeTextsFile(), {}, true, false, false};
    if (name == "standard-menu icons") return {StandardMenuIconsFile(), {}, true, false, false};
    qFatal("no fixture %s", qPrintable(name));
}

// Accepts the next modal dialog over `window` with its Ok button, after
// `change` worked on it.
void AnswerWithOk(QWidget* window, std::function<void(QWidget*)> change = {}) {
    QTimer::singleShot(0, window, [window, change] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == window) return;
        if (change) change(dialog);
        QTest::mouseClick(Control<QPushButton>(dialog, kOkButton), Qt::LeftButton);
    });
}

// The position of the entry of `combo` that stands for `id`, or -1.
int PositionOfId(const QComboBox* combo, const QString& id) {
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, kEntryIdRole).toString() == id) return i;
    }
    return -1;
}

constexpr int kEditedRow = 2;  // "Built-in camera" of the main example

}  // namespace

class DocumentRoundTripTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    FunctionDatabase starter_;
    FunctionDatabase twins_ = TwinNames();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    QString PathOf(const QString& name) const { return dir_->filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
        file.write(bytes);
    }

    MainWindow& Open(Language language, bool saveName, bool saveUrl, const FunctionDatabase& db) {
        Settings settings;
        settings.language = {language, language};
        settings.saveName = {saveName, saveName};
        settings.saveUrl = {saveUrl, saveUrl};
        window_ = std::make_unique<MainWindow>(db, settings, PathOf("zelkor.ini").toStdString());
        window_->show();
        return *window_;
    }

    // A window showing `fixture`, opened from doc.fs (and doc.properties).
    MainWindow& OpenFixture(const Fixture& fixture, Language language) {
        WriteFile("doc.fs", fixture.menuFile);
        if (!fixture.properties.isEmpty()) WriteFile("doc.properties", fixture.properties);
        MainWindow& w = Open(language, fixture.saveName, fixture.saveUrl,
                             fixture.starterDatabase ? starter_ : twins_);
        if (!w.OpenPath(PathOf("doc.fs"))) qFatal("the fixture does not open");
        return w;
    }

    // The example as the codec reads it, with the edit made directly in its rows.
    struct Expected {
        QByteArray menuFile;
        QByteArray companion;
        QStringList items;  // as the item list shows them in English
    };
    Expected ExpectedAfterEdit(const QString& name) {
        PropertiesStore properties;
        if (!LoadProperties(properties, PathOf("main.fs").toStdString()).ok()) {
            qFatal("example properties do not read");
        }
        FsReadResult read = ReadFsMenu(Bytes(ReadAll(PathOf("main.fs"))), properties);
        if (!read.ok()) qFatal("example does not read");
        MenuDocument& edited = read->document;
        edited.items[kEditedRow].name = {kTypedNameKind, name.toStdString()};
        const FsBuildResult built = BuildFsMenu(edited, FsBuildOptions{});
        if (!built.ok()) qFatal("edited example does not build");
        QStringList items;
        const DisplayContext context{starter_, Language::English, edited.header.documentKind};
        for (const ItemRow& item : edited.items) {
            QStringList cells;
            for (const std::string& cell : ItemCells(item, context)) cells << Q(cell);
            items << cells.join('|');
        }
        return {QByteArray(reinterpret_cast<const char*>(built->image.data()),
                           static_cast<qsizetype>(built->image.size())),
                QByteArray::fromStdString(built->properties), items};
    }

    // Saves the window's document to its own file and checks that the files
    // hold `fixture`'s bytes (`menuFile` instead of the fixture's, if given).
    void SaveAndCompare(MainWindow& w, const Fixture& fixture, const QByteArray& menuFile = {}) {
        w.RunCommand(kCmdSave);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QVERIFY(!w.IsModified());
        QCOMPARE(ReadAll(PathOf("doc.fs")), menuFile.isEmpty() ? fixture.menuFile : menuFile);
        QCOMPARE(QFile::exists(PathOf("doc.properties")), !fixture.properties.isEmpty());
        if (!fixture.properties.isEmpty()) {
            QCOMPARE(ReadAll(PathOf("doc.properties")), fixture.properties);
        }
    }

    // The fixtures in both interface languages.
    static void FixtureRows(const QStringList& names) {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Language>("language");
        for (const QString& name : names) {
            for (const Language language : {Language::English, Language::Russian}) {
                QTest::addRow("%s, %s", qPrintable(name),
                              language == Language::English ? "English" : "Russian")
                    << name << language;
            }
        }
    }

private slots:
    void initTestCase() {
        starter_ = LoadFunctionDatabase(SourcePath("data/zelkor.dbf").toStdString());
        QVERIFY(!starter_.func.empty());
    }

    void init() {
        // A folder name in Cyrillic letters, as Russian users' folders have.
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                               QStringLiteral("/zelkor-проверка-XXXXXX"));
        QVERIFY(dir_->isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    void cleanup() {
        window_.reset();
        prompter_.reset();
        dir_.reset();
    }

    // Opened and saved without an edit, every file comes back byte for byte:
    // the lists show names, the rows keep the ids and texts the file holds.
    void unchangedDocumentKeepsItsBytes_data() {
        FixtureRows({"main example", "tools example", "twin functions", "name-like texts",
                     "standard-menu icons"});
    }
    void unchangedDocumentKeepsItsBytes() {
        QFETCH(QString, fixture);
        QFETCH(Language, language);
        const Fixture files = FixtureNamed(fixture);
        QVERIFY(!files.menuFile.isEmpty());
        MainWindow& w = OpenFixture(files, language);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QVERIFY(prompter_->notices.isEmpty());
        QVERIFY(w.Items().Count() > 0);
        SaveAndCompare(w, files);
    }

    // Different ids show the same name, and the menu name selects the entry
    // of its own id.
    void twinsShowOneNameAndKeepTheirIds() {
        MainWindow& w = OpenFixture(FixtureNamed("twin functions"), Language::Russian);
        QCOMPARE(ShownCell(w.ItemView(), 0, kItemFunctionColumn),
                 QStringLiteral("Телефонная книга"));
        QCOMPARE(ShownCell(w.ItemView(), 1, kItemFunctionColumn),
                 QStringLiteral("Телефонная книга"));
        QCOMPARE(Q(w.Items().At(0).function.text), QStringLiteral("PB_SECOND"));
        QCOMPARE(Q(w.Items().At(1).function.text), QStringLiteral("PB_FIRST"));
        QCOMPARE(ShownCell(w.SoftkeyView(), 0, kSoftkeyNameColumn),
                 QStringLiteral("Телефонная книга"));
        auto* functions = Control<QComboBox>(&w, kMenuNameFunctionList);
        QCOMPARE(functions->count(), 3);  // nothing added
        QCOMPARE(functions->currentIndex(), 2);
        QCOMPARE(Q(w.Editor().Header().name), QStringLiteral("PB_SECOND"));
    }

    // Every softkey and item edited in the real dialog and accepted without
    // a change: the saved file keeps its bytes.
    void rowsAcceptedUnchangedKeepTheBytes_data() {
        FixtureRows({"twin functions", "name-like texts", "standard-menu icons"});
    }
    void rowsAcceptedUnchangedKeepTheBytes() {
        QFETCH(QString, fixture);
        QFETCH(Language, language);
        const Fixture files = FixtureNamed(fixture);
        MainWindow& w = OpenFixture(files, language);
        const std::pair<QTableView*, int> lists[] = {{w.SoftkeyView(), w.Softkeys().Count()},
                                                     {w.ItemView(), w.Items().Count()}};
        int edited = 0;
        for (const auto& [view, rows] : lists) {
            for (int row = 0; row < rows; ++row) {
                view == w.ItemView() ? w.Items().SetFocused(row) : w.Softkeys().SetFocused(row);
                bool answered = false;
                AnswerWithOk(&w, [&answered](QWidget*) { answered = true; });
                view->setFocus();
                QTest::keyClick(view, Qt::Key_Return);
                QVERIFY2(answered, qPrintable(QString::number(row)));
                ++edited;
            }
        }
        QCOMPARE(edited, w.Softkeys().Count() + w.Items().Count());
        QVERIFY(w.IsModified());
        SaveAndCompare(w, files);
    }

    // Of two entries showing the same name, the one picked is written by its
    // id: in an item's function list and in the menu name's list.
    void pickedTwinIsWrittenByItsId_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Russian") << Language::Russian;
    }
    void pickedTwinIsWrittenByItsId() {
        QFETCH(Language, language);
        const Fixture files = FixtureNamed("twin functions");
        MainWindow& w = OpenFixture(files, language);

        // The second item's function: from the first twin to the second.
        int picked = -1;
        QString shownBefore, shownPicked;
        AnswerWithOk(&w, [&](QWidget* dialog) {
            auto* functions = Control<QComboBox>(dialog, kFunctionList);
            shownBefore = functions->currentText();
            picked = PositionOfId(functions, "PB_SECOND");
            functions->setCurrentIndex(picked);
            shownPicked = functions->currentText();
        });
        w.Items().SetFocused(1);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return);
        QVERIFY(picked >= 0);
        QCOMPARE(shownPicked, shownBefore);  // the same name, another entry
        QCOMPARE(Q(w.Items().At(1).function.text), QStringLiteral("PB_SECOND"));

        // The menu name: from the second twin to the first.
        auto* menuNames = Control<QComboBox>(&w, kMenuNameFunctionList);
        const int first = PositionOfId(menuNames, "PB_FIRST");
        QVERIFY(first >= 0 && first != menuNames->currentIndex());
        QCOMPARE(menuNames->itemText(first), menuNames->currentText());
        // Picked with the keys, as a user picks an entry.
        while (menuNames->currentIndex() != first) {
            QTest::keyClick(menuNames,
                            first < menuNames->currentIndex() ? Qt::Key_Up : Qt::Key_Down);
        }

        SaveAndCompare(w, files, TwinFunctionsFile("PB_FIRST", "PB_SECOND"));
    }

    void editSaveAsReopen() {
        for (const char* name : {"main.fs", "main.properties"}) {
            QVERIFY2(QFile::copy(SourcePath(QStringLiteral("examples/") + name), PathOf(name)),
                     name);
        }
        MainWindow& w = Open(Language::English, false, false, starter_);
        prompter_->openFile = PathOf("main.fs");
        w.RunCommand(kCmdOpen);
        QCOMPARE(ShownCell(w.ItemView(), kEditedRow, kItemNameColumn),
                 QStringLiteral("Built-in camera"));

        // The item dialog, opened by Enter on the focused item, gets a name
        // of its own typed in and is closed with its Ok button.
        AnswerWithOk(&w, [](QWidget* dialog) {
            QTest::mouseClick(Control<QCheckBox>(dialog, kOtherNameCheck), Qt::LeftButton);
            QLineEdit* name = Control<QLineEdit>(dialog, kNameEdit);
            name->selectAll();
            QTest::keyClicks(name, "My camera");
        });
        w.Items().SetFocused(kEditedRow);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QCOMPARE(ShownCell(w.ItemView(), kEditedRow, kItemNameColumn), QStringLiteral("My camera"));
        QVERIFY(w.IsModified());

        prompter_->saveFile = PathOf("edited.fs");
        w.RunCommand(kCmdSaveAs);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QVERIFY(!w.IsModified());
        QCOMPARE(w.CurrentFile(), PathOf("edited.fs"));

        const Expected expected = ExpectedAfterEdit("My camera");
        QCOMPARE(ReadAll(PathOf("edited.fs")), expected.menuFile);
        QCOMPARE(ReadAll(PathOf("edited.properties")), expected.companion);
        QVERIFY(expected.companion.contains("=My camera\r\n"));
        // The file opened keeps its bytes.
        QCOMPARE(ReadAll(PathOf("main.fs")), ReadAll(SourcePath("examples/main.fs")));

        // Reopened, the edit is there and everything else as in the example.
        prompter_->openFile = PathOf("main.fs");
        w.RunCommand(kCmdOpen);
        const QStringList original = ShownRows(w.ItemView());
        prompter_->openFile = PathOf("edited.fs");
        w.RunCommand(kCmdOpen);
        QCOMPARE(w.CurrentFile(), PathOf("edited.fs"));
        const QStringList reopened = ShownRows(w.ItemView());
        QCOMPARE(reopened, expected.items);
        QCOMPARE(ShownCell(w.ItemView(), kEditedRow, kItemNameColumn), QStringLiteral("My camera"));
        QCOMPARE(reopened.size(), original.size());
        for (int row = 0; row < original.size(); ++row) {
            if (row != kEditedRow) QCOMPARE(reopened[row], original[row]);
        }
        QVERIFY(prompter_->notices.isEmpty());
    }
};

QTEST_MAIN(DocumentRoundTripTest)
#include "test_document_roundtrip.moc"
