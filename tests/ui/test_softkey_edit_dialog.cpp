/*
 * Drives the softkey edit dialog through its real widgets: a test opens it for a new or a loaded
 * softkey, clicks, types or chooses by control id, presses OK or Cancel, and compares the
 * resulting row with the expected texts and kinds. A scripted prompter stands in for the user's
 * answers, supplying the chosen file and recording error messages. The fixture owns the database,
 * the loaded softkey and the unlisted kind that the dialog gets by pointer, and init() puts them
 * back before each test. Tests that loop over their own cases call init() again for every case.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/texts/row_cells.h"
#include "edit_dialog_test_support.h"
#include "res/control_ids.h"
#include "res/dialog_layout.h"
#include "scripted_prompter.h"
#include "ui/dialog_builder.h"
#include "ui/prompter.h"
#include "ui/softkey_edit_dialog.h"

using namespace zelkor;
using namespace zelkor::testing;

// Lets QVariant carry a Language, which the test tables need for their "language" columns. The
// macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(zelkor::Language)

namespace {

// Takes the kinds as plain numbers so that a test can also build values the dialog does not list,
// such as function kind 9.
SoftkeyRow Softkey(const QString& name, const QString& function, unsigned nameKind,
                   unsigned functionKind) {
    return {{static_cast<NameKind>(nameKind), name.toStdString()},
            {static_cast<FunctionKind>(functionKind), function.toStdString()}};
}

// Builds the expected kinds with the same KindsOf() that formats the actual ones, so both sides
// share one format. The data tests also split this text at '/' to get the two numbers back: the
// name kind first, then the function kind.
QString Kinds(unsigned name, unsigned function) { return KindsOf(Softkey({}, {}, name, function)); }

constexpr unsigned kTyped = static_cast<unsigned>(kTypedNameKind);
constexpr unsigned kFromFunction = static_cast<unsigned>(NameKind::FunctionId);

}  // namespace

class SoftkeyEditDialogTest : public QObject {
    Q_OBJECT

private:
    // Exists from initTestCase() to cleanupTestCase(), since init() uses it before every test.
    std::unique_ptr<ScriptedPrompter> prompter_;
    // Open() passes the address of this member to the dialog. A test that needs other names
    // assigns a new database here before it opens the dialog.
    FunctionDatabase db_ = SampleDatabase();
    // The dialog writes here the function kind of a loaded softkey that its list has no entry for.
    // As the value outlives the dialog, init() has to set it back.
    FunctionKind unlistedKind_ = FunctionKind::PhoneFunction;
    // Kept in the fixture and not in OpenRow(), because the dialog receives a pointer to it and is
    // used after OpenRow() has returned.
    std::optional<SoftkeyRow> existing_;

    // Opens the dialog for a new softkey, or for existing_ when it holds one.
    std::unique_ptr<SoftkeyEditDialog> Open(Language language = Language::English) {
        // The softkey dialog ignores the document kind.
        EditDialogContext context{language, DocumentKind::List, true, &db_, &unlistedKind_};
        // A null pointer asks for a new softkey; otherwise the dialog loads the one in existing_.
        auto dialog =
            std::make_unique<SoftkeyEditDialog>(context, existing_ ? &*existing_ : nullptr);
        // Shown without exec(), so the test keeps control and can click. PressOk() also relies on
        // it: a dialog that was never visible would pass its visibility check without having
        // closed.
        dialog->show();
        return dialog;
    }

    std::unique_ptr<SoftkeyEditDialog> OpenRow(const SoftkeyRow& softkey,
                                               Language language = Language::English) {
        // Stays set after the call, so a later Open() in the same test would load this softkey
        // again until init() clears it.
        existing_ = softkey;
        return Open(language);
    }

    // True only if OK went through completely: accepted, closed and with a row to hand over. A
    // refused OK leaves the dialog open, which gives false here.
    bool PressOk(SoftkeyEditDialog& dialog) {
        Click(&dialog, kOkButton);
        return dialog.result() == QDialog::Accepted && !dialog.isVisible() &&
               dialog.Result().has_value();
    }

    // The name and function the softkey list shows for `softkey` in English.
    QString ShownName(const SoftkeyRow& softkey) const {
        return Q(
            NameText(softkey.name, DisplayContext{db_, Language::English, DocumentKind::List}));
    }
    QString ShownFunction(const SoftkeyRow& softkey) const {
        return Q(FunctionText(softkey.function,
                              DisplayContext{db_, Language::English, DocumentKind::List}));
    }

private slots:
    void initTestCase() { prompter_ = std::make_unique<ScriptedPrompter>(); }
    void cleanupTestCase() { prompter_.reset(); }
    // Qt Test runs this before every test function and before every data row of one. Clearing the
    // errors matters because the refusal test compares the whole list of messages.
    void init() {
        prompter_->errors.clear();
        unlistedKind_ = FunctionKind::PhoneFunction;
        existing_.reset();
        db_ = SampleDatabase();
    }

    void layoutsInBothLanguages() {
        const DialogLayout* russian = FindEditDialogLayout(kSoftkeyEditRussianLayoutId);
        const DialogLayout* english = FindEditDialogLayout(kSoftkeyEditEnglishLayoutId);
        // A failed QVERIFY leaves the test function, so the lookups below never go through a null
        // layout.
        QVERIFY(russian && english);
        QCOMPARE(english->controls[6].id, kOtherNameCheck);
        // fromUtf8() gets only a pointer here and reads up to the terminating NUL, so the layout
        // texts must end in one.
        QCOMPARE(QString::fromUtf8(english->controls[6].text.data()), QString("Other name"));
        // Compared byte by byte, with the trailing space as part of the caption.
        QCOMPARE(russian->controls[3].text, std::string_view("Другая "));
        QVERIFY(russian->controls[1].flags & kGroupStart);
        QVERIFY(!(russian->controls[3].flags & kGroupStart));
    }

    // The link target's browse button serves FS-file and JAR-file links and
    // writes the chosen file's phone path; accepted, the FS-file link keeps it.
    void browseWritesTheLinkTarget() {
        auto dialog = Open();
        // The browse button is found by name and not by control id: its object name is that of the
        // target edit plus "Browse". Changing the naming on one side breaks this lookup.
        QPushButton* browse = dialog->findChild<QPushButton*>(
            Find<QLineEdit>(dialog.get(), kLinkTargetEdit)->objectName() + "Browse");
        QVERIFY(browse != nullptr);
        // A new softkey starts with the standard function selected, so there is no link target to
        // browse for yet.
        QVERIFY(!browse->isEnabled());
        Click(dialog.get(), kLinkFunctionRadio);
        QVERIFY(browse->isEnabled());
        Choose(dialog.get(), kLinkKindList, 3);  // a phone number names no file
        QVERIFY(!browse->isEnabled());
        Choose(dialog.get(), kLinkKindList, 0);
        // The context's phone root is the working folder when none is given.
        prompter_->phoneFile = QDir::current().filePath("menus/other.fs");
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(prompter_->phoneStartFolders.last(), QDir::currentPath());
        QCOMPARE(Find<QLineEdit>(dialog.get(), kLinkTargetEdit)->text(),
                 QString("0:\\menus\\other.xml"));
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(dialog->Result()->function.text), QString("0:\\menus\\other.xml"));
    }

    void newSoftkeyAcceptedAtOnce_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("first");
        QTest::newRow("English") << Language::English << "alarm clock";
        QTest::newRow("Russian") << Language::Russian << "Будильник";
    }
    void newSoftkeyAcceptedAtOnce() {
        QFETCH(Language, language);
        QFETCH(QString, first);
        auto dialog = Open(language);
        QCOMPARE(Find<QComboBox>(dialog.get(), kLinkKindList)->currentIndex(), 0);
        QCOMPARE(Find<QComboBox>(dialog.get(), kFunctionList)->currentText(), first);
        QVERIFY(PressOk(*dialog));
        const SoftkeyRow& softkey = *dialog->Result();
        // With "Other name" left unticked the name is not typed: it stores the id of the chosen
        // function, with the name kind that marks it as such.
        QCOMPARE(Q(softkey.name.text), QString("F_ALARM"));
        QCOMPARE(Q(softkey.function.text), QString("F_ALARM"));
        QCOMPARE(KindsOf(softkey), Kinds(kFromFunction, 0));
    }

    void radioButtonsAndOtherName() {
        auto dialog = Open();
        auto enabled = [&](int id) { return Find<QWidget>(dialog.get(), id)->isEnabled(); };
        auto checked = [&](int id) { return Find<QAbstractButton>(dialog.get(), id)->isChecked(); };
        QVERIFY(checked(kStandardFunctionRadio) && !checked(kLinkFunctionRadio));
        QVERIFY(enabled(kFunctionList) && !enabled(kLinkKindList) && !enabled(kLinkTargetEdit) &&
                !enabled(kNameEdit));
        Click(dialog.get(), kLinkFunctionRadio);
        QVERIFY(!checked(kStandardFunctionRadio) && checked(kLinkFunctionRadio));
        QVERIFY(!enabled(kFunctionList) && enabled(kLinkKindList) && enabled(kLinkTargetEdit));
        // Clicking the radio button that is already on must not turn it off.
        Click(dialog.get(), kLinkFunctionRadio);
        QVERIFY(checked(kLinkFunctionRadio));
        Click(dialog.get(), kStandardFunctionRadio);
        QVERIFY(checked(kStandardFunctionRadio) && !checked(kLinkFunctionRadio));
        QVERIFY(enabled(kFunctionList) && !enabled(kLinkKindList) && !enabled(kLinkTargetEdit));
        // The name edit depends on this box alone; the tick works as a switch, so the second click
        // disables the edit again.
        Click(dialog.get(), kOtherNameCheck);
        QVERIFY(enabled(kNameEdit));
        Click(dialog.get(), kOtherNameCheck);
        QVERIFY(!enabled(kNameEdit));
    }

    void acceptedEntries() {
        struct Case {
            const char* what;
            std::function<void(QWidget*)> enter;
            QString name;  // as stored, then as the list shows it
            QString shownName;
            QString function;
            QString shownFunction;
            QString kinds;
        };
        const std::vector<Case> cases = {
            {"typed name",
             [](QWidget* d) {
                 // The name edit is disabled until this box is ticked, so the click comes before
                 // the typing.
                 Click(d, kOtherNameCheck);
                 Type(d, kNameEdit, "Назад");
             },
             "Назад", "Назад", "F_ALARM", "alarm clock", Kinds(kTyped, 0)},
            {"another function", [](QWidget* d) { Choose(d, kFunctionList, 2); }, "F_ZED", "Zed",
             "F_ZED", "Zed", Kinds(kFromFunction, 0)},
            {"FS-file link",
             [](QWidget* d) {
                 // The link kind list starts at position 0, the FS-file link, which is stored as
                 // function kind 2. The typed menu.fs is stored as menu.xml, while the name still
                 // follows the function list's first entry.
                 Click(d, kLinkFunctionRadio);
                 Type(d, kLinkTargetEdit, "menu.fs");
             },
             "F_ALARM", "alarm clock", "menu.xml", "menu.xml", Kinds(kFromFunction, 2)},
            {"phone number",
             [](QWidget* d) {
                 Click(d, kLinkFunctionRadio);
                 // Position 3 is the phone number and is stored as function kind 3. Positions and
                 // stored kinds are not the same numbering, as position 0 gives kind 2.
                 Choose(d, kLinkKindList, 3);
                 Type(d, kLinkTargetEdit, "+4989123");
             },
             "F_ALARM", "alarm clock", "+4989123", "+4989123", Kinds(kFromFunction, 3)},
        };
        for (const Case& c : cases) {
            // All cases run inside one test function, so Qt does not call init() between them.
            // Without this call a case would start with what the previous one left in the fixture.
            init();
            auto dialog = Open();
            c.enter(dialog.get());
            QVERIFY2(PressOk(*dialog), c.what);
            const SoftkeyRow& softkey = *dialog->Result();
            CASE_COMPARE(Q(softkey.name.text), c.name, c.what);
            CASE_COMPARE(ShownName(softkey), c.shownName, c.what);
            CASE_COMPARE(Q(softkey.function.text), c.function, c.what);
            CASE_COMPARE(ShownFunction(softkey), c.shownFunction, c.what);
            CASE_COMPARE(KindsOf(softkey), c.kinds, c.what);
        }
    }

    void refusedOkShowsFirstFailure() {
        struct Case {
            const char* what;
            Language language;
            std::function<void(QWidget*)> enter;
            QString message;
        };
        const std::vector<Case> cases = {
            {"empty typed name", Language::English, [](QWidget* d) { Click(d, kOtherNameCheck); },
             "Need name!"},
            {"empty target", Language::English, [](QWidget* d) { Click(d, kLinkFunctionRadio); },
             "Need function!"},
            {"empty name and empty target", Language::Russian,
             [](QWidget* d) {
                 // Name and target are both empty here, yet only the name's message is expected:
                 // the name is checked first and the first failure ends the check.
                 Click(d, kOtherNameCheck);
                 Click(d, kLinkFunctionRadio);
             },
             "Не указано имя!"},
            {"FS-file target without room for .xml", Language::English,
             [](QWidget* d) {
                 Click(d, kLinkFunctionRadio);
                 // The 255 characters leave no room for the four of ".xml", which would make 259,
                 // so OK is refused and the target is not cut short.
                 Type(d, kLinkTargetEdit, QString(255, 'x'));
             },
             "The link target is too long."},
        };
        for (const Case& c : cases) {
            init();
            auto dialog = Open(c.language);
            c.enter(dialog.get());
            QVERIFY2(!PressOk(*dialog), c.what);
            QVERIFY2(dialog->isVisible(), c.what);
            QVERIFY2(!dialog->Result(), c.what);
            // Compares the whole list, so a second message would fail the case just as a missing
            // one would.
            CASE_COMPARE(prompter_->errors, QStringList{c.message}, c.what);
        }
    }

    // A softkey loaded and accepted without changes.
    void loadedRowAcceptedUnchanged_data() {
        // The function text has no stored column because it must come back as loaded in every row,
        // even where its kind changes, as with bookmark kind 13 stored as 5.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedKinds");
        QTest::newRow("name kind 0 is typed")
            << "Back"
            << "F_ZED" << Kinds(0, 0) << "Back" << Kinds(kTyped, 0);
        QTest::newRow("name kind 1") << "Back"
                                     << "F_ZED" << Kinds(1, 0) << "Back" << Kinds(kTyped, 0);
        QTest::newRow("name kind 3 is typed")
            << "com.siemens.mp.SATTitle"
            << "F_ZED" << Kinds(3, 0) << "com.siemens.mp.SATTitle" << Kinds(kTyped, 0);
        QTest::newRow("name kind 2 with a link keeps the name")
            << "F_CALC"
            << "a.jar" << Kinds(2, 1) << "F_CALC" << Kinds(kFromFunction, 1);
        // F_NEW must survive although the database does not know it: accepting may not replace it
        // with an entry of the function list.
        QTest::newRow("unknown function kept")
            << "F_NEW"
            << "F_NEW" << Kinds(2, 0) << "F_NEW" << Kinds(kFromFunction, 0);
        QTest::newRow("unlisted kind 9 kept") << "Back"
                                              << "x" << Kinds(1, 9) << "Back" << Kinds(kTyped, 9);
        QTest::newRow("bookmark 13 stored as 5")
            << "Back"
            << "http://a.example" << Kinds(1, 13) << "Back" << Kinds(kTyped, 5);
        QTest::newRow("FS-file target keeps its .xml")
            << "Back"
            << "sub.xml" << Kinds(1, 2) << "Back" << Kinds(kTyped, 2);
    }
    void loadedRowAcceptedUnchanged() {
        QFETCH(QString, name);
        QFETCH(QString, function);
        QFETCH(QString, kinds);
        QFETCH(QString, storedName);
        QFETCH(QString, storedKinds);
        const QStringList k = kinds.split('/');
        auto dialog = OpenRow(Softkey(name, function, k[0].toUInt(), k[1].toUInt()));
        // Any name kind other than the function id one counts as typed, so kinds 0, 1 and 3 tick
        // the box and enable the edit.
        const bool typed = k[0].toUInt() != kFromFunction;
        QCOMPARE(Find<QCheckBox>(dialog.get(), kOtherNameCheck)->isChecked(), typed);
        QCOMPARE(Find<QLineEdit>(dialog.get(), kNameEdit)->isEnabled(), typed);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(dialog->Result()->name.text), storedName);
        QCOMPARE(Q(dialog->Result()->function.text), function);
        QCOMPARE(KindsOf(*dialog->Result()), storedKinds);
    }

    // Accepted without a change, the dialog gives back the very softkey it
    // loaded: ids stay ids, whatever names the database gives them.
    void unchangedRowComesBackAsLoaded_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("kinds");
        for (const Language language : {Language::English, Language::Russian}) {
            const char* in = language == Language::English ? "English" : "Russian";
            // Both functions read the same in the list, so finding the id by its display name
            // could return F_CALC for F_CALC_2. The row fails if the dialog does that.
            QTest::addRow("second of two functions named alike, %s", in)
                << language << "F_CALC_2"
                << "F_CALC_2" << Kinds(kFromFunction, 0);
            QTest::addRow("first of them, %s", in) << language << "F_CALC"
                                                   << "F_CALC" << Kinds(kFromFunction, 0);
            // "Calculator" is stored here as the function text itself. It must not be turned into
            // the id of a function that happens to be displayed that way.
            QTest::addRow("function text equal to a display name, %s", in)
                << language << "Back"
                << "Calculator" << Kinds(kTyped, 0);
            QTest::addRow("name text equal to a display name, with a link, %s", in)
                << language << "Calculator"
                << "a.jar" << Kinds(kFromFunction, 1);
        }
    }
    void unchangedRowComesBackAsLoaded() {
        QFETCH(Language, language);
        QFETCH(QString, name);
        QFETCH(QString, function);
        QFETCH(QString, kinds);
        // Must come before OpenRow(), which fills the dialog from the database.
        db_ = TwinNameDatabase();
        const QStringList k = kinds.split('/');
        const SoftkeyRow softkey = Softkey(name, function, k[0].toUInt(), k[1].toUInt());
        auto dialog = OpenRow(softkey, language);
        QVERIFY(PressOk(*dialog));
        // Compares complete rows, texts and kinds together; the message prints name|function and
        // the kinds, as the failed comparison alone would not tell which part differs.
        QVERIFY2(*dialog->Result() == softkey,
                 qPrintable(Q(dialog->Result()->name.text) + "|" +
                            Q(dialog->Result()->function.text) + " " + KindsOf(*dialog->Result())));
    }

    // Of two functions with one name, the entry picked gives its own id.
    void pickedFunctionGivesItsId() {
        db_ = TwinNameDatabase();
        auto dialog = Open(Language::Russian);
        QComboBox* functions = Find<QComboBox>(dialog.get(), kFunctionList);
        // Entries 0 and 1 look identical, so only the position can tell them apart.
        QCOMPARE(functions->itemText(0), functions->itemText(1));
        // Picks the second twin first and then goes back, so both directions are checked in one
        // dialog: position 1 must give F_CALC_2, then position 0 F_CALC.
        for (const auto& [position, id] : {std::pair{1, "F_CALC_2"}, std::pair{0, "F_CALC"}}) {
            Choose(dialog.get(), kFunctionList, position);
            QVERIFY(PressOk(*dialog));
            QCOMPARE(Q(dialog->Result()->function.text), QString(id));
            QCOMPARE(Q(dialog->Result()->name.text), QString(id));
            // The accepted OK has closed the dialog, so it is shown again for the next pick.
            dialog->show();
        }
    }

    void unlistedKindShownAsQuestionMarks() {
        auto dialog = OpenRow(Softkey("Back", "x", kTyped, 9));
        QComboBox* kinds = Find<QComboBox>(dialog.get(), kLinkKindList);
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->currentText(), QString("???"));
        // The real kind lands in the fixture's variable while the list shows only question marks.
        QCOMPARE(unlistedKind_, static_cast<FunctionKind>(9));
        // Function kind 9 is not a standard function, so the softkey loads as a link and its text
        // goes into the target edit.
        QVERIFY(Find<QRadioButton>(dialog.get(), kLinkFunctionRadio)->isChecked());
        QVERIFY(!Find<QWidget>(dialog.get(), kFunctionList)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), kLinkTargetEdit)->text(), QString("x"));
    }

    void cancelChangesNothing() {
        auto dialog = OpenRow(Softkey("Back", "F_ZED", kTyped, 0));
        Click(dialog.get(), kLinkFunctionRadio);
        Type(dialog.get(), kLinkTargetEdit, "x.fs");
        Click(dialog.get(), kCancelButton);
        // result() returns an int, and QCOMPARE wants both sides to have the same type, hence the
        // cast.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->Result());
    }

    // The function the window runs the dialog with: a result only when accepted.
    void runGivesTheRowOnlyWhenAccepted() {
        const SoftkeyRow softkey = Softkey("Back", "F_CALC", kTyped, 0);
        const EditDialogContext context{Language::English, DocumentKind::Menu, false, &db_,
                                        &unlistedKind_};
        for (const bool accept : {true, false}) {
            // RunSoftkeyEditDialog() does not return until the dialog is closed, so the answer has
            // to be queued beforehand. The timer with 0 ms fires once the dialog's event loop
            // runs, and finds the dialog as the active modal widget.
            QTimer::singleShot(0, [accept] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                accept ? dialog->accept() : dialog->reject();
            });
            const std::optional<SoftkeyRow> result =
                RunSoftkeyEditDialog(nullptr, context, &softkey);
            QCOMPARE(result.has_value(), accept);
            // Nothing was edited, so an accepted run must return a row equal to the one passed in.
            if (result) QVERIFY(*result == softkey);
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SoftkeyEditDialogTest)
#include "test_softkey_edit_dialog.moc"
