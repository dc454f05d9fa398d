/*
 * Applies edits to a small four-item menu, compares the result, then applies the inverse and
 * demands the starting document back. Splices are built by the row-list helpers from the rows as
 * they stand before the edit, so a splice fits that state and must be applied to it. Edits that do
 * not fit must be refused with both lists left as they were. The last test also hands the edited
 * rows and the splice's focus to a list, whose listener reports the row it focuses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document_edit.h"
#include "model/row_list.h"

namespace zelkor {
namespace {

ItemRow Item(const std::string& name) {
    ItemRow row;
    row.name = {NameKind::InlineText, name};
    return row;
}

// The softkey is there so that comparing whole documents also notices an edit that disturbs the
// list it was not meant for.
MenuDocument FourItems() {
    MenuDocument document;
    for (const char* name : {"a", "b", "c", "d"}) document.items.push_back(Item(name));
    document.softkeys.push_back(SoftkeyRow{{NameKind::PropertyKey, "k"}, {}});
    return document;
}

std::string Names(const std::vector<ItemRow>& rows) {
    std::string names;
    for (const ItemRow& row : rows) names += row.name.text;
    return names;
}

// Every kind of list edit, applied and then undone by its inverse.
TEST(DocumentEdit, EachSpliceAppliesAndItsInverseRestores) {
    const MenuDocument start = FourItems();
    const struct {
        const char* what;
        RowSplice<ItemRow> splice;
        std::string after;
        // The row focused once the splice is in: inserting x and y at 1 focuses y at 2, and
        // removing the last of four rows falls back to 2.
        int focusAfter;
    } cases[] = {
        {"insert", InsertRows<ItemRow>(1, {Item("x"), Item("y")}), "axybcd", 2},
        {"append", InsertRows<ItemRow>(4, {Item("x")}), "abcdx", 4},
        {"remove", RemoveRow(start.items, 1), "acd", 1},
        {"remove last", RemoveRow(start.items, 3), "abc", 2},
        {"replace", ReplaceRow(start.items, 2, Item("z")), "abzd", 2},
        {"move down", MoveRowTo(start.items, 0, 2), "bcad", 2},
        {"move up", MoveRowTo(start.items, 3, 1), "adbc", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuDocument document = start;
        const DocumentEdit edit{EditKind::EditItem, {}, {}, c.splice};
        ASSERT_TRUE(ApplyEdit(document, edit));
        EXPECT_EQ(Names(document.items), c.after);
        EXPECT_EQ(edit.items->focusAfter, c.focusAfter);
        ASSERT_TRUE(ApplyEdit(document, Inverse(edit)));
        EXPECT_EQ(document, start);
    }
}

TEST(DocumentEdit, HeaderAndRowsChangeTogetherAndBack) {
    const MenuDocument start = FourItems();
    DocumentHeader after = start.header;
    after.disableIcons = true;
    std::vector<ItemRow> bare = start.items;
    ApplyDisableIcons(bare, true);
    const DocumentEdit edit{EditKind::DisableIcons,
                            HeaderChange{start.header, after},
                            {},
                            RowSplice<ItemRow>{0, start.items, bare}};
    MenuDocument document = start;
    ASSERT_TRUE(ApplyEdit(document, edit));
    EXPECT_TRUE(document.header.disableIcons);
    ASSERT_TRUE(ApplyEdit(document, Inverse(edit)));
    EXPECT_EQ(document, start);
}

// A splice that does not fit changes nothing, in neither list.
TEST(DocumentEdit, SpliceThatDoesNotFitChangesNothing) {
    const MenuDocument start = FourItems();
    MenuDocument document = start;
    DocumentEdit tooMany{EditKind::PasteItem};
    // This half would fit by itself; the items, kMaxRows added to four, do not. The softkeys must
    // stay out as well.
    tooMany.softkeys = InsertRows<SoftkeyRow>(0, {SoftkeyRow{}});
    tooMany.items = InsertRows(0, std::vector<ItemRow>(kMaxRows, Item("x")));
    EXPECT_FALSE(ApplyEdit(document, tooMany));
    DocumentEdit outside{EditKind::DeleteItem};
    // Row 3 exists, but the splice claims two rows from there, one past the end.
    outside.items = RowSplice<ItemRow>{3, {Item("d"), Item("e")}, {}};
    EXPECT_FALSE(ApplyEdit(document, outside));
    EXPECT_EQ(document, start);
}

TEST(DocumentEdit, AListTakesTheRowsAndTheFocusAnEditLeaves) {
    MenuDocument document = FourItems();
    ItemList list;
    int focused = -1;
    list.SetChangeListener([&](int focus) { focused = focus; });
    list.Assign(document.items, 0);
    const DocumentEdit move = ListEdit(EditKind::MoveItem, MoveRowTo(document.items, 0, 3));
    ASSERT_TRUE(ApplyEdit(document, move));
    list.Assign(document.items, move.items->focusAfter);
    EXPECT_EQ(Names(list.Rows()), "bcda");
    EXPECT_EQ(focused, 3);
    // The list now reads b, c, d, a, so this removes the moved row and the focus drops to 2, the
    // new last row.
    const DocumentEdit remove = ListEdit(EditKind::DeleteItem, RemoveRow(document.items, 3));
    ASSERT_TRUE(ApplyEdit(document, remove));
    list.Assign(document.items, remove.items->focusAfter);
    EXPECT_EQ(focused, 2);
    const DocumentEdit outside =
        ListEdit(EditKind::DeleteItem, RowSplice<ItemRow>{5, {Item("q")}, {}});
    EXPECT_FALSE(ApplyEdit(document, outside));
    EXPECT_EQ(Names(document.items), "bcd");
}

}  // namespace
}  // namespace zelkor
