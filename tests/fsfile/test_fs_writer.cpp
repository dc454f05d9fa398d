/*
 * Builds menu documents in memory, passes them to BuildFsMenu and compares the outcome with
 * literal expectations: image bytes as hex, the text of the properties file, or the wording of a
 * refusal. The two options decide where a text ends up: with saveName and saveUrl on it stays in
 * the image, with them off the image holds a numbered key and the properties text holds the value.
 * The first tests pin the byte layout, the middle ones the limits at which a build is refused, and
 * the last ones read the image back and compare it with the document it came from. The tests share
 * one constant row and otherwise depend on the helpers in fs_test_support.h, so they can run in
 * any order.
 */
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/texts/build_messages.h"
#include "fs_test_support.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_read_back.h"

namespace zelkor::test {
namespace {

// Shared by several tables. The expected bytes rely on its inline name "A" and phone number "1",
// and the property limit test relies on it using exactly one property, its name. A change to
// PlainItem() therefore shifts results in more than one test.
const ItemRow kPlain = PlainItem();

// Both options are on for the whole table, so the expected images contain the texts themselves and
// no property keys. A new case needs its complete image from the first byte, because the
// comparison covers the whole file and not just the record of interest.
TEST(FsWriter, WritesHeaderAndBlocks) {
    struct Case {
        const char* what;
        DocumentHeader header;
        // In the image a row is the name, the icon group, the function and the condition tail.
        // Without icons the group is FF FF FF FF. Once one icon is set, the animated and static
        // records are both written, an unset one as FF 00 00 00. In the tail, portalControl brings
        // out the 'OperatorPortalActive' text followed by the activeIfPortal byte; with
        // portalControl off, activeIfPortal leaves no trace. The hide flag comes last and repeats
        // the function's text after it.
        std::vector<ItemRow> items;
        // A softkey has no icon group; a position counted from zero stands between its name and
        // its function. In the two-softkey case 'L' is followed by 00 00 and 'R' by 00 01.
        std::vector<SoftkeyRow> softkeys;
        // Mixed notation that Hex() turns into bytes: hex pairs as they stand, quoted text as its
        // raw bytes. The pair before a quoted text is its length in bytes, not characters, so
        // 'Имя' in UTF-8 has 06, while "я.png" passed through Cp1251() has 05. When a text is
        // edited, its length has to be edited with it.
        std::string expected;
    };
    // The icon text goes between the version and the closing bytes: the image still ends in FF FF
    // 00 00 00 00, just as for a menu without an icon.
    DocumentHeader iconMenu = MenuHeader("M");
    iconMenu.iconEnabled = true;
    iconMenu.iconName = "I_HL_Setup";
    // The third byte of the image is the style, and it runs opposite to the switch: names under
    // icons give 00, the plain MenuHeader gives 01.
    DocumentHeader underIcon = MenuHeader("M");
    underIcon.itemsNameUnderIcon = true;
    // Both switches are set on a list to show that neither reaches the image: the expected bytes
    // are the same kListHead as for an untouched list.
    DocumentHeader listUnderIcon = ListHeader("M");
    listUnderIcon.itemsNameUnderIcon = true;
    listUnderIcon.disableIcons = true;
    // The menu name keeps the function id with type 2. A softkey named by the same function is
    // written differently, as a title key with type 3, so the two cases must not be made alike.
    DocumentHeader satMenu = MenuHeader("ELSE_SATKITMENU");
    satMenu.nameFromFunction = true;
    // The spaces at both ends keep the fragment apart from its neighbours when the expected
    // strings are joined.
    const std::string version = " 00 03 '1.5' ";
    // Made by a cast from a number to check that the kind byte is copied out as held: the expected
    // record starts 07 64, with the text 'x' unchanged.
    const auto kind7 = static_cast<FunctionKind>(7);

    // clang-format off
    const std::vector<Case> cases = {
        {"no items: the image ends with the count", ListHeader("M"), {}, {}, std::string(kListHead) + " 00 00 00"},
        {"menu without names under icons has style 01", MenuHeader("M"), {}, {},
         "09 02 01 00 00 01 'M'" + version + "FF FF 00 00 00 00"},
        {"menu with names under icons has style 00", underIcon, {}, {}, std::string(kMenuHead) + " 00 00 00"},
        {"a list's style byte is 00 whatever the switches", listUnderIcon, {}, {}, std::string(kListHead) + " 00 00 00"},
        {"menu icon record", iconMenu, {}, {},
         "09 02 01 00 00 01 'M'" + version + "01 00 0A 'I_HL_Setup' FF 00 FF FF 00 00 00 00"},
        {"menu name from a function is the id, type 2", satMenu, {}, {},
         "09 02 01 02 00 0F 'ELSE_SATKITMENU'" + version + "FF FF 00 00 00 00"},
        {"one softkey: the block begins 01 and goes on with the type byte", ListHeader("M"), {},
         {Softkey(InlineName("L"), PhoneNumber("1"))},
         std::string(kListHead) + " 01 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"a softkey named by the SAT function gets the title key", ListHeader("M"), {},
         {Softkey(FunctionName("ELSE_SATKITMENU"), PhoneNumber("1"))},
         std::string(kListHead) + " 01 03 00 17 'com.siemens.mp.SATTitle' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"a softkey title key of type 3 is written as text", ListHeader("M"), {},
         {Softkey(TitleName("a.b"), PhoneNumber("1"))},
         std::string(kListHead) + " 01 00 00 03 'a.b' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"},
        {"softkeys are numbered in the position field", ListHeader("M"), {},
         {Softkey(InlineName("L"), PhoneNumber("1")), Softkey(InlineName("R"), PhoneNumber("2"))},
         std::string(kListHead) + " 02 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00"
                                  " 00 00 00 01 'R' 00 01 00 00 03 64 00 01 '2' 00 00 00 00"},
        {"items: names of the four kinds", ListHeader("M"),
         {Item{.name = TitleName("a.b"), .function = PhoneNumber("1")},
          Item{.name = FunctionName("ELSE_REMOTESATK"), .function = PhoneNumber("1")},
          Item{.name = FunctionName("MESG_NEWMESSAGE"), .function = PhoneNumber("1")},
          Item{.name = FunctionName("Unlisted"), .function = PhoneNumber("1")},
          Item{.name = PropertyName("Б"), .function = PhoneNumber("1")}},
         {},
         std::string(kListHead) + " 00 00 05"
             " 00 03 00 03 'a.b' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 03 00 16 'com.siemens.mp.RCTitle' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 02 00 0F 'MESG_NEWMESSAGE' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 02 00 08 'Unlisted' FF FF FF FF 03 64 00 01 '1' 00 00"
             " 00 00 00 02 'Б' FF FF FF FF 03 64 00 01 '1' 00 00"},
        {"functions: ids and links as held, nothing looked up by name", ListHeader("M"),
         {Item{.name = InlineName("A"), .function = PhoneFunction("MESG_NEWMESSAGE")},
          Item{.name = InlineName("A"), .function = PhoneFunction("DUP_SECOND")},
          Item{.name = InlineName("A"), .function = PhoneFunction("Not listed")},
          Item{.name = InlineName("A"), .function = PhoneFunction("New message")},
          Item{.name = InlineName("A"), .function = Link(FunctionKind::JarFile, "New message")},
          Item{.name = InlineName("A"), .function = Link(kind7, "x")},
          Item{.name = InlineName("A"), .function = Link(FunctionKind::BookmarkFromProperties, "http://u/")}},
         {},
         std::string(kListHead) + " 00 00 07"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0A 'DUP_SECOND' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0A 'Not listed' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0B 'New message' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 01 64 00 0B 'New message' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 07 64 00 01 'x' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 00"},
        {"icon groups of every shape", ListHeader("M"),
         {Item{.name = InlineName("A"), .function = PhoneNumber("1"), .staticIcon = OtherIcon("s")},
          WithSubmenu(kPlain, StandardIcon("u")),
          Item{.name = InlineName("A"), .function = PhoneNumber("1"), .animIcon = StandardIcon("a"),
           .staticIcon = StandardIcon("s")}},
         {},
         std::string(kListHead) + " 00 00 03"
             // A missing animated or static icon is a record without text,
             // which the reader accepts.
             " 00 00 00 01 'A' FF 00 00 00 01 00 FF 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"
             " 00 00 00 01 'A' FF 00 00 00 01 00 FF 00 00 00 00 00 FF 01 00 01 'u' FF 00 FF"
             " 03 64 00 01 '1' 00 00"
             " 00 00 00 01 'A' FF 01 00 01 'a' 01 00 FF 01 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"},
        {"condition tails", ListHeader("M"),
         {Item{.name = InlineName("A"), .function = PhoneNumber("1"), .portalControl = true},
          Item{.name = InlineName("A"), .function = PhoneNumber("1"), .activeIfPortal = true, .hide = true},
          Item{.name = InlineName("A"), .function = PhoneFunction("MESG_NEWMESSAGE"), .portalControl = true,
           .activeIfPortal = true, .hide = true}},
         {},
         std::string(kListHead) + " 00 00 03"
             " 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 01 00 14 'OperatorPortalActive' 00 00"
             " 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 01 00 01 '1'"
             " 00 00 00 01 'A' FF FF FF FF 00 64 00 0F 'MESG_NEWMESSAGE' 01 00 14 'OperatorPortalActive' 01 01"
             " 00 0F 'MESG_NEWMESSAGE'"},
        {"8-bit fields in Windows-1251", ListHeader("M"),
         {Item{.name = InlineName("Имя"), .function = Link(FunctionKind::FsFile, "ф.fs"),
               .animIcon = OtherIcon("я.png"), .staticIcon = OtherIcon("ю.png"), .submenuIcon = OtherIcon("Щ"),
               .hide = true}},
         {},
         std::string(kListHead) + " 00 00 01 00 00 00 06 'Имя'"
             " FF 00 00 05 '" + Cp1251("я.png") + "' 01 00 FF 00 00 05 '" + Cp1251("ю.png") + "' 00 00"
             " FF 00 00 01 '" + Cp1251("Щ") + "' FF 00 FF"
             " 02 64 00 04 '" + Cp1251("ф.fs") + "' 00 01 00 04 '" + Cp1251("ф.fs") + "'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Documents are built inside the loop, so a case holds just the parts that vary. EXPECT
        // rather than ASSERT lets the remaining cases run after a mismatch, and the label tells
        // which one failed.
        const MenuDocument document = Document(c.header, c.items, c.softkeys);
        EXPECT_EQ(BuiltHex(BuildFsMenu(document, {.saveName = true, .saveUrl = true})),
                  HexText(Hex(c.expected)))
            << c.what;
    }
}

// Checks the icon group alone, by searching for it in the image, so changes to the header or to
// other item fields do not disturb this test.
TEST(FsWriter, WritesIconTextsAsHeldInEveryDocumentAndSlot) {
    // Standard-menu ids and names, of either icon kind, in menus and lists:
    // the file gets the text the row holds.
    struct Case {
        const char* what;
        DocumentKind documentKind;
        IconKind kind;
        std::string animIcon;
        std::string staticIcon;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"menu, standard icons", DocumentKind::Menu, IconKind::Standard, "A_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"menu, standard icons holding names", DocumentKind::Menu, IconKind::Standard, "Camera Orange",
         "Камера Orange"},
        {"menu, other icons", DocumentKind::Menu, IconKind::Other, "A_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"list, standard icons", DocumentKind::List, IconKind::Standard, "A_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"list, standard icons holding names", DocumentKind::List, IconKind::Standard, "Camera Orange",
         "Camera Orange"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Starts from a menu header in both kinds of case and swaps the document kind afterwards,
        // so menus and lists differ in nothing else here.
        DocumentHeader header = MenuHeader("M");
        header.documentKind = c.documentKind;
        // The submenu icon stays a standard one in all cases, so its kind byte must remain that of
        // Standard even where the other two icons are of the Other kind.
        const ItemRow item = Item{.name = InlineName("A"),
                                  .function = PhoneNumber("1"),
                                  .animIcon = {c.kind, c.animIcon},
                                  .staticIcon = {c.kind, c.staticIcon},
                                  .submenuIcon = StandardIcon("Camera Orange")};
        const Image image = BuildOrFail(Document(header, {item}), {.saveName = true});
        // Spells one icon record in the notation Hex() reads: FF, kind, 00, length, text, closing
        // bytes. The length is taken after conversion to Windows-1251: "Камера Orange" is 13 bytes
        // there and gives 0D, whereas its UTF-8 form has 19.
        auto record = [&](IconKind kind, const std::string& text, const char* closing) {
            // The head comes to 13 characters and a terminator as long as kind and length fit in
            // two hex digits. snprintf would cut a longer one off, and the search below would then
            // fail.
            char head[16];
            std::snprintf(head, sizeof head, "FF %02X 00 %02X '", static_cast<unsigned>(kind),
                          static_cast<unsigned>(Cp1251(text).size()));
            return std::string(head) + Cp1251(text) + "' " + closing;
        };
        // The closing bytes differ by slot, 01 00 after the animated icon, 00 00 after the static
        // one and FF 00 FF after the submenu icon, so a match also proves the order of the three
        // records.
        const std::string group = record(c.kind, c.animIcon, "01 00 ") +
                                  record(c.kind, c.staticIcon, "00 00 ") +
                                  record(IconKind::Standard, "Camera Orange", "FF 00 FF");
        EXPECT_NE(HexText(image).find(HexText(Hex(group))), std::string::npos)
            << c.what << ": " << HexText(image);
    }
}

// Keys are handed out in file order: menu name 000, softkey name 001, softkey function 002, item
// name 003, item function 004. In the image a name stored this way has type 01 instead of 00, and
// a bookmark has 65 instead of 64 after its kind. Both bookmark kinds come out as 05 65.
TEST(FsWriter, StoresTextsAsPropertiesInTheOrderMet) {
    const MenuDocument document =
        Document(MenuHeader("Другое"),
                 {Item{.name = PropertyName("Адресная книга"),
                       .function = Link(FunctionKind::BookmarkFromProperties, "http://b/"),
                       .hide = true}},
                 {Softkey(InlineName("Left"), Link(FunctionKind::Bookmark, "http://a/"))});
    // Default options leave saveName and saveUrl off, which sends names and bookmark addresses to
    // the properties text.
    const FsBuildResult result = BuildFsMenu(document, {});
    const std::string expected =
        "09 02 01 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00"
        " 01 01 00 10 'PropertiesStr001' 00 00 00 00 05 65 00 10 'PropertiesStr002' 00 00 00"
        " 01 00 01 00 10 'PropertiesStr003' FF FF FF FF 05 65 00 10 'PropertiesStr004'"
        " 00 01 00 10 'PropertiesStr004'";
    EXPECT_EQ(BuiltHex(result), HexText(Hex(expected)));
    // One key=value line for each property, ended by CR LF, with the values in UTF-8.
    const std::string properties =
        "PropertiesStr000=Другое\r\nPropertiesStr001=Left\r\nPropertiesStr002=http://a/\r\n"
        "PropertiesStr003=Адресная книга\r\nPropertiesStr004=http://b/\r\n";
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().properties, properties);
    // Five, although the image refers to keys six times: the hide record repeats the item
    // function's key 004 and takes no property of its own.
    EXPECT_EQ(result.value().propertyCount, 5u);

    // A second save numbers from 000 again.
    const FsBuildResult again = BuildFsMenu(document, {});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().properties, properties);
    // With both options on nothing goes to the properties file.
    const FsBuildResult inlined = BuildFsMenu(document, {.saveName = true, .saveUrl = true});
    ASSERT_TRUE(inlined.ok());
    EXPECT_EQ(inlined.value().propertyCount, 0u);
    EXPECT_EQ(inlined.value().properties, "");
}

// The whole message is compared, so a case pins the row number, the field and the reported
// character along with the reason. Where a text mixes storable and unstorable characters, the
// first unstorable one is named: in "€𝄞" the euro sign exists in Windows-1251, so the message
// shows the clef. In the key collision cases the menu name takes 000 and item 1 takes 001, which
// makes 002 the key of item 2.
TEST(FsWriter, RefusesWhatItCannotStoreFaithfully) {
    struct Case {
        const char* what;
        DocumentHeader header;
        std::vector<ItemRow> items;
        FsBuildOptions options;
        Language language;
        std::string message;
    };
    // 150 characters would pass a limit counted in characters; the 300 bytes do not. This shows
    // that the limit of 255 applies to the encoded length, also for texts bound for the properties
    // file.
    const std::string cyrillic150 = Repeat("Ж", 150);  // 300 bytes in UTF-8
    // One byte over the limit, where the other long texts in the table are well beyond it.
    DocumentHeader longMenu = ListHeader(std::string(256, 'n'));
    // The letter ä has no place in Windows-1251, so the menu icon must be refused for its
    // character and not for its length.
    DocumentHeader umlautIcon = MenuHeader("M");
    umlautIcon.iconEnabled = true;
    umlautIcon.iconName = "I_HL_ä";
    DocumentHeader longIcon = MenuHeader("M");
    longIcon.iconEnabled = true;
    longIcon.iconName = std::string(300, 'i');
    // The trailing underscore is needed because inline is a C++ keyword.
    const FsBuildOptions inline_{.saveName = true, .saveUrl = true};
    const FsBuildOptions properties{};
    const auto en = Language::English;

    // clang-format off
    const std::vector<Case> cases = {
        {"inline item name over 255 bytes", ListHeader("M"), {kPlain, Item{.name = InlineName(cyrillic150)}}, inline_, en,
         "Item 2, name: the text needs 300 bytes; at most 255 fit."},
        {"item name for the properties file over 255 bytes", ListHeader("M"), {Item{.name = InlineName(cyrillic150)}},
         properties, en, "Item 1, name: the text needs 300 bytes; at most 255 fit."},
        {"title key over 255 bytes", ListHeader("M"), {Item{.name = TitleName(cyrillic150)}}, inline_, en,
         "Item 1, name: the text needs 300 bytes; at most 255 fit."},
        {"menu name over 255 bytes", longMenu, {}, inline_, en, "Menu name: the text needs 256 bytes; at most 255 fit."},
        {"menu icon over 255 bytes", longIcon, {}, inline_, en, "Menu icon: the text needs 300 bytes; at most 255 fit."},
        {"bookmark address over 255 bytes for the properties file", ListHeader("M"),
         {Item{.name = InlineName("A"), .function = Link(FunctionKind::Bookmark, cyrillic150)}}, {.saveName = true}, en,
         "Item 1, function: the text needs 300 bytes; at most 255 fit."},
        {"a character Windows-1251 lacks in a static icon", ListHeader("M"),
         {kPlain, Item{.name = InlineName("B"), .function = PhoneNumber("1"), .animIcon = OtherIcon("a"),
                   .staticIcon = OtherIcon("bär.png")}},
         inline_, en, "Item 2, static icon: the character \"ä\" cannot be stored in this field."},
        {"... in an animated icon", ListHeader("M"),
         {Item{.name = InlineName("B"), .animIcon = OtherIcon("€𝄞"), .staticIcon = OtherIcon("s")}}, inline_, en,
         "Item 1, animated icon: the character \"𝄞\" cannot be stored in this field."},
        {"... in a submenu icon", ListHeader("M"), {Item{.name = InlineName("B"), .submenuIcon = OtherIcon("日")}}, inline_,
         en, "Item 1, submenu icon: the character \"日\" cannot be stored in this field."},
        {"... in a link", ListHeader("M"), {Item{.name = InlineName("B"), .function = Link(FunctionKind::JarFile, "ö.jar")}},
         inline_, en, "Item 1, function: the character \"ö\" cannot be stored in this field."},
        {"... in an inline bookmark", ListHeader("M"),
         {Item{.name = InlineName("B"), .function = Link(FunctionKind::Bookmark, "http://ü/")}}, inline_, en,
         "Item 1, function: the character \"ü\" cannot be stored in this field."},
        {"... in an unlisted function id", ListHeader("M"), {Item{.name = InlineName("B"), .function = PhoneFunction("日本")}},
         inline_, en, "Item 1, function: the character \"日\" cannot be stored in this field."},
        {"... in an unlisted function id as name", ListHeader("M"), {Item{.name = FunctionName("名")}}, inline_, en,
         "Item 1, name: the character \"名\" cannot be stored in this field."},
        {"... in the menu icon", umlautIcon, {}, inline_, en,
         "Menu icon: the character \"ä\" cannot be stored in this field."},
        {"malformed UTF-8 in an 8-bit field", ListHeader("M"),
         {Item{.name = InlineName("B"), .function = Link(FunctionKind::BookmarkFromProperties, "http://\xFF/")}}, inline_,
         en, "Item 1, function: the text is not valid UTF-8."},
        {"an empty name for the properties file (an empty value reads as missing)", ListHeader("M"),
         {Item{.name = InlineName("")}}, properties, en,
         "Item 1, name: the text is empty, which the properties file cannot hold; keep it in the menu file "
         "instead."},
        {"a CR in a name for the properties file (a value ends at CR)", ListHeader("M"),
         {Item{.name = InlineName("two\rlines")}}, properties, en,
         "Item 1, name: the text holds a line break, where the properties file would end it; keep it in the "
         "menu file instead."},
        // The text that holds the key is named, not the one whose key it is.
        {"a later key inside a stored text (the first occurrence wins)", ListHeader("M"),
         {Item{.name = InlineName("x PropertiesStr002=y")}, Item{.name = InlineName("B")}}, properties, en,
         "Item 1, name: the text holds \"PropertiesStr002=\", the property key of the text in item 2, name, "
         "which would read back as this text; keep it in the menu file instead."},
        {"... in Russian", ListHeader("M"),
         {Item{.name = InlineName("PropertiesStr002=")}, Item{.name = InlineName("B")}}, properties,
         Language::Russian,
         "Пункт 1, имя: текст содержит \"PropertiesStr002=\", ключ свойства текста (пункт 2, имя), который "
         "прочитался бы как этот текст; сохраните его в файле меню."},
        {"in Russian", ListHeader("M"), {kPlain, Item{.name = InlineName(cyrillic150)}}, inline_, Language::Russian,
         "Пункт 2, имя: текст занимает 300 байт; помещается не более 255."},
        {"in Russian, a character", ListHeader("M"), {Item{.name = InlineName("B"), .staticIcon = OtherIcon("ä")}},
         inline_, Language::Russian, "Пункт 1, статическая иконка: символ \"ä\" нельзя сохранить в этом поле."},
    };
    // clang-format on
    for (const Case& c : cases) {
        const FsBuildResult result = BuildFsMenu(Document(c.header, c.items), c.options);
        // Must be an ASSERT, since error() is read next and a built result has none. If a case
        // builds after all, Refusal() prints the size of the image instead of a reason.
        ASSERT_FALSE(result.ok()) << c.what << ": " << Refusal(result);
        const FsBuildError& error = result.error();
        EXPECT_EQ(DescribeBuildError(error, c.language), c.message) << c.what;
    }

    // Kept out of the table because Case has no softkeys. The first softkey is valid, so the error
    // has to point at the second one.
    const MenuDocument softkeys = Document(ListHeader("M"), {},
                                           {Softkey(InlineName("L"), PhoneNumber("1")),
                                            Softkey(InlineName("R"), PhoneNumber("tel:ä"))});
    const FsBuildResult refused = BuildFsMenu(softkeys, inline_);
    EXPECT_EQ(Refusal(refused),
              "Softkey 2, function: the character \"ä\" cannot be stored in this field.");
    ASSERT_FALSE(refused.ok());
    const FsBuildError& error = refused.error();
    EXPECT_EQ(error.code, FsBuildErrorCode::UnmappableCharacter);
    EXPECT_EQ(error.role, FsRole::Softkey);
    // Rows count from zero in the error and from one in the message, hence 1 here and "Softkey 2"
    // above.
    EXPECT_EQ(error.row, 1);
    EXPECT_EQ(error.field, FsField::Function);
    EXPECT_EQ(error.character, U'ä');
}

// Phone numbers are not stored as properties, so an item counts for its name alone. A menu name
// taken from a function needs no property either, and that is how the two cases reach 255 and 256
// with the same items.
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
    // The names are all equal and still use 255 properties. If equal texts shared a key, the
    // second case would never reach the limit.
    const std::vector<ItemRow> items(255, kPlain);
    for (const Case& c : cases) {
        DocumentHeader header = ListHeader(c.menuNameFromFunction ? "MESG_NEWMESSAGE" : "Menu");
        header.nameFromFunction = c.menuNameFromFunction;
        const FsBuildResult result = BuildFsMenu(Document(header, items), {});
        // Only the start is compared, because for a menu that builds Refusal() continues with the
        // image size, which does not matter here.
        EXPECT_TRUE(Refusal(result).starts_with(c.result)) << c.what << ": " << Refusal(result);
    }
    const FsBuildResult russian = BuildFsMenu(Document(ListHeader("Меню"), items), {});
    ASSERT_FALSE(russian.ok());
    EXPECT_EQ(DescribeBuildError(russian.error(), Language::Russian),
              "Меню требует больше 255 свойств.");
}

TEST(FsWriter, BuildsUpToTheImageBoundAndRefusesBeyond) {
    // Items of 1,584 bytes: 255-byte name, three 255-byte icons, a 255-byte
    // function repeated by the hide record, and a portal record.
    const ItemRow large = Item{.name = InlineName(std::string(255, 'n')),
                               .function = PhoneNumber(std::string(255, '9')),
                               .animIcon = OtherIcon(std::string(255, 'a')),
                               .staticIcon = OtherIcon(std::string(255, 's')),
                               .submenuIcon = StandardIcon(std::string(255, 'u')),
                               .portalControl = true,
                               .hide = true};
    // 206 full items take 206 * 1,584 = 326,304 bytes, and the last one without its name 1,329.
    // That leaves 47 of the 327,680 bytes for the header, the counts and the last name, so the
    // name's length can steer the total byte by byte. A 207th full item would already go over the
    // bound.
    std::vector<ItemRow> items(206, large);
    items.push_back(large);
    items.back().name.text.clear();
    const FsBuildResult probed = BuildFsMenu(Document(ListHeader("M"), items), {.saveName = true});
    ASSERT_TRUE(probed.ok()) << Refusal(probed);
    // Measured with an empty last name, so it is exactly the name length that fills the image. It
    // must not exceed 255, otherwise the name would be refused for its own length before the image
    // bound came into play. Anyone who changes the size of an item has to choose the item count
    // again.
    const std::size_t room = kMaxImageSize - probed.value().image.size();
    ASSERT_LE(room, 255u);

    struct Case {
        std::size_t lastNameLength;
        std::string result;
    };
    // The sizes are written out as numbers and not taken from kMaxImageSize, so a change of that
    // constant shows up here as a failure.
    const std::vector<Case> cases = {
        {room, "built 327680 bytes"},
        {room + 1, "The menu file would be larger than 327,680 bytes."},
    };
    for (const Case& c : cases) {
        items.back().name.text = std::string(c.lastNameLength, 'n');
        EXPECT_EQ(Refusal(BuildFsMenu(Document(ListHeader("M"), items), {.saveName = true})),
                  c.result)
            << c.lastNameLength;
    }

    // Row counts and text lengths are all at their own limits and none is over, which leaves the
    // total size as the reason to refuse. The items alone would need 255 * 1,584 = 403,920 bytes.
    const MenuDocument largest = Document(
        ListHeader("M"), std::vector<ItemRow>(255, large),
        std::vector<SoftkeyRow>(
            255, Softkey(InlineName(std::string(255, 'k')), PhoneNumber(std::string(255, '1')))));
    const FsBuildResult refused = BuildFsMenu(largest, {.saveName = true});
    EXPECT_EQ(Refusal(refused), "The menu file would be larger than 327,680 bytes.");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, FsBuildErrorCode::ImageTooLarge);
}

