// Undo and redo of every change to the document, the clean state, and the
// rows on the clipboard between two windows.

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/editor/editor_document.h"
#include "app/editor/row_clipboard.h"
#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "fs_bytes.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "small_database.h"
#include "ui/dialog_builder.h"
#include "ui/main_window.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::FsSoftkeyBytes;
using zelkor::testing::ScriptedPrompter;
using zelkor::testing::SmallDatabase;

namespace {

// The fixed function and icon make rows built here differ by name alone, so a test can tell which
// row went where by its name.
ItemRow Item(const std::string& name) {
    ItemRow row;
    row.name = {NameKind::InlineText, name};
    row.function = {FunctionKind::PhoneNumber, "112"};
    row.animIcon = row.staticIcon = {IconKind::Standard, "I_HL_Setup"};
    return row;
}

// A softkey row has just a name and a function, so positional braces fill it; a new first member
// in SoftkeyRow would shift these values.
SoftkeyRow Softkey(const std::string& name) {
    return SoftkeyRow{{NameKind::InlineText, name}, {FunctionKind::PhoneNumber, "1"}};
}

}  // namespace

// Tests act on real MainWindow objects through keys, clicks and commands, then check the document,
// the Undo and Redo actions and the messages the scripted prompter collected. init() and cleanup()
// frame every test and every data row, so windows and messages do not carry over, while the
// temporary folder and the database do.
class EditHistoryTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run. Tests reuse names such as list.fs, which works because
    // WriteFile() truncates what an earlier test left.
    QTemporaryDir dir_;
    // Declared before windows_, so it is destroyed after them and outlives every window built from
    // it.
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    // Held by pointer so that the references NewWindow() returns stay valid when a second window
    // makes the vector grow.
    std::vector<std::unique_ptr<MainWindow>> windows_;

    // Returns the full path, or an empty string if the file cannot be created. The QFile closes on
    // return, so the bytes are on disk before the caller opens the path.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return path;
    }

    QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window stays in windows_ until cleanup(), so a test may hold the reference to its end.
    // Each setting gets the same value in both of its places, so the outcome does not hang on
    // which of the two applies.
    MainWindow& NewWindow(Language language = Language::English) {
        Settings settings;
        settings.language = {language, language};
        settings.saveName = {true, true};
        windows_.push_back(
            std::make_unique<MainWindow>(db_, settings, dir_.filePath("zelkor.ini").toStdString()));
        // Must come before Activate(), because a window that is not shown cannot become active and
        // the wait there would time out.
        windows_.back()->show();
        Activate(*windows_.back());
        return *windows_.back();
    }

    // A list with icons: two softkeys, three items, named "Main", icon I_HL_Setup.
    QString ListFile() {
        return WriteFile("list.fs", FsFileBytes()
                                        .Name(0, "Main")
                                        .Icon("I_HL_Setup")
                                        .Softkeys({FsSoftkeyBytes("Left"), FsSoftkeyBytes("Right")})
                                        .Items({FsItemBytes("One", "I_HL_Setup", "I_HL_Setup"),
                                                FsItemBytes("Two", "I_HL_Camera", "I_HL_Camera"),
                                                FsItemBytes("Three", "I_HL_Extras", "I_HL_Extras")})
                                        .Bytes());
    }

    // Writes list.fs anew on each call, so a test starts from the same three items even if an
    // earlier one saved over the file. It stops with qFatal because QVERIFY returns without a
    // value, which a function returning a reference cannot do.
    MainWindow& Opened() {
        MainWindow& w = NewWindow();
        const QString path = ListFile();
        if (!w.OpenPath(path)) qFatal("the list does not open");
        return w;
    }

    // Keys, shortcuts and focus changes go to the active window only.
    static void Activate(MainWindow& w) {
        // Activation is asynchronous on most platforms, so the call is followed by a wait; keys
        // sent before the window is active could be lost.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    template <class W>
    static W* Find(MainWindow& w, int id) {
        return Control<W>(&w, id);
    }

private slots:
    // A fresh prompter starts with empty lists of errors, questions and answers. It has to be
    // installed before a window is made, so that whatever the window asks or reports lands here.
    void init() {
        QVERIFY(dir_.isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
        SetPrompter(prompter_.get());
    }

    // The windows go first, while the prompter is still installed for anything they ask on
    // closing. Then the global pointer is cleared, because the next init() destroys the object it
    // points to.
    void cleanup() {
        windows_.clear();
        SetPrompter(nullptr);
    }

    // Each kind of change: done, undone back to the file as opened (not
    // modified), redone (modified again), with the command named.
    void eachChangeUndoesAndRedoes_data() {
        QTest::addColumn<QString>("undoText");
        // The column type must match the type of the streamed value exactly. That is why each row
        // wraps its lambda in Change; a bare lambda has a type of its own and would not fit the
        // column.
        QTest::addColumn<std::function<void(MainWindow&)>>("change");
        using Change = std::function<void(MainWindow&)>;
        QTest::newRow("typing the name") << "Undo Menu name" << Change([](MainWindow& w) {
            QTest::keyClicks(Find<QLineEdit>(w, kMenuNameEdit), "abc");
        });
        // Down on a closed combo box picks the next entry, so the icon list needs an entry after
        // I_HL_Setup; otherwise the document would stay as opened and the test would fail.
        QTest::newRow("the menu icon") << "Undo Menu icon" << Change([](MainWindow& w) {
            QTest::keyClick(Find<QComboBox>(w, kMenuIconList), Qt::Key_Down);
        });
        QTest::newRow("the menu icon switched off")
            << "Undo Menu icon" << Change([](MainWindow& w) {
                   // Clicks near the left edge, where the box is drawn. The default is the
                   // widget's centre, which may lie beyond the text of a wide check box, where a
                   // click does not toggle it.
                   QTest::mouseClick(Find<QCheckBox>(w, kMenuIconCheck), Qt::LeftButton, {},
                                     QPoint(6, 6));
               });
        QTest::newRow("disable icons") << "Undo Disable icons" << Change([](MainWindow& w) {
            QTest::mouseClick(Find<QCheckBox>(w, kDisableIconsCheck), Qt::LeftButton, {},
                              QPoint(6, 6));
        });
        QTest::newRow("add an item") << "Undo Add item" << Change([](MainWindow& w) {
            // Replaces the modal dialog with a function that returns a finished row at once, so
            // the click on Add comes back without anyone having to press Ok.
            w.Seams().itemDialog = [](const ItemRow*) { return std::optional(Item("Four")); };
            QTest::mouseClick(Find<QPushButton>(w, kItemAddButton), Qt::LeftButton);
        });
        QTest::newRow("edit a softkey") << "Undo Edit softkey" << Change([](MainWindow& w) {
            // The same replacement for softkeys: the row passed in is ignored, and the first
            // softkey, "Left", becomes "L".
            w.Seams().softkeyDialog = [](const SoftkeyRow*) { return std::optional(Softkey("L")); };
            w.Softkeys().SetFocused(0);
            QTest::keyClick(w.SoftkeyView(), Qt::Key_Return);
        });
        QTest::newRow("delete an item") << "Undo Delete item" << Change([](MainWindow& w) {
            w.Items().SetFocused(1);
            QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        });
        QTest::newRow("delete a softkey") << "Undo Delete softkey" << Change([](MainWindow& w) {
            w.Softkeys().SetFocused(1);
            QTest::mouseClick(Find<QPushButton>(w, kSoftkeyDeleteButton), Qt::LeftButton);
        });
        QTest::newRow("move an item down") << "Undo Move item" << Change([](MainWindow& w) {
            w.Items().SetFocused(0);
            QTest::mouseClick(Find<QPushButton>(w, kItemDownButton), Qt::LeftButton);
        });
        // The second softkey, "Right", moves above "Left". Starting at row 0 would leave nothing
        // to move.
        QTest::newRow("Ctrl+Up on a softkey") << "Undo Move softkey" << Change([](MainWindow& w) {
            w.Softkeys().SetFocused(1);
            QTest::keyClick(w.SoftkeyView(), Qt::Key_Up, Qt::ControlModifier);
        });
        QTest::newRow("duplicate an item") << "Undo Duplicate item" << Change([](MainWindow& w) {
            w.ItemView()->setFocus();
            w.Items().SetFocused(2);
            w.RunCommand(kCmdDuplicate);
        });
        QTest::newRow("cut and paste an item") << "Undo Paste item" << Change([](MainWindow& w) {
            // Cut and Paste are given no list; the one with the keyboard focus is used, so the
            // focus has to be set before the commands run.
            w.ItemView()->setFocus();
            w.Items().SetFocused(0);
            w.RunCommand(kCmdCut);
            // The text expected is that of the last step, the paste. "One" has to land somewhere
            // other than its old place at the top, or the document would equal the opened one and
            // the test would fail.
            w.RunCommand(kCmdPaste);
        });
    }

    void eachChangeUndoesAndRedoes() {
        QFETCH(QString, undoText);
        QFETCH(std::function<void(MainWindow&)>, change);
        MainWindow& w = Opened();
        // A copy, taken before the change, since the window's own document goes on changing under
        // the steps below.
        const MenuDocument opened = w.Document();
        QAction* undo = w.CommandAction(kCmdUndo);
        QAction* redo = w.CommandAction(kCmdRedo);
        QVERIFY(!undo->isEnabled());

        change(w);
        const MenuDocument changed = w.Document();
        QVERIFY(!(changed == opened));
        QVERIFY(w.IsModified());
        // The action names the latest step, so for cut and paste this is the paste.
        QCOMPARE(undo->text(), undoText);

        // Undone step by step (cut and paste are two) back to the file.
        for (int steps = 0; undo->isEnabled(); ++steps) {
            // Ends the loop if Undo never becomes disabled. Cut and paste use two rounds, steps 0
            // and 1, and the limit leaves room for one more.
            QVERIFY(steps < 3);
            undo->trigger();
        }
        // Content and modified mark are checked apart, because a document can be equal to the file
        // while the mark is still set, or the other way round.
        QCOMPARE(w.Document(), opened);
        QVERIFY(!w.IsModified());
        QVERIFY(redo->isEnabled());

        // Redo runs until nothing is left, which must bring back the state after the whole change
        // and not just its first step.
        for (int steps = 0; redo->isEnabled(); ++steps) {
            QVERIFY(steps < 3);
            redo->trigger();
        }
        QCOMPARE(w.Document(), changed);
        QVERIFY(w.IsModified());
    }

    // Undoing back to the saved state clears the mark; the file written is
    // the file opened, byte for byte, after a change and its undo.
    void cleanStateFollowsTheLastSave() {
        MainWindow& w = Opened();
        const QByteArray original = ReadAll(dir_.filePath("list.fs"));
        w.Items().SetFocused(1);
        QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        // Sent to the window and not to a command, so this covers the Ctrl+Z shortcut itself.
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.IsModified());
        w.RunCommand(kCmdSave);
        QCOMPARE(ReadAll(dir_.filePath("list.fs")), original);

        QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        // Moves the clean state: the file now holds two items. The undo that follows gives three
        // again, which differs from the file and counts as modified; the redo returns to two and
        // clears the mark.
        w.RunCommand(kCmdSave);
        QVERIFY(!w.IsModified());
        w.RunCommand(kCmdUndo);  // before the save: modified again
        QVERIFY(w.IsModified());
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!w.IsModified());
    }

    // Typing in the name is one step until the edit is left.
    void typingInOneFieldIsOneStep() {
        MainWindow& w = Opened();
        auto* name = Find<QLineEdit>(w, kMenuNameEdit);
        // Focus set from code does not select the text, as tabbing into the field would, so the
        // keys are appended to "Main" instead of replacing it.
        name->setFocus();
        QTest::keyClicks(name, "xyz");
        w.ItemView()->setFocus();  // leaves the edit
        name->setFocus();
        QTest::keyClicks(name, "12");
        QCOMPARE(name->text(), QStringLiteral("Mainxyz12"));
        // Takes back "12" alone, since the visit to the item list closed the step that holds
        // "xyz"; the second undo then removes those three letters together.
        w.RunCommand(kCmdUndo);
        QCOMPARE(name->text(), QStringLiteral("Mainxyz"));
        w.RunCommand(kCmdUndo);
        QCOMPARE(name->text(), QStringLiteral("Main"));
        QVERIFY(!w.IsModified());
    }

    // The name edit keeps no history of its own: its undo and redo keys and
    // its context menu's entries are the document's, so after undoing the
    // typing back to the file the document is unmodified, and Edit → Undo
    // does not bring the typed text back.
    void theNameEditUndoesTheDocument() {
        MainWindow& w = Opened();
        auto* name = Find<QLineEdit>(w, kMenuNameEdit);
        name->setFocus();
        // Puts the cursor behind the last letter, so that Backspace turns "Main" into "Mai"
        // wherever the cursor stood.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), QStringLiteral("Mai"));
        QVERIFY(w.IsModified());
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("Main"));
        QVERIFY(!w.IsModified());
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());
        // Asks the QLineEdit about its own history, which has to be empty even right after typing;
        // otherwise the field could undo text behind the document's back.
        QVERIFY(!name->isUndoAvailable());
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(name->text(), QStringLiteral("Mai"));
        QVERIFY(w.IsModified());

        // Another step between: the field's undo undoes that step first, as
        // Edit → Undo does.
        QTest::mouseClick(Find<QCheckBox>(w, kDisableIconsCheck), Qt::LeftButton, {}, QPoint(6, 6));
        // The click may have moved the focus to the check box. The next Ctrl+Z goes to the field,
        // yet it must undo the check box and leave "Mai" alone.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("Mai"));
        QVERIFY(!Find<QCheckBox>(w, kDisableIconsCheck)->isChecked());

        // A context menu event is built and sent by hand because a simulated right click does not
        // produce one by itself. sendEvent() delivers it before returning, so the menu can be
        // looked up straight away.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                name->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(name, &click);
        QMenu* menu = name->findChild<QMenu*>();
        QVERIFY(menu);
        // These are the object names Qt gives the entries of a line edit's standard menu, so the
        // lookup does not depend on the language of their texts.
        QAction* undo = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
        QAction* redo = menu->findChild<QAction*>(QStringLiteral("edit-redo"));
        QVERIFY(undo && redo);
        // One step lies on each side here: the Backspace can still be undone, and the check box
        // undone above can be redone.
        QVERIFY(undo->isEnabled());
        QVERIFY(redo->isEnabled());
        undo->trigger();
        QCOMPARE(name->text(), QStringLiteral("Main"));
        QVERIFY(!w.IsModified());
        menu->close();
    }

    // Open and New start without a history, a language switch keeps it; a
    // new document stays modified whatever is undone.
    void historyStartsAnewWithEachDocument() {
        MainWindow& w = Opened();
        w.Items().SetFocused(0);
        QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        QVERIFY(w.CommandAction(kCmdUndo)->isEnabled());
        // The deletion left the document modified, so opening another file asks first; No drops
        // the change and lets the opening go on.
        prompter_->answers = {ScriptedPrompter::Answer::No};
        QVERIFY(w.OpenChosenFile(dir_.filePath("list.fs")));
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());

        w.Seams().itemDialog = [](const ItemRow*) { return std::optional(Item("First")); };
        w.RunCommand(kCmdNewMenu);
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());
        QTest::mouseClick(Find<QPushButton>(w, kItemAddButton), Qt::LeftButton);
        w.RunCommand(kCmdUndo);
        // The new menu starts with one item, the button adds a second, and the undo leaves the one
        // it began with. The document still counts as modified although nothing is left to undo.
        QCOMPARE(w.Items().Count(), 1);
        QVERIFY(w.IsModified());

        const qsizetype asked = prompter_->questions.size();
        w.RunCommand(kCmdRussian);
        // The switch must not ask anything, even though the document is modified, because it
        // replaces no document.
        QCOMPARE(prompter_->questions.size(), asked);
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());
        // With nothing to undo the action shows the bare verb, without the name of a step.
        QCOMPARE(w.CommandAction(kCmdUndo)->text(), QStringLiteral("Отменить"));
        // The item undone before the switch can still be redone after it, which brings the count
        // back to two.
        QVERIFY(w.CommandAction(kCmdRedo)->isEnabled());
        QVERIFY(w.IsModified());
        w.RunCommand(kCmdRedo);
        QCOMPARE(w.Items().Count(), 2);
    }

    void undoIsNamedInRussian() {
        // Opened() makes an English window, so this test builds its own and opens the same list in
        // it.
        MainWindow& w = NewWindow(Language::Russian);
        QVERIFY(w.OpenPath(ListFile()));
        w.Items().SetFocused(0);
        QTest::keyClick(w.ItemView(), Qt::Key_Delete);
        QCOMPARE(w.CommandAction(kCmdUndo)->text(), QStringLiteral("Отменить удаление пункта"));
        w.RunCommand(kCmdUndo);
        QCOMPARE(w.CommandAction(kCmdRedo)->text(), QStringLiteral("Повторить удаление пункта"));
    }

    // A row dragged within its list moves there, as one step.
    void draggedRowMoves() {
        MainWindow& w = Opened();
        QTableView* view = w.ItemView();
        const QPoint from = view->visualRect(view->model()->index(0, 0)).center();
        const QPoint to = view->visualRect(view->model()->index(2, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        // The event states that the left button is held during the move. Without it the view would
        // see plain hovering between press and release, and no row would be dragged.
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        // Row 0 dropped on row 2 takes that place and the rows between move up: One, Two, Three
        // becomes Two, Three, One.
        QCOMPARE(w.Items().At(2).name.text, std::string("One"));
        QCOMPARE(w.Items().At(0).name.text, std::string("Two"));
        QCOMPARE(w.CommandAction(kCmdUndo)->text(), QStringLiteral("Undo Move item"));
    }

    // Rows copied in one window paste into another; pasted into the other list
    // they are converted to that list's kind of row; the clipboard holds them
    // as JSON.
    void rowsGoBetweenWindows() {
        MainWindow& a = Opened();
        MainWindow& b = NewWindow();
        QVERIFY(b.OpenPath(
            WriteFile("other.fs", FsFileBytes()
                                      .Name(0, "Other")
                                      .Icon("I_HL_Setup")
                                      .Items({FsItemBytes("X", "I_HL_Setup", "I_HL_Setup")})
                                      .Bytes())));
        a.ItemView()->setFocus();
        a.Items().SetFocused(1);
        // Run as a command because the window made last is the active one, and a key press meant
        // for this window might not reach it.
        a.RunCommand(kCmdCopy);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // The rows lie on the clipboard twice, in the program's own format and as text, so other
        // programs can read them too.
        QVERIFY(data->hasFormat(kRowsMimeType));
        QVERIFY(data->text().contains(QStringLiteral("\"Two\"")));

        Activate(b);
        b.ItemView()->setFocus();
        b.Items().SetFocused(0);
        b.RunCommand(kCmdPaste);
        QCOMPARE(b.Items().Count(), 2);
        QCOMPARE(b.Items().At(1), a.Items().At(1));
        // A pasted row goes below the focused one and takes the focus, so a further paste would
        // follow it.
        QCOMPARE(b.Items().Focused(), 1);

        // Into the softkey list: the item's name and function.
        b.SoftkeyView()->setFocus();
        b.RunCommand(kCmdPaste);
        // other.fs has no softkeys, so the converted item is the only one. Its icons are dropped,
        // as a softkey row has no place for them.
        QCOMPARE(b.Softkeys().Count(), 1);
        QCOMPARE(b.Softkeys().At(0).name, a.Items().At(1).name);
        QCOMPARE(b.Softkeys().At(0).function, a.Items().At(1).function);

        // Plain JSON text pastes too, as from a file of zelkor-fs dump.
        QApplication::clipboard()->setText(QStringLiteral(
            R"({"items": [{"name": "From text", "functionKind": 3, "function": "5"}]})"));
        b.ItemView()->setFocus();
        // Setting the text replaced the entire clipboard, including the program's own format, so
        // these rows can come from nothing but the JSON.
        b.RunCommand(kCmdPaste);
        QCOMPARE(b.Items().Count(), 3);
        QCOMPARE(b.Items().At(b.Items().Focused()).name.text, std::string("From text"));
        QVERIFY(prompter_->errors.isEmpty());
    }

    // An item of a menu pasted into a list: its standard-menu icons do not
    // apply there, and it gets the list's default icon.
    void aMenuItemPastedIntoAListTakesTheListsIcon() {
        MainWindow& menu = NewWindow();
        QVERIFY(menu.OpenPath(WriteFile(
            "menu.fs", FsFileBytes()
                           .Menu(false)
                           .Name(0, "Menu")
                           .Icon("I_HL_Setup")
                           .Items({FsItemBytes("Camera", "A_MM_Camera_TMO", "S_MM_Camera_TMO")})
                           .Bytes())));
        menu.ItemView()->setFocus();
        menu.Items().SetFocused(0);
        menu.RunCommand(kCmdCopy);
        MainWindow& list = Opened();
        list.ItemView()->setFocus();
        list.RunCommand(kCmdPaste);
        QVERIFY(prompter_->errors.isEmpty());
        QCOMPARE(list.Items().Count(), 4);
        // Found through the focus, which moves to the pasted row, so the test does not depend on
        // where in the list it was inserted.
        const ItemRow& pasted = list.Items().At(list.Items().Focused());
        QCOMPARE(QString::fromStdString(pasted.name.text), QStringLiteral("Camera"));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
        // would split the macro's argument at the comma.
        QCOMPARE(pasted.animIcon, (Icon{IconKind::Standard, kDefaultListIcon}));
        QCOMPARE(pasted.staticIcon, (Icon{IconKind::Standard, kDefaultListIcon}));
    }

    // Pasting past 255 rows, or what is no rows, changes nothing and shows the reason.
    void pasteRefusals() {
        MainWindow& w = Opened();
        std::vector<ItemRow> many(kMaxRows, Item("r"));
        // Fills the list directly and leaves no undo step, which the last check of this test
        // relies on.
        w.Items().Assign(many);
        w.ItemView()->setFocus();
        w.Items().SetFocused(0);
        // The first argument is the softkeys, none here, and the second the items. One more row on
        // top of the 255 present is the smallest paste that must be refused.
        QApplication::clipboard()->setText(QString::fromStdString(
            RowsToJson({}, {Item("one more")}, DocumentKind::List, db_, Language::English)));
        w.RunCommand(kCmdPaste);
        QCOMPARE(w.Items().Count(), static_cast<int>(kMaxRows));
        QCOMPARE(prompter_->errors,
                 QStringList{"A list holds at most 255 rows: nothing was pasted."});

        // Plain text is no rows: Paste is grayed, and taken all the same it
        // says so instead of naming a JSON error.
        prompter_->errors.clear();
        QApplication::clipboard()->setText(QStringLiteral("not json"));
        QVERIFY(!w.CommandAction(kCmdPaste)->isEnabled());
        // The command is disabled and so does nothing, not even report an error. PasteRows() is
        // called directly below to get past that and reach the message.
        w.RunCommand(kCmdPaste);
        QVERIFY(prompter_->errors.isEmpty());
        w.PasteRows();
        QCOMPARE(prompter_->errors, QStringList{"The clipboard holds no softkeys or items."});
        QCOMPARE(w.Items().Count(), static_cast<int>(kMaxRows));
        // Neither refused paste may leave a step behind, since an empty one would show up as an
        // Undo that does nothing.
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EditHistoryTest)
#include "test_edit_history.moc"
