/*
 * Checks how commands on a list of rows, such as add, delete, move and paste, become edits of a
 * document. The command functions take the rows, the focused index and the selected indices, and
 * return an edit, or none, without changing the rows; ApplyEdit then carries the edit out on a
 * document. Some return the edit with a flag that marks the document modified even when nothing
 * moves. An edit also carries the focus and selection that follow it, and Inverse turns it into
 * its undo. Rows mostly have one-letter names, so a whole list can be compared as one short
 * string.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/editor/row_edits.h"

namespace zelkor {
namespace {

// Works for softkeys and items alike because both have a `name` of the same form; the other fields
// keep their defaults, so two rows with one name compare equal.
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
    // The rows came by value and go into a new document, so the caller's list stays as it was and
    // can serve further edits. An edit that does not fit the document fails the test here.
    MenuDocument document;
    // Decided at compile time because each branch moves `rows` into a list of its own type; the
    // other branch would not compile for this Row.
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
    // Names are joined without a separator, so "acb" stands for three rows only as long as each
    // name is one letter.
    for (const Row& row : rows) names += row.name.text;
    return names;
}

// The row the edit focuses after it.
int FocusAfter(const DocumentEdit& edit) {
    // An edit is read through its softkeys part if it has one and through its items part
    // otherwise, so one of the two must be present.
    return edit.softkeys ? edit.softkeys->focusAfter : edit.items->focusAfter;
}

// The rows the edit selects after it.
std::vector<int> SelectedAfter(const DocumentEdit& edit) {
    return edit.softkeys ? edit.softkeys->selectedAfter : edit.items->selectedAfter;
}

// The focused row as the selection of a list with one selected row.
std::vector<int> Only(int focused) {
    // A negative index means that no row is focused, which gives an empty selection.
    return focused < 0 ? std::vector<int>{} : std::vector<int>{focused};
}

TEST(RowEdits, AddPutsTheRowAfterTheFocusedOneAndFocusesIt) {
    const auto rows = Rows<ItemRow>({"a", "b"});
    // With "a" focused at 0 the new row lands at index 1, giving "acb", and is both focused and
    // selected.
    const std::optional<DocumentEdit> edit = AddRowEdit(rows, 0, {0}, Named<ItemRow>("c"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->kind, EditKind::AddItem);
    EXPECT_EQ(After(rows, *edit), "acb");
    EXPECT_EQ(FocusAfter(*edit), 1);
    EXPECT_EQ(SelectedAfter(*edit), std::vector<int>{1});
    // Without a focused row the new one goes to the end, index 2 of "abc".
    const std::optional<DocumentEdit> last = AddRowEdit(rows, -1, {}, Named<ItemRow>("c"));
    ASSERT_TRUE(last);
    EXPECT_EQ(After(rows, *last), "abc");
    EXPECT_EQ(FocusAfter(*last), 2);

    // A full list yields no edit at all, so there is nothing to apply.
    const std::vector<SoftkeyRow> full(kMaxRows, Named<SoftkeyRow>("x"));
    EXPECT_FALSE(CanAddRow(full));
    EXPECT_FALSE(AddRowEdit(full, 0, {0}, Named<SoftkeyRow>("y")));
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
    // Without a focused row there is nothing to accept, so unlike the unchanged row above this
    // does not even mark the document.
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
        // Read only for cases that expect an edit; the loop goes on to the next case before it
        // otherwise.
        EditKind kind;
    };
    // Two rules meet here. Items must keep at least one row whatever the command, while softkeys
    // may become empty by the button or by cut but not by the key. A missing focus is different
    // from a refusal: it makes no edit yet marks the document modified.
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
        // Each case works on the first `count` rows, so a count of 1 leaves just "a".
        const auto s = std::vector<SoftkeyRow>(softkeys.begin(), softkeys.begin() + c.count);
        const auto i = std::vector<ItemRow>(items.begin(), items.begin() + c.count);
        const RowCommandEdit result = c.softkeys
                                          ? DeleteRowsEdit(s, c.focused, Only(c.focused), c.by)
                                          : DeleteRowsEdit(i, c.focused, Only(c.focused), c.by);
        EXPECT_EQ(result.marksModified, c.marksModified) << c.what;
        // Has to stop the test on a mismatch, because the lines below read the edit and compare
        // with `after`, which may be null.
        ASSERT_EQ(result.edit.has_value(), c.after != nullptr) << c.what;
        if (!result.edit) continue;
        EXPECT_EQ(result.edit->kind, c.kind) << c.what;
        EXPECT_EQ(c.softkeys ? After(s, *result.edit) : After(i, *result.edit), c.after) << c.what;
    }
    // The row after the deleted one takes the focus, or the new last row.
    EXPECT_EQ(FocusAfter(*DeleteRowsEdit(items, 1, {1}, DeleteBy::Button).edit), 1);
    EXPECT_EQ(FocusAfter(*DeleteRowsEdit(items, 2, {2}, DeleteBy::Button).edit), 1);
}

TEST(RowEdits, MovesGoByOneOrToWhereARowIsDropped) {
    const auto rows = Rows<ItemRow>({"a", "b", "c"});
    const RowCommandEdit down = MoveRowsEdit(rows, 0, Only(0), MoveDirection::Down);
    ASSERT_TRUE(down.edit);
    EXPECT_EQ(down.edit->kind, EditKind::MoveItem);
    EXPECT_EQ(After(rows, *down.edit), "bac");
    EXPECT_EQ(FocusAfter(*down.edit), 1);

    // Past either end or without a focused row: nothing moves, but the document
    // is marked modified.
    for (const RowCommandEdit& still : {MoveRowsEdit(rows, 0, Only(0), MoveDirection::Up),
                                        MoveRowsEdit(rows, 2, Only(2), MoveDirection::Down),
                                        MoveRowsEdit(rows, -1, Only(-1), MoveDirection::Up)}) {
        EXPECT_FALSE(still.edit);
        EXPECT_TRUE(still.marksModified);
    }
    // A list of one row is not marked modified, unlike the blocked moves above, although nothing
    // moves in either.
    const RowCommandEdit alone =
        MoveRowsEdit(Rows<ItemRow>({"a"}), 0, Only(0), MoveDirection::Down);
    EXPECT_FALSE(alone.edit || alone.marksModified);

    // The dragged row need not be the focused one: "a" goes from 0 to 2 while "b" at 1 has the
    // focus. Afterwards the focus is on "a" at 2, and the edit remembers 1 as the focus before it.
    const std::optional<DocumentEdit> dropped = MoveRowsToEdit(rows, 1, {1}, 0, 2);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(After(rows, *dropped), "bca");
    EXPECT_EQ(FocusAfter(*dropped), 2);
    EXPECT_EQ(dropped->items->focusBefore, 1);
    // A drop on the row's own place makes no edit, and neither does the target 3, which lies past
    // the last index of three rows.
    EXPECT_FALSE(MoveRowsToEdit(rows, 0, {0}, 1, 1));
    EXPECT_FALSE(MoveRowsToEdit(rows, 0, {0}, 0, 3));
}

TEST(RowEdits, UpAndDownExchangeTheFocusedRowWithItsNeighbour) {
    struct Case {
        const char* what;
        int focused;
        MoveDirection direction;
        const char* names;
        int focusAfter;
    };
    // Both cases exchange "b" and "c" of "abcd" and so end in the same list; the focus tells them
    // apart, since it stays with the row that was moved: "c" at 1 or "b" at 2.
    const std::vector<Case> cases = {
        {"up", 2, MoveDirection::Up, "acbd", 1},
        {"down", 1, MoveDirection::Down, "acbd", 2},
    };
    const auto rows = Rows<SoftkeyRow>({"a", "b", "c", "d"});
    for (const Case& c : cases) {
        const RowCommandEdit moved = MoveRowsEdit(rows, c.focused, Only(c.focused), c.direction);
        ASSERT_TRUE(moved.edit) << c.what;
        EXPECT_EQ(After(rows, *moved.edit), c.names) << c.what;
        EXPECT_EQ(FocusAfter(*moved.edit), c.focusAfter) << c.what;
    }
}

// Typed rows carry their kinds and switches through moves; a deletion
// before a move changes nothing of the pair that moves.
TEST(RowEdits, AfterADeletionUpExchangesExactlyTheFocusedRowAndItsNeighbour) {
    MenuDocument document;
    // The rows differ in name and function, and `hide` alternates, so a move that left a field
    // behind would show up when whole rows are compared.
    for (int i = 0; i < 5; ++i) {
        ItemRow item;
        item.name = {NameKind::FunctionId, "F" + std::to_string(i)};
        item.function = {FunctionKind::PhoneNumber, std::to_string(i)};
        item.hide = i % 2 == 0;
        document.items.push_back(item);
    }
    // Copies, named by their index before the deletion ("F3" and "F4"), because the document's
    // list changes under them.
    const ItemRow third = document.items[3];
    const ItemRow fourth = document.items[4];
    ASSERT_TRUE(
        ApplyEdit(document, *DeleteRowsEdit(document.items, 1, {1}, DeleteBy::Button).edit));
    // Built from the list as it is after the deletion: F0, F2, F3, F4, where index 3 is "F4".
    // Moving it up gives F0, F2, F4, F3.
    const RowCommandEdit up = MoveRowsEdit(document.items, 3, Only(3), MoveDirection::Up);  // "F4"
    ASSERT_TRUE(up.edit);
    ASSERT_TRUE(ApplyEdit(document, *up.edit));
    EXPECT_EQ(document.items[2], fourth);
    EXPECT_EQ(document.items[3], third);
    EXPECT_EQ(FocusAfter(*up.edit), 2);
}

TEST(RowEdits, DuplicateAndPasteGoAfterTheFocusedRow) {
    const auto softkeys = Rows<SoftkeyRow>({"a", "b"});
    // The copy of "a" goes right below it and takes the focus, index 1 of "aab".
    const std::optional<DocumentEdit> copy = DuplicateRowsEdit(softkeys, 0, {0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->kind, EditKind::DuplicateSoftkey);
    EXPECT_EQ(After(softkeys, *copy), "aab");
    EXPECT_EQ(FocusAfter(*copy), 1);
    EXPECT_FALSE(DuplicateRowsEdit(softkeys, -1, {}));

    // Items pasted among softkeys become softkeys; without a focus they go last.
    const std::optional<DocumentEdit> pasted =
        PasteSoftkeysEdit(softkeys, -1, {}, Rows<SoftkeyRow>({"s"}), Rows<ItemRow>({"i"}));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->kind, EditKind::PasteSoftkey);
    EXPECT_EQ(After(softkeys, *pasted), "absi");
    EXPECT_EQ(FocusAfter(*pasted), 3);
    // Nothing to paste makes no edit.
    EXPECT_FALSE(PasteSoftkeysEdit(softkeys, 0, {0}, {}, {}));

    // A list with "Disable icons" takes items without icons.
    DocumentHeader list;
    list.disableIcons = true;
    ItemRow withIcon = Named<ItemRow>("i");
    withIcon.animIcon = {IconKind::Standard, kDefaultListIcon};
    const std::optional<DocumentEdit> items =
        PasteItemsEdit(list, Rows<ItemRow>({"a", "b"}), 0, {0}, Rows<SoftkeyRow>({"s"}), {withIcon},
                       DocumentKind::List);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->kind, EditKind::PasteItem);
    // Rows of the list's own type come first: the item "i" and then the softkey "s" turned into an
    // item, just as "s" came before "i" among the softkeys.
    EXPECT_EQ(After(Rows<ItemRow>({"a", "b"}), *items), "aisb");
    // The first inserted row is "i", which had an icon when it was copied, so an empty text shows
    // that the paste removed it.
    EXPECT_TRUE(items->items->inserted[0].animIcon.text.empty());

    // More rows than a list holds: the edit does not fit the document.
    const std::vector<SoftkeyRow> many(kMaxRows, Named<SoftkeyRow>("x"));
    MenuDocument document{{}, many, {}};
    // Duplicating still returns an edit for a full list, and it is ApplyEdit that refuses it.
    // Adding a row is refused earlier, before there is an edit.
    EXPECT_FALSE(ApplyEdit(document, *DuplicateRowsEdit(many, 0, {0})));
}

TEST(RowEdits, SeveralRowsAreOneEditThatKeepsTheirSelection) {
    struct Case {
        const char* what;
        // The first entry is also the focused row, so the order matters: {3, 1} focuses row 3.
        std::vector<int> selected;
        std::function<std::optional<DocumentEdit>(const std::vector<ItemRow>&, int,
                                                  const std::vector<int>&)>
            edit;
        const char* after;
        int focusAfter;
        std::vector<int> selectedAfter;  // empty: the focused row alone
    };
    // These helpers give each command the one signature that the table calls. They capture their
    // arguments by value because the returned functions are called after the helpers have
    // returned.
    auto del = [](DeleteBy by) {
        return [by](const std::vector<ItemRow>& rows, int focused, const std::vector<int>& s) {
            return DeleteRowsEdit(rows, focused, s, by).edit;
        };
    };
    auto move = [](MoveDirection direction) {
        return
            [direction](const std::vector<ItemRow>& rows, int focused, const std::vector<int>& s) {
                return MoveRowsEdit(rows, focused, s, direction).edit;
            };
    };
    auto drag = [](int from, int to) {
        return
            [from, to](const std::vector<ItemRow>& rows, int focused, const std::vector<int>& s) {
                return MoveRowsToEdit(rows, focused, s, from, to);
            };
    };
    auto paste = [](const std::vector<ItemRow>& rows, int focused, const std::vector<int>& s) {
        return PasteItemsEdit({}, rows, focused, s, {}, Rows<ItemRow>({"x", "y"}),
                              DocumentKind::Menu);
    };
    // After a deletion the focus takes the index of the first deleted row, or the last row if that
    // index is gone: deleting 1 and 3 of "abcde" focuses 1, "c". Rows moved up or down keep their
    // gaps, while dragged rows close up, and the focus goes to the row that was grabbed. Dragging
    // "c" with "b" selected too gives "bcade" with the focus on "c" at 1. Dragging an unselected
    // row leaves the selection behind and moves that row alone. Copies and pasted rows become the
    // selection, with the focus on the last of them.
    const std::vector<Case> cases = {
        {"delete apart", {3, 1}, del(DeleteBy::Button), "ace", 1, {}},
        {"delete the last ones", {3, 4}, del(DeleteBy::Key), "abc", 2, {}},
        {"delete all keeps the first item", {0, 1, 2, 3, 4}, del(DeleteBy::Cut), "a", 0, {}},
        {"up as a run", {1, 2}, move(MoveDirection::Up), "bcade", 0, {0, 1}},
        {"down apart", {1, 3}, move(MoveDirection::Down), "acbed", 2, {2, 4}},
        {"dragged down after the drop row", {1, 2}, drag(1, 4), "adebc", 3, {3, 4}},
        {"dragged up before the drop row", {1, 2}, drag(2, 0), "bcade", 1, {0, 1}},
        {"dragged apart rows close up", {0, 2}, drag(0, 4), "bdeac", 3, {3, 4}},
        {"an unselected row dragged alone", {3, 4}, drag(0, 1), "bacde", 1, {1}},
        {"duplicates after the last", {0, 2}, &DuplicateRowsEdit<ItemRow>, "abcacde", 4, {3, 4}},
        {"pasted after the focused row", {2, 0}, paste, "abcxyde", 4, {3, 4}},
    };
    const auto rows = Rows<ItemRow>({"a", "b", "c", "d", "e"});
    for (const Case& c : cases) {
        const int focused = c.selected.front();
        const std::optional<DocumentEdit> edit = c.edit(rows, focused, c.selected);
        ASSERT_TRUE(edit) << c.what;
        EXPECT_EQ(After(rows, *edit), c.after) << c.what;
        EXPECT_EQ(FocusAfter(*edit), c.focusAfter) << c.what;
        EXPECT_EQ(SelectedAfter(*edit), c.selectedAfter) << c.what;
        // Undo gives the selection back.
        std::vector<int> before = c.selected;
        // The edit keeps the selection in ascending order, so {3, 1} comes back as {1, 3}; the
        // focus is still 3.
        std::sort(before.begin(), before.end());
        const DocumentEdit undo = Inverse(*edit);
        EXPECT_EQ(SelectedAfter(undo), before) << c.what;
        EXPECT_EQ(FocusAfter(undo), focused) << c.what;
    }

    // The softkeys: the button empties them, the Delete key keeps the first.
    const auto softkeys = Rows<SoftkeyRow>({"a", "b"});
    // With every row selected, the key still leaves one row, so it keeps "a" and deletes the rest.
    EXPECT_EQ(After(softkeys, *DeleteRowsEdit(softkeys, 0, {0, 1}, DeleteBy::Button).edit), "");
    EXPECT_EQ(After(softkeys, *DeleteRowsEdit(softkeys, 0, {0, 1}, DeleteBy::Key).edit), "a");

    // A selected row at the end it would pass: nothing moves, a change all the same.
    const RowCommandEdit still = MoveRowsEdit(rows, 2, {0, 2}, MoveDirection::Up);
    EXPECT_FALSE(still.edit);
    EXPECT_TRUE(still.marksModified);
    EXPECT_FALSE(MoveRowsToEdit(rows, 1, {1, 2}, 1, 2));  // dropped on a dragged row

    // Copied in list order, each once, rows the list lacks left out.
    const std::vector<ItemRow> copied = SelectedRows(rows, {3, 0, 3, 9});
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].name.text, "a");
    EXPECT_EQ(copied[1].name.text, "d");
}

}  // namespace
}  // namespace zelkor
