/*
 * Compares the texts that a row's cells, a function, a name and a document header show with the
 * texts expected of them. The checks pair stored values with a display context of function
 * database, language and document kind, and the context helps decide whether an id or icon shows
 * as a readable name. The tests share no state: each builds its own database, and the one that
 * reuses a row changes it between calls and asks for fresh cells.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/texts/row_cells.h"
#include "twin_names_database.h"

namespace zelkor {
namespace {

TEST(RowCells, SwitchesShowAsTheirWords) {
    struct Case {
        bool portal, active, hide;
        const char *portalCell, *activeCell, *hideCell;
    };
    const std::vector<Case> cases = {
        {false, false, false, "Disable", "", ""},
        {false, true, true, "Disable", "", "Yes"},  // no portal control: no value shown
        {true, false, false, "Enable", "FALSE", ""},
        {true, true, true, "Enable", "TRUE", "Yes"},
    };
    const FunctionDatabase db = testing::TwinNamesDatabase();
    for (const Case& c : cases) {
        // A fresh row for each case, so no switch carries over from the case before.
        ItemRow item;
        item.portalControl = c.portal;
        item.activeIfPortal = c.active;
        item.hide = c.hide;
        const auto cells = ItemCells(item, {db, Language::English, DocumentKind::List});
        EXPECT_EQ(cells[kItemPortalColumn], c.portalCell);
        EXPECT_EQ(cells[kItemActiveColumn], c.activeCell);
        EXPECT_EQ(cells[kItemHideColumn], c.hideCell);
    }
}

TEST(RowCells, OnlyStoredIdsShowByTheirNames) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    const DisplayContext english{db, Language::English, DocumentKind::Menu};
    const DisplayContext russian{db, Language::Russian, DocumentKind::Menu};
    struct Case {
        const char* what;
        RowFunction function;
        const char* shown;
    };
    // The kind decides whether a text is looked up at all. "MESG_MESSGEMENU" reads "Messages" as a
    // phone function but stays itself as a jar file, and an id the database lacks falls back to
    // its own text instead of an empty one.
    const std::vector<Case> cases = {
        {"a listed id", {FunctionKind::PhoneFunction, "MESG_MESSGEMENU"}, "Messages"},
        {"the second of two ids with one name",
         {FunctionKind::PhoneFunction, "CNCT_OTHERBOOK"},
         "Phonebook"},
        {"an unlisted id", {FunctionKind::PhoneFunction, "ELSE_UNKNOWN"}, "ELSE_UNKNOWN"},
        {"a link equal to an id", {FunctionKind::JarFile, "MESG_MESSGEMENU"}, "MESG_MESSGEMENU"},
    };
    for (const Case& c : cases) EXPECT_EQ(FunctionText(c.function, english), c.shown) << c.what;
    EXPECT_EQ(FunctionText({FunctionKind::PhoneFunction, "MESG_MESSGEMENU"}, russian), "Сообщения");

    // Names follow the same rule through their own kind: FunctionId is looked up, InlineText is
    // shown as stored even where it equals an id.
    EXPECT_EQ(NameText({NameKind::FunctionId, "CNCT_OTHERBOOK"}, english), "Phonebook");
    EXPECT_EQ(NameText({NameKind::InlineText, "MESG_MESSGEMENU"}, english), "MESG_MESSGEMENU");
    DocumentHeader header;
    header.name = "MESG_MESSGEMENU";
    EXPECT_EQ(HeaderNameText(header, russian), "MESG_MESSGEMENU");
    // The header has a switch instead of a kind, so the same stored text turns from the raw id
    // into the Russian name.
    header.nameFromFunction = true;
    EXPECT_EQ(HeaderNameText(header, russian), "Сообщения");
}

TEST(RowCells, StandardIconsOfMenusShowTheirMenuNames) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    ItemRow item;
    item.animIcon = {IconKind::Standard, "A_MM_Camera_TMO"};
    item.staticIcon = {IconKind::Standard, "I_MM_Camera_TMO"};
    item.hasSubmenuIcon = true;
    item.submenuIcon = {IconKind::Standard, "I_HL_Setup"};
    auto cells = ItemCells(item, {db, Language::English, DocumentKind::Menu});
    EXPECT_EQ(cells[kItemAnimIconColumn], "Camera T-Mobile");
    EXPECT_EQ(cells[kItemStaticIconColumn], "Camera T-Mobile");
    // The submenu icon keeps its stored text in a menu too, though its kind is Standard like the
    // others.
    EXPECT_EQ(cells[kItemSubmenuIconColumn], "I_HL_Setup");
    cells = ItemCells(item, {db, Language::Russian, DocumentKind::Menu});
    EXPECT_EQ(cells[kItemAnimIconColumn], "Камера T-Mobile");

    // In lists, and for picture files, the texts show as they are.
    cells = ItemCells(item, {db, Language::English, DocumentKind::List});
    EXPECT_EQ(cells[kItemAnimIconColumn], "A_MM_Camera_TMO");
    item.animIcon.kind = IconKind::Other;
    cells = ItemCells(item, {db, Language::English, DocumentKind::Menu});
    EXPECT_EQ(cells[kItemAnimIconColumn], "A_MM_Camera_TMO");

    // Without a submenu icon its cell is empty whatever the row keeps.
    item.hasSubmenuIcon = false;
    cells = ItemCells(item, {db, Language::English, DocumentKind::Menu});
    EXPECT_EQ(cells[kItemSubmenuIconColumn], "");
}

}  // namespace
}  // namespace zelkor
