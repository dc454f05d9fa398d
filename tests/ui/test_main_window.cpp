/*
 * Drives a real MainWindow through Qt Test. A test builds the window, gives it a document by
 * filling its row lists or by opening generated .fs bytes, then sends clicks, keys or menu
 * commands and compares the control states, the shown cells and the modified flag. Message boxes
 * are answered and recorded by a scripted prompter, and row dialogs are replaced by callbacks set
 * on the window, so a test runs without a user. The window, the prompter and a temporary directory
 * are fixture members; init() and cleanup() renew the first two around every test row, while the
 * directory and the files in it stay.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/editor/editor_document.h"
#include "app/settings/settings.h"
#include "app/texts/file_messages.h"
#include "app/texts/row_cells.h"
#include "app/texts/ui_text_set.h"
#include "base/version.h"
#include "fs_bytes.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "shown_rows.h"
#include "small_database.h"
#include "ui/dialog_builder.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/system_error.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;
using zelkor::testing::ShownCell;
using zelkor::testing::ShownColumn;
using zelkor::testing::SmallDatabase;

namespace {

// The length is passed explicitly, so the view need not end in a null character. The bytes are
// read as UTF-8, which the Russian texts need.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ComboEntries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// Works for softkey and item rows alike, as both have a name and a function. Only those two fields
// are set; the others keep their defaults, which addPreparesANewRow relies on for the portal
// column.
template <typename Row>
Row Named(const std::string& name) {
    Row row;
    row.name = {NameKind::PropertyKey, name};
    row.function = {FunctionKind::PhoneNumber, "112"};
    return row;
}

// Names rows by position, so an expected order can be written as a list of names: count 3 gives
// r0, r1, r2. A count of 0 assigns an empty vector, which the empty-list cases use.
template <typename Row>
void FillRows(RowsInView<Row> list, int count) {
    std::vector<Row> rows;
    for (int row = 0; row < count; ++row) rows.push_back(Named<Row>("r" + std::to_string(row)));
    list.Assign(std::move(rows));
}

// The window's softkey list or item list, as the tests work on either.
struct ListOf {
    // Borrowed, not owned: a ListOf is valid only until the next Open(), which replaces the
    // window.
    MainWindow& w;
    bool items;

    int Count() const { return items ? w.Items().Count() : w.Softkeys().Count(); }
    int Focused() const { return items ? w.Items().Focused() : w.Softkeys().Focused(); }
    void SetFocused(int row) const {
        items ? w.Items().SetFocused(row) : w.Softkeys().SetFocused(row);
    }
    QTableView* View() const { return items ? w.ItemView() : w.SoftkeyView(); }
    // The names the view shows, top to bottom.
    QStringList Names() const { return ShownColumn(View(), 0); }
    // The names the rows hold, in order.
    QStringList StoredNames() const {
        // Read from the rows, not from the view. Tests compare both with the same expectation, so
        // a view that has drifted from the rows behind it is noticed.
        QStringList names;
        for (int row = 0; row < Count(); ++row) {
            names << Text(items ? w.Items().At(row).name.text : w.Softkeys().At(row).name.text);
        }
        return names;
    }
};

}  // namespace

// Qt Test runs the private slots below as tests. A slot whose name ends in _data supplies the rows
// for the slot of the same name, which then runs once per row and reads its values with QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // One directory for the whole run: a file written by one test is still there in the next, and
    // a second file of the same name overwrites it.
    QTemporaryDir dir_;
    // Declared before window_ and so destroyed after it; every window in the run is built on this
    // one database.
    FunctionDatabase db_ = SmallDatabase();
    // Not handed to the window by the fixture. Tests read back from it the questions, errors,
    // details and notices that the window raised.
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    std::filesystem::path IniPath() const { return dir_.filePath("zelkor.ini").toStdString(); }

    // Builds and shows a window without a document. The reference it returns dies with the next
    // call, so a test that opens several windows must take it anew each time.
    MainWindow& Open(Language language = Language::Russian, bool saveName = false,
                     bool saveUrl = false) {
        Settings settings;
        // Both values of each setting start out equal. From that state
        // settingsAreWrittenAtCloseOnlyWhenChanged expects no settings file after closing.
        settings.language = {language, language};
        settings.saveName = {saveName, saveName};
        settings.saveUrl = {saveUrl, saveUrl};
        // The new window is constructed before the assignment destroys the previous one, so two
        // windows exist for a moment when a test calls Open() in a loop.
        window_ = std::make_unique<MainWindow>(db_, settings, IniPath());
        window_->show();
        return *window_;
    }

    // Returns the full path, or an empty string when the file cannot be created. The bytes reach
    // the disk when `file` is destroyed at the return, so the caller can open the path at once.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return path;
    }

    // An open menu document with `softkeys` and `items` rows.
    MainWindow& OpenDocument(int softkeys, int items) {
        // The interface is Russian here, so tests that switch the language go to English first.
        // The document has no file behind it, as its header and rows are set directly.
        MainWindow& w = Open();
        DocumentHeader header;
        header.documentKind = DocumentKind::Menu;
        w.ShowDocumentHeader(header);
        w.EnableEditing();
        FillRows(w.Softkeys(), softkeys);
        FillRows(w.Items(), items);
        // Comes last so that nothing done while filling the document counts as a change; a flag
        // found set later was set by the test's own action.
        w.SetModified(false);
        return w;
    }

    // Looks in the current window on every call. Ask again after a language switch: the lists have
    // a separate id per language, and the id of the language not shown gives nullptr.
    template <class W>
    W* Find(int id) {
        return Control<W>(window_.get(), id);
    }

private slots:
    // Runs before every data row, not just once per test function.
    void init() {
        QVERIFY(dir_.isValid());
        // The directory outlives a test, so a settings file written by an earlier one would
        // otherwise be taken for the result of this one.
        QFile::remove(dir_.filePath("zelkor.ini"));
        // A new prompter starts with empty records, which lets tests compare whole lists and
        // counts.
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    // Runs after a failed test too. The window goes first, so it never outlives the prompter that
    // answers for it.
    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    void initialState_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }

    void initialState() {
        QFETCH(int, language);
        // The data column holds a plain int: 0 is Russian and 1 is English, as the row names say.
        const Language lang = static_cast<Language>(language);
        const bool english = lang == Language::English;
        // The two options get opposite values, so a window that mixed them up would fail the check
        // marks below.
        MainWindow& w = Open(lang, true, false);
        const UiTextSet& texts = UiTexts(lang);

        QCOMPARE(w.windowTitle(), QStringLiteral("Zelkor v" ZELKOR_VERSION));
        // The layout's size is the least the window takes; it may grow.
        QCOMPARE(w.minimumSize(), w.size());
        QVERIFY(w.maximumSize().width() > w.width() && w.maximumSize().height() > w.height());
        QVERIFY(!w.windowIcon().isNull());
        // The two languages have separate menu bars, told apart by object name: 150 for Russian,
        // 151 for English. The language switch tests use the same names.
        QCOMPARE(w.Menu()->objectName(), QString::number(english ? 151 : 150));
        QCOMPARE(w.CommandAction(kCmdRussian)->isChecked(), !english);
        QCOMPARE(w.CommandAction(kCmdEnglish)->isChecked(), english);
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSaveUrl)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(w.CommandAction(kCmdOpen)->isEnabled());

        QCOMPARE(Find<QGroupBox>(kMenuNameGroup)->title(), Text(texts.menuNameGroup));
        QCOMPARE(Find<QGroupBox>(kMenuItemsGroup)->title(), Text(texts.menuItemsGroup));
        QCOMPARE(Find<QRadioButton>(kMenuNameStandardRadio)->text(), Text(texts.standardRadio));
        QCOMPARE(Find<QCheckBox>(kDisableIconsCheck)->text(), Text(texts.disableIcons));

        QVERIFY(Find<QRadioButton>(kMenuNameStandardRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(kMenuNameStandardRadio)->isEnabled());
        QVERIFY(!Find<QRadioButton>(kMenuNameOtherRadio)->isChecked());
        auto* functions = Find<QComboBox>(kMenuNameFunctionList);
        // The entries are in alphabetical order in either language. openShowsTheMenuHeader counts
        // on the same three entries when it expects an unlisted function to become the fourth.
        QCOMPARE(ComboEntries(functions),
                 english ? QStringList({"Call log", "Messaging", "Phonebook"})
                         : QStringList({"Журнал звонков", "Сообщения", "Телефонная книга"}));
        QCOMPARE(functions->currentIndex(), 0);
        QVERIFY(!functions->isEnabled());
        auto* icons = Find<QComboBox>(kMenuIconList);
        QCOMPARE(icons->count(), 65);
        QCOMPARE(icons->currentIndex(), 0);
        // The picture number is 700 plus the index in the icon list, so index 0 shows 700.
        // headerControlReactions checks the other end of the list.
        QCOMPARE(Find<QLabel>(kMenuIconPicture)->property(kPictureIdProperty).toInt(), 700);
        // Without a document the window has the look of a menu: the names-under-icons box is shown
        // and the disable-icons box hidden. Opening a list swaps the two.
        QVERIFY(!Find<QCheckBox>(kNamesUnderIconsCheck)->isHidden());
        QVERIFY(Find<QCheckBox>(kDisableIconsCheck)->isHidden());
        QVERIFY(Find<QPushButton>(kExitButton)->isEnabled());
        // Everything that edits a document is disabled until there is one; Open and Exit stay
        // usable. The id is printed on failure, since the loop gives one source position for
        // eleven controls.
        for (int id : {kMenuNameEdit, kMenuIconCheck, kSoftkeyAddButton, kSoftkeyDeleteButton,
                       kSoftkeyUpButton, kSoftkeyDownButton, kItemAddButton, kItemDeleteButton,
                       kItemUpButton, kItemDownButton, kNamesUnderIconsCheck}) {
            QVERIFY2(!Find<QWidget>(id)->isEnabled(), qPrintable(QString::number(id)));
        }

        // The list control itself differs by language, not just its headers, so the test also
        // checks that the other language's item list does not exist.
        auto* items = Find<QTableView>(english ? kItemListEnglish : kItemListRussian);
        QVERIFY(items);
        QVERIFY(!items->isEnabled());
        QCOMPARE(items->model()->rowCount(), 0);
        QCOMPARE(items->model()->headerData(7, Qt::Horizontal).toString(),
                 Text(ItemColumns(lang)[7].text));
        auto* softkeys = Find<QTableView>(english ? kSoftkeyListEnglish : kSoftkeyListRussian);
        QVERIFY(softkeys);
        QCOMPARE(softkeys->model()->columnCount(), 2);
        QVERIFY(Find<QTableView>(english ? kItemListRussian : kItemListEnglish) == nullptr);
        QVERIFY(!w.IsModified());
        QVERIFY(w.CurrentFile().isEmpty());
    }

    void languageSwitchRelabelsAndKeepsTheDocument() {
        MainWindow& w = OpenDocument(2, 3);
        // Turns the option on, so the checks after the switch have a state other than the initial
        // one to find preserved.
        w.RunCommand(kCmdSaveName);  // an option, not a change
        QVERIFY(!w.IsModified());

        w.CommandAction(kCmdEnglish)->trigger();
        // Switching the language must not ask about saving, as the document is carried over rather
        // than closed.
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.InterfaceLanguage(), Language::English);
        QCOMPARE(w.Menu()->objectName(), QStringLiteral("151"));
        QCOMPARE(w.Menu()->actions().first()->text(), QStringLiteral("&File"));
        QCOMPARE(w.CommandAction(kCmdSaveUrl)->text(), QStringLiteral("Save bookmars in *.fs"));
        QVERIFY(w.CommandAction(kCmdEnglish)->isChecked());
        QVERIFY(!w.CommandAction(kCmdRussian)->isChecked());
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSaveUrl)->isChecked());

        const UiTextSet& en = UiTexts(Language::English);
        const std::pair<int, std::string_view> labels[] = {
            {kMenuNameGroup, en.menuNameGroup},
            {kMenuIconGroup, en.menuIconGroup},
            {kSoftkeysGroup, en.softkeysGroup},
            {kMenuItemsGroup, en.menuItemsGroup},
            {kNamesUnderIconsCheck, en.itemsNameUnderIcon},
            {kDisableIconsCheck, en.disableIcons},
            {kMenuIconCheck, en.enableMenuIcon},
            {kMenuNameStandardRadio, en.standardRadio},
            {kMenuNameOtherRadio, en.otherRadio},
        };
        for (const auto& [id, text] : labels) {
            QWidget* control = Find<QWidget>(id);
            // A group box has a title and a button a text, so the kind of control decides which is
            // read. The table may hold only these two kinds: for another one the button cast gives
            // null and the call would crash.
            const QString shown = qobject_cast<QGroupBox*>(control)
                                      ? qobject_cast<QGroupBox*>(control)->title()
                                      : qobject_cast<QAbstractButton*>(control)->text();
            QCOMPARE(shown, Text(text));
        }

        QCOMPARE(w.Softkeys().Count(), 2);
        QCOMPARE(w.Items().Count(), 3);
        auto* items = Find<QTableView>(kItemListEnglish);
        QVERIFY(items);
        QCOMPARE(items->model()->headerData(7, Qt::Horizontal).toString(),
                 QStringLiteral("Hide if function not accesseble"));
        auto* softkeys = Find<QTableView>(kSoftkeyListEnglish);
        QVERIFY(softkeys);
        QCOMPARE(softkeys->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Name"));
        QVERIFY(Find<QTableView>(kItemListRussian) == nullptr);
        QCOMPARE(ComboEntries(Find<QComboBox>(kMenuNameFunctionList)),
                 QStringList({"Call log", "Messaging", "Phonebook"}));
        // The document as it was, the focus in the item list (not on Exit,
        // where the next Enter would close the program).
        QVERIFY(items->isEnabled());
        // The cast gives both arguments the same pointer type, which QCOMPARE needs.
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(items));
        QVERIFY(Find<QPushButton>(kItemAddButton)->isEnabled());
        QVERIFY(w.SoftkeyView()->isEnabled());
        QVERIFY(w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(!w.IsModified());

        // Going back shows that the switch works in both directions and that the option survives
        // two of them.
        w.CommandAction(kCmdRussian)->trigger();
        QCOMPARE(w.Menu()->objectName(), QStringLiteral("150"));
        QCOMPARE(Find<QRadioButton>(kMenuNameOtherRadio)->text(), QStringLiteral("Другое"));
        QVERIFY(Find<QTableView>(kItemListRussian));
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
    }

    void switchingToTheCurrentLanguageDoesNothing() {
        MainWindow& w = OpenDocument(1, 2);
        w.SetModified(true);
        w.CommandAction(kCmdRussian)->trigger();
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.Items().Count(), 2);
        QVERIFY(w.IsModified());
        // Choosing the language that is already marked must not leave the menu with neither
        // language marked.
        QVERIFY(w.CommandAction(kCmdRussian)->isChecked());
        QVERIFY(Find<QPushButton>(kItemAddButton)->isEnabled());
    }

    // A modified document is switched without a question and stays modified.
    void switchingAModifiedDocumentKeepsIt() {
        MainWindow& w = OpenDocument(1, 2);
        w.SetModified(true);
        w.CommandAction(kCmdEnglish)->trigger();
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.InterfaceLanguage(), Language::English);
        QCOMPARE(w.Items().Count(), 2);
        QVERIFY(w.IsModified());
        QVERIFY(w.CommandAction(kCmdEnglish)->isChecked());
        QVERIFY(!w.CommandAction(kCmdRussian)->isChecked());
    }

    void deleteRules_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("rows");
        // A focused value of -1 stands for no focused row. The `left` column is compared with both
        // the view and the stored rows.
        QTest::addColumn<int>("focused");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("modified");
        // Del button.
        QTest::newRow("item list keeps its last row")
            << true << false << 1 << 0 << QStringList{"r0"} << false;
        QTest::newRow("empty item list") << true << false << 0 << -1 << QStringList{} << false;
        QTest::newRow("item deleted") << true << false << 3 << 1 << QStringList{"r0", "r2"} << true;
        // The button marks the document modified here although all three rows stay. Compare the
        // single-item row above, where the last item is kept and the flag stays clear.
        QTest::newRow("no focused item")
            << true << false << 3 << -1 << QStringList{"r0", "r1", "r2"} << true;
        // The button may empty the softkey list but not the item list. With the Delete key the
        // same single softkey stays, as the rows below expect.
        QTest::newRow("softkey list may become empty")
            << false << false << 1 << 0 << QStringList{} << true;
        QTest::newRow("empty softkey list") << false << false << 0 << -1 << QStringList{} << false;
        QTest::newRow("softkey deleted") << false << false << 2 << 0 << QStringList{"r1"} << true;
        // Delete key: one row stays in both lists.
        QTest::newRow("key: last item stays")
            << true << true << 1 << 0 << QStringList{"r0"} << false;
        QTest::newRow("key: item deleted") << true << true << 2 << 1 << QStringList{"r0"} << true;
        QTest::newRow("key: last softkey stays")
            << false << true << 1 << 0 << QStringList{"r0"} << false;
        QTest::newRow("key: softkey deleted")
            << false << true << 3 << 2 << QStringList{"r0", "r1"} << true;
    }

    void deleteRules() {
        QFETCH(bool, items);
        QFETCH(bool, byKey);
        QFETCH(int, rows);
        QFETCH(int, focused);
        QFETCH(QStringList, left);
        QFETCH(bool, modified);
        // The list under test gets the row count of the case and the other one two rows, so acting
        // on the wrong list would leave this one unchanged and fail the comparison.
        MainWindow& w = OpenDocument(items ? 2 : rows, items ? rows : 2);
        const ListOf list{w, items};
        list.SetFocused(focused);
        if (byKey) {
            // The key goes straight to the view, so the test does not depend on which control has
            // the keyboard focus.
            QTest::keyClick(list.View(), Qt::Key_Delete);
        } else {
            QTest::mouseClick(Find<QPushButton>(items ? kItemDeleteButton : kSoftkeyDeleteButton),
                              Qt::LeftButton);
        }
        QCOMPARE(list.Names(), left);
        QCOMPARE(list.StoredNames(), left);
        QCOMPARE(w.IsModified(), modified);
    }

    void addStopsAt255Rows_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("opened");
        // The limit is tested on both sides: at 254 rows one more fits, at 255 the dialog must not
        // even open.
        QTest::newRow("254 softkeys") << false << 254 << true;
        QTest::newRow("255 softkeys") << false << 255 << false;
        QTest::newRow("254 items") << true << 254 << true;
        QTest::newRow("255 items") << true << 255 << false;
    }

    void addStopsAt255Rows() {
        QFETCH(bool, items);
        QFETCH(int, rows);
        QFETCH(bool, opened);
        MainWindow& w = OpenDocument(items ? 1 : rows, items ? rows : 1);
        int calls = 0;
        // Stands in for the modal dialog, which would otherwise wait for a user. Returning a row
        // means the dialog was accepted.
        w.Seams().itemDialog = [&](const ItemRow*) {
            ++calls;
            return std::optional(Named<ItemRow>("new"));
        };
        w.Seams().softkeyDialog = [&](const SoftkeyRow*) {
            ++calls;
            return std::optional(Named<SoftkeyRow>("new"));
        };
        QTest::mouseClick(Find<QPushButton>(items ? kItemAddButton : kSoftkeyAddButton),
                          Qt::LeftButton);
        QCOMPARE(calls, opened ? 1 : 0);
        // Both cases end at 255: 254 rows plus the new one, or 255 rows with nothing added.
        QCOMPARE(ListOf(w, items).Count(), 255);
        QCOMPARE(w.IsModified(), opened);
    }

    void addPreparesANewRow() {
        MainWindow& w = OpenDocument(1, 2);
        // A focused row is present on purpose: adding must still hand the dialog a null pointer
        // and not this row.
        w.Items().SetFocused(1);
        int calls = 0;
        bool newRow = false;
        bool accept = false;
        // `accept` is captured by reference, so this one callback cancels the first time and
        // accepts the second. An empty optional is a cancelled dialog and must leave both the rows
        // and the flag alone.
        w.Seams().itemDialog = [&](const ItemRow* existing) -> std::optional<ItemRow> {
            ++calls;
            newRow = existing == nullptr;
            if (!accept) return std::nullopt;
            return Named<ItemRow>("added");
        };
        QTest::mouseClick(Find<QPushButton>(kItemAddButton), Qt::LeftButton);
        QCOMPARE(calls, 1);
        QVERIFY(newRow);                 // the dialog opens empty, whatever row is focused
        QCOMPARE(w.Items().Count(), 2);  // cancelled
        QVERIFY(!w.IsModified());

        accept = true;
        QTest::mouseClick(Find<QPushButton>(kItemAddButton), Qt::LeftButton);
        // The accepted row goes to the end of the list.
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"r0", "r1", "added"}));
        // Named() does not set this field, so the cell shows the default of a new row.
        QCOMPARE(ShownCell(w.ItemView(), 2, kItemPortalColumn), QStringLiteral("Disable"));
        QVERIFY(w.IsModified());
    }

    void editTheFocusedRow_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter on a softkey") << false << "enter";
        QTest::newRow("Space on a softkey") << false << "space";
        QTest::newRow("double click on an item") << true << "double";
        QTest::newRow("Enter on an item") << true << "enter";
    }

    void editTheFocusedRow() {
        QFETCH(bool, items);
        QFETCH(QString, how);
        MainWindow& w = OpenDocument(3, 3);
        const ListOf list{w, items};
        QTableView* view = list.View();
        QString seen;  // the name of the row the dialog was given
        int calls = 0;
        // One generic lambda serves both dialogs. `*existing` has type const ItemRow& or const
        // SoftkeyRow&, and stripping the reference and const gives the row type to copy and
        // return.
        auto runner = [&](const auto* existing) {
            using Row = std::remove_cvref_t<decltype(*existing)>;
            ++calls;
            // A null pointer is recorded as "(new)", so an edit wrongly started as an add fails
            // the comparison with "r1" instead of crashing.
            seen = existing != nullptr ? Text(existing->name.text) : QStringLiteral("(new)");
            // Starts from a copy and changes the name alone, as an edit in the dialog would; the
            // window then has to put the returned row in place of the old one.
            Row edited = existing != nullptr ? *existing : Row{};
            edited.name.text = "edited";
            return std::optional(edited);
        };
        w.Seams().itemDialog = [&](const ItemRow* existing) { return runner(existing); };
        w.Seams().softkeyDialog = [&](const SoftkeyRow* existing) { return runner(existing); };

        auto act = [&] {
            if (how == "enter") QTest::keyClick(view, Qt::Key_Return);
            if (how == "space") QTest::keyClick(view, Qt::Key_Space);
            if (how == "double") {
                // A double click needs a point. visualRect() gives viewport coordinates, so the
                // event goes to the viewport and not to the view around it.
                const QRect cell = view->visualRect(view->model()->index(list.Focused(), 0));
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            }
        };
        // Without a focused row the keys must not open the dialog. The double click is left out of
        // this part, since row -1 has no cell whose centre could be clicked.
        list.SetFocused(-1);
        if (how != "double") {
            act();  // no focused row: nothing
            QCOMPARE(calls, 0);
        }
        // The middle of three rows is edited, so a result written to the first or last row would
        // show. The focus must still be on row 1 afterwards.
        list.SetFocused(1);
        act();
        QCOMPARE(calls, 1);
        QCOMPARE(seen, QStringLiteral("r1"));
        QCOMPARE(list.Names(), (QStringList{"r0", "edited", "r2"}));
        QCOMPARE(list.StoredNames(), list.Names());
        QCOMPARE(list.Focused(), 1);
        QVERIFY(w.IsModified());
    }

    void upAndDown_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("modified");
        // Moving a row past either end leaves the order as it is but still sets the modified flag.
        // Only the list with a single row, the last case, stays unmodified.
        QTest::newRow("up on the first row")
            << 3 << 0 << true << QStringList{"r0", "r1", "r2"} << true;
        QTest::newRow("down on the last row")
            << 3 << 2 << false << QStringList{"r0", "r1", "r2"} << true;
        QTest::newRow("up in the middle")
            << 3 << 1 << true << QStringList{"r1", "r0", "r2"} << true;
        QTest::newRow("down in the middle")
            << 3 << 1 << false << QStringList{"r0", "r2", "r1"} << true;
        QTest::newRow("one row") << 1 << 0 << true << QStringList{"r0"} << false;
    }

    void upAndDown() {
        QFETCH(int, rows);
        QFETCH(int, focused);
        QFETCH(bool, up);
        QFETCH(QStringList, order);
        QFETCH(bool, modified);
        // Softkeys and items follow the same rules, so each data row is run against both lists.
        for (bool items : {false, true}) {
            // A new window for each pass: the order and the flag left by the softkey pass must not
            // reach the item pass.
            MainWindow& w = OpenDocument(rows, rows);
            const ListOf list{w, items};
            list.SetFocused(focused);
            const int button = items ? (up ? kItemUpButton : kItemDownButton)
                                     : (up ? kSoftkeyUpButton : kSoftkeyDownButton);
            QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(list.Names(), order);
            QCOMPARE(list.StoredNames(), order);
            QCOMPARE(w.IsModified(), modified);
        }
    }

    void upAfterADeletionExchangesNeighbours() {
        MainWindow& w = OpenDocument(1, 4);
        // Deleting r1 leaves r0, r2, r3, so positions no longer match the numbers in the names.
        // Moving row 1 up must then exchange r2 with r0; code still working with the old positions
        // would move another row.
        w.Items().SetFocused(1);
        QTest::mouseClick(Find<QPushButton>(kItemDeleteButton), Qt::LeftButton);
        const ListOf items{w, true};
        QCOMPARE(items.Names(), (QStringList{"r0", "r2", "r3"}));
        // The row is chosen through the view's current index, as a user would choose it, and not
        // through SetFocused(), so the button has to follow the view's own selection.
        w.ItemView()->setCurrentIndex(w.ItemView()->model()->index(1, 0));
        QTest::mouseClick(Find<QPushButton>(kItemUpButton), Qt::LeftButton);
        QCOMPARE(items.Names(), (QStringList{"r2", "r0", "r3"}));
        QCOMPARE(items.StoredNames(), items.Names());
    }

    void disableIconsBothWays() {
        MainWindow& w = Open();
        // The two items differ on purpose: the first has three icons with I_HL_ names, the second
        // two icons with file names and no submenu icon.
        const QString path = WriteFile(
            "list.fs",
            FsFileBytes()
                .Items({{"A", "I_HL_Camera", "I_HL_Setup", "I_HL_Extras"}, {"B", "a.png", "s.png"}})
                .Bytes());
        QVERIFY(w.OpenPath(path));
        auto* disable = Find<QCheckBox>(kDisableIconsCheck);
        QVERIFY(!disable->isHidden());
        QVERIFY(!disable->isChecked());
        // Copies taken before the first click, as the rows themselves change later.
        const ItemRow before0 = w.Items().At(0);
        const ItemRow before1 = w.Items().At(1);
        w.Items().SetFocused(1);
        auto kinds = [](const ItemRow& item) {
            return QList<IconKind>{item.animIcon.kind, item.staticIcon.kind, item.submenuIcon.kind};
        };

        QTest::mouseClick(disable, Qt::LeftButton);
        QVERIFY(disable->isChecked());
        for (int row = 0; row < 2; ++row) {
            for (int cell : {kItemAnimIconColumn, kItemStaticIconColumn, kItemSubmenuIconColumn}) {
                QVERIFY(ShownCell(w.ItemView(), row, cell).isEmpty());
            }
        }
        // Disabling the icons blanks the cells but keeps the icon kinds stored in the rows.
        QCOMPARE(kinds(w.Items().At(0)), kinds(before0));
        QCOMPARE(kinds(w.Items().At(1)), kinds(before1));
        QCOMPARE(w.Items().Focused(), 1);
        QVERIFY(w.IsModified());

        // Cleared so that the second click has to set the flag by itself.
        w.SetModified(false);
        QTest::mouseClick(disable, Qt::LeftButton);
        // Enabling the icons does not bring the old ones back: both rows get the same standard
        // icon in the animated and static columns, the row with a.png and s.png included.
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(ShownCell(w.ItemView(), row, kItemAnimIconColumn),
                     QStringLiteral("I_HL_Calculator"));
            QCOMPARE(ShownCell(w.ItemView(), row, kItemStaticIconColumn),
                     QStringLiteral("I_HL_Calculator"));
            // The submenu cell stays empty, although row 0 still stores the submenu icon kind read
            // from the file, as checked after the loop.
            QVERIFY(ShownCell(w.ItemView(), row, kItemSubmenuIconColumn).isEmpty());
            QCOMPARE(w.Items().At(row).animIcon.kind, IconKind::Standard);
            QCOMPARE(w.Items().At(row).staticIcon.kind, IconKind::Standard);
        }
        QCOMPARE(w.Items().At(0).submenuIcon.kind, before0.submenuIcon.kind);
        QCOMPARE(w.Items().At(0).name, before0.name);
        QVERIFY(w.IsModified());
    }

    void disableIconsOnAnEmptyListDoesNothing() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile("empty.fs", FsFileBytes().Bytes())));
        QVERIFY(Find<QCheckBox>(kDisableIconsCheck)->isChecked());  // no items: inferred
        QTest::mouseClick(Find<QCheckBox>(kDisableIconsCheck), Qt::LeftButton);
        QVERIFY(!w.IsModified());
    }

    void headerControlsMarkTheDocumentModified_data() {
        // Holds control ids and menu command ids alike; the switch in the test picks the right way
        // to operate each one.
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("modified");
        QTest::newRow("typing in 1038") << kMenuNameEdit << true;
        QTest::newRow("clicking 1035") << kMenuNameStandardRadio << true;
        // The name already comes from the edit: a click changes nothing.
        QTest::newRow("clicking 1037") << kMenuNameOtherRadio << false;
        QTest::newRow("clicking 1007") << kMenuIconCheck << true;
        QTest::newRow("clicking 1028") << kNamesUnderIconsCheck << true;
        // The name comes from the edit, not from the function list.
        QTest::newRow("choosing in 1036") << kMenuNameFunctionList << false;
        QTest::newRow("choosing in 1016") << kMenuIconList << true;
        QTest::newRow("SaveName option") << int(kCmdSaveName) << false;
        QTest::newRow("SaveUrl option") << int(kCmdSaveUrl) << false;
    }

    void headerControlsMarkTheDocumentModified() {
        QFETCH(int, control);
        QFETCH(bool, modified);
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile(
            "menu.fs", FsFileBytes().Menu(false).Name(0, "Main").Icon("I_HL_Setup").Bytes())));
        // Opening a file fills the header controls, and that must not count as an edit.
        QVERIFY(!w.IsModified());
        switch (control) {
            case kMenuNameEdit:
                QTest::keyClicks(Find<QLineEdit>(kMenuNameEdit), "x");
                break;
            case kMenuNameFunctionList:
            case kMenuIconList:
                // The function list is disabled while the name comes from the edit, and a disabled
                // widget ignores keys. It is enabled by hand to show that a choice in it does not
                // matter then.
                Find<QComboBox>(control)->setEnabled(true);
                // A key press makes the choice as a user would, so the combo box also sends the
                // signals it keeps for user actions; setCurrentIndex() would not send those.
                QTest::keyClick(Find<QComboBox>(control), Qt::Key_Down);
                break;
            case kCmdSaveName:
            case kCmdSaveUrl:
                w.CommandAction(control)->trigger();
                break;
            default:
                // Clicks near the left edge at half height, where the mark of a radio button or
                // check box is. The default point is the centre, which in a wide control can lie
                // beyond the label, where a click has no effect.
                QTest::mouseClick(Find<QWidget>(control), Qt::LeftButton, {},
                                  QPoint(6, Find<QWidget>(control)->height() / 2));
                break;
        }
        QCOMPARE(w.IsModified(), modified);
    }

    void headerControlReactions() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile(
            "menu.fs", FsFileBytes().Menu(false).Name(0, "Main").Icon("I_HL_Setup").Bytes())));
        auto* standard = Find<QRadioButton>(kMenuNameStandardRadio);
        auto* other = Find<QRadioButton>(kMenuNameOtherRadio);
        QVERIFY(other->isChecked());
        // The two radio buttons exclude each other, and each one enables its own source of the
        // name: the function list for the standard name, the edit for the other.
        standard->click();
        QVERIFY(standard->isChecked());
        QVERIFY(!other->isChecked());
        QVERIFY(Find<QComboBox>(kMenuNameFunctionList)->isEnabled());
        QVERIFY(!Find<QLineEdit>(kMenuNameEdit)->isEnabled());
        other->click();
        QVERIFY(!standard->isChecked());
        QVERIFY(!Find<QComboBox>(kMenuNameFunctionList)->isEnabled());
        QVERIFY(Find<QLineEdit>(kMenuNameEdit)->isEnabled());

        auto* iconBox = Find<QCheckBox>(kMenuIconCheck);
        // The file has an icon, so the box starts checked: the first click turns the icon off and
        // disables the list, the second enables it again.
        iconBox->click();
        QVERIFY(!Find<QComboBox>(kMenuIconList)->isEnabled());
        iconBox->click();
        QVERIFY(Find<QComboBox>(kMenuIconList)->isEnabled());
        // The last of the 65 entries: 700 + 64 = 764. The picture must follow a change made by
        // code too, not just one made by the user.
        Find<QComboBox>(kMenuIconList)->setCurrentIndex(64);
        QCOMPARE(Find<QLabel>(kMenuIconPicture)->property(kPictureIdProperty).toInt(), 764);
    }

    void resetToEmpty() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile("list.fs", FsFileBytes()
                                                    .Name(0, "L")
                                                    .Icon("I_HL_Camera")
                                                    .Softkeys({"S"})
                                                    .Items({{"A"}, {"B"}})
                                                    .Bytes())));
        // Moves the icon list off its first entry, so the return to index 0 below proves
        // something.
        Find<QComboBox>(kMenuIconList)->setCurrentIndex(5);
        w.SetModified(true);
        w.ResetToEmpty();
        QCOMPARE(w.Softkeys().Count(), 0);
        QCOMPARE(w.Items().Count(), 0);
        QCOMPARE(Find<QComboBox>(kMenuIconList)->currentIndex(), 0);
        QCOMPARE(Find<QComboBox>(kMenuNameFunctionList)->currentIndex(), 0);
        // Unlike the list in initialState, this one includes the radio buttons and both combo
        // boxes, as an opened file had enabled some of them.
        for (int id :
             {kMenuNameStandardRadio, kMenuNameOtherRadio, kMenuIconList, kMenuNameEdit,
              kMenuIconCheck, kNamesUnderIconsCheck, kDisableIconsCheck, kMenuNameFunctionList,
              kSoftkeyAddButton, kSoftkeyDeleteButton, kSoftkeyUpButton, kSoftkeyDownButton,
              kItemAddButton, kItemDeleteButton, kItemUpButton, kItemDownButton}) {
            QVERIFY2(!Find<QWidget>(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        QVERIFY(!w.ItemView()->isEnabled());
        QVERIFY(!w.SoftkeyView()->isEnabled());
        QVERIFY(Find<QLineEdit>(kMenuNameEdit)->text().isEmpty());
        QVERIFY(!w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.IsModified());
        // Check states and the shown check box stay.
        QVERIFY(Find<QCheckBox>(kMenuIconCheck)->isChecked());
        QVERIFY(Find<QRadioButton>(kMenuNameOtherRadio)->isChecked());
        // The window keeps the look of the list document just closed, so this pair is the reverse
        // of the one in a newly opened window.
        QVERIFY(!Find<QCheckBox>(kDisableIconsCheck)->isHidden());
        QVERIFY(Find<QCheckBox>(kNamesUnderIconsCheck)->isHidden());
    }

    void openShowsTheDocument() {
        MainWindow& w = Open();
        // The 36-byte list of the format description.
        const QByteArray bytes = QByteArray::fromHex(
            "090100000001"
            "4d"
            "0003312e35"
            "ffff00"
            "0000"
            "01"
            "0000000141"
            "ffffffff"
            "03640003313132"
            "0000");
        // Guards the typed digits: fromHex() skips characters that are not hexadecimal, so a slip
        // would shorten the data without an error.
        QCOMPARE(bytes.size(), 36);
        const QString path = WriteFile("example.fs", bytes);
        QVERIFY(w.OpenPath(path));
        QCOMPARE(ShownColumn(w.ItemView(), kItemNameColumn), QStringList{"A"});
        QCOMPARE(ShownCell(w.ItemView(), 0, kItemFunctionColumn), QStringLiteral("112"));
        QCOMPARE(w.Kind(), DocumentKind::List);
        QCOMPARE(w.CurrentFile(), path);
        QVERIFY(!w.IsModified());
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(Find<QRadioButton>(kMenuNameOtherRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(kMenuNameStandardRadio)->isChecked());
        QCOMPARE(Find<QLineEdit>(kMenuNameEdit)->text(), QStringLiteral("M"));
        QVERIFY(Find<QLineEdit>(kMenuNameEdit)->isEnabled());
        // The name is a plain text here, so the edit is the active source and the function list
        // stays disabled, as after a click on the other radio button.
        QVERIFY(!Find<QComboBox>(kMenuNameFunctionList)->isEnabled());
        QVERIFY(!Find<QCheckBox>(kMenuIconCheck)->isChecked());
        QVERIFY(Find<QCheckBox>(kMenuIconCheck)->isEnabled());
        QVERIFY(!Find<QComboBox>(kMenuIconList)->isEnabled());
        QVERIFY(Find<QCheckBox>(kDisableIconsCheck)->isChecked());
        QVERIFY(!Find<QCheckBox>(kDisableIconsCheck)->isHidden());
        QVERIFY(Find<QCheckBox>(kNamesUnderIconsCheck)->isHidden());
        QVERIFY(w.ItemView()->isEnabled());
        QVERIFY(Find<QPushButton>(kSoftkeyDownButton)->isEnabled());
        QVERIFY(prompter_->errors.isEmpty());
    }

    void openShowsTheMenuHeader_data() {
        QTest::addColumn<QByteArray>("functionId");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<int>("picture");
        // A function in the database is shown by its title, not by its id. The picture follows the
        // icon's place in the list: 752 is index 52.
        QTest::newRow("listed function")
            << QByteArray("RECD_RECORDMENU") << "Журнал звонков" << QByteArray("I_HL_Setup") << 752;
        // A function the database does not have is shown by its id. The lower-case icon name must
        // still find its entry, index 54, which gives 754.
        QTest::newRow("unlisted function, icon prefix in other case")
            << QByteArray("FOO_ID") << "FOO_ID" << QByteArray("i_hl_setup_tmo") << 754;
    }

    void openShowsTheMenuHeader() {
        QFETCH(QByteArray, functionId);
        QFETCH(QString, shown);
        QFETCH(QByteArray, icon);
        QFETCH(int, picture);
        MainWindow& w = Open();
        const FsFileBytes file = FsFileBytes().Menu(true).Name(2, functionId).Icon(icon);
        QVERIFY(w.OpenPath(WriteFile("menu.fs", file.Bytes())));
        auto* functions = Find<QComboBox>(kMenuNameFunctionList);
        QCOMPARE(functions->currentText(), shown);
        QVERIFY(functions->isEnabled());
        // An unlisted function is added to the three known ones, so the document's own value can
        // be shown and kept.
        QCOMPARE(functions->count(), functionId == "FOO_ID" ? 4 : 3);
        QVERIFY(Find<QRadioButton>(kMenuNameStandardRadio)->isChecked());
        QVERIFY(!Find<QLineEdit>(kMenuNameEdit)->isEnabled());
        QVERIFY(Find<QCheckBox>(kMenuIconCheck)->isChecked());
        QVERIFY(Find<QComboBox>(kMenuIconList)->isEnabled());
        QCOMPARE(Find<QLabel>(kMenuIconPicture)->property(kPictureIdProperty).toInt(), picture);
        QCOMPARE(w.Kind(), DocumentKind::Menu);
        QVERIFY(Find<QCheckBox>(kNamesUnderIconsCheck)->isChecked());
        QVERIFY(!Find<QCheckBox>(kNamesUnderIconsCheck)->isHidden());
        QVERIFY(Find<QCheckBox>(kDisableIconsCheck)->isHidden());
        const DocumentHeader header = w.Editor().Header();
        QVERIFY(header.nameFromFunction);
        QCOMPARE(Text(header.name), QString::fromLatin1(functionId));
        // The header takes the icon's name as the combo box spells it, whatever the letter case in
        // the file.
        QCOMPARE(Text(header.iconName), Find<QComboBox>(kMenuIconList)->currentText());
    }

    void openRefusesAMalformedFile() {
        // Starts with a filled document to show that a file which can be read but not parsed
        // closes the one that was open. A missing file, in the next test, leaves it alone.
        MainWindow& w = OpenDocument(2, 2);
        QByteArray bytes = FsFileBytes().Items({{"A"}}).Bytes();
        bytes[12] = '\x00';  // the header separator (offset 12)
        QVERIFY(!w.OpenPath(WriteFile("bad.fs", bytes)));
        QCOMPARE(prompter_->errors, QStringList{QStringLiteral("Неверный формат!")});
        QVERIFY(!prompter_->details.first().isEmpty());
        QCOMPARE(w.Items().Count(), 0);
        QCOMPARE(w.Softkeys().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.ItemView()->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
    }

    void openOfAMissingFileChangesNothing() {
        MainWindow& w = OpenDocument(1, 2);
        QVERIFY(!w.OpenPath(dir_.filePath("missing.fs")));
        QCOMPARE(prompter_->errors.size(), 1);
        // The expected text is built with the bare file name, not the full path, and with ENOENT
        // as the reason.
        QCOMPARE(prompter_->errors.first(),
                 FileErrorMessage(FileAction::Open, "missing.fs", ENOENT, w.InterfaceLanguage()));
        QCOMPARE(w.Items().Count(), 2);
        QVERIFY(w.ItemView()->isEnabled());
    }

    void propertiesNoticeOncePerOpen() {
        MainWindow& w = Open(Language::English);
        const QString path =
            WriteFile("keys.fs", FsFileBytes().Name(1, "PropertiesStr000").Items({{"A"}}).Bytes());
        QVERIFY(w.OpenPath(path));
        // The notice names the .properties file that belongs to the opened .fs file: same base
        // name, same directory. Until it exists, the edit shows the key itself.
        QCOMPARE(prompter_->notices,
                 QStringList{Text(PropertiesNoticeText(Language::English, "keys.properties"))});
        QCOMPARE(Find<QLineEdit>(kMenuNameEdit)->text(), QStringLiteral("PropertiesStr000"));
        QVERIFY(w.OpenPath(path));
        // The same file opened again gives a second notice: the limit is one per opening, not one
        // per file.
        QCOMPARE(prompter_->notices.size(), 2);

        QFile properties(dir_.filePath("keys.properties"));
        QVERIFY(properties.open(QIODevice::WriteOnly));
        properties.write("PropertiesStr000=Главное\r\n");
        // Closed before the window reads the file, so that the text is on disk and not in the
        // buffer.
        properties.close();
        QVERIFY(w.OpenPath(path));
        // Still two: with the key found there is nothing to report, and the edit shows the text in
        // place of the key.
        QCOMPARE(prompter_->notices.size(), 2);
        QCOMPARE(Find<QLineEdit>(kMenuNameEdit)->text(), QStringLiteral("Главное"));

        // A key read before a format error: the error alone.
        QByteArray broken = FsFileBytes().Name(1, "PropertiesStr000").Items({{"A"}}).Bytes();
        broken.chop(12);  // ends inside the item's icon group
        // Without the properties file the key is missing again, so a notice would be due if the
        // format error did not take its place. Had the file stayed, the unchanged count would
        // prove nothing.
        QVERIFY(properties.remove());
        QVERIFY(!w.OpenPath(WriteFile("keys.fs", broken)));
        QCOMPARE(prompter_->notices.size(), 2);
        QCOMPARE(prompter_->errors, QStringList{QStringLiteral("Invalid format!")});
    }

    void commandLineFileOpensWhenShown() {
        const QString path = WriteFile("start.fs", FsFileBytes().Items({{"A"}}).Bytes());
        // Built by hand because Open() does not pass a file path.
        window_ = std::make_unique<MainWindow>(db_, Settings{}, IniPath(), path);
        // The constructor must not open the file yet; that waits until the window is shown.
        QVERIFY(window_->CurrentFile().isEmpty());
        window_->show();
        // Retries while running the event loop, as the file need not be open by the time show()
        // returns.
        QTRY_COMPARE(window_->CurrentFile(), path);
        QCOMPARE(window_->Items().Count(), 1);
    }

    void settingsAreWrittenAtCloseOnlyWhenChanged_data() {
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QByteArray>("written");  // empty: no file
        QTest::newRow("nothing changed") << QList<int>{} << QByteArray();
        // Two changes that cancel out must leave no file, so the values count and not the number
        // of commands run.
        QTest::newRow("English and back") << QList<int>{kCmdEnglish, kCmdRussian} << QByteArray();
        QTest::newRow("SaveName twice") << QList<int>{kCmdSaveName, kCmdSaveName} << QByteArray();
        QTest::newRow("SaveName once") << QList<int>{kCmdSaveName} << QByteArray("SaveName=1");
        QTest::newRow("English") << QList<int>{kCmdEnglish} << QByteArray("Language=1");
    }

    void settingsAreWrittenAtCloseOnlyWhenChanged() {
        QFETCH(QList<int>, commands);
        QFETCH(QByteArray, written);
        MainWindow& w = Open();
        for (int command : commands) w.RunCommand(command);
        // The settings are written while the window closes, so the file is examined after this
        // click.
        QTest::mouseClick(Find<QPushButton>(kExitButton), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QFile ini(dir_.filePath("zelkor.ini"));
        QCOMPARE(ini.exists(), !written.isEmpty());
        if (!written.isEmpty()) {
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QByteArray content = ini.readAll();
            QVERIFY2(content.contains(written), content.constData());
            // One equals sign means one setting: those that did not change are left out of the
            // file.
            QCOMPARE(content.count('='), 1);
        }
    }

    void escapeAndExitClose() {
        for (bool escape : {true, false}) {
            MainWindow& w = Open();
            // Turns on an option that starts off, so closing has something to write and the file
            // shows that the settings were saved on this way out as well.
            w.RunCommand(kCmdSaveUrl);
            if (escape) {
                QTest::keyClick(&w, Qt::Key_Escape);
            } else {
                w.CommandAction(kCmdExit)->trigger();
            }
            QVERIFY(!w.isVisible());
            QVERIFY(ReadSettings(IniPath()).saveUrl.current);
            // init() runs once for the whole function, not for each pass. A file left by the
            // Escape pass would let the Exit pass succeed without writing anything.
            QFile::remove(dir_.filePath("zelkor.ini"));
        }
    }

    void aboutBox() {
        MainWindow& w = Open();
        QString title, text;
        // Must be queued before the command runs: RunCommand() does not return while the modal box
        // is open, and the timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // With no box open, both strings stay empty and the comparisons at the end fail.
            if (box == nullptr) return;
            title = box->windowTitle();
            // Collects the text of all labels, so an extra line of text in the box would fail the
            // comparison, while a label with just a picture adds nothing.
            for (QLabel* label : box->findChildren<QLabel*>()) text += label->text();
            // The click ends the modal loop and lets RunCommand() return.
            if (auto* ok = Control<QPushButton>(box, kOkButton)) ok->click();
        });
        w.RunCommand(kCmdAbout);
        QCOMPARE(title, QStringLiteral("About Zelkor"));
        QCOMPARE(text, QStringLiteral("zelkor Version " ZELKOR_VERSION));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
