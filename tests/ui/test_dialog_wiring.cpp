// Add, Edit, double click, Enter and Space open the real edit dialogs over
// the editor window, and what the dialog accepts becomes the row.

#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "model/menu_document.h"
#include "res/control_ids.h"
#include "scripted_prompter.h"
#include "shown_rows.h"
#include "ui/dialog_builder.h"
#include "ui/item_edit_dialog.h"
#include "ui/main_window.h"
#include "ui/softkey_edit_dialog.h"

using namespace zelkor;
using zelkor::testing::ScriptedPrompter;
using zelkor::testing::ShownColumn;

namespace {

// The three lists are parallel: index 0 is one function's id with its English and Russian names.
// The Add tests expect entry 0, which a dialog accepted without changes yields, so reordering the
// entries changes their expected names.
FunctionDatabase SmallDatabase() {
    FunctionDatabase db;
    db.func = {"MESG_MESSGEMENU", "CNCT_PREFRDBOOK"};
    db.eng = {"Messaging", "Phonebook"};
    db.rus = {"Сообщения", "Телефонная книга"};
    return db;
}

// What the dialog that opened looked like when it was answered.
struct SeenDialog {
    // Stays empty if no dialog was answered, so comparing it with the expected class also proves
    // that one opened.
    QString className;
    bool modal = false;
    bool overWindow = false;
};

// Answers the next modal dialog: `change` works on its widgets, then the
// dialog is accepted through accept() (or rejected).
void AnswerNextDialog(QWidget* window, SeenDialog& seen, std::function<void(QDialog*)> change,
                      bool accept = true) {
    // Must be called before the action that opens the dialog. That action blocks in the dialog's
    // own event loop, and the zero timer fires inside that loop. `seen` is captured by reference
    // and so has to outlive the action, while `window` as context drops the timer if the window is
    // destroyed first.
    QTimer::singleShot(0, window, [window, &seen, change, accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer fires once, so with no dialog open it gives up without retrying and `seen`
        // keeps its defaults.
        if (dialog == nullptr || dialog == window) return;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.modal = dialog->isModal();
        seen.overWindow = dialog->parentWidget() == window;
        // An empty function is allowed and means the dialog is answered just as it opened.
        if (change) change(dialog);
        if (accept) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

// Checks "Other name" and types `name` into the name edit.
std::function<void(QDialog*)> TypeOtherName(const QString& name) {
    // The name is captured by value because the function runs later, when the caller's temporary
    // string is gone.
    return [name](QDialog* dialog) {
        // A click toggles, so this counts on the box being unchecked, as in a dialog opened by
        // Add. On a checked box it would switch the other name off.
        Control<QCheckBox>(dialog, kOtherNameCheck)->click();
        QLineEdit* edit = Control<QLineEdit>(dialog, kNameEdit);
        edit->clear();
        QTest::keyClicks(edit, name);
    };
}

}  // namespace

// Each test opens a window with OpenMenu, schedules the answer to the coming dialog, triggers the
// dialog by button, key or mouse, and then reads the rows back. The trigger returns once the
// dialog has closed, so the checks can follow it directly. The temporary folder and the database
// are shared by all tests; prompter and window are made afresh for each.
class DialogWiringTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    // An editable menu document, not modified, without rows.
    MainWindow& OpenMenu(Language language) {
        // The returned reference points into window_ and is valid until cleanup() or the next
        // OpenMenu().
        Settings settings;
        settings.language = {language, language};
        window_ =
            std::make_unique<MainWindow>(db_, settings, dir_.filePath("zelkor.ini").toStdString());
        window_->show();
        DocumentHeader header;
        header.documentKind = DocumentKind::Menu;
        window_->ShowDocumentHeader(header);
        // The layout starts the Add buttons disabled, and a disabled button ignores clicks, so
        // editing has to be enabled before a test can use them.
        window_->EnableEditing();
        // Comes last, so that a later IsModified() reports what the test did and not this
        // preparation.
        window_->SetModified(false);
        return *window_;
    }

    void ClickButton(int id) {
        QTest::mouseClick(Control<QPushButton>(window_.get(), id), Qt::LeftButton);
    }

private slots:
    void init() { prompter_ = std::make_unique<ScriptedPrompter>(); }
    // Qt runs init() and cleanup() around each data row as well, so no row sees the previous one's
    // window. The window goes first and thus never outlives the prompter.
    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    // Add on either list opens that list's dialog; accepted at once, its row
    // is appended and the document becomes modified.
    void addOpensTheDialog_data() {
        // The language travels as an int and is cast back in the test: 0 goes with the Russian
        // names and 1 with the English ones.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("rowName");
        QTest::newRow("item, Russian") << 0 << kItemAddButton << "zelkor::ItemEditDialog"
                                       << "Сообщения";
        QTest::newRow("softkey, Russian") << 0 << kSoftkeyAddButton << "zelkor::SoftkeyEditDialog"
                                          << "Сообщения";
        QTest::newRow("item, English") << 1 << kItemAddButton << "zelkor::ItemEditDialog"
                                       << "Messaging";
        QTest::newRow("softkey, English") << 1 << kSoftkeyAddButton << "zelkor::SoftkeyEditDialog"
                                          << "Messaging";
    }

    void addOpensTheDialog() {
        QFETCH(int, language);
        QFETCH(int, button);
        QFETCH(QString, dialogClass);
        QFETCH(QString, rowName);
        MainWindow& w = OpenMenu(static_cast<Language>(language));
        const bool items = button == kItemAddButton;
        QTableView* view = items ? w.ItemView() : w.SoftkeyView();

        SeenDialog seen;
        // Nothing is changed in the dialog, so the new row must hold its preset function, the
        // database's first entry.
        AnswerNextDialog(&w, seen, {});
        ClickButton(button);
        QCOMPARE(seen.className, dialogClass);
        QVERIFY(seen.modal);
        QVERIFY(seen.overWindow);
        QCOMPARE(ShownColumn(view, 0), QStringList{rowName});
        // The row holds the function's id, which the list shows by its name.
        const RowName& name = items ? w.Items().At(0).name : w.Softkeys().At(0).name;
        QCOMPARE(name.kind, NameKind::FunctionId);
        QCOMPARE(QString::fromStdString(name.text), QStringLiteral("MESG_MESSGEMENU"));
        QVERIFY(w.IsModified());
        QVERIFY(prompter_->errors.isEmpty());
    }

    void cancelledAddChangesNothing() {
        MainWindow& w = OpenMenu(Language::English);
        SeenDialog seen;
        // A name is typed before the rejection, so there is real input that must not reach the
        // list.
        AnswerNextDialog(&w, seen, TypeOtherName("never"), false);
        ClickButton(kItemAddButton);
        // Without this check the test would also pass if no dialog had opened at all.
        QCOMPARE(seen.className, QStringLiteral("zelkor::ItemEditDialog"));
        QCOMPARE(w.Items().Count(), 0);
        QVERIFY(!w.IsModified());
    }

    // Each way of editing the focused row opens the real dialog loaded with
    // that row; the typed name replaces the row's name in place.
    void editOpensTheDialog_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("how");
        // Two lists times three ways give six data rows, with tags such as "item, Enter".
        for (bool items : {true, false}) {
            for (const char* how : {"double click", "Enter", "Space"}) {
                QTest::addRow("%s, %s", items ? "item" : "softkey", how) << items << QString(how);
            }
        }
    }

    void editOpensTheDialog() {
        QFETCH(bool, items);
        QFETCH(QString, how);
        MainWindow& w = OpenMenu(Language::English);
        const int add = items ? kItemAddButton : kSoftkeyAddButton;
        // Three rows, of which the middle one is edited, so that a change landing on the first or
        // last row or appended at the end would show.
        for (int i = 0; i < 3; ++i) {
            SeenDialog added;
            AnswerNextDialog(&w, added, TypeOtherName(QStringLiteral("row %1").arg(i)));
            ClickButton(add);
        }
        QTableView* view = items ? w.ItemView() : w.SoftkeyView();
        QCOMPARE(view->model()->rowCount(), 3);
        // The three additions modified the document; clearing the flag lets the final check speak
        // for the edit alone.
        w.SetModified(false);
        items ? w.Items().SetFocused(1) : w.Softkeys().SetFocused(1);

        SeenDialog seen;
        QString loadedName;
        AnswerNextDialog(&w, seen, [&](QDialog* dialog) {
            QLineEdit* edit = Control<QLineEdit>(dialog, kNameEdit);
            // Read before clearing, since this text is the evidence that the dialog was loaded
            // with the focused row.
            loadedName = edit->text();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("edited"));
        });
        if (how == "Enter") QTest::keyClick(view, Qt::Key_Return);
        if (how == "Space") QTest::keyClick(view, Qt::Key_Space);
        if (how == "double click") {
            // visualRect() answers in viewport coordinates, so the double click goes to the
            // viewport and not to the view itself.
            const QRect cell = view->visualRect(view->model()->index(1, 0));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(seen.className, items ? QStringLiteral("zelkor::ItemEditDialog")
                                       : QStringLiteral("zelkor::SoftkeyEditDialog"));
        QCOMPARE(loadedName, QStringLiteral("row 1"));
        QCOMPARE(ShownColumn(view, 0), (QStringList{"row 0", "edited", "row 2"}));
        QCOMPARE(items ? w.Items().Focused() : w.Softkeys().Focused(), 1);
        QVERIFY(w.IsModified());
    }

    // A dialog that refuses its Ok stays open; cancelling it then leaves the row.
    void refusedOkKeepsTheRow() {
        MainWindow& w = OpenMenu(Language::English);
        SeenDialog added;
        AnswerNextDialog(&w, added, TypeOtherName("kept"));
        ClickButton(kItemAddButton);
        w.SetModified(false);
        w.Items().SetFocused(0);

        bool stillOpen = false;
        // AnswerNextDialog() gives a single answer; here the dialog is accepted, inspected and
        // then rejected within one call, which needs a timer of its own.
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == &w) return;
            Control<QLineEdit>(dialog, kNameEdit)->clear();
            dialog->accept();  // refused: "Need name!"
            // An accepted dialog would be hidden by now, so being visible shows that the Ok was
            // refused.
            stillOpen = dialog->isVisible();
            // Needed after the refusal: the dialog would otherwise stay open and the key click
            // below would never return.
            dialog->reject();
        });
        QTest::keyClick(w.ItemView(), Qt::Key_Return);
        QVERIFY(stillOpen);
        QCOMPARE(prompter_->errors, QStringList{QStringLiteral("Need name!")});
        QCOMPARE(ShownColumn(w.ItemView(), 0), QStringList{"kept"});
        QVERIFY(!w.IsModified());
    }

    // The edit dialogs look for files in the folder of the open menu: the
    // browse button's file dialog starts there, and the chosen menu becomes
    // the link's phone path.
    void browseStartsInTheMenusFolder() {
        const QString firmware = dir_.filePath("firmware");
        // mkpath() creates the missing parents too, so this makes both the firmware folder and
        // Menus inside it.
        QVERIFY(QDir().mkpath(firmware + "/Menus"));
        MainWindow& w = OpenMenu(Language::English);
        w.SetCurrentFile(firmware + "/main.fs");
        w.SetModified(false);
        // The scripted answer to the file question, in place of a real file dialog that would wait
        // for a user.
        prompter_->phoneFile = firmware + "/Menus/tools.fs";
        SeenDialog seen;
        AnswerNextDialog(&w, seen, [](QDialog* dialog) {
            // The browse button is found by name: the object name of the link's line edit with
            // "Browse" appended. Renaming either widget breaks this lookup.
            Control<QRadioButton>(dialog, kLinkFunctionRadio)->click();
            dialog
                ->findChild<QPushButton*>(
                    Control<QLineEdit>(dialog, kLinkTargetEdit)->objectName() + "Browse")
                ->click();
        });
        ClickButton(kItemAddButton);
        // Comparing the whole list also checks that the file was asked for exactly once.
        QCOMPARE(prompter_->phoneStartFolders, QStringList{firmware});
        QCOMPARE(ShownColumn(w.ItemView(), 1), QStringList{"0:\\Menus\\tools.xml"});
    }
};

QTEST_MAIN(DialogWiringTest)
#include "test_dialog_wiring.moc"
