/*
 * Checks how a row buffer is written to and read from lists of text cells, where each row also has
 * a packed kind word, and how rows are moved and renumbered. The low byte of the kind word is the
 * row's index and has to match its position; the four-bit fields above it belong to the row and
 * travel with it. Writing turns the buffer's flags into fixed cell texts, and reading derives the
 * flags from those texts again. The buffer's row index selects the row, so it is set before each
 * read or write.
 */
#include "model/row_operations.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zelkor {
namespace {

std::array<std::string, kItemColumns> Cells(const RowList& list, int row) {
    std::array<std::string, kItemColumns> cells;
    for (int column = 0; column < kItemColumns; ++column) cells[column] = list.Cell(row, column);
    return cells;
}

TEST(ItemRow, WriteRendersConditionCellsAndReadRestoresFlags) {
    struct Case {
        const char* what;
        bool hasSubmenuIcon;
        const char* submenuIcon;
        bool portalControl;
        bool activeIfPortal;
        const char* hide;
        // Cells 4-7 after the write.
        std::array<const char*, 4> cells;
        // Flags read back: hasSubmenuIcon, portalControl, activeIfPortal.
        std::array<bool, 3> readBack;
    };
    // Cell 4 gets the icon text only if its flag is set. Cell 5 is always "Enable" or "Disable",
    // and cell 6 stays empty unless the portal is on, so activeIfPortal is lost when it is off.
    // Cell 7 depends on whether hide has any text, not on what it says: even "No" is stored as
    // "Yes".
    const std::vector<Case> cases = {
        {"submenu icon text without the flag stays out", false, "I_HL_Setup", false, false, "",
         {"", "Disable", "", ""}, {false, false, false}},
        {"submenu icon with the flag", true, "I_HL_Setup", false, false, "",
         {"I_HL_Setup", "Disable", "", ""}, {true, false, false}},
        {"portal off ignores activeIfPortal", false, "", false, true, "",
         {"", "Disable", "", ""}, {false, false, false}},
        {"portal on, active", false, "", true, true, "", {"", "Enable", "TRUE", ""}, {false, true, true}},
        {"portal on, inactive", false, "", true, false, "",
         {"", "Enable", "FALSE", ""}, {false, true, false}},
        {"any hide text becomes Yes", false, "", false, false, "No",
         {"", "Disable", "", "Yes"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        RowList items(kItemColumns);
        RowBuffer buffer;
        // Index 0 in an empty list is the position just past the last row, so the write adds a row
        // there.
        buffer.rowIndex = 0;
        buffer.name = "n";
        buffer.function = "f";
        buffer.animIcon = "a.png";
        buffer.staticIcon = "s.png";
        buffer.hasSubmenuIcon = c.hasSubmenuIcon;
        buffer.submenuIcon = c.submenuIcon;
        buffer.portalControl = c.portalControl;
        buffer.activeIfPortal = c.activeIfPortal;
        buffer.hide = c.hide;
        WriteItemRow(items, buffer);
        ASSERT_EQ(items.Count(), 1) << c.what;
        const auto cells = Cells(items, 0);
        EXPECT_EQ(cells[0], "n") << c.what;
        EXPECT_EQ(cells[1], "f") << c.what;
        EXPECT_EQ(cells[2], "a.png") << c.what;
        EXPECT_EQ(cells[3], "s.png") << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[4 + i], c.cells[i]) << c.what << " cell " << 4 + i;
        // The write also normalises the caller's buffer, so "No" in hide has become "Yes" here
        // too.
        EXPECT_EQ(buffer.hide, c.cells[3]) << c.what;

        // A separate buffer makes sure that the values checked below come from the cells and not
        // from what was written.
        RowBuffer read;
        read.rowIndex = 0;
        ReadItemRow(items, read);
        EXPECT_EQ(read.submenuIcon, c.cells[0]) << c.what;
        EXPECT_EQ(read.hasSubmenuIcon, c.readBack[0]) << c.what;
        EXPECT_EQ(read.portalControl, c.readBack[1]) << c.what;
        EXPECT_EQ(read.activeIfPortal, c.readBack[2]) << c.what;
        EXPECT_EQ(read.hide, c.cells[3]) << c.what;
    }
}

TEST(ItemRow, ReadTakesPortalCellsByTheirFirstCharacter) {
    struct Case {
        const char* cell5;
        const char* cell6;
        bool portalControl;
        bool activeIfPortal;
    };
    // Cell 5 counts as on only with a capital "E", so "enable" is off. Cell 6 works the other way
    // round: anything that does not start with "F" is active, including "maybe" and an empty cell.
    // With the portal off, activeIfPortal is false whatever cell 6 says.
    const std::vector<Case> cases = {
        {"Enable", "TRUE", true, true},   {"Enable", "FALSE", true, false},
        {"Enable", "Fine", true, false},  {"Enable", "maybe", true, true},
        {"Enable", "", true, true},       {"E", "F", true, false},
        {"Disable", "TRUE", false, false}, {"", "TRUE", false, false},
        {"enable", "TRUE", false, false},
    };
    for (const Case& c : cases) {
        RowList items(kItemColumns);
        items.Insert(0, "n", 0);
        items.SetCell(0, 5, c.cell5);
        items.SetCell(0, 6, c.cell6);
        RowBuffer buffer;
        buffer.rowIndex = 0;
        ReadItemRow(items, buffer);
        EXPECT_EQ(buffer.portalControl, c.portalControl) << c.cell5 << "/" << c.cell6;
        EXPECT_EQ(buffer.activeIfPortal, c.activeIfPortal) << c.cell5 << "/" << c.cell6;
    }
}

TEST(ItemRow, KindTakesTheRowIndexAndKeepsItsFields) {
    RowList items(kItemColumns);
    RowBuffer buffer;
    for (int i = 0; i < 3; ++i) {
        buffer.rowIndex = i;
        buffer.kind = 0x12345F00u | 0x77;  // a stale row index in the low byte
        buffer.name = "row" + std::to_string(i);
        WriteItemRow(items, buffer);
        // Only the low byte is replaced, and in the buffer as well as in the list: for row 2,
        // 0x12345F77 becomes 0x12345F02.
        EXPECT_EQ(buffer.kind, 0x12345F00u | static_cast<unsigned>(i));
    }
    EXPECT_EQ(items.Kind(2), 0x12345F02u);

    RowBuffer read;
    read.rowIndex = 1;
    ReadItemRow(items, read);
    EXPECT_EQ(read.name, "row1");
    EXPECT_EQ(read.kind, 0x12345F01u);
}

TEST(ItemRow, ReplaceRowRewritesTheRowInPlace) {
    RowList items(kItemColumns);
    RowBuffer buffer;
    for (int i = 0; i < 3; ++i) {
        buffer.rowIndex = i;
        buffer.kind = 0;
        buffer.name = "row" + std::to_string(i);
        buffer.portalControl = true;
        buffer.hide = "x";
        WriteItemRow(items, buffer);
    }
    RowBuffer edit;
    edit.rowIndex = 1;
    // Without this flag the write would insert a row before row 1. It holds for one write, which
    // clears it, so reusing the buffer does not overwrite a row by accident.
    edit.replaceRow = true;
    edit.name = "edited";
    edit.function = "g";
    edit.kind = SetKindField(0, 3, kNameKindShift);
    WriteItemRow(items, edit);
    EXPECT_FALSE(edit.replaceRow);
    ASSERT_EQ(items.Count(), 3);
    // The whole row is rewritten, not just the fields that were set: the earlier "Enable" and
    // "Yes" give way to the buffer's defaults.
    EXPECT_EQ(Cells(items, 1), (std::array<std::string, kItemColumns>{"edited", "g", "", "", "", "Disable", "", ""}));
    // Name kind 3 sits at bit 8, giving 0x300, and the write adds row index 1.
    EXPECT_EQ(items.Kind(1), 0x301u);
    EXPECT_EQ(items.Cell(2, 0), "row2");
}

TEST(ItemRow, WritesWithoutATargetRowChangeNothing) {
    RowList items(kItemColumns);
    items.Insert(0, "keep", 4);
    RowBuffer buffer;
    buffer.name = "new";
    buffer.rowIndex = -1;
    WriteItemRow(items, buffer);
    // Only row 0 exists, so there is no row 3 to replace. The flag is cleared even though nothing
    // is written, otherwise it would still apply to the buffer's next write.
    buffer.rowIndex = 3;
    buffer.replaceRow = true;
    WriteItemRow(items, buffer);
    EXPECT_FALSE(buffer.replaceRow);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Cell(0, 0), "keep");

    RowList full(kItemColumns);
    for (int i = 0; i < 255; ++i) full.Insert(i, "r", KindWord(i));
    buffer.rowIndex = 0;
    buffer.function = "must not land on row 0";
    // The insert is refused at 255 rows. The write has to stop there, since filling in the
    // remaining cells would overwrite the row already at index 0.
    WriteItemRow(full, buffer);
    EXPECT_EQ(full.Count(), 255);
    EXPECT_EQ(full.Cell(0, 1), "");
}

TEST(ItemRow, ReadingAMissingRowClearsTextsAndKeepsKind) {
    RowList items(kItemColumns);
    RowBuffer buffer;
    buffer.rowIndex = 0;
    buffer.name = "old";
    buffer.function = "old";
    buffer.animIcon = "old";
    buffer.submenuIcon = "old";
    buffer.hasSubmenuIcon = true;
    buffer.portalControl = true;
    buffer.hide = "Yes";
    // A missing row has no kind word to offer, so the buffer keeps this one while its texts and
    // flags are cleared.
    buffer.kind = 0xABCDu;
    ReadItemRow(items, buffer);
    EXPECT_EQ(buffer.name, "");
    EXPECT_EQ(buffer.function, "");
    EXPECT_EQ(buffer.animIcon, "");
    EXPECT_EQ(buffer.submenuIcon, "");
    EXPECT_FALSE(buffer.hasSubmenuIcon);
    EXPECT_FALSE(buffer.portalControl);
    EXPECT_EQ(buffer.hide, "");
    EXPECT_EQ(buffer.kind, 0xABCDu);
}

TEST(SoftkeyRow, WriteAndReadNameFunctionAndKind) {
    RowList softkeys(kSoftkeyColumns);
    RowBuffer buffer;
    buffer.rowIndex = 0;
    buffer.name = "Left";
    buffer.function = "Call";
    buffer.animIcon = "not a softkey cell";
    buffer.kind = SetKindField(0, 5, kFunctionKindShift);
    WriteSoftkeyRow(softkeys, buffer);
    ASSERT_EQ(softkeys.Count(), 1);
    EXPECT_EQ(softkeys.Cell(0, 0), "Left");
    EXPECT_EQ(softkeys.Cell(0, 1), "Call");

    RowBuffer read;
    read.rowIndex = 0;
    read.name = "stale";
    ReadSoftkeyRow(softkeys, read);
    EXPECT_EQ(read.name, "Left");
    EXPECT_EQ(read.function, "Call");
    // Function kind 5 sits at bit 16, which gives 0x50000, and row index 0 adds nothing to it.
    EXPECT_EQ(read.kind, 0x50000u);

    read.rowIndex = 4;
    read.kind = 9;
    ReadSoftkeyRow(softkeys, read);
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.kind, 9u);
}

