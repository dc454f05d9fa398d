/*
 * Exercises the row lists without a window: how many rows they take, what they give for positions
 * outside, and what their change listener hears. It also checks the pass over item rows that
 * empties their icons or sets the default one. The lists are filled by Assign, which replaces the
 * whole content and reports one change.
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
    std::vector<SoftkeyRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back(Named("r" + std::to_string(i)));
    SoftkeyList list;
    list.Assign(std::move(rows));
    return list;
}

std::vector<std::string> Names(const SoftkeyList& list) {
    std::vector<std::string> names;
    for (const SoftkeyRow& row : list.Rows()) names.push_back(row.name.text);
    return names;
}

TEST(RowList, FullListTakesNoMoreRows) {
    SoftkeyList list;
    // 300 rows are offered and 255 must remain; the surplus is dropped.
    list.Assign(std::vector<SoftkeyRow>(300, Named("x")));
    EXPECT_EQ(list.Count(), 255);
}

TEST(RowList, PositionsWithoutARowGiveAnEmptyRow) {
    SoftkeyList list = NamedRows(2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"r0", "r1"}));
    EXPECT_EQ(list.At(7), SoftkeyRow{});
    EXPECT_EQ(list.At(-1), SoftkeyRow{});
}

TEST(RowList, ListenerHearsEveryChangeAndTheRowItFocuses) {
    struct Case {
        const char* what;
        int focus;
        int heard;
    };
    const std::vector<Case> cases = {
        {"a whole new list", -1, -1},
        {"a new list with its focus", 0, 0},
        {"a focus past the new rows", 1, -1},
    };
    for (const Case& c : cases) {
        SoftkeyList list = NamedRows(4);
        int changes = 0;
        // A value that no case expects, so a listener that is not called cannot pass as one that
        // heard -1 or 0.
        int heard = 7;
        list.SetChangeListener([&](int focus) {
            ++changes;
            heard = focus;
        });
        // The new list has one row, so focus 0 is valid, while focus 1 lies past the end and is
        // heard as -1.
        list.Assign({Named("x")}, c.focus);  // a whole list is one change
        EXPECT_EQ(changes, 1) << c.what;
        EXPECT_EQ(heard, c.heard) << c.what;
    }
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

    // Run on rows already emptied: both icons come back as the default, not as a.png and s.png.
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
