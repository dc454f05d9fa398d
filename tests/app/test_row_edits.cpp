#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/editor/row_edits.h"

namespace zelkor {
namespace {

template <typename Row>
Row Named(const std::string& name) {
    Row row;
    row.name = {NameKind::InlineText, name};
    return row;
}

template <typename Row>
std::vector<Row> Rows(std::initializer_list<const char*> names) {
    std::vector<Row> rows;
    for (const char* name : names) rows.push_back(Named<Row>(name));
    return rows;
}

// The names of the list `edit` leaves of `rows`.
template <typename Row>
std::string After(std::vector<Row> rows, const DocumentEdit& edit) {
    MenuDocument document;
    if constexpr (std::is_same_v<Row, SoftkeyRow>) {
        document.softkeys = std::move(rows);
        EXPECT_TRUE(ApplyEdit(document, edit));
        rows = document.softkeys;
    } else {
        document.items = std::move(rows);
        EXPECT_TRUE(ApplyEdit(document, edit));
        rows = document.items;
    }
    std::string names;
    for (const Row& row : rows) names += row.name.text;
    return names;
}

// The row the edit focuses after it.
int FocusAfter(const DocumentEdit& edit) {
    return edit.softkeys ? edit.softkeys->focusAfter : edit.items->focusAfter;
}

TEST(RowEdits, AddPutsTheRowLastAndKeepsTheFocus) {
    const auto rows = Rows<ItemRow>({"a", "b"});
    const std::optional<DocumentEdit> edit = AddRowEdit(rows, 0, Named<ItemRow>("c"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->kind, EditKind::AddItem);
    EXPECT_EQ(After(rows, *edit), "abc");
    EXPECT_EQ(FocusAfter(*edit), 0);

    const std::vector<SoftkeyRow> full(kMaxRows, Named<SoftkeyRow>("x"));
    EXPECT_FALSE(CanAddRow(full));
    EXPECT_FALSE(AddRowEdit(full, 0, Named<SoftkeyRow>("y")));
}

TEST(RowEdits, EditReplacesTheFocusedRow) {
    const auto rows = Rows<SoftkeyRow>({"a", "b"});
    const RowCommandEdit changed = EditRowEdit(rows, 1, Named<SoftkeyRow>("c"));
    ASSERT_TRUE(changed.edit);
    EXPECT_EQ(changed.edit->kind, EditKind::EditSoftkey);
    EXPECT_EQ(After(rows, *changed.edit), "ac");

    // Accepted unchanged: nothing to undo, but the document is marked modified.
    const RowCommandEdit same = EditRowEdit(rows, 1, Named<SoftkeyRow>("b"));
    EXPECT_FALSE(same.edit);
    EXPECT_TRUE(same.marksModified);
    const RowCommandEdit none = EditRowEdit(rows, -1, Named<SoftkeyRow>("c"));
    EXPECT_FALSE(none.edit || none.marksModified);
}

TEST(RowEdits, DeleteKeepsWhatEachListMustHold) {
    struct Case {
        const char* what;
        bool softkeys;
        int count, focused;
        DeleteBy by;
        const char* after;  // null: no edit
        bool marksModified;
        EditKind kind;
    };
    const std::vector<Case> cases = {
        {"the button empties the softkeys", true, 1, 0, DeleteBy::Button, "", false,
         EditKind::DeleteSoftkey},
        {"the key keeps the last softkey", true, 1, 0, DeleteBy::Key, nullptr, false, {}},
        {"cut empties the softkeys", true, 1, 0, DeleteBy::Cut, "", false, EditKind::CutSoftkey},
        {"the last item stays", false, 1, 0, DeleteBy::Button, nullptr, false, {}},
        {"cut keeps the last item", false, 1, 0, DeleteBy::Cut, nullptr, false, {}},
        {"an item by the key", false, 3, 1, DeleteBy::Key, "ac", false, EditKind::DeleteItem},
        {"cut of an item", false, 3, 2, DeleteBy::Cut, "ab", false, EditKind::CutItem},
        {"no focused row: a change", false, 3, -1, DeleteBy::Button, nullptr, true, {}},
    };
    const auto softkeys = Rows<SoftkeyRow>({"a", "b", "c"});
    const auto items = Rows<ItemRow>({"a", "b", "c"});
    for (const Case& c : cases) {
        const auto s = std::vector<SoftkeyRow>(softkeys.begin(), softkeys.begin() + c.count);
        const auto i = std::vector<ItemRow>(items.begin(), items.begin() + c.count);
        const RowCommandEdit result =
            c.softkeys ? DeleteRowEdit(s, c.focused, c.by) : DeleteRowEdit(i, c.focused, c.by);
        EXPECT_EQ(result.marksModified, c.marksModified) << c.what;
        ASSERT_EQ(result.edit.has_value(), c.after != nullptr) << c.what;
        if (!result.edit) continue;
        EXPECT_EQ(result.edit->kind, c.kind) << c.what;
        EXPECT_EQ(c.softkeys ? After(s, *result.edit) : After(i, *result.edit), c.after) << c.what;
    }
    // The row after the deleted one takes the focus, or the new last row.
    EXPECT_EQ(FocusAfter(*DeleteRowEdit(items, 1, DeleteBy::Button).edit), 1);
    EXPECT_EQ(FocusAfter(*DeleteRowEdit(items, 2, DeleteBy::Button).edit), 1);
}

TEST(RowEdits, MovesGoByOneOrToWhereARowIsDropped) {
    const auto rows = Rows<ItemRow>({"a", "b", "c"});
    const RowCommandEdit down = MoveRowEdit(rows, 0, MoveDirection::Down);
    ASSERT_TRUE(down.edit);
    EXPECT_EQ(down.edit->kind, EditKind::MoveItem);
    EXPECT_EQ(After(rows, *down.edit), "bac");
    EXPECT_EQ(FocusAfter(*down.edit), 1);

    // Past either end or without a focused row: nothing moves, but the document
    // is marked modified.
    for (const RowCommandEdit& still :
         {MoveRowEdit(rows, 0, MoveDirection::Up), MoveRowEdit(rows, 2, MoveDirection::Down),
          MoveRowEdit(rows, -1, MoveDirection::Up)}) {
        EXPECT_FALSE(still.edit);
        EXPECT_TRUE(still.marksModified);
    }
    const RowCommandEdit alone = MoveRowEdit(Rows<ItemRow>({"a"}), 0, MoveDirection::Down);
    EXPECT_FALSE(alone.edit || alone.marksModified);

    const std::optional<DocumentEdit> dropped = MoveRowToEdit(rows, 1, 0, 2);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(After(rows, *dropped), "bca");
    EXPECT_EQ(FocusAfter(*dropped), 2);
    EXPECT_EQ(dropped->items->focusBefore, 1);
    EXPECT_FALSE(MoveRowToEdit(rows, 0, 1, 1));
    EXPECT_FALSE(MoveRowToEdit(rows, 0, 0, 3));
}

TEST(RowEdits, UpAndDownExchangeTheFocusedRowWithItsNeighbour) {
    struct Case {
        const char* what;
        int focused;
        MoveDirection direction;
        const char* names;
        int focusAfter;
    };
    const std::vector<Case> cases = {
        {"up", 2, MoveDirection::Up, "acbd", 1},
        {"down", 1, MoveDirection::Down, "acbd", 2},
    };
    const auto rows = Rows<SoftkeyRow>({"a", "b", "c", "d"});
    for (const Case& c : cases) {
        const RowCommandEdit moved = MoveRowEdit(rows, c.focused, c.direction);
        ASSERT_TRUE(moved.edit) << c.what;
        EXPECT_EQ(After(rows, *moved.edit), c.names) << c.what;
        EXPECT_EQ(FocusAfter(*moved.edit), c.focusAfter) << c.what;
    }
}

// Typed rows carry their kinds and switches through moves; a deletion
// before a move changes nothing of the pair that moves.
TEST(RowEdits, AfterADeletionUpExchangesExactlyTheFocusedRowAndItsNeighbour) {
    MenuDocument document;
    for (int i = 0; i < 5; ++i) {
        ItemRow item;
        item.name = {NameKind::FunctionId, "F" + std::to_string(i)};
        item.function = {FunctionKind::PhoneNumber, std::to_string(i)};
        item.hide = i % 2 == 0;
        document.items.push_back(item);
    }
    const ItemRow third = document.items[3];
    const ItemRow fourth = document.items[4];
    ASSERT_TRUE(ApplyEdit(document, *DeleteRowEdit(document.items, 1, DeleteBy::Button).edit));
    const RowCommandEdit up = MoveRowEdit(document.items, 3, MoveDirection::Up);  // "F4"
    ASSERT_TRUE(up.edit);
    ASSERT_TRUE(ApplyEdit(document, *up.edit));
    EXPECT_EQ(document.items[2], fourth);
    EXPECT_EQ(document.items[3], third);
    EXPECT_EQ(FocusAfter(*up.edit), 2);
}

TEST(RowEdits, DuplicateAndPasteGoAfterTheFocusedRow) {
    const auto softkeys = Rows<SoftkeyRow>({"a", "b"});
    const std::optional<DocumentEdit> copy = DuplicateRowEdit(softkeys, 0);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->kind, EditKind::DuplicateSoftkey);
    EXPECT_EQ(After(softkeys, *copy), "aab");
    EXPECT_EQ(FocusAfter(*copy), 1);
    EXPECT_FALSE(DuplicateRowEdit(softkeys, -1));

    // Items pasted among softkeys become softkeys; without a focus they go last.
    const std::optional<DocumentEdit> pasted =
        PasteSoftkeysEdit(softkeys, -1, Rows<SoftkeyRow>({"s"}), Rows<ItemRow>({"i"}));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->kind, EditKind::PasteSoftkey);
    EXPECT_EQ(After(softkeys, *pasted), "absi");
    EXPECT_EQ(FocusAfter(*pasted), 3);
    EXPECT_FALSE(PasteSoftkeysEdit(softkeys, 0, {}, {}));

    // A list with "Disable icons" takes items without icons.
    DocumentHeader list;
    list.disableIcons = true;
    ItemRow withIcon = Named<ItemRow>("i");
    withIcon.animIcon = {IconKind::Standard, kDefaultListIcon};
    const std::optional<DocumentEdit> items =
        PasteItemsEdit(list, Rows<ItemRow>({"a", "b"}), 0, Rows<SoftkeyRow>({"s"}), {withIcon},
                       DocumentKind::List);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->kind, EditKind::PasteItem);
    EXPECT_EQ(After(Rows<ItemRow>({"a", "b"}), *items), "aisb");
    EXPECT_TRUE(items->items->inserted[0].animIcon.text.empty());

    // More rows than a list holds: the edit does not fit the document.
    const std::vector<SoftkeyRow> many(kMaxRows, Named<SoftkeyRow>("x"));
    MenuDocument document{{}, many, {}};
    EXPECT_FALSE(ApplyEdit(document, *DuplicateRowEdit(many, 0)));
}

}  // namespace
}  // namespace zelkor
