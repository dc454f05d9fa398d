#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs_test_support.h"
#include "vocab/link_kinds.h"

namespace zelkor::test {
namespace {

// One item: name A (inline), no icons, phone number 1, no conditions.
const std::string kPlainItem = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";
const ItemFields kPlainFields{.name = "A", .function = "1", .functionKind = kPhoneNumber};

ItemFields Named(std::string name, unsigned nameKind = 0) {
    ItemFields fields = kPlainFields;
    fields.name = std::move(name);
    fields.nameKind = nameKind;
    return fields;
}

TEST(FsReader, ReadsDocuments) {
    struct Case {
        const char* what;
        std::string hex;
        DocumentKind kind;
        bool itemsNameUnderIcon;
        bool disableIcons;
        std::vector<ItemFields> items;
    };
    const std::string list = std::string(kListHead) + " 00 00 ";
    const std::string menu = std::string(kMenuHead) + " 00 00 ";
    const std::string headless = " 00 00 01 'M' 00 03 '1.5' FF FF 00 00 00 ";
    auto item = [](std::string name, std::string icons, std::string function, std::string tail) {
        return "00 " + name + " " + icons + " " + function + " " + tail;
    };
    const std::string plainFunction = "03 64 00 01 '1'";
    ItemFields withIcons = kPlainFields;
    withIcons.animIcon = "x";
    withIcons.animIconKind = kStandardIcon;
    withIcons.staticIcon = "y";
    withIcons.staticIconKind = kStandardIcon;

    const std::vector<Case> cases = {
        {"a list without items infers Disable icons", list + "00", DocumentKind::List, false, true, {}},
        {"a list whose last item has no icons", list + "01 " + kPlainItem, DocumentKind::List, false, true,
         {kPlainFields}},
        {"a list whose last item has icons", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00 FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, false, {withIcons}},
        {"09 01 with style byte 01 is a list", "09 01 01" + headless + "00", DocumentKind::List, false, true, {}},
        {"0A 02 is a list", "0A 02 00" + headless + "00", DocumentKind::List, false, true, {}},
        {"00 00 is a list", "00 00 00" + headless + "00", DocumentKind::List, false, true, {}},
        {"a menu with style byte 00 shows names under icons", menu + "00", DocumentKind::Menu, true, false, {}},
        {"a menu with style byte 05 does not", "09 02 05" + headless + "00", DocumentKind::Menu, false, false, {}},
        {"an item name of type 3 is a title key", list + "01 " + item("03 00 03 'a.b'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("a.b", kTitleKey)}},
        {"the SAT title key becomes its function", list + "01 " + item("00 00 17 'com.siemens.mp.SATTitle'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("SIM toolkit", kFunctionId)}},
        {"the RC title key of type 3 becomes its function", list + "01 " + item("03 00 16 'com.siemens.mp.RCTitle'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("Remote SAT", kFunctionId)}},
        {"a longer text that begins with the key stays", list + "01 " + item("00 00 18 'com.siemens.mp.SATTitleX'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("com.siemens.mp.SATTitleX")}},
        {"a name of type 2 is a function", list + "01 " + item("02 00 0F 'MESG_NEWMESSAGE'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("New message", kFunctionId)}},
        {"an unlisted function id stays", list + "01 " + item("02 00 04 'NONE'", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("NONE", kFunctionId)}},
        {"a name of length 0", list + "01 " + item("00 00 00", "FF FF FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, true, {Named("")}},
        {"0x65 with a lead byte other than 5 reads like 0x64", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "03 65 00 01 '1'", "00 00"),
         DocumentKind::List, false, true, {kPlainFields}},
        {"a function kind of 16 or more keeps its low four bits", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "13 64 00 01 '1'", "00 00"),
         DocumentKind::List, false, true, {kPlainFields}},
        {"a phone function shows its display name", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", "00 64 00 0F 'MESG_NEWMESSAGE'", "00 00"),
         DocumentKind::List, false, true,
         {ItemFields{.name = "A", .function = "New message", .functionKind = kPhoneFunction}}},
        {"a static record followed by 00 64 ends the group", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00", "00 64 00 0F 'MESG_NEWMESSAGE'", "00 00"),
         DocumentKind::List, false, false,
         {[&] { ItemFields s = withIcons; s.function = "New message"; s.functionKind = kPhoneFunction; return s; }()}},
        {"any lead byte before type 01", list + "01 " + item("00 00 01 'A'", "00 01 00 01 'x' 01 00 7E 01 00 01 'y' 00 00 FF FF", plainFunction, "00 00"),
         DocumentKind::List, false, false, {withIcons}},
        {"a submenu record and its skipped closing byte", list + "01 " + item("00 00 01 'A'", "FF 01 00 01 'x' 01 00 FF 01 00 01 'y' 00 00 FF 00 00 01 'q' FF 00 77", plainFunction, "00 00"),
         DocumentKind::List, false, false,
         {[&] { ItemFields s = withIcons; s.submenuIcon = "q"; return s; }()}},
        {"a portal record with a name of any length", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "01 00 03 'abc' 00 00"),
         DocumentKind::List, false, true,
         {[&] { ItemFields s = kPlainFields; s.portalControl = true; return s; }()}},
        {"V other than 0 is TRUE, B other than 0 is a hide record", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "01 00 00 07 05 00 02 'zz'"),
         DocumentKind::List, false, true,
         {[&] { ItemFields s = kPlainFields; s.portalControl = s.activeIfPortal = s.hide = true; return s; }()}},
        {"a hide record alone", list + "01 " + item("00 00 01 'A'", "FF FF FF FF", plainFunction, "00 01 00 03 'abc'"),
         DocumentKind::List, false, true, {[&] { ItemFields s = kPlainFields; s.hide = true; return s; }()}},
        {"bytes after the last item are not read", list + "01 " + kPlainItem + " 'trailing junk' 12 34",
         DocumentKind::List, false, true, {kPlainFields}},
    };
    for (const Case& c : cases) {
        Codec codec;
        const FsReadResult result = codec.Read(Hex(c.hex));
        if (const auto* error = std::get_if<FsReadError>(&result)) {
            ADD_FAILURE() << c.what << ": " << error->Describe();
            continue;
        }
        const DocumentHeader& header = std::get<DocumentHeader>(result);
        EXPECT_EQ(header.documentKind, c.kind) << c.what;
        EXPECT_EQ(header.itemsNameUnderIcon, c.itemsNameUnderIcon) << c.what;
        EXPECT_EQ(header.disableIcons, c.disableIcons) << c.what;
        ASSERT_EQ(codec.items.Count(), static_cast<int>(c.items.size())) << c.what;
        for (int i = 0; i < codec.items.Count(); ++i) {
            EXPECT_EQ(ItemAt(codec.items, i), c.items[i]) << c.what;
            EXPECT_EQ(RowIndexOf(codec.items.Kind(i)), unsigned(i)) << c.what;
        }
    }
}

TEST(FsReader, ReadsTheMenuHeader) {
    struct Case {
        const char* what;
        std::string hex;
        bool nameFromFunction;
        std::string name;
        bool iconEnabled;
        std::string iconName;
    };
    const std::string rest = " FF FF 00 00 00 00";
    const std::vector<Case> cases = {
        {"inline UTF-8 name", "09 02 00 00 00 08 'Меню' 00 03 '1.5'" + rest, false, "Меню", false, ""},
        {"property key name", "09 02 00 01 00 10 'PropertiesStr000' 00 03 '1.5'" + rest, false, "Главное", false, ""},
        {"function name", "09 02 00 02 00 0F 'MESG_NEWMESSAGE' 00 03 '1.5'" + rest, true, "New message", false, ""},
        {"unlisted function name", "09 02 00 02 00 03 'XYZ' 00 03 '1.5'" + rest, true, "XYZ", false, ""},
        {"menu icon", "09 02 00 00 00 01 'M' 00 03 '1.5' 01 00 0A 'I_HL_Setup' FF 00" + rest, false, "M", true,
         "I_HL_Setup"},
        {"menu icon name in Windows-1251", "09 02 00 00 00 01 'M' 00 03 '1.5' 01 00 04 '" + Cp1251("Ёлка") + "' 12 34" + rest,
         false, "M", true, "Ёлка"},
        {"a version field of another length", "09 02 00 00 00 01 'M' 00 05 '1.5.1'" + rest, false, "M", false, ""},
    };
    for (const Case& c : cases) {
        Codec codec;
        codec.SetProperties("PropertiesStr000=Главное\r\n");
        const FsReadResult result = codec.Read(Hex(c.hex));
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(result))
            << c.what << ": " << std::get<FsReadError>(result).Describe();
        const DocumentHeader& header = std::get<DocumentHeader>(result);
        EXPECT_EQ(header.nameFromFunction, c.nameFromFunction) << c.what;
        EXPECT_EQ(header.name, c.name) << c.what;
        EXPECT_EQ(header.iconEnabled, c.iconEnabled) << c.what;
        EXPECT_EQ(header.iconName, c.iconName) << c.what;
    }
}

TEST(FsReader, ReportsWhereAndWhyAFileIsMalformed) {
    struct Case {
        const char* what;
        std::string hex;  // "|" marks the offset the error names
        std::string field;
        std::string found;
    };
    const std::string list = std::string(kListHead) + " 00 00 01 ";
    const std::string named = list + "00 00 00 01 'A' ";
    const std::vector<Case> cases = {
        {"menu name of type 3", "09 02 00 |03 00 00 00 03 '1.5' FF FF 00 00 00 00", "menu name",
         "type byte 0x03, expected 0x00, 0x01 or 0x02"},
        {"header separator", "09 01 00 00 00 01 'M' 00 03 '1.5' |FF FE 00 00 00 00", "header separator",
         "bytes 0xFF 0xFE 0x00, expected 0xFF 0xFF 0x00"},
        {"softkey name of type 4", std::string(kListHead) + " 01 |04 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 00",
         "softkey 1 name", "type byte 0x04, expected 0x00 to 0x03"},
        {"item name of type 4", list + "00 |04 00 00", "item 1 name", "type byte 0x04, expected 0x00 to 0x03"},
        {"icon type 5", named + "FF |05 00 00", "item 1 animated icon record", "type byte 0x05, expected 0x00 or 0x01"},
        {"icon type 0 without lead FF", named + "|12 00 00 00", "item 1 animated icon record",
         "lead byte 0x12 before type byte 0x00, expected 0xFF"},
        {"only an animated icon record", named + "FF 00 00 01 'a' 01 00 FF |FF 03 64 00 01 '1' 00 00",
         "item 1 static icon record", "type byte 0xFF, expected 0x00 or 0x01"},
        {"bytes after the static record", named + "FF 00 00 01 'a' 01 00 FF 00 00 01 's' 00 00 |12 34",
         "item 1 icon group", "bytes 0x12 0x34 after the static icon record, expected 0xFF 0xFF, 0x00 0x64 or a submenu icon record"},
        {"function text type", named + "FF FF FF FF 03 |66 00 00 00 00", "item 1 function field",
         "type byte 0x66, expected 0x64 or 0x65"},
        {"softkey function text type", std::string(kListHead) + " 01 00 00 01 'L' 00 00 00 00 03 |00 00 00",
         "softkey 1 function field", "type byte 0x00, expected 0x64 or 0x65"},
        {"condition tail 01 01", named + "FF FF FF FF 03 64 00 00 |01 01", "item 1 condition tail",
         "bytes 0x01 0x01, expected 0x00 0x00, 0x01 0x00 or 0x00 0x01"},
        {"a file ending right after an item's name", named + "|", "item 1 animated icon record",
         "lead byte 0x00 before type byte 0x00, expected 0xFF"},
        {"an error in the second item", list.substr(0, list.size() - 3) + "02 " + kPlainItem + " 00 |09 00 00",
         "item 2 name", "type byte 0x09, expected 0x00 to 0x03"},
    };
    for (const Case& c : cases) {
        Codec codec;
        const FsReadResult result = codec.Read(Hex(c.hex));
        const auto* error = std::get_if<FsReadError>(&result);
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_EQ(error->offset, MarkedOffset(c.hex)) << c.what;
        EXPECT_EQ(error->field, c.field) << c.what;
        EXPECT_EQ(error->found, c.found) << c.what;
    }
}

TEST(FsReader, DescribesAnErrorInOneLine) {
    const FsReadError error{0x1f, "item 2 animated icon record", "type byte 0x05, expected 0x00 or 0x01"};
    EXPECT_EQ(error.Describe(), "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01");
}

TEST(FsReader, AnErrorLeavesBothListsEmpty) {
    Codec codec;
    AddItem(codec.items, kPlainFields);  // rows of an earlier document go too
    const std::string softkey = "00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00";
    const std::string hex = std::string(kListHead) + " 02 " + softkey.substr(3) + " " + softkey + " 00 00 02 " +
                            kPlainItem + " 00 00 00 01 'B' FF FF FF FF 03 64 00 01 '1' 01 01";
    EXPECT_TRUE(std::holds_alternative<FsReadError>(codec.Read(Hex(hex))));
    EXPECT_EQ(codec.softkeys.Count(), 0);
    EXPECT_EQ(codec.items.Count(), 0);
}

TEST(FsReader, AViewHearsOfAWholeReadOnce) {
    // A view over a list refreshes when the list reports a change; a read
    // reports once per list, not once per row or cell.
    const std::string softkey = "00 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00";
    const std::string head = std::string(kListHead) + " 02 " + softkey.substr(3) + " " + softkey + " 00 00 02 " + kPlainItem;
    const struct {
        const char* what;
        std::string hex;
        int softkeyRows;
    } cases[] = {
        {"a file that reads", head + " " + kPlainItem, 2},
        {"a file that fails at its last row", head + " 00 00 00 01 'B' FF FF FF FF 03 64 00 01 '1' 01 01", 0},
    };
    for (const auto& c : cases) {
        Codec codec;
        AddItem(codec.items, kPlainFields);  // rows of an earlier document, so that both lists change
        AddSoftkey(codec.softkeys, "S", 0, "1", 3);
        int softkeyReports = 0;
        int itemReports = 0;
        codec.softkeys.SetChangeListener([&] { ++softkeyReports; });
        codec.items.SetChangeListener([&] { ++itemReports; });
        codec.Read(Hex(c.hex));
        EXPECT_EQ(codec.softkeys.Count(), c.softkeyRows) << c.what;
        EXPECT_EQ(softkeyReports, 1) << c.what;
        EXPECT_EQ(itemReports, 1) << c.what;
    }
}

TEST(FsReader, ReadsSoftkeys) {
    // Names of the four types, a bookmark from the properties file and a
    // phone function; the first name field begins with the count.
    const std::string hex = std::string(kMenuHead) +
        " 04 00 00 01 'L' 00 00 00 00 05 65 00 10 'PropertiesStr001' 00"
        " 00 01 00 10 'PropertiesStr000' 00 01 00 00 00 64 00 0F 'MESG_NEWMESSAGE' 00"
        " 00 02 00 0F 'ELSE_REMOTESATK' 00 02 00 00 03 64 00 01 '2' 00"
        " 00 03 00 03 'x.y' 00 03 00 00 02 64 00 04 'a.fs' 00"
        " 00 00 00";
    Codec codec;
    codec.SetProperties("PropertiesStr000=Правая\r\nPropertiesStr001=http://a.b/\r\n");
    ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(Hex(hex))));
    struct Row {
        std::string name;
        std::string function;
        KindWord kind;
    };
    const std::vector<Row> expected = {
        {"L", "http://a.b/", 0x000D0000u},
        {"Правая", "New message", 0x00000101u},
        {"Remote SAT", "2", 0x00030202u},
        {"x.y", "a.fs", 0x00020303u},
    };
    ASSERT_EQ(codec.softkeys.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(codec.softkeys.Cell(i, 0), expected[i].name) << i;
        EXPECT_EQ(codec.softkeys.Cell(i, 1), expected[i].function) << i;
        EXPECT_EQ(codec.softkeys.Kind(i), expected[i].kind) << i;
    }
    EXPECT_TRUE(codec.notices.empty());
}

TEST(FsReader, ResolvesKeysAndGivesTheNoticeOncePerOpen) {
    // Item name and bookmark address as keys, and the menu name.
    const std::string hex =
        "09 01 00 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00 00 00 02"
        " 00 01 00 10 'PropertiesStr001' FF FF FF FF 05 65 00 10 'PropertiesStr002' 00 01 00 10 'PropertiesStr002'"
        " 00 01 00 10 'PropertiesStr003' FF FF FF FF 05 65 00 10 'PropertiesStr009' 00 00";
    const Image image = Hex(hex);
    {
        Codec codec;
        codec.SetProperties("PropertiesStr000=Меню\r\nPropertiesStr001=Почта\r\nPropertiesStr002=http://x/\r\n"
                            "PropertiesStr003=MESG_NEWMESSAGE\r\n");
        const FsReadResult result = codec.Read(image);
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(result));
        EXPECT_EQ(std::get<DocumentHeader>(result).name, "Меню");
        EXPECT_EQ(ItemAt(codec.items, 0),
                  (ItemFields{.name = "Почта", .nameKind = kPropertyKey, .function = "http://x/",
                            .functionKind = kBookmarkFromProperties, .hide = true}));
        // A missing key stays, still a bookmark from the properties file; a
        // name equal to a function id stays a name.
        EXPECT_EQ(ItemAt(codec.items, 1),
                  (ItemFields{.name = "MESG_NEWMESSAGE", .nameKind = kPropertyKey, .function = "PropertiesStr009",
                            .functionKind = kBookmarkFromProperties}));
        EXPECT_TRUE(codec.notices.empty());
    }
    {
        Codec codec;
        codec.SetProperties("", "/phone/menus/main.properties");
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(image)));
        EXPECT_EQ(codec.items.Cell(0, 0), "PropertiesStr001");
        EXPECT_EQ(codec.items.Cell(1, 1), "PropertiesStr009");
        EXPECT_EQ(codec.notices, std::vector<std::string>{"main.properties"});
        codec.SetProperties("", "/phone/menus/main.properties");  // the next open
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(image)));
        EXPECT_EQ(codec.notices.size(), 2u);
    }
}

TEST(FsReader, ConvertsEightBitFieldsAndPassesUtf8) {
    const std::string cp = Cp1251("значок.png");
    const std::string hex = std::string(kListHead) + " 00 00 01"
        " 00 00 00 06 'Имя' FF 00 00 0A '" + cp + "' 01 00 FF 00 00 0A '" + cp + "' 00 00"
        " FF 00 00 04 '" + Cp1251("Щука") + "' FF 00 FF"
        " 02 64 00 04 '" + Cp1251("ф.fs") + "' 00 00";
    Codec codec;
    ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(Hex(hex))));
    EXPECT_EQ(ItemAt(codec.items, 0), (ItemFields{.name = "Имя", .function = "ф.fs", .functionKind = kFsFile,
                                                .animIcon = "значок.png", .staticIcon = "значок.png",
                                                .submenuIcon = "Щука"}));
}

