/*
 * Checks what a read makes of handwritten bytes: the stored rows and header, the place and wording
 * of errors, and the texts the lists show for the result. Most tests run a table in which a case's
 * text goes through Hex() and ReadImage() or ReadOrFail() and is then compared with rows from the
 * support builders. Display texts are worked out afterwards from the stored rows, a TestDatabase()
 * and a language, which keeps what is stored apart from what is shown. Two tests look at the
 * hand-over instead: a read given to the row lists, and VisitFsMenu compared with ReadFsMenu.
 * Cases share no rows, and the text streamed into each check tells which case failed.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/texts/row_cells.h"
#include "fs_test_support.h"
#include "model/row_list.h"

namespace zelkor::test {
namespace {

// One item: name A (inline), no icons, phone number 1, no conditions.
const std::string kPlainItem = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";

// PlainItem() equals what kPlainItem reads as, so a case that varies only the name field states
// only the new name.
ItemRow Named(RowName name) {
    ItemRow item = PlainItem();
    item.name = std::move(name);
    return item;
}

// The cases vary one field at a time around the plain item. A title key counts only as a whole
// text: the SAT key of 0x17 = 23 bytes becomes a function id, while the same key with one more
// letter, length 0x18, stays an inline name.
TEST(FsReader, ReadsDocuments) {
    struct Case {
        const char* what;
        std::string hex;
        DocumentKind kind;
        // True only for a menu with style byte 00; a list with that byte and a menu with byte 05
        // both give false.
        bool itemsNameUnderIcon;
        // Worked out by the reader and not a flag written in the case: true for a list that is
        // empty or whose last item has no icons, false for the menus here.
        bool disableIcons;
        std::vector<ItemRow> items;
    };
    // The two zero bytes are an empty softkey block, so a case goes on with the item count and the
    // items.
    const std::string list = std::string(kListHead) + " 00 00 ";
    const std::string menu = std::string(kMenuHead) + " 00 00 ";
    // Starts after the style byte and stops before the item count, which lets a case choose the
    // first three bytes itself, such as 0A 02 00 for another kind of list.
    const std::string headless = " 00 00 01 'M' 00 03 '1.5' FF FF 00 00 00 ";
    // Joins the fields in file order. The 00 it adds is the item's lead byte, so `name` begins
    // with the type byte; `tail` holds the portal and hide parts.
    auto item = [](std::string name, std::string icons, std::string function, std::string tail) {
        return "00 " + name + " " + icons + " " + function + " " + tail;
    };
    // Lead byte 03 is the phone number kind and 64 the text type. The cases that write 13 or 65
    // instead expect the same row: 0x13 keeps its low four bits, 3, and 65 has a meaning of its
    // own only after lead byte 05.
    const std::string plainFunction = "03 64 00 01 '1'";
    ItemRow withIcons = PlainItem();
    // Matches the records x and y with type byte 01, the icons that the cases with a full icon
    // group share.
    withIcons.animIcon = StandardIcon("x");
    withIcons.staticIcon = StandardIcon("y");
    // Takes the row by value and gives back the changed copy, so an expected row can be written
    // inside the table without touching `withIcons`.
    auto changed = [](ItemRow row, auto change) {
        change(row);
        return row;
    };

    // clang-format off
    const std::vector<Case> cases = {
        {"a list without items infers Disable icons", list + "00", DocumentKind::List, false, true, {}},
        {"a list whose last item has no icons", list + "01 " + kPlainItem, DocumentKind::List, false, true,
         {PlainItem()}},
        {"a list whose last item has icons", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00 FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, false, {withIcons}},
        {"09 01 with style byte 01 is a list", "09 01 01" + headless + "00", DocumentKind::List, false, true, {}},
        {"0A 02 is a list", "0A 02 00" + headless + "00", DocumentKind::List, false, true, {}},
        {"00 00 is a list", "00 00 00" + headless + "00", DocumentKind::List, false, true, {}},
        {"a menu with style byte 00 shows names under icons", menu + "00", DocumentKind::Menu, true, false, {}},
        {"a menu with style byte 05 does not", "09 02 05" + headless + "00", DocumentKind::Menu, false, false, {}},
        {"an item name of type 3 is a title key", list + "01 " + item("03 00 03 'a.b'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(TitleName("a.b"))}},
        {"the SAT title key becomes its function", list + "01 " + item("00 00 17 'com.siemens.mp.SATTitle'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(FunctionName("ELSE_SATKITMENU"))}},
        {"the RC title key of type 3 becomes its function", list + "01 " + item("03 00 16 'com.siemens.mp.RCTitle'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(FunctionName("ELSE_REMOTESATK"))}},
        {"a longer text that begins with the key stays", list + "01 " + item("00 00 18 'com.siemens.mp.SATTitleX'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(InlineName("com.siemens.mp.SATTitleX"))}},
        {"a name of type 2 is a function id", list + "01 " + item("02 00 0F 'MESG_NEWMESSAGE'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(FunctionName("MESG_NEWMESSAGE"))}},
        {"an unlisted function id stays", list + "01 " + item("02 00 04 'NONE'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(FunctionName("NONE"))}},
        {"a name of length 0", list + "01 " + item("00 00 00", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named(InlineName(""))}},
        {"0x65 with a lead byte other than 5 reads like 0x64", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "03 65 00 01 '1'", "00 00"),
         DocumentKind::List, false, true, {PlainItem()}},
        {"a function kind of 16 or more keeps its low four bits", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "13 64 00 01 '1'", "00 00"),
         DocumentKind::List, false, true, {PlainItem()}},
        {"a phone function keeps its id", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "00 64 00 0F 'MESG_NEWMESSAGE'", "00 00"),
         DocumentKind::List, false, true,
         {Item{.name = InlineName("A"), .function = PhoneFunction("MESG_NEWMESSAGE")}}},
        {"a static record followed by 00 64 ends the group", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00", "00 64 00 0F 'MESG_NEWMESSAGE'", "00 00"),
         DocumentKind::List, false, false,
         {changed(withIcons, [](ItemRow& s) { s.function = PhoneFunction("MESG_NEWMESSAGE"); })}},
        {"any lead byte before type 01", list + "01 " + item("00 00 01 'A'", "00 01 00 01 'x' 01 00 7E 01 00 01 'y' 00 00 FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, false, {withIcons}},
        {"a submenu record and its skipped closing byte", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00 FF 00 00 01 'q' FF 00 77", plainFunction, "00 00"),
         DocumentKind::List, false, false, {WithSubmenu(withIcons, OtherIcon("q"))}},
        {"a submenu record with an empty text is still a submenu icon", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00 FF 01 00 00 FF 00 FF", plainFunction, "00 00"),
         DocumentKind::List, false, false, {WithSubmenu(withIcons, StandardIcon(""))}},
        {"a portal record with a name of any length", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "01 00 03 'abc' 00 00"),
         DocumentKind::List, false, true, {changed(PlainItem(), [](ItemRow& s) { s.portalControl = true; })}},
        {"V other than 0 is TRUE, B other than 0 is a hide record", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "01 00 00 07 05 00 02 'zz'"),
         DocumentKind::List, false, true,
         {changed(PlainItem(), [](ItemRow& s) { s.portalControl = s.activeIfPortal = s.hide = true; })}},
        {"a hide record alone", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "00 01 00 03 'abc'"),
         DocumentKind::List, false, true, {changed(PlainItem(), [](ItemRow& s) { s.hide = true; })}},
        {"bytes after the last item are not read", list + "01 " + kPlainItem + " 'trailing junk' 12 34",
         DocumentKind::List, false, true, {PlainItem()}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const FsReadResult result = ReadImage(Hex(c.hex));
        // Reported here and not through ReadOrFail() so that the message names the case;
        // `continue` lets the remaining cases run.
        if (!result.ok()) {
            const FsReadError& error = result.error();
            ADD_FAILURE() << c.what << ": " << Describe(error);
            continue;
        }
        const MenuDocument& document = result.value().document;
        EXPECT_EQ(document.header.documentKind, c.kind) << c.what;
        EXPECT_EQ(document.header.itemsNameUnderIcon, c.itemsNameUnderIcon) << c.what;
        EXPECT_EQ(document.header.disableIcons, c.disableIcons) << c.what;
        // Holds for the whole table, since each case writes an empty softkey block.
        EXPECT_TRUE(document.softkeys.empty()) << c.what;
        EXPECT_EQ(document.items, c.items) << c.what;
    }
}

TEST(FsReader, ReadsTheMenuHeader) {
    struct Case {
        const char* what;
        std::string hex;
        // Follows the name's type byte 02 and not the database: an id that is not listed sets it
        // as well.
        bool nameFromFunction;
        // UTF-8 after the read, whatever the file holds. The inline name has length 08 for four
        // Cyrillic letters, two bytes each, while the function id has length 04 for four letters
        // in Windows-1251.
        std::string name;
        std::string shownName;  // in the header panel, in English
        bool iconEnabled;
        // Stored in Windows-1251 like a function id. The two bytes after the name are not checked
        // for a value: FF 00 and 12 34 both read.
        std::string iconName;
    };
    // The separator FF FF 00, an empty softkey block 00 00 and the item count 00, so that nothing
    // but the header differs between cases.
    const std::string rest = " FF FF 00 00 00 00";
    // clang-format off
    const std::vector<Case> cases = {
        {"inline UTF-8 name", "09 02 00 00 00 08 'Меню' 00 03 '1.5'" + rest, false, "Меню", "Меню", false, ""},
        {"property key name", "09 02 00 01 00 10 'PropertiesStr000' 00 03 '1.5'" + rest, false, "Главное", "Главное",
         false, ""},
        {"function name", "09 02 00 02 00 0F 'MESG_NEWMESSAGE' 00 03 '1.5'" + rest, true, "MESG_NEWMESSAGE",
         "New message", false, ""},
        {"unlisted function name", "09 02 00 02 00 03 'XYZ' 00 03 '1.5'" + rest, true, "XYZ", "XYZ", false, ""},
        {"function name in Windows-1251", "09 02 00 02 00 04 '" + Cp1251("ЯДРО") + "' 00 03 '1.5'" + rest, true,
         "ЯДРО", "Core", false, ""},
        {"menu icon", "09 02 00 00 00 01 'M' 00 03 '1.5' 01 00 0A 'I_HL_Setup' FF 00" + rest, false, "M", "M", true,
         "I_HL_Setup"},
        {"menu icon name in Windows-1251", "09 02 00 00 00 01 'M' 00 03 '1.5' 01 00 04 '" + Cp1251("Ёлка") + "' 12 34" + rest,
         false, "M", "M", true, "Ёлка"},
        {"a version field of another length", "09 02 00 00 00 01 'M' 00 05 '1.5.1'" + rest, false, "M", "M", false, ""},
    };
    // clang-format on
    const FunctionDatabase db = TestDatabase();
    for (const Case& c : cases) {
        // The same properties go to all cases; only the one with the property key name looks
        // anything up.
        const FsRead read = ReadOrFail(Hex(c.hex), "PropertiesStr000=Главное\r\n");
        const DocumentHeader& header = read.document.header;
        EXPECT_EQ(header.nameFromFunction, c.nameFromFunction) << c.what;
        EXPECT_EQ(header.name, c.name) << c.what;
        // Looks a function name up in the database and falls back to the id, as XYZ shows. The
        // other names appear as they are stored.
        EXPECT_EQ(HeaderNameText(header, {db, Language::English, header.documentKind}), c.shownName)
            << c.what;
        EXPECT_EQ(header.iconEnabled, c.iconEnabled) << c.what;
        EXPECT_EQ(header.iconName, c.iconName) << c.what;
    }
}

// Builds the opening of an error sentence: 12 gives "offset 0xc: ", lower case and without
// padding. The buffer leaves room for 12 hex digits, and an offset within the image needs at most
// five.
std::string OffsetText(std::size_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "offset 0x%zx: ", offset);
    return text;
}

// Each case breaks one field and states the error twice: as values for the program and as the
// sentence for the user. The texts before the mark are well formed, so the reader must get that
// far before it stops.
TEST(FsReader, ReportsWhereAndWhyAFileIsMalformed) {
    struct Case {
        const char* what;
        std::string hex;  // "|" marks the offset the error names
        FsReadErrorCode code;
        FsRole role;
        // Counted from 0, while the sentence counts from 1: row 1 is "item 2". Header errors carry
        // 0.
        int row;
        FsPart part;
        std::string field;  // as the sentence names the place
        // The last part of the sentence. It plays no role where the mark lies at the end of the
        // file, because the sentence then speaks of the short file instead.
        std::string found;
    };
    // Ends with the item count and a blank. The two-item case cuts these last three characters off
    // and writes its own count of 02.
    const std::string list = std::string(kListHead) + " 00 00 01 ";
    // 18 bytes up to the item count and a name field of 5, so what a case adds begins at offset 23
    // with the first item's icon group.
    const std::string named = list + "00 00 00 01 'A' ";
    const auto header = FsRole::Header;
    const auto item = FsRole::Item;
    const auto softkey = FsRole::Softkey;
    // clang-format off
    const std::vector<Case> cases = {
        {"menu name of type 3", "09 02 00 |03 00 00 00 03 '1.5' FF FF 00 00 00 00", FsReadErrorCode::MenuNameType,
         header, 0, FsPart::MenuName, "menu name", "type byte 0x03, expected 0x00, 0x01 or 0x02"},
        {"header separator", "09 01 00 00 00 01 'M' 00 03 '1.5' |FF FE 00 00 00 00", FsReadErrorCode::HeaderSeparator,
         header, 0, FsPart::HeaderSeparator, "header separator", "bytes 0xFF 0xFE 0x00, expected 0xFF 0xFF 0x00"},
        {"softkey name of type 4", std::string(kListHead) + " 01 |04 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 00",
         FsReadErrorCode::NameType, softkey, 0, FsPart::Name, "softkey 1 name", "type byte 0x04, expected 0x00 to 0x03"},
        {"item name of type 4", list + "00 |04 00 00", FsReadErrorCode::NameType, item, 0, FsPart::Name, "item 1 name",
         "type byte 0x04, expected 0x00 to 0x03"},
        {"icon type 5", named + "FF |05 00 00", FsReadErrorCode::IconType, item, 0, FsPart::AnimatedIconRecord,
         "item 1 animated icon record", "type byte 0x05, expected 0x00 or 0x01"},
        {"icon type 0 without lead FF", named + "|12 00 00 00", FsReadErrorCode::IconLeadByte, item, 0,
         FsPart::AnimatedIconRecord, "item 1 animated icon record", "lead byte 0x12 before type byte 0x00, expected 0xFF"},
        {"only an animated icon record", named + "FF 00 00 01 'a' 01 00 FF |FF 03 64 00 01 '1' 00 00",
         FsReadErrorCode::IconType, item, 0, FsPart::StaticIconRecord, "item 1 static icon record",
         "type byte 0xFF, expected 0x00 or 0x01"},
        {"bytes after the static record", named + "FF 00 00 01 'a' 01 00 FF 00 00 01 's' 00 00 |12 34",
         FsReadErrorCode::AfterStaticIcon, item, 0, FsPart::IconGroup, "item 1 icon group",
         "bytes 0x12 0x34 after the static icon record, expected 0xFF 0xFF, 0x00 0x64 or a submenu icon record"},
        {"function text type", named + "FF FF FF FF 03 |66 00 00 00 00", FsReadErrorCode::FunctionType, item, 0,
         FsPart::FunctionField, "item 1 function field", "type byte 0x66, expected 0x64 or 0x65"},
        {"softkey function text type", std::string(kListHead) + " 01 00 00 01 'L' 00 00 00 00 03 |00 00 00",
         FsReadErrorCode::FunctionType, softkey, 0, FsPart::FunctionField, "softkey 1 function field",
         "type byte 0x00, expected 0x64 or 0x65"},
        {"condition tail 01 01", named + "FF FF FF FF 03 64 00 00 |01 01", FsReadErrorCode::ConditionTail, item, 0,
         FsPart::ConditionTail, "item 1 condition tail", "bytes 0x01 0x01, expected 0x00 0x00, 0x01 0x00 or 0x00 0x01"},
        {"a file ending right after an item's name", named + "|", FsReadErrorCode::IconLeadByte, item, 0,
         FsPart::AnimatedIconRecord, "item 1 animated icon record", "lead byte 0x00 before type byte 0x00, expected 0xFF"},
        {"an error in the second item", list.substr(0, list.size() - 3) + "02 " + kPlainItem + " 00 |09 00 00",
         FsReadErrorCode::NameType, item, 1, FsPart::Name, "item 2 name", "type byte 0x09, expected 0x00 to 0x03"},
        {"an error in the last row, after softkeys and a good item",
         std::string(kListHead) + " 01 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 02 " + kPlainItem +
             " 00 00 00 01 'B' FF FF FF FF 03 64 00 01 '1' |01 01",
         FsReadErrorCode::ConditionTail, item, 1, FsPart::ConditionTail, "item 2 condition tail",
         "bytes 0x01 0x01, expected 0x00 0x00, 0x01 0x00 or 0x00 0x01"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Hex() skips the mark, so one text gives both the image and the expected offset.
        const FsReadResult result = ReadImage(Hex(c.hex));
        // error() is read below, so a case that reads without an error has to end the test here.
        ASSERT_FALSE(result.ok()) << c.what;
        const FsReadError& error = result.error();
        EXPECT_EQ(error.offset, MarkedOffset(c.hex)) << c.what;
        EXPECT_EQ(error.code, c.code) << c.what;
        EXPECT_EQ(error.role, c.role) << c.what;
        EXPECT_EQ(error.row, c.row) << c.what;
        EXPECT_EQ(error.part, c.part) << c.what;
        // An error in the zero bytes after the end says that the file is cut short.
        const std::size_t size = Hex(c.hex).size();
        // The real length of the file, not the size of the image that zeros fill up behind it.
        EXPECT_EQ(error.fileSize, size) << c.what;
        // For the file that stops after the name, mark and size are both 23, so the sentence is
        // "the file ends at byte 23, inside item 1 animated icon record". The damaged separator is
        // marked at 12 in a longer file and gets "offset 0xc: header separator: " and the bytes
        // found.
        const std::string expected =
            MarkedOffset(c.hex) >= size
                ? "the file ends at byte " + std::to_string(size) + ", inside " + c.field
                : OffsetText(MarkedOffset(c.hex)) + c.field + ": " + c.found;
        EXPECT_EQ(Describe(error), expected) << c.what;
    }
}

TEST(FsReader, ARowListTakesAWholeReadAtOnce) {
    // The lists take the rows of a read in one step: a list's change listener
    // is called once for the whole read, not once per row. A failed read
    // gives no rows.
    const std::string softkey = "00 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00";
    // substr(3) drops the first softkey's lead byte "00 ", because the softkey count 02 stands in
    // that place; the second softkey keeps it. Then 00 00 closes the block, and the item count 02
    // leaves one item for each case to add.
    const std::string head = std::string(kListHead) + " 02 " + softkey.substr(3) + " " + softkey +
                             " 00 00 02 " + kPlainItem;
    const struct {
        const char* what;
        std::string hex;
        bool reads;
    } cases[] = {
        {"a file that reads", head + " " + kPlainItem, true},
        {"a file that fails at its last row",
         head + " 00 00 00 01 'B' FF FF FF FF 03 64 00 01 '1' 01 01", false},
    };
    for (const auto& c : cases) {
        const FsReadResult result = ReadImage(Hex(c.hex));
        ASSERT_EQ(result.ok(), c.reads) << c.what;
        // A failed result holds an error and no document, so there is nothing to hand to the
        // lists.
        if (!c.reads) continue;
        const MenuDocument& document = result.value().document;
        SoftkeyList softkeys;
        ItemList items;
        softkeys.Assign(
            {Softkey(InlineName("S"), PhoneNumber("1"))});  // rows of an earlier document
        items.Assign({PlainItem()});
        int softkeyReports = 0;
        int itemReports = 0;
        // Set after the first Assign() calls, so that filling in the earlier rows is not counted.
        softkeys.SetChangeListener([&](int) { ++softkeyReports; });
        items.SetChangeListener([&](int) { ++itemReports; });
        softkeys.Assign(document.softkeys);
        items.Assign(document.items);
        // Each list held one row before. Two rows now, and not three, show that Assign() replaces
        // the old rows and does not append.
        EXPECT_EQ(softkeys.Count(), 2) << c.what;
        EXPECT_EQ(items.Count(), 2) << c.what;
        EXPECT_EQ(softkeyReports, 1) << c.what;
        EXPECT_EQ(itemReports, 1) << c.what;
    }
}

TEST(FsReader, ReadsSoftkeys) {
    // Names of the four types, a bookmark from the properties file and a
    // phone function; the first name field begins with the count.
    const std::string hex =
        std::string(kMenuHead) +
        " 04 00 00 01 'L' 00 00 00 00 05 65 00 10 'PropertiesStr001' 00"
        " 00 01 00 10 'PropertiesStr000' 00 01 00 00 00 64 00 0F 'MESG_NEWMESSAGE' 00"
        " 00 02 00 0F 'ELSE_REMOTESATK' 00 02 00 00 03 64 00 01 '2' 00"
        " 00 03 00 03 'x.y' 00 03 00 00 02 64 00 04 'a.fs' 00"
        " 00 00 00";
    // The first softkey's bookmark and the second one's name are keys. They are looked up by
    // number and not by order of use, so 001 is read before 000 here.
    const FsRead read =
        ReadOrFail(Hex(hex), "PropertiesStr000=Правая\r\nPropertiesStr001=http://a.b/\r\n");
    // The row keeps the looked-up text together with a kind that still tells where it came from,
    // as with BookmarkFromProperties and PropertyName.
    const std::vector<SoftkeyRow> expected = {
        Softkey(InlineName("L"), Link(FunctionKind::BookmarkFromProperties, "http://a.b/")),
        Softkey(PropertyName("Правая"), PhoneFunction("MESG_NEWMESSAGE")),
        Softkey(FunctionName("ELSE_REMOTESATK"), PhoneNumber("2")),
        Softkey(TitleName("x.y"), Link(FunctionKind::FsFile, "a.fs")),
    };
    EXPECT_EQ(read.document.softkeys, expected);
    EXPECT_FALSE(read.propertiesMissing);

    // As the softkey list shows them.
    const FunctionDatabase db = TestDatabase();
    const DisplayContext shown{db, Language::English, DocumentKind::Menu};
    // Only function ids turn into display names: MESG_NEWMESSAGE and ELSE_REMOTESATK do, while the
    // address, the number, the file and the title key x.y appear as stored.
    const std::vector<std::array<std::string, kSoftkeyColumnCount>> cells = {
        {"L", "http://a.b/"}, {"Правая", "New message"}, {"Remote SAT", "2"}, {"x.y", "a.fs"}};
    // The loop takes its length from `cells` and indexes the softkeys with it, so the sizes must
    // agree first.
    ASSERT_EQ(read.document.softkeys.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(SoftkeyCells(read.document.softkeys[i], shown), cells[i]) << i;
    }
}

TEST(FsReader, ResolvesKeysAndTellsWhenThePropertiesAreMissing) {
    // Item name and bookmark address as keys, and the menu name.
    const std::string hex =
        "09 01 00 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00 00 00 02"
        " 00 01 00 10 'PropertiesStr001' FF FF FF FF 05 65 00 10 'PropertiesStr002' 00 01 00 10 "
        "'PropertiesStr002'"
        " 00 01 00 10 'PropertiesStr003' FF FF FF FF 05 65 00 10 'PropertiesStr009' 00 00";
    // Read twice below, once with the properties and once without, so the differences come from
    // the properties alone.
    const Image image = Hex(hex);
    {
        const FsRead read =
            ReadOrFail(image,
                       "PropertiesStr000=Меню\r\nPropertiesStr001=Почта\r\n"
                       "PropertiesStr002=http://x/\r\nPropertiesStr003=MESG_NEWMESSAGE\r\n");
        EXPECT_EQ(read.document.header.name, "Меню");
        ASSERT_EQ(read.document.items.size(), 2u);
        // The hide record here also holds a key. It only switches the flag on; the row has no
        // place for its text.
        EXPECT_EQ(read.document.items[0],
                  ItemRow(Item{.name = PropertyName("Почта"),
                               .function = Link(FunctionKind::BookmarkFromProperties, "http://x/"),
                               .hide = true}));
        // A missing key stays, still a bookmark from the properties file; a
        // name equal to a function id stays a name.
        EXPECT_EQ(read.document.items[1],
                  ItemRow(Item{
                      .name = PropertyName("MESG_NEWMESSAGE"),
                      .function = Link(FunctionKind::BookmarkFromProperties, "PropertiesStr009")}));
        // PropertiesStr009 was not found, and still this is false: the flag reports that there
        // were no properties at all, not that one key is absent.
        EXPECT_FALSE(read.propertiesMissing);
    }
    {
        // No data: the keys stay as the texts, and every open that reads a key
        // says so (the notice names the companion file).
        const PropertiesStore store = Properties("", "/phone/menus/main.properties");
        // Both rounds use the same store, so a store that reported the lack of data only once
        // would fail in round 1.
        for (int open = 0; open < 2; ++open) {
            const FsReadResult result = ReadFsMenu(image, store);
            ASSERT_TRUE(result.ok()) << open;
            const FsRead& read = result.value();
            EXPECT_EQ(read.document.header.name, "PropertiesStr000") << open;
            EXPECT_EQ(read.document.items.at(0).name, PropertyName("PropertiesStr001")) << open;
            EXPECT_EQ(read.document.items.at(1).function.text, "PropertiesStr009") << open;
            EXPECT_TRUE(read.propertiesMissing) << open;
        }
        // The notice shows the last part of the path, without the folders.
        EXPECT_EQ(PropertiesNoticeFileName(store), "main.properties");
    }
    {
        // A file without keys needs no properties file.
        const FsRead read = ReadOrFail(Hex(std::string(kListHead) + " 00 00 01 " + kPlainItem));
        EXPECT_FALSE(read.propertiesMissing);
    }
}

// The visiting read hands over the rows one by one, each read into the same
// row: what one row held must not carry over into the next.
TEST(FsReader, AVisitSeesTheRowsAndErrorsOfARead) {
    // Gathers what the visitor is given into a document, so that one comparison with the result of
    // ReadFsMenu covers all rows in their order.
    struct Parts : FsPartVisitor {
        MenuDocument document;
        // One entry for each RowsEnd() call, in the order of the calls, so it also shows which
        // group of rows came to its end.
        std::vector<int> ends;
        void Header(const DocumentHeader& header) override { document.header = header; }
        // push_back copies the row. A stored pointer or reference would show later contents, as
        // the reader goes on to fill the same row.
        void Softkey(int, const SoftkeyRow& softkey) override {
            document.softkeys.push_back(softkey);
        }
        void Item(int, const ItemRow& item) override { document.items.push_back(item); }
        void RowsEnd(FsRole, int count) override { ends.push_back(count); }
    };
    // Sets each optional part of an item, so that whatever a read fails to clear shows up in the
    // plain item that follows.
    const ItemRow full = Item{.name = FunctionName("MESG_NEWMESSAGE"),
                              .function = Link(FunctionKind::Bookmark, "http://я/"),
                              .animIcon = OtherIcon("значок.png"),
                              .staticIcon = StandardIcon("s"),
                              .submenuIcon = StandardIcon("u"),
                              .portalControl = true,
                              .activeIfPortal = true,
                              .hide = true};
    // Full and plain items alternate: each plain one must come out without icons and flags
    // although the row held them just before, and the third must get them back.
    const MenuDocument meant =
        Document(MenuHeader("Меню"), {full, PlainItem("Б"), full, PlainItem()},
                 {Softkey(InlineName("Левая"), PhoneNumber("1")),
                  Softkey(TitleName("a.b"), PhoneNumber("2"))});
    // Default options move names into the properties text, so the visit has to resolve keys as
    // well.
    const FsBuildResult built = BuildFsMenu(meant, {});
    ASSERT_TRUE(built.ok()) << Refusal(built);
    const FsImage& files = built.value();
    // The visitor's store and the one ReadOrFail() makes hold the same text, so both reads find
    // the same values.
    const PropertiesStore store = Properties(files.properties);
    const FsRead read = ReadOrFail(files.image, files.properties);

    Parts parts;
    EXPECT_TRUE(VisitFsMenu(files.image, store, parts).ok());
    MenuDocument visited = parts.document;
    // The visitor gets the header before the items are read, so this field cannot be final there.
    // Taking it from the read leaves it out of the comparison.
    visited.header.disableIcons = read.document.header.disableIcons;  // inferred at the end
    EXPECT_EQ(visited, read.document);
    // The softkeys end first with 2 rows, then the items with 4.
    EXPECT_EQ(parts.ends, (std::vector<int>{2, 4}));

    // The last item's condition tail damaged: the same error, and no end of the items.
    Image damaged = files.image;
    // The last item is a plain one, so the file ends with its condition tail 00 00. Changed to 01
    // 01 it is no valid tail, and all rows before it stay intact.
    damaged.end()[-2] = 0x01;
    damaged.end()[-1] = 0x01;
    Parts partial;
    const Status<FsReadError> visit = VisitFsMenu(damaged, store, partial);
    // The plain read gives the expected error, so this test does not repeat the wording.
    const FsReadResult expected = ReadFsMenu(damaged, store);
    ASSERT_FALSE(visit.ok());
    ASSERT_FALSE(expected.ok());
    // The sentence holds the offset, the place and the bytes found, so one comparison covers them
    // together.
    EXPECT_EQ(Describe(visit.error()), Describe(expected.error()));
    // The softkeys were complete before the damage; the items broke off, so their end is not
    // reported and no count of 4 appears.
    EXPECT_EQ(partial.ends, std::vector<int>{2});
}

TEST(FsReader, ConvertsEightBitFieldsAndPassesUtf8) {
    // Ten bytes, one for each character, which is the length 00 0A in both icon records below. In
    // UTF-8 the six Cyrillic letters alone would take twelve.
    const std::string cp = Cp1251("значок.png");
    const std::string hex = std::string(kListHead) +
                            " 00 00 01"
                            " 00 00 00 06 'Имя' FF 00 00 0A '" +
                            cp + "' 01 00 FF 00 00 0A '" + cp +
                            "' 00 00"
                            " FF 00 00 04 '" +
                            Cp1251("Щука") +
                            "' FF 00 FF"
                            " 02 64 00 04 '" +
                            Cp1251("ф.fs") + "' 00 00";
    // The item name is UTF-8 with length 06 for three letters and passes unchanged, while the icon
    // texts and the file link are converted from Windows-1251.
    const FsRead read = ReadOrFail(Hex(hex));
    ASSERT_EQ(read.document.items.size(), 1u);
    // All texts are expected in UTF-8, so a field converted twice or not at all would differ here.
    EXPECT_EQ(read.document.items[0], ItemRow(Item{.name = InlineName("Имя"),
                                                   .function = Link(FunctionKind::FsFile, "ф.fs"),
                                                   .animIcon = OtherIcon("значок.png"),
                                                   .staticIcon = OtherIcon("значок.png"),
                                                   .submenuIcon = OtherIcon("Щука")}));
}

// The text 112 appears with two kinds: as a phone function it is looked up and shows "Emergency",
// as a phone number it shows the digits. The kind decides, not whether the text happens to be a
// listed id.
TEST(FsReader, FunctionsKeepTheirStoredTextAndOnlyPhoneFunctionsShowDisplayNames) {
    struct Case {
        // The whole function field: lead byte for the kind, type byte, length and text. The name,
        // the absent icons and the condition tail around it are the same in all cases.
        std::string field;
        RowFunction function;  // as stored in the row
        std::string shown;     // as the item list shows it
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"00 64 00 03 '112'", PhoneFunction("112"), "Emergency"},
        {"03 64 00 03 '112'", PhoneNumber("112"), "112"},
        {"02 64 00 0F 'MESG_NEWMESSAGE'", Link(FunctionKind::FsFile, "MESG_NEWMESSAGE"), "MESG_NEWMESSAGE"},
        {"05 64 00 0F 'MESG_NEWMESSAGE'", Link(FunctionKind::Bookmark, "MESG_NEWMESSAGE"), "MESG_NEWMESSAGE"},
        {"05 65 00 10 'PropertiesStr000'", Link(FunctionKind::BookmarkFromProperties, "MESG_NEWMESSAGE"),
         "MESG_NEWMESSAGE"},
        {"00 64 00 04 '" + Cp1251("ЯДРО") + "'", PhoneFunction("ЯДРО"), "Core"},
        {"00 64 00 06 'UNLIST'", PhoneFunction("UNLIST"), "UNLIST"},
    };
    // clang-format on
    const FunctionDatabase db = TestDatabase();
    for (const Case& c : cases) {
        const std::string hex =
            std::string(kListHead) + " 00 00 01 00 00 00 01 'A' FF FF FF FF " + c.field + " 00 00";
        // The property's value equals a function id on purpose: read as a bookmark address it must
        // stay that text and not turn into "New message".
        const FsRead read = ReadOrFail(Hex(hex), "PropertiesStr000=MESG_NEWMESSAGE\r\n");
        ASSERT_EQ(read.document.items.size(), 1u) << c.field;
        EXPECT_EQ(read.document.items[0].function, c.function) << c.field;
        // Works from the stored function, so a wrong display text with a right stored one points
        // to the display side and not to the reader.
        EXPECT_EQ(FunctionText(read.document.items[0].function,
                               {db, Language::English, DocumentKind::List}),
                  c.shown)
            << c.field;
    }
}

// The stored ids are the same in all cases. A display name appears only where a standard icon
// meets a menu; a list, or an icon of the other kind, shows the id.
TEST(FsReader, IconsKeepTheirIdsAndOnlyStandardIconsOfMenusShowStandardMenuNames) {
    struct Case {
        const char* what;
        const char* head;
        Language language;
        IconKind kind;
        // The animated and the static icon have different ids but share one display name in a
        // menu, so both cells read "Camera Orange".
        std::string animShown;
        std::string staticShown;
        // The same in each case: the submenu column shows the id even for a standard icon in a
        // menu.
        std::string submenuShown;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"menu, standard icons", kMenuHead, Language::English, IconKind::Standard, "Camera Orange", "Camera Orange",
         "CNCT_PREFRDBOOK"},
        {"menu, standard icons, Russian", kMenuHead, Language::Russian, IconKind::Standard, "Камера Orange",
         "Камера Orange", "CNCT_PREFRDBOOK"},
        {"menu, other icons", kMenuHead, Language::English, IconKind::Other, "A_MM_Camera_ORG", "I_MM_Camera_ORG",
         "CNCT_PREFRDBOOK"},
        {"list, standard icons", kListHead, Language::English, IconKind::Standard, "A_MM_Camera_ORG",
         "I_MM_Camera_ORG", "CNCT_PREFRDBOOK"},
    };
    // clang-format on
    const FunctionDatabase db = TestDatabase();
    for (const Case& c : cases) {
        // Type byte 01 marks a standard icon and 00 another one; all three records of the case get
        // the same type.
        const std::string type = c.kind == IconKind::Standard ? "01" : "00";
        // Each id is 0x0F = 15 bytes long. The records differ in their closing bytes: 01 00 after
        // the animated, 00 00 after the static and FF 00 with one more byte after the submenu
        // icon.
        const std::string hex = std::string(c.head) +
                                " 00 00 01 00 00 00 01 'A'"
                                " FF " +
                                type + " 00 0F 'A_MM_Camera_ORG' 01 00 FF " + type +
                                " 00 0F 'I_MM_Camera_ORG' 00 00"
                                " FF " +
                                type + " 00 0F 'CNCT_PREFRDBOOK' FF 00 FF 03 64 00 01 '1' 00 00";
        const FsRead read = ReadOrFail(Hex(hex));
        ASSERT_EQ(read.document.items.size(), 1u) << c.what;
        const ItemRow& item = read.document.items[0];
        // Checked before the cells, to show that the names are put in for display only and the
        // rows keep their ids.
        EXPECT_EQ(item.animIcon, (Icon{c.kind, "A_MM_Camera_ORG"})) << c.what;
        EXPECT_EQ(item.staticIcon, (Icon{c.kind, "I_MM_Camera_ORG"})) << c.what;
        EXPECT_TRUE(item.hasSubmenuIcon) << c.what;
        EXPECT_EQ(item.submenuIcon, (Icon{c.kind, "CNCT_PREFRDBOOK"})) << c.what;
        // The document kind comes from the header that was read, so the head chosen by the case
        // decides whether display names apply.
        const auto cells = ItemCells(item, {db, c.language, read.document.header.documentKind});
        EXPECT_EQ(cells[kItemAnimIconColumn], c.animShown) << c.what;
        EXPECT_EQ(cells[kItemStaticIconColumn], c.staticShown) << c.what;
        EXPECT_EQ(cells[kItemSubmenuIconColumn], c.submenuShown) << c.what;
    }
}

// One stored row serves both languages, since the language enters with the display context and not
// with the read. A title key that became a function id is translated like any other id.
TEST(FsReader, NamesAndFunctionsAreShownInTheInterfaceLanguage) {
    struct Case {
        const char* what;
        // Begins with the type byte; the item's lead byte 00 is added when the text is put
        // together below.
        std::string name;  // the item's name field
        RowName stored;
        // An id that is not listed, and an inline text that merely equals an id, look the same in
        // both languages.
        std::string english;
        std::string russian;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a function id", "02 00 0F 'MESG_NEWMESSAGE'", FunctionName("MESG_NEWMESSAGE"), "New message",
         "Новое сообщение"},
        {"the SAT title key", "00 00 17 'com.siemens.mp.SATTitle'", FunctionName("ELSE_SATKITMENU"), "SIM toolkit",
         "СИМ-меню"},
        {"the RC title key", "03 00 16 'com.siemens.mp.RCTitle'", FunctionName("ELSE_REMOTESATK"), "Remote SAT",
         "Удалённый SAT"},
        {"an unlisted function id", "02 00 04 'NONE'", FunctionName("NONE"), "NONE", "NONE"},
        {"a text equal to a function id", "00 00 0F 'MESG_NEWMESSAGE'", InlineName("MESG_NEWMESSAGE"),
         "MESG_NEWMESSAGE", "MESG_NEWMESSAGE"},
    };
    // clang-format on
    const FunctionDatabase db = TestDatabase();
    for (const Case& c : cases) {
        const std::string hex = std::string(kListHead) + " 00 00 01 00 " + c.name +
                                " FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 00 00";
        const FsRead read = ReadOrFail(Hex(hex));
        ASSERT_EQ(read.document.items.size(), 1u) << c.what;
        const ItemRow& item = read.document.items[0];
        EXPECT_EQ(item.name, c.stored) << c.what;
        // Each case stores the same phone function, which checks that the kind of the name has no
        // effect on the function field.
        EXPECT_EQ(item.function, PhoneFunction("MESG_NEWMESSAGE")) << c.what;
        // The two calls differ in the language alone, so a difference between the cells can come
        // from nothing else.
        const auto english = ItemCells(item, {db, Language::English, DocumentKind::List});
        const auto russian = ItemCells(item, {db, Language::Russian, DocumentKind::List});
        EXPECT_EQ(english[kItemNameColumn], c.english) << c.what;
        EXPECT_EQ(russian[kItemNameColumn], c.russian) << c.what;
        // The function column is translated even where the name is not, as in the case whose
        // inline name equals the same id.
        EXPECT_EQ(english[kItemFunctionColumn], "New message") << c.what;
        EXPECT_EQ(russian[kItemFunctionColumn], "Новое сообщение") << c.what;
    }
}

}  // namespace
}  // namespace zelkor::test
