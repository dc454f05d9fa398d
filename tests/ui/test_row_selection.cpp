// The lists as a desktop user works them: several rows selected at once and
// acted on as one step, new rows where the focus is, the focused list told
// apart, row numbers as messages give them, and the Edit menu on a focused
// text field.

#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/editor/editor_document.h"
#include "app/editor/row_clipboard.h"
#include "app/settings/settings.h"
#include "app/texts/place_messages.h"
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

ItemRow Item(const std::string& name) {
    ItemRow row;
    row.name = {NameKind::InlineText, name};
    row.function = {FunctionKind::PhoneNumber, "112"};
    row.animIcon = row.staticIcon = {IconKind::Standard, "I_HL_Setup"};
    return row;
}

template <typename Row>
std::string Names(RowsInView<Row> list) {
    std::string names;
    for (const Row& row : list.Rows()) names += row.name.text + " ";
    return names;
}

QPoint RowCentre(QTableView* view, int row) {
    return view->visualRect(view->model()->index(row, 0)).center();
}

void Click(QTableView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, RowCentre(view, row));
}

}  // namespace

class RowSelectionTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    // A list of two softkeys and five items "A" to "E", open in an active window.
    MainWindow& Opened(Language language = Language::English) {
        Settings settings;
        settings.language = {language, language};
        window_ =
            std::make_unique<MainWindow>(db_, settings, dir_.filePath("zelkor.ini").toStdString());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window is not active");
        const QString path = dir_.filePath("list.fs");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) qFatal("no list file");
        QList<FsItemBytes> items;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            items.push_back(FsItemBytes(name, "I_HL_Setup", "I_HL_Setup"));
        }
        file.write(FsFileBytes()
                       .Name(0, "Main")
                       .Icon("I_HL_Setup")
                       .Softkeys({FsSoftkeyBytes("Left"), FsSoftkeyBytes("Right")})
                       .Items(items)
                       .Bytes());
        file.close();
        if (!window_->OpenPath(path)) qFatal("the list does not open");
        return *window_;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        prompter_ = std::make_unique<ScriptedPrompter>();
        SetPrompter(prompter_.get());
    }

    void cleanup() {
        window_.reset();
        SetPrompter(nullptr);
    }

    // Shift and Ctrl with the mouse select several rows; Cut takes them to
    // the clipboard in their order and Undo gives them back, selected, in one
    // step (after a Paste too); Ctrl+Down, Duplicate and the Delete key act on all of them.
    void severalRowsAreOneStep() {
        MainWindow& w = Opened();
        QTableView* view = w.ItemView();
        view->setFocus();
        Click(view, 1);
        Click(view, 3, Qt::ShiftModifier);
        QCOMPARE(w.Items().Selected(), (std::vector<int>{1, 2, 3}));
        Click(view, 2, Qt::ControlModifier);
        QCOMPARE(w.Items().Selected(), (std::vector<int>{1, 3}));
        QVERIFY(w.CommandAction(kCmdCut)->isEnabled());

        w.RunCommand(kCmdCut);
        QCOMPARE(Names(w.Items()), std::string("A C E "));
        const ClipboardRowsResult held =
            RowsFromJson(QApplication::clipboard()->mimeData()->data(kRowsMimeType).toStdString(),
                         DocumentKind::List, db_, Language::English);
        const auto& rows = std::get<ClipboardRows>(held);
        QCOMPARE(rows.items.size(), std::size_t{2});
        QCOMPARE(rows.items[0].name.text, std::string("B"));
        QCOMPARE(rows.items[1].name.text, std::string("D"));
        QCOMPARE(w.CommandAction(kCmdUndo)->text(), QStringLiteral("Undo Cut item"));
        w.RunCommand(kCmdUndo);
        QCOMPARE(Names(w.Items()), std::string("A B C D E "));
        QCOMPARE(w.Items().Selected(), (std::vector<int>{1, 3}));
        QVERIFY(view->selectionModel()->isRowSelected(1) &&
                view->selectionModel()->isRowSelected(3));
        QVERIFY(!w.CommandAction(kCmdUndo)->isEnabled());  // the open file again

        // Undo of a Paste gives back the selection the pasted rows replaced.
        w.RunCommand(kCmdCopy);
        w.RunCommand(kCmdPaste);
        QCOMPARE(w.Items().Count(), 7);
        w.RunCommand(kCmdUndo);
        QCOMPARE(w.Items().Selected(), (std::vector<int>{1, 3}));

        QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(Names(w.Items()), std::string("A C B E D "));
        QCOMPARE(w.Items().Selected(), (std::vector<int>{2, 4}));
        w.RunCommand(kCmdDuplicate);
        QCOMPARE(Names(w.Items()), std::string("A C B E D B D "));
        QCOMPARE(w.Items().Selected(), (std::vector<int>{5, 6}));
        w.RunCommand(kCmdUndo);
        w.RunCommand(kCmdUndo);
        QCOMPARE(Names(w.Items()), std::string("A B C D E "));

        // The Delete key keeps one softkey of a selection of all.
        QTableView* softkeys = w.SoftkeyView();
        softkeys->setFocus();
        Click(softkeys, 0);
        Click(softkeys, 1, Qt::ShiftModifier);
        QTest::keyClick(softkeys, Qt::Key_Delete);
        QCOMPARE(Names(w.Softkeys()), std::string("Left "));
    }

    // Ctrl+Space selects or unselects the focused row as Ctrl with a click
    // does; Space alone edits it.
    void ctrlSpaceTogglesTheFocusedRow() {
        MainWindow& w = Opened();
        int dialogs = 0;
        w.Seams().itemDialog = [&dialogs](const ItemRow*) {
            ++dialogs;
            return std::optional<ItemRow>();
        };
        QTableView* view = w.ItemView();
        view->setFocus();
        Click(view, 1);
        Click(view, 3, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(w.Items().Selected(), std::vector<int>{1});
        QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(w.Items().Selected(), (std::vector<int>{1, 3}));
        QCOMPARE(dialogs, 0);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(dialogs, 1);
    }

    // Rows dragged together land after the row they are dropped on.
    void severalRowsAreDragged() {
        MainWindow& w = Opened();
        QTableView* view = w.ItemView();
        view->setFocus();
        Click(view, 0);
        Click(view, 1, Qt::ShiftModifier);
        const QPoint from = RowCentre(view, 0);
        const QPoint to = RowCentre(view, 3);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(Names(w.Items()), std::string("C D A B E "));
        QCOMPARE(w.Items().Selected(), (std::vector<int>{2, 3}));
        QCOMPARE(w.CommandAction(kCmdUndo)->text(), QStringLiteral("Undo Move item"));
    }

    // Copies of a selection that would pass 255 rows are refused whole.
    void aSelectionKeepsTheRowLimit() {
        MainWindow& w = Opened();
        w.Items().Assign(std::vector<ItemRow>(kMaxRows - 1, Item("r")));
        w.ItemView()->setFocus();
        Click(w.ItemView(), 0);
        Click(w.ItemView(), 1, Qt::ShiftModifier);
        w.RunCommand(kCmdDuplicate);
        QCOMPARE(w.Items().Count(), static_cast<int>(kMaxRows) - 1);
        QCOMPARE(prompter_->errors.size(), 1);
    }

    // Add puts the new row after the focused one, selected and in view.
    void aNewRowGoesAfterTheFocusedRow() {
        MainWindow& w = Opened();
        std::vector<ItemRow> many;
        for (int row = 0; row < 40; ++row) many.push_back(Item("r" + std::to_string(row)));
        w.Items().Assign(many);
        w.Seams().itemDialog = [](const ItemRow*) { return Item("new"); };
        QTableView* view = w.ItemView();
        view->setFocus();
        w.Items().SetFocused(30);
        Control<QPushButton>(&w, kItemAddButton)->click();
        QCOMPARE(w.Items().At(31).name.text, std::string("new"));
        QCOMPARE(w.Items().Focused(), 31);
        QCOMPARE(w.Items().Selected(), std::vector<int>{31});
        QVERIFY(view->viewport()->rect().contains(RowCentre(view, 31)));

        // Without a focused row it goes last, in view all the same.
        view->scrollToTop();
        w.Items().SetFocused(-1);
        Control<QPushButton>(&w, kItemAddButton)->click();
        QCOMPARE(w.Items().At(w.Items().Count() - 1).name.text, std::string("new"));
        QCOMPARE(w.Items().Focused(), w.Items().Count() - 1);
        QVERIFY(view->viewport()->rect().contains(RowCentre(view, w.Items().Count() - 1)));
    }

    // The list without the focus draws its selection in another colour than
    // the list with it.
    void theFocusedListStandsOut() {
        MainWindow& w = Opened();
        w.Softkeys().SetFocused(0);
        w.Items().SetFocused(0);
        w.ItemView()->setFocus();
        QTRY_VERIFY(w.ItemView()->hasFocus());
        auto selectedColour = [](QTableView* view) {
            const QPoint at = view->visualRect(view->model()->index(0, 1)).center();
            return view->viewport()->grab().toImage().pixelColor(at + QPoint(20, 0));
        };
        const QColor active = w.palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(selectedColour(w.ItemView()), active);
        QVERIFY(selectedColour(w.SoftkeyView()) != active);
        w.SoftkeyView()->setFocus();
        QTRY_COMPARE(selectedColour(w.SoftkeyView()), active);
        QVERIFY(selectedColour(w.ItemView()) != active);
    }

    // The lists number their rows as the checks' findings do ("item 8").
    void rowsAreNumberedAsMessagesNumberThem() {
        MainWindow& w = Opened();
        w.Items().Assign(std::vector<ItemRow>(9, Item("r")));
        for (QTableView* view : {w.SoftkeyView(), w.ItemView()}) {
            QVERIFY(view->verticalHeader()->isVisible());
            QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        }
        const std::string place =
            FindingPlaceText({FsRole::Item, 7, FsField::Name}, Language::English);
        QCOMPARE(place, std::string("item 8, name"));
        QCOMPARE(w.ItemView()->model()->headerData(7, Qt::Vertical).toString(),
                 QStringLiteral("8"));
    }

    // With the cursor in the name field the Edit menu's Cut, Copy, Paste and
    // Select all are the field's; in a list Paste waits for rows on the clipboard.
    void theEditMenuActsOnTheFocusedTextField() {
        MainWindow& w = Opened();
        Control<QRadioButton>(&w, kMenuNameOtherRadio)->click();
        auto* field = Control<QLineEdit>(&w, kMenuNameEdit);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(!w.CommandAction(kCmdCopy)->isEnabled());
        field->setSelection(0, 2);  // "Ma" of "Main"
        QVERIFY(w.CommandAction(kCmdCut)->isEnabled());
        QVERIFY(w.CommandAction(kCmdCopy)->isEnabled());
        w.RunCommand(kCmdCopy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Ma"));
        QVERIFY(w.CommandAction(kCmdPaste)->isEnabled());
        field->setCursorPosition(4);
        w.RunCommand(kCmdPaste);
        QCOMPARE(field->text(), QStringLiteral("MainMa"));
        w.RunCommand(kCmdSelectAll);
        QCOMPARE(field->selectedText(), QStringLiteral("MainMa"));
        field->setSelection(0, 4);
        w.RunCommand(kCmdCut);
        QCOMPARE(field->text(), QStringLiteral("Ma"));
        QCOMPARE(w.Editor().Header().name, std::string("Ma"));
        // The field's typing is a step of the document's history.
        QVERIFY(w.CommandAction(kCmdUndo)->isEnabled());
        QVERIFY(prompter_->errors.isEmpty());

        // In the list: plain text is no rows, rows copied are.
        w.ItemView()->setFocus();
        QTRY_VERIFY(w.ItemView()->hasFocus());
        QVERIFY(!w.CommandAction(kCmdPaste)->isEnabled());
        w.Items().SetFocused(0);
        w.RunCommand(kCmdCopy);
        QVERIFY(w.CommandAction(kCmdPaste)->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("plain text"));
        QVERIFY(!w.CommandAction(kCmdPaste)->isEnabled());
        w.RunCommand(kCmdSelectAll);
        QCOMPARE(w.Items().Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
    }
};

QTEST_MAIN(RowSelectionTest)
#include "test_row_selection.moc"