TEST(FsReader, OnlyPhoneFunctionsGetDisplayNames) {
    struct Case {
        std::string field;
        std::string function;
        unsigned kind;
    };
    const std::vector<Case> cases = {
        {"00 64 00 03 '112'", "Emergency", kPhoneFunction},
        {"03 64 00 03 '112'", "112", kPhoneNumber},
        {"02 64 00 0F 'MESG_NEWMESSAGE'", "MESG_NEWMESSAGE", kFsFile},
        {"05 64 00 0F 'MESG_NEWMESSAGE'", "MESG_NEWMESSAGE", kBookmark},
        {"05 65 00 10 'PropertiesStr000'", "MESG_NEWMESSAGE", kBookmarkFromProperties},
        {"00 64 00 04 '" + Cp1251("ЯДРО") + "'", "Core", kPhoneFunction},
    };
    for (const Case& c : cases) {
        Codec codec;
        codec.SetProperties("PropertiesStr000=MESG_NEWMESSAGE\r\n");
        const std::string hex = std::string(kListHead) + " 00 00 01 00 00 00 01 'A' FF FF FF FF " + c.field + " 00 00";
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(Hex(hex)))) << c.field;
        EXPECT_EQ(codec.items.Cell(0, 1), c.function) << c.field;
        EXPECT_EQ(GetKindField(codec.items.Kind(0), kFunctionKindShift), c.kind) << c.field;
    }
}

