#include "model/row_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelkor {
namespace {

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Rows named "r0", "r1", ... with their positions as kind words.
RowList NamedRows(int count, int columns = kItemColumns) {
    RowList list(columns);
    for (int i = 0; i < count; ++i) list.Insert(i, "r" + std::to_string(i), KindWord(i));
    return list;
}

std::vector<std::string> Names(const RowList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Cell(i, 0));
    return names;
}

TEST(RowList, InsertPlacesRowAndClampsPosition) {
    RowList list(kItemColumns);
    list.Insert(0, "b", 0x100);
    list.Insert(-5, "a", 0x200);
    list.Insert(99, "c", 0x300);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.Kind(0), 0x200u);
    EXPECT_EQ(list.Kind(2), 0x300u);
    for (int column = 1; column < kItemColumns; ++column) EXPECT_EQ(list.Cell(2, column), "");
}

TEST(RowList, FullListTakesNoMoreRows) {
    RowList list = NamedRows(RowList::kMaxRows, kSoftkeyColumns);
    list.Insert(0, "extra", 0);
    EXPECT_EQ(list.Count(), 255);
    EXPECT_EQ(list.Cell(0, 0), "r0");
}

TEST(RowList, CellsAreCutAtACharacterBoundary) {
    struct Case {
        const char* what;
        std::string text;
        std::string stored;
    };
    const std::string ascii255 = std::string(255, 'x');
    const std::string cyrillic255 = Repeat("Ж", 255);
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"255 ASCII characters stay", ascii255, ascii255},
        {"the 256th ASCII character goes", ascii255 + "y", ascii255},
        {"255 two-byte characters stay whole", cyrillic255, cyrillic255},
        {"300 two-byte characters keep 255", Repeat("Ж", 300), cyrillic255},
        {"a four-byte character is kept or dropped whole", std::string(254, 'x') + "😀😀",
         std::string(254, 'x') + "😀"},
    };
    for (const Case& c : cases) {
        RowList list(kItemColumns);
        list.Insert(0, c.text, 0);
        list.SetCell(0, 3, c.text);
        EXPECT_EQ(list.Cell(0, 0), c.stored) << c.what;
        EXPECT_EQ(list.Cell(0, 3), c.stored) << c.what;
    }
}

TEST(RowList, PositionsWithoutARowChangeNothing) {
    RowList list = NamedRows(2, kSoftkeyColumns);
    int changes = 0;
    list.SetChangeListener([&] { ++changes; });
    list.SetCell(2, 0, "x");
    list.SetCell(-1, 0, "x");
    list.SetCell(0, kSoftkeyColumns, "x");
    list.SetKind(5, 7);
    list.Remove(2);
    list.Swap(0, 2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"r0", "r1"}));
    EXPECT_EQ(list.Cell(7, 0), "");
    EXPECT_EQ(list.Cell(0, 9), "");
    EXPECT_EQ(list.Kind(7), 0u);
}

TEST(RowList, ListenerHearsEveryChangeButNotUnchangedWrites) {
    RowList list(kSoftkeyColumns);
    int changes = 0;
    list.SetChangeListener([&] { ++changes; });
    list.Insert(0, "a", 0);
    list.Insert(1, "b", 1);
    list.SetCell(0, 1, "f");
    list.SetCell(0, 1, "f");
    list.SetKind(0, 0x500);
    list.SetKind(0, 0x500);
    list.SetFocused(1);
    list.Swap(0, 1);
    list.Remove(0);
    list.Clear();
    list.Clear();
    EXPECT_EQ(changes, 8);
}

TEST(RowList, ChangeBatchReportsOnceAtItsOutermostEnd) {
    struct Case {
        const char* what;
        void (*inside)(RowList&);  // runs within two nested batches
        int heardInside;
        int heardAfter;
    };
    const std::vector<Case> cases = {
        {"many changes, one report",
         [](RowList& l) {
             l.Insert(0, "a", 0);
             l.SetCell(0, 1, "f");
             l.SetFocused(0);
             l.Remove(0);
         },
         0, 1},
        {"nothing changed, no report", [](RowList& l) { l.SetCell(5, 0, "x"); }, 0, 0},
        {"a change undone is still a change",
         [](RowList& l) {
             l.Insert(0, "a", 0);
             l.Clear();
         },
         0, 1},
    };
    for (const Case& c : cases) {
        RowList list(kSoftkeyColumns);
        int heard = 0;
        list.SetChangeListener([&] { ++heard; });
        {
            const RowListChangeBatch outer(list);
            {
                const RowListChangeBatch inner(list);
                c.inside(list);
            }
            EXPECT_EQ(heard, c.heardInside) << c.what;
        }
        EXPECT_EQ(heard, c.heardAfter) << c.what;
        list.Insert(0, "later", 0);  // after the batch, every change is heard again
        EXPECT_EQ(heard, c.heardAfter + 1) << c.what;
    }
}

TEST(RowList, FocusFollowsItsRow) {
    struct Case {
        const char* what;
        int focusBefore;
        void (*change)(RowList&);
        int focusAfter;
    };
    const std::vector<Case> cases = {
        {"insert before the focused row", 1, [](RowList& l) { l.Insert(0, "n", 0); }, 2},
        {"insert after the focused row", 1, [](RowList& l) { l.Insert(3, "n", 0); }, 1},
        {"remove before the focused row", 2, [](RowList& l) { l.Remove(0); }, 1},
        {"remove the focused row: its successor", 1, [](RowList& l) { l.Remove(1); }, 1},
        {"remove the focused last row: the new last", 3, [](RowList& l) { l.Remove(3); }, 2},
        {"remove after the focused row", 1, [](RowList& l) { l.Remove(2); }, 1},
        {"swap moves the focus", 1, [](RowList& l) { l.Swap(1, 3); }, 3},
        {"swap of other rows", 1, [](RowList& l) { l.Swap(0, 2); }, 1},
        {"clear", 2, [](RowList& l) { l.Clear(); }, -1},
        {"focus on no row", 2, [](RowList& l) { l.SetFocused(4); }, -1},
    };
    for (const Case& c : cases) {
        RowList list = NamedRows(4);
        list.SetFocused(c.focusBefore);
        c.change(list);
        EXPECT_EQ(list.Focused(), c.focusAfter) << c.what;
    }
    RowList single = NamedRows(1);
    single.SetFocused(0);
    single.Remove(0);
    EXPECT_EQ(single.Focused(), -1);
}

}  // namespace
}  // namespace zelkor