// The writer never writes an icon group that the reader refuses: an item
// with any one icon reads back with that icon and the others empty.
TEST(FsWriter, EveryIconGroupReadsBack) {
    // clang-format off
    const std::vector<ItemRow> items = {
        Item{.name = InlineName("A"), .function = PhoneNumber("1"), .animIcon = OtherIcon("a.png")},
        Item{.name = InlineName("B"), .function = PhoneNumber("1"), .staticIcon = StandardIcon("s")},
        WithSubmenu(kPlain, StandardIcon("I_HL_Setup")),
        kPlain,
    };
    // clang-format on
    const MenuDocument document = Document(ListHeader("M"), items);
    // With saveName on and phone numbers as functions nothing goes to the properties text, so the
    // image alone is enough to read the rows back.
    const FsRead read = ReadOrFail(BuildOrFail(document, {.saveName = true}));
    // Compares complete rows, so an icon that turned up in the wrong slot or an empty one that
    // came back filled would fail, as would a change to a name or function. The last row has no
    // icons at all and covers the short form of the group.
    EXPECT_EQ(read.document.items, items);
}

// The file counts softkeys and items in one byte: a longer list is refused,
// not cut.
TEST(FsWriter, RefusesMoreRowsThanTheFileCounts) {
    // 256 is the first count that one byte cannot hold; it would be stored as 00 and the menu
    // would read as empty.
    const MenuDocument items = Document(ListHeader("M"), std::vector<ItemRow>(256, ItemRow{}));
    EXPECT_EQ(Refusal(BuildFsMenu(items, {.saveName = true})),
              "The menu has 256 items; at most 255 fit.");
    const MenuDocument softkeys =
        Document(ListHeader("M"), {},
                 std::vector<SoftkeyRow>(256, Softkey(InlineName("k"), PhoneNumber("1"))));
    EXPECT_EQ(Refusal(BuildFsMenu(softkeys, {.saveName = true})),
              "The menu has 256 softkeys; at most 255 fit.");
}