// Rows "r0".."r{n-1}", each carrying kind fields that must survive moves.
RowList Rows(int count) {
    RowList list(kSoftkeyColumns);
    for (int i = 0; i < count; ++i) {
        // The name kind field records the row's first position, so a row can be recognised after
        // it moves. The field is four bits wide, which keeps the rows distinct only up to a count
        // of 16.
        list.Insert(i, "r" + std::to_string(i), SetKindField(KindWord(i), unsigned(i), kNameKindShift));
    }
    return list;
}

// Drops the "r" of each name, so r0, r2, r1 reads as "021". Counts up to ten keep this to one
// digit per row.
std::string Order(const RowList& list) {
    std::string order;
    for (int i = 0; i < list.Count(); ++i) order += list.Cell(i, 0).substr(1);
    return order;
}

// Compares the two parts of the kind word with different things: the index with the present
// position, the name kind field with the row's own text. After a move to "0213", the row at 1 must
// have index 1 but still carry 2 in its field.
void ExpectRenumbered(const RowList& list, const char* what) {
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(RowIndexOf(list.Kind(i)), unsigned(i)) << what << " row " << i;
        EXPECT_EQ("r" + std::to_string(GetKindField(list.Kind(i), kNameKindShift)), list.Cell(i, 0))
            << what << ": kind fields travel with their row";
    }
}

