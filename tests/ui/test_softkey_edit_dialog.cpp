#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "model/kind_word.h"
#include "model/row_operations.h"
#include "res/dialog_layout.h"
#include "ui/dialog_builder.h"
#include "ui/prompter.h"
#include "edit_dialog_test_support.h"
#include "scripted_prompter.h"
#include "ui/softkey_edit_dialog.h"

using namespace zelkor;
using namespace zelkor::testing;

Q_DECLARE_METATYPE(zelkor::Language)

namespace {

KindWord Kinds(int row, unsigned name, unsigned function) {
    return SetKindField(SetKindField(WithRowIndex(0, row), name, kNameKindShift), function,
                        kFunctionKindShift);
}

QString Describe(const RowBuffer& b) {
    return QStringList{Q(b.name), Q(b.function), QString::number(b.kind, 16),
                       QString::number(b.rowIndex), QString::number(b.replaceRow),
                       QString::number(b.editExisting)}
        .join('|');
}

}  // namespace

class SoftkeyEditDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompter> prompter_;
    FunctionDatabase db_ = SampleDatabase();
    unsigned unlistedKind_ = 0;
    RowList softkeys_{kSoftkeyColumns};
    RowBuffer buffer_;

    std::unique_ptr<SoftkeyEditDialog> Open(Language language = Language::English) {
        // The softkey dialog ignores the document kind.
        EditDialogContext context{language, DocumentKind::List, true, &db_, &unlistedKind_};
        auto dialog = std::make_unique<SoftkeyEditDialog>(context, softkeys_, buffer_);
        dialog->show();
        return dialog;
    }

    std::unique_ptr<SoftkeyEditDialog> OpenRow(const QString& name, const QString& function,
                                               KindWord kind) {
        softkeys_.Insert(0, "first", 0);
        softkeys_.Insert(1, name.toStdString(), kind);
        softkeys_.SetCell(1, 1, function.toStdString());
        buffer_.rowIndex = 1;
        ReadSoftkeyRow(softkeys_, buffer_);
        buffer_.editExisting = true;
        return Open();
    }

    bool PressOk(SoftkeyEditDialog& dialog) {
        Click(&dialog, 1);
        return dialog.result() == QDialog::Accepted && !dialog.isVisible();
    }

