/*
 * Tests the helpers that fill, extend and search combo boxes: sorting without regard to case,
 * selection by text, prefix or id, and the ready-made lists of icons, menus and functions. Slots
 * ending in _data supply the table that Qt Test feeds row by row to the slot of the same name
 * without that ending. Entries and Ids turn a combo box into plain lists, so that contents and
 * order are compared at once. The tests build their own combo boxes and share no state.
 */
#include <QComboBox>
#include <QTest>

#include "ui/combo_lists.h"
#include "vocab/builtin_icons.h"

using namespace zelkor;

namespace {

QStringList Entries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    return texts;
}

// Ids come in the order shown, so position i here belongs to position i of Entries. An entry
// without a stored id gives an empty string.
QStringList Ids(const QComboBox& combo) {
    QStringList ids;
    for (int i = 0; i < combo.count(); ++i) ids << combo.itemData(i, kEntryIdRole).toString();
    return ids;
}

}  // namespace

class ComboListsTest : public QObject {
    Q_OBJECT

private slots:
    void sortedListsIgnoreCase_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("letter case ignored") << QStringList{"beta", "Alpha", "gamma", "ALPHA2"}
                                             << QStringList{"Alpha", "ALPHA2", "beta", "gamma"};
        // A new entry goes after its equals: "ABC" lands at 1 and "Abc" at 2. Inserting before
        // them would reverse the list.
        QTest::newRow("equal texts keep their order")
            << QStringList{"abc", "ABC", "Abc"} << QStringList{"abc", "ABC", "Abc"};
        // By plain character codes the capitals would come first and "адресная книга" last.
        QTest::newRow("cyrillic") << QStringList{"Сообщения", "адресная книга", "Камера", "Журнал"}
                                  << QStringList{"адресная книга", "Журнал", "Камера", "Сообщения"};
    }

    void sortedListsIgnoreCase() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        // The same texts are added singly and then in one fill; both ways must give the same
        // order.
        QComboBox oneByOne;
        for (const QString& text : added) AddComboEntry(&oneByOne, text, true);
        QCOMPARE(Entries(oneByOne), expected);

        QComboBox filled;
        FillCombo(&filled, added, true);
        QCOMPARE(Entries(filled), expected);
        // A fill also selects the first entry of the sorted list, not the first text passed.
        QCOMPARE(filled.currentIndex(), 0);
    }

    void unsortedListsAppend() {
        QComboBox combo;
        FillCombo(&combo, {"b", "a"}, false);
        // The result is the position of the new entry: after "b" at 0 and "a" at 1 it is 2,
        // although "A0" would not sort last.
        QCOMPARE(AddComboEntry(&combo, "A0", false), 2);
        QCOMPARE(Entries(combo), (QStringList{"b", "a", "A0"}));
        FillCombo(&combo, {}, false);
        // After a fill with no texts nothing can be selected, which Qt reports as -1.
        QCOMPARE(combo.currentIndex(), -1);
    }

    void selectingATextFindsOrAdds_data() {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("after");
        // Must match the texts that the test below fills in, since the expected positions and
        // lists are worked out from them.
        const QStringList start{"Call log", "Messaging", "Phonebook"};
        // The entry found keeps its own spelling, and nothing is added.
        QTest::newRow("found, other case") << true << "MESSAGING" << 1 << start;
        QTest::newRow("missing, sorted in")
            << true << "FOO_ID" << 1 << QStringList{"Call log", "FOO_ID", "Messaging", "Phonebook"};
        QTest::newRow("missing, appended")
            << false << "FOO_ID" << 3
            << QStringList{"Call log", "Messaging", "Phonebook", "FOO_ID"};
    }

    void selectingATextFindsOrAdds() {
        QFETCH(bool, sorted);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QStringList, after);
        QComboBox combo;
        FillCombo(&combo, {"Call log", "Messaging", "Phonebook"}, sorted);
        // The position is checked twice, as the value returned and as the selection made in the
        // combo box.
        QCOMPARE(SelectComboText(&combo, text, sorted), position);
        QCOMPARE(combo.currentIndex(), position);
        QCOMPARE(Entries(combo), after);
    }

    void prefixSearchStartsAtTheSecondEntry_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("position");
        QTest::newRow("exact name") << "I_HL_Setup" << 3;
        QTest::newRow("prefix, case ignored") << "i_hl_s" << 3;
        // Only entry 0 matches, and it is reached after 1, 2 and 3, when the search wraps round.
        QTest::newRow("first entry found last") << "I_HL_Calc" << 0;
        // All four entries match, so the result shows where the search begins: at 1, not at 0. The
        // empty prefix below does the same.
        QTest::newRow("second entry before the first") << "I_HL_" << 1;
        QTest::newRow("empty prefix") << "" << 1;
        // The test compares this with the current index too, so a failed search must leave nothing
        // selected.
        QTest::newRow("no match") << "Nothing" << -1;
    }

    void prefixSearchStartsAtTheSecondEntry() {
        QFETCH(QString, prefix);
        QFETCH(int, position);
        QComboBox combo;
        FillCombo(&combo, {"I_HL_Calculator", "I_HL_Camera", "I_HL_Extras", "I_HL_Setup"}, false);
        QCOMPARE(SelectComboPrefix(&combo, prefix), position);
        QCOMPARE(combo.currentIndex(), position);
    }

    // The lists of stored forms: each entry shows its name and stands for its id.
    void vocabularyLists() {
        QComboBox icons;
        FillBuiltinIconNames(&icons);
        // With 65 names the last position is 64, where text and id are the same.
        QCOMPARE(icons.count(), 65);
        QCOMPARE(icons.itemText(64), QStringLiteral("I_ML_World_Clock_Dst"));
        QCOMPARE(Ids(icons).at(64), QStringLiteral("I_ML_World_Clock_Dst"));
        QCOMPARE(icons.currentIndex(), 0);

        QComboBox menus;
        FillStandardMenuNames(&menus, Language::English, StandardMenuId::Animated);
        QCOMPARE(menus.count(), 27);
        QCOMPARE(menus.itemText(3), QStringLiteral("Call records"));
        QCOMPARE(Ids(menus).at(3), QStringLiteral("RECD_RECORDMENU"));
        QCOMPARE(menus.itemText(8), QStringLiteral("Camera T-Mobile"));
        QCOMPARE(Ids(menus).at(8), QStringLiteral("A_MM_Camera_TMO"));
        // Filled again with the static forms, entry 8 must stand for I_MM_Camera_TMO in place of
        // A_MM_Camera_TMO: the form asked for decides the id.
        FillStandardMenuNames(&menus, Language::English, StandardMenuId::Static);
        QCOMPARE(Ids(menus).at(8), QStringLiteral("I_MM_Camera_TMO"));
        FillStandardMenuNames(&menus, Language::Russian, StandardMenuId::Static);
        QCOMPARE(menus.itemText(1), QStringLiteral("Адресн.книга Orange"));
        QCOMPARE(Ids(menus).at(1), QStringLiteral("I_MM_Preferred_Book_ORG"));

        FunctionDatabase db;
        // The three lists run in parallel, so "zeta" and "Я" belong to B_ID. Both languages sort
        // A_ID first, against the database order, which shows that ids move along with their
        // names.
        db.func = {"B_ID", "A_ID"};
        db.eng = {"zeta", "Alpha"};
        db.rus = {"Я", "а"};
        QComboBox functions;
        FillFunctionCombo(&functions, db, Language::English);
        QCOMPARE(Entries(functions), (QStringList{"Alpha", "zeta"}));
        QCOMPARE(Ids(functions), (QStringList{"A_ID", "B_ID"}));
        // Two entries, not four, must be there afterwards: a fill replaces the earlier contents.
        FillFunctionCombo(&functions, db, Language::Russian);
        QCOMPARE(Entries(functions), (QStringList{"а", "Я"}));
        QCOMPARE(Ids(functions), (QStringList{"A_ID", "B_ID"}));
        QCOMPARE(functions.currentIndex(), 0);
        QCOMPARE(SelectedComboId(&functions), QStringLiteral("A_ID"));
        FillFunctionCombo(&functions, FunctionDatabase{}, Language::English);
        QCOMPARE(functions.count(), 0);
        // Without entries there is no selected id, and the result is an empty string.
        QCOMPARE(SelectedComboId(&functions), QString());
    }

    // Entries are found by their id exactly, never by the name they show.
    void selectingAnIdFindsOrAdds_data() {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shownIfAdded");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("ids");
        // The state after the sorted fill in the test below: "Call log" moves to the front, and
        // the two equal names keep the order in which they were given, PB_ONE before PB_TWO.
        const QStringList texts{"Call log", "Phonebook", "Phonebook"};
        const QStringList ids{"RECD", "PB_ONE", "PB_TWO"};
        // The name "x" is for an added entry only, so it must not turn up in the expected texts.
        QTest::newRow("the second of two equal names")
            << true << QString("PB_TWO") << QString("x") << 2 << texts << ids;
        QTest::newRow("the first of them") << true << "PB_ONE"
                                           << "x" << 1 << texts << ids;
        // "recd" does not match RECD, so "Calls" is added. It sorts after "Call log", as a space
        // comes before "s", and lands at 1.
        QTest::newRow("an id in other case is another id")
            << true << QString("recd") << QString("Calls") << 1
            << QStringList{"Call log", "Calls", "Phonebook", "Phonebook"}
            << QStringList{"RECD", "recd", "PB_ONE", "PB_TWO"};
        QTest::newRow("a name is not an id: added, sorted after its equals")
            << true << "Phonebook"
            << "Phonebook" << 3 << QStringList{"Call log", "Phonebook", "Phonebook", "Phonebook"}
            << QStringList{"RECD", "PB_ONE", "PB_TWO", "Phonebook"};
        // Sorted in, "New" would land at 1, before the two "Phonebook" entries; appended, it gets
        // 3.
        QTest::newRow("missing, appended")
            << false << QString("NEW_ID") << QString("New") << 3
            << QStringList{"Call log", "Phonebook", "Phonebook", "New"}
            << QStringList{"RECD", "PB_ONE", "PB_TWO", "NEW_ID"};
    }

    void selectingAnIdFindsOrAdds() {
        QFETCH(bool, sorted);
        QFETCH(QString, id);
        QFETCH(QString, shownIfAdded);
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ids);
        QComboBox combo;
        // The fill is sorted in every case; the sorted column only decides where a missing entry
        // goes.
        FillComboEntries(
            &combo, {{"Phonebook", "PB_ONE"}, {"Call log", "RECD"}, {"Phonebook", "PB_TWO"}}, true);
        QCOMPARE(SelectComboId(&combo, {shownIfAdded, id}, sorted), position);
        QCOMPARE(combo.currentIndex(), position);
        QCOMPARE(SelectedComboId(&combo), id);
        QCOMPARE(Entries(combo), texts);
        QCOMPARE(Ids(combo), ids);
    }
};

// QTEST_MAIN also creates the application object that widgets need. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(ComboListsTest)
#include "test_combo_lists.moc"