TEST(MoveRow, ExchangesTheFocusedRowWithItsNeighbour) {
    struct Case {
        const char* what;
        int count;
        int focus;
        MoveDirection direction;
        const char* order;
        int focusAfter;
    };
    // Up from 2 exchanges r2 with r1, giving "0213" and focus 1. Moves that would leave the list,
    // or that have no focused row, keep both order and focus.
    const std::vector<Case> cases = {
        {"up from the middle", 4, 2, MoveDirection::Up, "0213", 1},
        {"down from the middle", 4, 1, MoveDirection::Down, "0213", 2},
        {"up from the last row", 4, 3, MoveDirection::Up, "0132", 2},
        {"down from the first row", 4, 0, MoveDirection::Down, "1023", 1},
        {"up on the first row moves nothing", 4, 0, MoveDirection::Up, "0123", 0},
        {"down on the last row moves nothing", 4, 3, MoveDirection::Down, "0123", 3},
        {"no focused row moves nothing (up)", 4, -1, MoveDirection::Up, "0123", -1},
        {"no focused row moves nothing (down)", 4, -1, MoveDirection::Down, "0123", -1},
        {"two rows", 2, 1, MoveDirection::Up, "10", 0},
    };
    for (const Case& c : cases) {
        RowList list = Rows(c.count);
        list.SetFocused(c.focus);
        MoveRow(list, c.direction);
        EXPECT_EQ(Order(list), c.order) << c.what;
        EXPECT_EQ(list.Focused(), c.focusAfter) << c.what;
        ExpectRenumbered(list, c.what);
    }
}