private slots:
    void initTestCase() { prompter_ = std::make_unique<ScriptedPrompter>(); }
    void cleanupTestCase() { prompter_.reset(); }
    void init() {
        prompter_->errors.clear();
        unlistedKind_ = 0;
        softkeys_.Clear();
        buffer_ = RowBuffer{};
        buffer_.rowIndex = 0;
    }

    void layoutsInBothLanguages() {
        const DialogLayout* russian = FindEditDialogLayout(106);
        const DialogLayout* english = FindEditDialogLayout(107);
        QVERIFY(russian && english);
        QCOMPARE(english->controls[6].id, 1037);
        QCOMPARE(QString::fromUtf8(english->controls[6].text.data()), QString("Other name"));
        QCOMPARE(russian->controls[3].text, std::string_view("Другая "));
        QVERIFY(russian->controls[1].flags & kGroupStart);
        QVERIFY(!(russian->controls[3].flags & kGroupStart));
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
        buffer_.rowIndex = 2;
        auto dialog = Open(language);
        QCOMPARE(Find<QComboBox>(dialog.get(), 1049)->currentIndex(), 0);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(buffer_.name), first);
        QCOMPARE(Q(buffer_.function), first);
        QCOMPARE(buffer_.kind, Kinds(2, kNameFromFunction, 0));
    }

    void radioButtonsAndOtherName() {
        auto dialog = Open();
        auto enabled = [&](int id) { return Find<QWidget>(dialog.get(), id)->isEnabled(); };
        auto checked = [&](int id) { return Find<QAbstractButton>(dialog.get(), id)->isChecked(); };
        QVERIFY(checked(1011) && !checked(1012));
        QVERIFY(enabled(1006) && !enabled(1049) && !enabled(1010) && !enabled(1038));
        Click(dialog.get(), 1012);
        QVERIFY(!checked(1011) && checked(1012));
        QVERIFY(!enabled(1006) && enabled(1049) && enabled(1010));
        Click(dialog.get(), 1012);
        QVERIFY(checked(1012));
        Click(dialog.get(), 1011);
        QVERIFY(checked(1011) && !checked(1012));
        QVERIFY(enabled(1006) && !enabled(1049) && !enabled(1010));
        Click(dialog.get(), 1037);
        QVERIFY(enabled(1038));
        Click(dialog.get(), 1037);
        QVERIFY(!enabled(1038));
    }

    void acceptedEntries() {
        struct Case {
            const char* what;
            std::function<void(QWidget*)> enter;
            QString name;
            QString function;
            KindWord kind;
        };
        const std::vector<Case> cases = {
            {"typed name", [](QWidget* d) { Click(d, 1037); Type(d, 1038, "Назад"); }, "Назад",
             "alarm clock", Kinds(0, kNameTyped, 0)},
            {"another function", [](QWidget* d) { Choose(d, 1006, 2); }, "Zed", "Zed",
             Kinds(0, kNameFromFunction, 0)},
            {"FS-file link", [](QWidget* d) { Click(d, 1012); Type(d, 1010, "menu.fs"); },
             "alarm clock", "menu.xml", Kinds(0, kNameFromFunction, 2)},
            {"phone number", [](QWidget* d) {
                 Click(d, 1012);
                 Choose(d, 1049, 3);
                 Type(d, 1010, "+4989123");
             },
             "alarm clock", "+4989123", Kinds(0, kNameFromFunction, 3)},
        };
        for (const Case& c : cases) {
            init();
            auto dialog = Open();
            c.enter(dialog.get());
            QVERIFY2(PressOk(*dialog), c.what);
            CASE_COMPARE(Q(buffer_.name), c.name, c.what);
            CASE_COMPARE(Q(buffer_.function), c.function, c.what);
            CASE_COMPARE(buffer_.kind, c.kind, c.what);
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
            {"empty typed name", Language::English, [](QWidget* d) { Click(d, 1037); },
             "Need name!"},
            {"empty target", Language::English, [](QWidget* d) { Click(d, 1012); },
             "Need function!"},
            {"empty name and empty target", Language::Russian,
             [](QWidget* d) { Click(d, 1037); Click(d, 1012); }, "Не указано имя!"},
            {"FS-file target without room for .xml", Language::English,
             [](QWidget* d) { Click(d, 1012); Type(d, 1010, QString(255, 'x')); },
             "The link target is too long."},
        };
        for (const Case& c : cases) {
            init();
            buffer_.name = "kept";
            const QString before = Describe(buffer_);
            auto dialog = Open(c.language);
            c.enter(dialog.get());
            QVERIFY2(!PressOk(*dialog), c.what);
            QVERIFY2(dialog->isVisible(), c.what);
            CASE_COMPARE(prompter_->errors, QStringList{c.message}, c.what);
            CASE_COMPARE(Describe(buffer_), before, c.what);
        }
    }

    // A softkey loaded and accepted without changes.
    void loadedRowAcceptedUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("function");
        QTest::addColumn<KindWord>("kind");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<KindWord>("storedKind");
        QTest::newRow("name kind 0 is typed") << "Back" << "Zed" << Kinds(1, 0, 0) << "Back"
                                              << Kinds(1, kNameTyped, 0);
        QTest::newRow("name kind 1") << "Back" << "Zed" << Kinds(1, 1, 0) << "Back"
                                     << Kinds(1, kNameTyped, 0);
        QTest::newRow("name kind 3 is typed") << "com.siemens.mp.SATTitle" << "Zed"
                                              << Kinds(1, 3, 0) << "com.siemens.mp.SATTitle"
                                              << Kinds(1, kNameTyped, 0);
        QTest::newRow("name kind 2 with a link keeps the name")
            << "Calculator" << "a.jar" << Kinds(1, 2, 1) << "Calculator"
            << Kinds(1, kNameFromFunction, 1);
        QTest::newRow("unknown function kept") << "F_NEW" << "F_NEW" << Kinds(1, 2, 0)
                                               << "F_NEW" << Kinds(1, kNameFromFunction, 0);
        QTest::newRow("unlisted kind 9 kept") << "Back" << "x" << Kinds(1, 1, 9) << "Back"
                                              << Kinds(1, kNameTyped, 9);
        QTest::newRow("bookmark 13 stored as 5")
            << "Back" << "http://a.example" << Kinds(1, 1, 13) << "Back"
            << Kinds(1, kNameTyped, 5);
        QTest::newRow("FS-file target keeps its .xml")
            << "Back" << "sub.xml" << Kinds(1, 1, 2) << "Back" << Kinds(1, kNameTyped, 2);
    }
    void loadedRowAcceptedUnchanged() {
        QFETCH(QString, name);
        QFETCH(QString, function);
        QFETCH(KindWord, kind);
        QFETCH(QString, storedName);
        QFETCH(KindWord, storedKind);
        auto dialog = OpenRow(name, function, kind);
        QVERIFY(!buffer_.editExisting);
        const bool typed = GetKindField(kind, kNameKindShift) != kNameFromFunction;
        QCOMPARE(Find<QCheckBox>(dialog.get(), 1037)->isChecked(), typed);
        QCOMPARE(Find<QLineEdit>(dialog.get(), 1038)->isEnabled(), typed);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(buffer_.name), storedName);
        QCOMPARE(Q(buffer_.function), function);
        QCOMPARE(buffer_.kind, storedKind);
    }

    void unlistedKindShownAsQuestionMarks() {
        auto dialog = OpenRow("Back", "x", Kinds(1, 1, 9));
        QComboBox* kinds = Find<QComboBox>(dialog.get(), 1049);
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->currentText(), QString("???"));
        QCOMPARE(unlistedKind_, 9u);
        QVERIFY(Find<QRadioButton>(dialog.get(), 1012)->isChecked());
        QVERIFY(!Find<QWidget>(dialog.get(), 1006)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), 1010)->text(), QString("x"));
    }

    void cancelChangesNothing() {
        auto dialog = OpenRow("Back", "Zed", Kinds(1, 1, 0));
        const QString before = Describe(buffer_);
        Click(dialog.get(), 1012);
        Type(dialog.get(), 1010, "x.fs");
        Click(dialog.get(), 2);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(Describe(buffer_), before);
    }
};

QTEST_MAIN(SoftkeyEditDialogTest)
#include "test_softkey_edit_dialog.moc"