// The check after every build: the files read back are compared field by
// field with what was meant, and the first field that differs is named.
TEST(FsWriter, AReadBackDifferenceNamesTheField) {
    const ItemRow plain = Item{.name = InlineName("A"), .function = PhoneNumber("1")};
    ItemRow withIcons = plain;
    withIcons.animIcon = OtherIcon("a.png");
    withIcons.staticIcon = OtherIcon("s.png");
    // The icons sit in the second row, so the checks below can tell a correct row index from a
    // default of zero.
    const MenuDocument meant = Document(ListHeader("M"), {plain, withIcons});
    const FsBuildOptions options{.saveName = true, .saveUrl = true};
    const FsBuildResult built = BuildFsMenu(meant, options);
    ASSERT_TRUE(built.ok()) << Refusal(built);
    const FsImage& files = built.value();
    // The baseline: the files agree with their own document. The same files serve the checks that
    // follow while the document is altered, so a reported place comes from that one alteration.
    EXPECT_EQ(ReadBackDifference(meant, files, options), std::nullopt);

    MenuDocument other = meant;
    other.items[1].staticIcon = OtherIcon("t.png");
    const auto place = ReadBackDifference(other, files, options);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->role, FsRole::Item);
    EXPECT_EQ(place->row, 1);
    EXPECT_EQ(place->field, FsField::StaticIcon);

    other = meant;
    // Now the file holds one row more than the document. The place reported is the index of the
    // surplus row, 1, as it is for a row whose content differs.
    other.items.pop_back();
    // An ASSERT because the next line dereferences the result.
    ASSERT_TRUE(ReadBackDifference(other, files, options).has_value());
    EXPECT_EQ(ReadBackDifference(other, files, options)->row, 1);

    // What the format changes on the way is no difference: a title key
    // that names a function reads as that function.
    MenuDocument titled = meant;
    // Checked through BuildFsMenu and not by calling ReadBackDifference, since a build succeeds
    // only if its own read-back comparison accepts the changed name kind.
    titled.items[0].name = {NameKind::TitleKey, std::string(kSatTitleKey)};
    EXPECT_TRUE(BuildFsMenu(titled, options).ok());

    // A file that does not read at all.
    FsImage broken = files;
    // Five bytes stop short of the menu name, so reading fails before the first row. The failure
    // is reported as a difference in the header and not as agreement.
    broken.image.resize(5);
    EXPECT_EQ(ReadBackDifference(meant, broken, options)->role, FsRole::Header);
}

}  // namespace
}  // namespace zelkor::test
