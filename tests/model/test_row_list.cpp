/*
 * Checks typed row lists through their edits, their focused row and their change listener, then
 * the helpers that move a focused row or switch icons off and on. Focus belongs to a row, not to a
 * position: it shifts when rows before it come or go, and becomes -1 when no row can hold it. A
 * list holds at most 255 rows, and requests for a position without a row are ignored without
 * notifying the listener. The moving helper acts on the focused row, so focus has to be set before
 * it is called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/menu_document.h"
#include "model/row_list.h"

namespace zelkor {
namespace {

SoftkeyRow Named(const std::string& name) {
    return SoftkeyRow{RowName{NameKind::InlineText, name}, RowFunction{}};
}

// Rows named "r0", "r1", ...
SoftkeyList NamedRows(int count) {
    SoftkeyList list;
    for (int i = 0; i < count; ++i) list.Append(Named("r" + std::to_string(i)));
    return list;
}

std::vector<std::string> Names(const SoftkeyList& list) {
    std::vector<std::string> names;
    for (const SoftkeyRow& row : list.Rows()) names.push_back(row.name.text);
    return names;
}

TEST(RowList, InsertPlacesRowAndClampsPosition) {
    SoftkeyList list;
    list.Insert(0, Named("b"));
    // A negative position is clamped to the front, so "a" lands before "b". The 99 below is
    // clamped to the end.
    list.Insert(-5, Named("a"));
    list.Insert(99, Named("c"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RowList, FullListTakesNoMoreRows) {
    SoftkeyList list = NamedRows(static_cast<int>(kMaxRows));
    // The new row is dropped and no existing row is pushed out to make room, which is why row 0 is
    // still "r0".
    list.Insert(0, Named("extra"));
    EXPECT_EQ(list.Count(), 255);
    EXPECT_EQ(list.At(0).name.text, "r0");
    // A list that is too long is cut to the limit: 300 rows go in and 255 stay.
    list.Assign(std::vector<SoftkeyRow>(300, Named("x")));
    EXPECT_EQ(list.Count(), 255);
}

TEST(RowList, PositionsWithoutARowChangeNothing) {
    SoftkeyList list = NamedRows(2);
    int changes = 0;
    list.SetChangeListener([&] { ++changes; });
    list.Replace(2, Named("x"));
    list.Replace(-1, Named("x"));
    list.Remove(2);
    list.Swap(0, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"r0", "r1"}));
    // Reading a position without a row gives a default row, so callers need not check the range
    // first.
    EXPECT_EQ(list.At(7), SoftkeyRow{});
}

TEST(RowList, ListenerHearsEveryChangeButNotUnchangedWrites) {
    SoftkeyList list;
    int changes = 0;
    list.SetChangeListener([&] { ++changes; });
    list.Append(Named("a"));
    list.Append(Named("b"));
    list.Replace(0, Named("f"));
    list.Replace(0, Named("f"));
    list.SetFocused(1);
    list.SetFocused(1);
    list.Swap(0, 1);
    list.Remove(0);
    list.Clear();
    list.Clear();
    list.Assign({Named("x"), Named("y")});  // a whole list is one change
    // The eight are two appends, the first replace, the first focus change, the swap, the removal,
    // the first clear and the assignment. The repeated replace, focus and clear leave the list as
    // it was and are not reported. The swap and the removal also affect the focus, yet each counts
    // once.
    EXPECT_EQ(changes, 8);
}

TEST(RowList, FocusFollowsItsRow) {
    struct Case {
        const char* what;
        int focusBefore;
        void (*change)(SoftkeyList&);
        int focusAfter;
    };
    // Each case starts with four rows, r0 to r3. With focus on 1, an insert at 0 pushes the
    // focused row to 2, while an insert at 3 leaves it at 1. Focusing position 4 gives -1, it is
    // not clamped to row 3.
    const std::vector<Case> cases = {
        {"insert before the focused row", 1, [](SoftkeyList& l) { l.Insert(0, Named("n")); }, 2},
        {"insert after the focused row", 1, [](SoftkeyList& l) { l.Insert(3, Named("n")); }, 1},
        {"remove before the focused row", 2, [](SoftkeyList& l) { l.Remove(0); }, 1},
        {"remove the focused row: its successor", 1, [](SoftkeyList& l) { l.Remove(1); }, 1},
        {"remove the focused last row: the new last", 3, [](SoftkeyList& l) { l.Remove(3); }, 2},
        {"remove after the focused row", 1, [](SoftkeyList& l) { l.Remove(2); }, 1},
        {"swap moves the focus", 1, [](SoftkeyList& l) { l.Swap(1, 3); }, 3},
        {"swap of other rows", 1, [](SoftkeyList& l) { l.Swap(0, 2); }, 1},
        {"clear", 2, [](SoftkeyList& l) { l.Clear(); }, -1},
        {"a whole new list", 2, [](SoftkeyList& l) { l.Assign({Named("x")}); }, -1},
        {"focus on no row", 2, [](SoftkeyList& l) { l.SetFocused(4); }, -1},
    };
    for (const Case& c : cases) {
        SoftkeyList list = NamedRows(4);
        list.SetFocused(c.focusBefore);
        c.change(list);
        EXPECT_EQ(list.Focused(), c.focusAfter) << c.what;
    }
    // With its only row gone the list has neither a successor nor a new last row to focus.
    SoftkeyList single = NamedRows(1);
    single.SetFocused(0);
    single.Remove(0);
    EXPECT_EQ(single.Focused(), -1);
}

TEST(MoveRow, ExchangesTheFocusedRowWithItsNeighbour) {
    struct Case {
        const char* what;
        int focused;
        MoveDirection direction;
        std::vector<std::string> names;
        int focusAfter;
    };
    // Up from 2 swaps rows 1 and 2 and the focus goes along to 1. At either end, and with no
    // focus, order and focus stay as they are; the move does not wrap around.
    const std::vector<Case> cases = {
        {"up", 2, MoveDirection::Up, {"r0", "r2", "r1", "r3"}, 1},
        {"down", 1, MoveDirection::Down, {"r0", "r2", "r1", "r3"}, 2},
        {"up on the first row", 0, MoveDirection::Up, {"r0", "r1", "r2", "r3"}, 0},
        {"down on the last row", 3, MoveDirection::Down, {"r0", "r1", "r2", "r3"}, 3},
        {"no focused row", -1, MoveDirection::Down, {"r0", "r1", "r2", "r3"}, -1},
    };
    for (const Case& c : cases) {
        SoftkeyList list = NamedRows(4);
        list.SetFocused(c.focused);
        MoveRow(list, c.direction);
        EXPECT_EQ(Names(list), c.names) << c.what;
        EXPECT_EQ(list.Focused(), c.focusAfter) << c.what;
    }
}

// Typed rows carry their kinds and switches through moves; a deletion
// before a move changes nothing of the pair that moves.
TEST(MoveRow, AfterADeletionExchangesExactlyTheFocusedRowAndItsNeighbour) {
    ItemList list;
    for (int i = 0; i < 5; ++i) {
        ItemRow item;
        item.name = {NameKind::FunctionId, "F" + std::to_string(i)};
        item.function = {FunctionKind::PhoneNumber, std::to_string(i)};
        // The switch alternates, so F3 and F4 differ in it as well as in their texts, and a move
        // that swapped only the texts would be noticed.
        item.hide = i % 2 == 0;
        list.Append(item);
    }
    // Both rows are copied before the removal, because afterwards they sit at 2 and 3 and position
    // 4 is empty.
    const ItemRow third = list.At(3);
    const ItemRow fourth = list.At(4);
    list.Remove(1);
    list.SetFocused(3);  // "F4"
    MoveRow(list, MoveDirection::Up);
    EXPECT_EQ(list.At(2), fourth);
    EXPECT_EQ(list.At(3), third);
    EXPECT_EQ(list.Focused(), 2);
}

TEST(DisableIcons, EmptiesIconsOrGivesEveryItemTheDefaultIcon) {
    ItemRow item;
    item.animIcon = {IconKind::Other, "a.png"};
    item.staticIcon = {IconKind::Other, "s.png"};
    item.hasSubmenuIcon = true;
    item.submenuIcon = {IconKind::Standard, "I_HL_Setup"};
    std::vector<ItemRow> items{item, item};

    ApplyDisableIcons(items, true);
    for (const ItemRow& row : items) {
        EXPECT_EQ(row.animIcon.text, "");
        EXPECT_EQ(row.staticIcon.text, "");
        EXPECT_FALSE(row.hasSubmenuIcon);
        EXPECT_EQ(row.name, item.name);
    }

    // Enabling icons does not bring back "a.png" or "s.png". Both icons become the default one,
    // and the submenu icon stays off.
    ApplyDisableIcons(items, false);
    const Icon standard{IconKind::Standard, kDefaultListIcon};
    for (const ItemRow& row : items) {
        EXPECT_EQ(row.animIcon, standard);
        EXPECT_EQ(row.staticIcon, standard);
        EXPECT_FALSE(row.hasSubmenuIcon);
    }
}

}  // namespace
}  // namespace zelkor