TEST(MoveRow, RenumbersEvenWhenNothingMovesButNotBelowTwoRows) {
    RowList list = Rows(3);
    // Index 9 is wrong for row 1. The move below cannot go above the first row, yet it must still
    // put this index right.
    list.SetKind(1, WithRowIndex(list.Kind(1), 9));
    list.SetFocused(0);
    MoveRow(list, MoveDirection::Up);
    EXPECT_EQ(Order(list), "012");
    ExpectRenumbered(list, "after a move that moved nothing");

    RowList single = Rows(1);
    // A list with fewer than two rows is left alone entirely, so the wrong index 7 on its only row
    // survives the move.
    single.SetKind(0, 7);
    single.SetFocused(0);
    MoveRow(single, MoveDirection::Down);
    EXPECT_EQ(single.Kind(0), 7u);
}

TEST(MoveRow, AfterADeletionExchangesExactlyTheFocusedRowAndItsNeighbour) {
    RowList list = Rows(5);
    list.Remove(1);
    // The rows after the removed one have moved up by one, so their stored indexes have to be
    // brought back in line with their positions.
    RenumberRows(list);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(RowIndexOf(list.Kind(i)), unsigned(i));
    EXPECT_EQ(Order(list), "0234");
    list.SetFocused(1);
    MoveRow(list, MoveDirection::Down);
    EXPECT_EQ(Order(list), "0324");
    EXPECT_EQ(list.Focused(), 2);
    // The focus went down with r2 to position 2. Two moves up therefore carry the same row past r3
    // and then r0, from "0324" through "0234" to "2034".
    MoveRow(list, MoveDirection::Up);
    MoveRow(list, MoveDirection::Up);
    EXPECT_EQ(Order(list), "2034");
    EXPECT_EQ(list.Focused(), 0);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(RowIndexOf(list.Kind(i)), unsigned(i));
}

TEST(RenumberRows, SetsIndexesAndKeepsKindFields) {
    RowList list(kItemColumns);
    // The low byte 0x77 becomes index 0 and all higher bits stay, which gives 0xF1234500.
    list.Insert(0, "a", 0xF1234577u);
    list.Insert(1, "b", 0x0000FF00u);
    RenumberRows(list);
    EXPECT_EQ(list.Kind(0), 0xF1234500u);
    EXPECT_EQ(list.Kind(1), 0x0000FF01u);
    RowList empty(kItemColumns);
    RenumberRows(empty);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(KindWord, FieldsAreFourBitsWide) {
    // A value wider than four bits is cut to its low four: 0x1F is stored as 0xF and does not
    // spill into the field above.
    EXPECT_EQ(SetKindField(0, 0x1F, kAnimIconKindShift), 0x00F00000u);
    // The old field is cleared before the new one goes in: 0x12 is cut to 2 and replaces a single
    // F. Merging without clearing would leave the F in place.
    EXPECT_EQ(SetKindField(0xFFFFFFFFu, 0x12, kAnimIconKindShift), 0xFF2FFFFFu);
    EXPECT_EQ(GetKindField(0x5A3B1C07u, kSubmenuIconKindShift), 5u);
    EXPECT_EQ(GetKindField(0x5A3B1C07u, kNameKindShift), 0xCu);
}

}  // namespace
}  // namespace zelkor