TEST(FsReader, OnlyStandardIconsOfMenusGetStandardMenuNames) {
    struct Case {
        const char* what;
        const char* head;
        Language language;
        unsigned kind;
        std::string animIcon;
        std::string staticIcon;
        std::string submenuIcon;
    };
    const std::vector<Case> cases = {
        {"menu, standard icons", kMenuHead, Language::English, 1, "Camera Orange", "Camera Orange", "CNCT_PREFRDBOOK"},
        {"menu, standard icons, Russian", kMenuHead, Language::Russian, 1, "Камера Orange", "Камера Orange",
         "CNCT_PREFRDBOOK"},
        {"menu, other icons", kMenuHead, Language::English, 0, "A_MM_Camera_ORG", "I_MM_Camera_ORG", "CNCT_PREFRDBOOK"},
        {"list, standard icons", kListHead, Language::English, 1, "A_MM_Camera_ORG", "I_MM_Camera_ORG",
         "CNCT_PREFRDBOOK"},
    };
    for (const Case& c : cases) {
        const std::string type = c.kind == 1 ? "01" : "00";
        const std::string hex = std::string(c.head) + " 00 00 01 00 00 00 01 'A'"
            " FF " + type + " 00 0F 'A_MM_Camera_ORG' 01 00 FF " + type + " 00 0F 'I_MM_Camera_ORG' 00 00"
            " FF " + type + " 00 0F 'CNCT_PREFRDBOOK' FF 00 FF 03 64 00 01 '1' 00 00";
        Codec codec;
        codec.language = c.language;
        ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(Hex(hex)))) << c.what;
        EXPECT_EQ(codec.items.Cell(0, 2), c.animIcon) << c.what;
        EXPECT_EQ(codec.items.Cell(0, 3), c.staticIcon) << c.what;
        EXPECT_EQ(codec.items.Cell(0, 4), c.submenuIcon) << c.what;
    }
}

TEST(FsReader, FunctionNamesFollowTheLanguage) {
    const std::string hex = std::string(kListHead) +
        " 00 00 01 00 02 00 0F 'MESG_NEWMESSAGE' FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 00 00";
    Codec codec;
    codec.language = Language::Russian;
    ASSERT_TRUE(std::holds_alternative<DocumentHeader>(codec.Read(Hex(hex))));
    EXPECT_EQ(codec.items.Cell(0, 0), "Новое сообщение");
    EXPECT_EQ(codec.items.Cell(0, 1), "Новое сообщение");
}

}  // namespace
}  // namespace zelkor::test
