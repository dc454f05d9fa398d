/*
 * Builds pairs of small menus that differ in known ways and checks the header fields and row
 * changes that DiffMenus reports. DiffLineTexts then turns such a diff into lines in the asked
 * language. It takes the same two documents in the same order, since the diff holds only places
 * and fields, not the texts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/checks/menu_diff.h"
#include "app/texts/row_cells.h"

namespace zelkor {
namespace {

ItemRow Item(std::string name, std::string number = "1") {
    ItemRow item;
    item.name = {NameKind::InlineText, std::move(name)};
    item.function = {FunctionKind::PhoneNumber, std::move(number)};
    return item;
}

// The header is the same for each menu, so two of them differ by their rows alone.
MenuDocument Menu(std::vector<ItemRow> items) {
    MenuDocument document;
    document.header.name = "M";
    document.items = std::move(items);
    return document;
}

TEST(DiffMenus, EqualDocumentsAreTheSame) {
    const MenuDocument a = Menu({Item("A"), Item("B")});
    EXPECT_TRUE(DiffMenus(a, a).Same());
}

// Kept rows stay, a row found elsewhere moved, the rows left between pair up
// as changed, the rest were added or removed.
TEST(DiffMenus, RowsAreMatchedAsAPersonWould) {
    const MenuDocument a = Menu({Item("A"), Item("B"), Item("C"), Item("D"), Item("E")});
    const MenuDocument b =
        Menu({Item("D"), Item("A"), Item("B", "2"), Item("C"), Item("F"), Item("G")});
    // Places are old, then new, from 0, with -1 for none. A and C are kept and not listed, though
    // they shift from 0 to 1 and from 2 to 3. E and F pair up after C, which leaves G as added.
    const std::vector<RowDifference> expected = {
        {FsRole::Item, RowChange::Changed, 1, 2, {kItemFunctionColumn}},
        {FsRole::Item, RowChange::Moved, 3, 0, {}},
        {FsRole::Item, RowChange::Changed, 4, 4, {kItemNameColumn}},
        {FsRole::Item, RowChange::Added, -1, 5, {}},
    };
    EXPECT_EQ(DiffMenus(a, b).rows, expected);
}

TEST(DiffMenus, HeaderFieldsAndTheirLines) {
    MenuDocument a = Menu({Item("A")});
    MenuDocument b = a;
    b.header.name = "Tools";
    b.header.iconEnabled = true;
    b.header.iconName = "I_HL_Setup";
    b.items.clear();
    const MenuDiff diff = DiffMenus(a, b);
    EXPECT_EQ(diff.header,
              (std::vector<HeaderField>{HeaderField::MenuName, HeaderField::MenuIcon}));
    const FunctionDatabase db;
    // Rows count from 1 in these lines, so the row at place 0 is item 1.
    EXPECT_EQ(DiffLineTexts(diff, a, b, db, Language::English),
              (std::vector<std::string>{"menu name: \"M\" -> \"Tools\"",
                                        "menu icon: off -> I_HL_Setup", "item 1 removed: \"A\""}));
}

// Where the names shown are the same, the rows are compared by their stored forms.
TEST(DiffMenus, StoredFormsFollowWhereTheyDiffer) {
    // Both ids have the same name, so the names alone would show no difference.
    const FunctionDatabase db{{"ID_ONE", "ID_TWO"}, {"Same", "Same"}, {"Одно", "Одно"}};
    MenuDocument a = Menu({Item("A")});
    a.items[0].function = {FunctionKind::PhoneFunction, "ID_ONE"};
    MenuDocument b = a;
    b.items[0].function.text = "ID_TWO";
    EXPECT_EQ(DiffLineTexts(DiffMenus(a, b), a, b, db, Language::Russian),
              std::vector<std::string>{"пункт 1: функция: \"Одно\" (ID_ONE) -> \"Одно\" (ID_TWO)"});
}

}  // namespace
}  // namespace zelkor
