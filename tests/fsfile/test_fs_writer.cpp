#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs_test_support.h"
#include "vocab/link_kinds.h"

namespace zelkor::test {
namespace {

std::string BuiltHex(const FsBuildResult& result) {
    if (const auto* error = std::get_if<FsBuildError>(&result)) return "refused: " + error->message;
    return HexText(std::get<Image>(result));
}

std::string Refusal(const FsBuildResult& result) {
    if (const auto* error = std::get_if<FsBuildError>(&result)) return error->message;
    return "built " + std::to_string(std::get<Image>(result).size()) + " bytes";
}

const ItemFields kPlain{.name = "A", .function = "1", .functionKind = kPhoneNumber};
const char* const kPlainBytes = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";

TEST(FsWriter, WritesHeaderAndBlocks) {
    struct Case {
        const char* what;
        DocumentHeader header;
        std::vector<ItemFields> items;
        void (*softkeys)(RowList&);
        std::string expected;
    };
    DocumentHeader iconMenu = MenuHeader("M");
    iconMenu.iconEnabled = true;
    iconMenu.iconName = "I_HL_Setup";
    DocumentHeader underIcon = MenuHeader("M");
    underIcon.itemsNameUnderIcon = true;
    DocumentHeader listUnderIcon = ListHeader("M");
    listUnderIcon.itemsNameUnderIcon = true;
    listUnderIcon.disableIcons = true;
    DocumentHeader satMenu = MenuHeader("SIM toolkit");
    satMenu.nameFromFunction = true;
    auto none = [](RowList&) {};
    const std::string version = " 00 03 '1.5' ";

    const std::vector<Case> cases = {
        {"no items: the image ends with the count", ListHeader("M"), {}, none, std::string(kListHead) + " 00 00 00"},
        {"menu without names under icons has style 01", MenuHeader("M"), {}, none,
         "09 02 01 00 00 01 'M'" + version + "FF FF 00 00 00 00"},
        {"menu with names under icons has style 00", underIcon, {}, none, std::string(kMenuHead) + " 00 00 00"},
        {"a list's style byte is 00 whatever the switches", listUnderIcon, {}, none, std::string(kListHead) + " 00 00 00"},
        {"menu icon record", iconMenu, {}, none,
         "09 02 01 00 00 01 'M'" + version + "01 00 0A 'I_HL_Setup' FF 00 FF FF 00 00 00 00"},
        {"menu name from a function is the id, type 2", satMenu, {}, none,
         "09 02 01 02 00 0F 'ELSE_SATKITMENU'" + version + "FF FF 00 00 00 00"},
        {"one softkey: the block begins 01 and goes on with the type byte", ListHeader("M"), {},
         [](RowList& s) { AddSoftkey(s, "L", kInlineText, "1", kPhoneNumber); },
         std::string(kListHead) + " 01 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"a softkey named by the SAT function gets the title key", ListHeader("M"), {},
         [](RowList& s) { AddSoftkey(s, "SIM toolkit", kFunctionId, "1", kPhoneNumber); },
         std::string(kListHead) + " 01 03 00 17 'com.siemens.mp.SATTitle' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"a softkey title key of type 3 is written as text", ListHeader("M"), {},
         [](RowList& s) { AddSoftkey(s, "a.b", kTitleKey, "1", kPhoneNumber); },
         std::string(kListHead) + " 01 00 00 03 'a.b' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"items: names of the four kinds", ListHeader("M"),
         {{.name = "a.b", .nameKind = kTitleKey, .function = "1", .functionKind = kPhoneNumber},
          {.name = "Remote SAT", .nameKind = kFunctionId, .function = "1", .functionKind = kPhoneNumber},
          {.name = "New message", .nameKind = kFunctionId, .function = "1", .functionKind = kPhoneNumber},
          {.name = "Unlisted", .nameKind = kFunctionId, .function = "1", .functionKind = kPhoneNumber},
          {.name = "Б", .nameKind = kPropertyKey, .function = "1", .functionKind = kPhoneNumber}},
         none,
         std::string(kListHead) + " 00 00 05"
             " 00 03 00 03 'a.b' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 03 00 16 'com.siemens.mp.RCTitle' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 02 00 0F 'MESG_NEWMESSAGE' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 02 00 08 'Unlisted' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 00 00 02 'Б' FF FF FF FF 03 64 00 01 '1' 00 00"},
        {"functions: display names back to ids, the first of equal names, links as held", ListHeader("M"),
         {{.name = "A", .function = "New message", .functionKind = kPhoneFunction},
          {.name = "A", .function = "Same name", .functionKind = kPhoneFunction},
          {.name = "A", .function = "Not listed", .functionKind = kPhoneFunction},
          {.name = "A", .function = "New message", .functionKind = kJarFile},
          {.name = "A", .function = "x", .functionKind = 7},
          {.name = "A", .function = "http://u/", .functionKind = kBookmarkFromProperties}},
         none,
         std::string(kListHead) + " 00 00 06"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 09 'DUP_FIRST' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0A 'Not listed' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 01 64 00 0B 'New message' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 07 64 00 01 'x' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 00"},
        {"icon groups of every shape", ListHeader("M"),
         {{.name = "A", .function = "1", .functionKind = kPhoneNumber, .staticIcon = "s"},
          {.name = "A", .function = "1", .functionKind = kPhoneNumber, .submenuIcon = "u", .submenuIconKind = 1},
          {.name = "A", .function = "1", .functionKind = kPhoneNumber, .animIcon = "a", .animIconKind = 1,
           .staticIcon = "s", .staticIconKind = 1}},
         none,
         std::string(kListHead) + " 00 00 03"
             " 00 00 00 01 'A' FF 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"
             " 00 00 00 01 'A' FF 01 00 01 'u' FF 00 FF 03 64 00 01 '1' 00 00"
             " 00 00 00 01 'A' FF 01 00 01 'a' 01 00 FF 01 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"},
        {"condition tails", ListHeader("M"),
         {{.name = "A", .function = "1", .functionKind = kPhoneNumber, .portalControl = true},
          {.name = "A", .function = "1", .functionKind = kPhoneNumber, .activeIfPortal = true, .hide = true},
          {.name = "A", .function = "New message", .functionKind = kPhoneFunction, .portalControl = true,
           .activeIfPortal = true, .hide = true}},
         none,
         std::string(kListHead) + " 00 00 03"
             " 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 01 00 14 'OperatorPortalActive' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 01 00 01 '1'"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 01 00 14 'OperatorPortalActive' 01 01"
             " 00 0F 'MESG_NEWMESSAGE'"},
        {"8-bit fields in Windows-1251", ListHeader("M"),
         {{.name = "Имя", .function = "ф.fs", .functionKind = kFsFile, .animIcon = "я.png", .staticIcon = "ю.png",
           .submenuIcon = "Щ", .hide = true}},
         none,
         std::string(kListHead) + " 00 00 01 00 00 00 06 'Имя'"
             " FF 00 00 05 '" + Cp1251("я.png") + "' 01 00 FF 00 00 05 '" + Cp1251("ю.png") + "' 00 00"
             " FF 00 00 01 '" + Cp1251("Щ") + "' FF 00 FF"
             " 02 64 00 04 '" + Cp1251("ф.fs") + "' 00 01 00 04 '" + Cp1251("ф.fs") + "'"},
    };
    for (const Case& c : cases) {
        Codec codec;
        c.softkeys(codec.softkeys);
        for (const ItemFields& item : c.items) AddItem(codec.items, item);
        EXPECT_EQ(BuiltHex(codec.Build(c.header, {.saveName = true, .saveUrl = true})), HexText(Hex(c.expected)))
            << c.what;
    }
}

TEST(FsWriter, MapsStandardMenuNamesOnlyForStandardIconsOfMenus) {
    struct Case {
        const char* what;
        DocumentHeader header;
        Language language;
        unsigned kind;
        std::string animIcon;
        std::string staticIcon;
    };
    const std::vector<Case> cases = {
        {"menu, standard icons", MenuHeader("M"), Language::English, 1, "A_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"menu, standard icons, Russian", MenuHeader("M"), Language::Russian, 1, "A_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"menu, other icons", MenuHeader("M"), Language::English, 0, "Camera Orange", "Camera Orange"},
        {"list, standard icons", ListHeader("M"), Language::English, 1, "Camera Orange", "Camera Orange"},
    };
    for (const Case& c : cases) {
        Codec codec;
        codec.language = c.language;
        const std::string name = c.language == Language::English ? "Camera Orange" : "Камера Orange";
        AddItem(codec.items, {.name = "A", .function = "1", .functionKind = kPhoneNumber, .animIcon = name,
                              .animIconKind = c.kind, .staticIcon = name, .staticIconKind = c.kind,
                              .submenuIcon = name, .submenuIconKind = 1});
        const FsBuildResult result = codec.Build(c.header, {.saveName = true});
        ASSERT_TRUE(std::holds_alternative<Image>(result)) << c.what << ": " << Refusal(result);
        const Image& image = std::get<Image>(result);
        const std::string bytes(image.begin(), image.end());
        const std::string eightBitName = Cp1251(name);
        EXPECT_NE(bytes.find(Cp1251(c.animIcon) + "\x01\x00", 0), std::string::npos) << c.what;
        EXPECT_NE(bytes.find(Cp1251(c.staticIcon) + std::string("\x00\x00", 2)), std::string::npos) << c.what;
        // The submenu icon is written as held.
        EXPECT_NE(bytes.find(eightBitName + "\xFF"), std::string::npos) << c.what;
    }
}

TEST(FsWriter, StoresTextsAsPropertiesInTheOrderMet) {
    Codec codec;
    AddSoftkey(codec.softkeys, "Left", kInlineText, "http://a/", kBookmark);
    AddItem(codec.items, {.name = "Адресная книга", .nameKind = kPropertyKey, .function = "http://b/",
                          .functionKind = kBookmarkFromProperties, .hide = true});
    const FsBuildResult result = codec.Build(MenuHeader("Другое"), {});
    const std::string expected = "09 02 01 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00"
        " 01 01 00 10 'PropertiesStr001' 00 00 00 00 05 65 00 10 'PropertiesStr002' 00 00 00"
        " 01 00 01 00 10 'PropertiesStr003' FF FF FF FF 05 65 00 10 'PropertiesStr004'"
        " 00 01 00 10 'PropertiesStr004'";
    EXPECT_EQ(BuiltHex(result), HexText(Hex(expected)));
    EXPECT_EQ(codec.properties.PropertiesFileBytes(),
              "PropertiesStr000=Другое\r\nPropertiesStr001=Left\r\nPropertiesStr002=http://a/\r\n"
              "PropertiesStr003=Адресная книга\r\nPropertiesStr004=http://b/\r\n");

    // A second save numbers from 000 again.
    codec.Build(MenuHeader("Другое"), {});
    EXPECT_TRUE(codec.properties.PropertiesFileBytes().starts_with("PropertiesStr000=Другое\r\n"));
    // With both options on nothing goes to the properties file.
    codec.Build(MenuHeader("Другое"), {.saveName = true, .saveUrl = true});
    EXPECT_EQ(codec.properties.PropertyCount(), 0u);
}

TEST(FsWriter, RefusesWhatItCannotStoreFaithfully) {
    struct Case {
        const char* what;
        DocumentHeader header;
        std::vector<ItemFields> items;
        FsBuildOptions options;
        Language language;
        std::string message;
    };
    const std::string cyrillic150 = Repeat("Ж", 150);  // 300 bytes in UTF-8
    DocumentHeader longMenu = ListHeader(std::string(256, 'n'));
    DocumentHeader umlautIcon = MenuHeader("M");
    umlautIcon.iconEnabled = true;
    umlautIcon.iconName = "I_HL_ä";
    DocumentHeader longIcon = MenuHeader("M");
    longIcon.iconEnabled = true;
    longIcon.iconName = std::string(300, 'i');
    const FsBuildOptions inline_{.saveName = true, .saveUrl = true};
    const FsBuildOptions properties{};
    const auto en = Language::English;

    const std::vector<Case> cases = {
        {"inline item name over 255 bytes", ListHeader("M"), {kPlain, {.name = cyrillic150}}, inline_, en,
         "Item 2, name: the text needs 300 bytes; at most 255 fit."},
        {"item name for the properties file over 255 bytes", ListHeader("M"), {{.name = cyrillic150}}, properties, en,
         "Item 1, name: the text needs 300 bytes; at most 255 fit."},
        {"title key over 255 bytes", ListHeader("M"), {{.name = cyrillic150, .nameKind = kTitleKey}}, inline_, en,
         "Item 1, name: the text needs 300 bytes; at most 255 fit."},
        {"menu name over 255 bytes", longMenu, {}, inline_, en, "Menu name: the text needs 256 bytes; at most 255 fit."},
        {"menu icon over 255 bytes", longIcon, {}, inline_, en, "Menu icon: the text needs 300 bytes; at most 255 fit."},
        {"bookmark address over 255 bytes for the properties file", ListHeader("M"),
         {{.name = "A", .function = cyrillic150, .functionKind = kBookmark}}, {.saveName = true}, en,
         "Item 1, function: the text needs 300 bytes; at most 255 fit."},
        {"a character Windows-1251 lacks in a static icon", ListHeader("M"),
         {kPlain, {.name = "B", .function = "1", .functionKind = kPhoneNumber, .animIcon = "a", .staticIcon = "bär.png"}},
         inline_, en, "Item 2, static icon: the character \"ä\" cannot be stored in this field."},
        {"... in an animated icon", ListHeader("M"), {{.name = "B", .animIcon = "€𝄞", .staticIcon = "s"}}, inline_, en,
         "Item 1, animated icon: the character \"𝄞\" cannot be stored in this field."},
        {"... in a submenu icon", ListHeader("M"), {{.name = "B", .submenuIcon = "日"}}, inline_, en,
         "Item 1, submenu icon: the character \"日\" cannot be stored in this field."},
        {"... in a link", ListHeader("M"), {{.name = "B", .function = "ö.jar", .functionKind = kJarFile}}, inline_, en,
         "Item 1, function: the character \"ö\" cannot be stored in this field."},
        {"... in an inline bookmark", ListHeader("M"), {{.name = "B", .function = "http://ü/", .functionKind = kBookmark}},
         inline_, en, "Item 1, function: the character \"ü\" cannot be stored in this field."},
        {"... in an unlisted function id", ListHeader("M"), {{.name = "B", .function = "日本", .functionKind = 0}},
         inline_, en, "Item 1, function: the character \"日\" cannot be stored in this field."},
        {"... in an unlisted function id as name", ListHeader("M"), {{.name = "名", .nameKind = kFunctionId}}, inline_,
         en, "Item 1, name: the character \"名\" cannot be stored in this field."},
        {"... in the menu icon", umlautIcon, {}, inline_, en,
         "Menu icon: the character \"ä\" cannot be stored in this field."},
        {"malformed UTF-8 in an 8-bit field", ListHeader("M"),
         {{.name = "B", .function = "http://\xFF/", .functionKind = kBookmarkFromProperties}}, inline_, en,
         "Item 1, function: the text is not valid UTF-8."},
        {"an empty name for the properties file (an empty value reads as missing)", ListHeader("M"),
         {{.name = ""}}, properties, en,
         "Item 1, name: the text would not read back from the properties file (it is empty, holds a "
         "line break or a property key); keep it in the menu file instead."},
        {"a CR in a name for the properties file (a value ends at CR)", ListHeader("M"),
         {{.name = "two\rlines"}}, properties, en,
         "Item 1, name: the text would not read back from the properties file (it is empty, holds a "
         "line break or a property key); keep it in the menu file instead."},
        {"a later key inside a stored text (the first occurrence wins)", ListHeader("M"),
         {{.name = "x PropertiesStr002=y"}, {.name = "B"}}, properties, en,
         "Item 2, name: the text would not read back from the properties file (it is empty, holds a "
         "line break or a property key); keep it in the menu file instead."},
        {"in Russian", ListHeader("M"), {kPlain, {.name = cyrillic150}}, inline_, Language::Russian,
         "Пункт 2, имя: текст занимает 300 байт; помещается не более 255."},
        {"in Russian, a character", ListHeader("M"), {{.name = "B", .staticIcon = "ä"}}, inline_, Language::Russian,
         "Пункт 1, статическая иконка: символ \"ä\" нельзя сохранить в этом поле."},
    };
    for (const Case& c : cases) {
        Codec codec;
        codec.language = c.language;
        for (const ItemFields& item : c.items) AddItem(codec.items, item);
        EXPECT_EQ(Refusal(codec.Build(c.header, c.options)), c.message) << c.what;
    }

    Codec softkeys;
    AddSoftkey(softkeys.softkeys, "L", kInlineText, "1", kPhoneNumber);
    AddSoftkey(softkeys.softkeys, "R", kInlineText, "tel:ä", kPhoneNumber);
    EXPECT_EQ(Refusal(softkeys.Build(ListHeader("M"), inline_)),
              "Softkey 2, function: the character \"ä\" cannot be stored in this field.");
}

TEST(FsWriter, RefusesMoreThan255Properties) {
    struct Case {
        const char* what;
        bool menuNameFromFunction;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"255 item names alone fit", true, "built"},
        {"with the menu name it takes 256", false, "The menu needs more than 255 properties."},
    };
    for (const Case& c : cases) {
        Codec codec;
        for (int i = 0; i < 255; ++i) AddItem(codec.items, kPlain);
        DocumentHeader header = ListHeader(c.menuNameFromFunction ? "New message" : "Menu");
        header.nameFromFunction = c.menuNameFromFunction;
        const FsBuildResult result = codec.Build(header, {});
        EXPECT_TRUE(Refusal(result).starts_with(c.result)) << c.what << ": " << Refusal(result);
    }
    Codec russian;
    russian.language = Language::Russian;
    for (int i = 0; i < 255; ++i) AddItem(russian.items, kPlain);
    EXPECT_EQ(Refusal(russian.Build(ListHeader("Меню"), {})), "Меню требует больше 255 свойств.");
}

TEST(FsWriter, BuildsUpToTheImageBoundAndRefusesBeyond) {
    // Items of 1,584 bytes: 255-byte name, three 255-byte icons, a 255-byte
    // function repeated by the hide record, and a portal record.
    const ItemFields large{.name = std::string(255, 'n'), .function = std::string(255, '9'),
                         .functionKind = kPhoneNumber, .animIcon = std::string(255, 'a'),
                         .staticIcon = std::string(255, 's'), .submenuIcon = std::string(255, 'u'),
                         .submenuIconKind = 1, .portalControl = true, .hide = true};
    Codec probe;
    for (int i = 0; i < 206; ++i) AddItem(probe.items, large);
    ItemFields last = large;
    last.name.clear();
    AddItem(probe.items, last);
    const FsBuildResult probed = probe.Build(ListHeader("M"), {.saveName = true});
    ASSERT_TRUE(std::holds_alternative<Image>(probed)) << Refusal(probed);
    const std::size_t room = kMaxImageSize - std::get<Image>(probed).size();
    ASSERT_LE(room, 255u);

    struct Case {
        std::size_t lastNameLength;
        std::string result;
    };
    const std::vector<Case> cases = {
        {room, "built 327680 bytes"},
        {room + 1, "The menu file would be larger than 327,680 bytes."},
    };
    for (const Case& c : cases) {
        Codec codec;
        for (int i = 0; i < 206; ++i) AddItem(codec.items, large);
        last.name = std::string(c.lastNameLength, 'n');
        AddItem(codec.items, last);
        EXPECT_EQ(Refusal(codec.Build(ListHeader("M"), {.saveName = true})), c.result) << c.lastNameLength;
    }

    Codec largest;
    for (int i = 0; i < 255; ++i) AddItem(largest.items, large);
    for (int i = 0; i < 255; ++i) AddSoftkey(largest.softkeys, std::string(255, 'k'), 0, std::string(255, '1'), 3);
    EXPECT_EQ(Refusal(largest.Build(ListHeader("M"), {.saveName = true})),
              "The menu file would be larger than 327,680 bytes.");
}

}  // namespace
}  // namespace zelkor::test
