// Reading a file and writing it back.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_file.h"
#include "fs_test_support.h"
#include "vocab/display_names.h"

namespace zelkor::test {
namespace {

// Feeds menu files through the reader and the writer and compares the bytes that come out with the
// expected ones. ReadAndWrite is the common path: it parses an image with its properties text,
// builds the file again from the parsed document, then parses the written pair once more. Some
// inputs must return unchanged, among them documents built here, example files and records spelled
// out in hex; others are normalised by the writer and are listed with the bytes expected instead.
// The build options decide whether names and bookmarks stay inline or move to the properties text,
// so they have to suit the file if its bytes are to survive.
const FsBuildOptions kBothOn{.saveName = true, .saveUrl = true};
// Relies on both options being off by default: the cases that use it expect names and bookmarks as
// numbered PropertiesStr keys, with their texts in the companion file.
const FsBuildOptions kBothOff{};

// Reads `image` with `properties` and writes it back with `options`.
struct RoundTrip {
    std::string output;      // hex, or the failure
    std::string properties;  // entries stored by the write
    MenuDocument read;       // the document read
    // Stays a default document when the second read fails, so comparing it with the first one
    // exposes that failure.
    MenuDocument reread;     // the document read from the written files
};

// A failed first read or a failed write does not stop the test here. Its description takes the
// place of the hex in the output, so the caller's comparison fails and prints the reason.
RoundTrip ReadAndWrite(const Image& image, FsBuildOptions options,
                       std::string_view properties = "") {
    const FsReadResult read = ReadImage(image, properties);
    if (!read.ok()) return {"read failed: " + Describe(read.error()), "", {}, {}};
    RoundTrip result;
    // Keeps the document before it is written, so a caller can tell a misread field from a
    // miswritten one.
    result.read = read.value().document;
    const FsBuildResult built = BuildFsMenu(result.read, options);
    if (!built.ok()) return {"write failed: " + Describe(built.error()), "", {}, {}};
    const FsImage& files = built.value();
    result.output = HexText(files.image);
    result.properties = files.properties;
    // The second read gets the properties the write produced, not the ones passed in. The keys in
    // the new image may be numbered differently, so only the new pair belongs together.
    const FsReadResult again = ReadImage(files.image, files.properties);
    if (again.ok()) result.reread = again->document;
    return result;
}

// Uses ADD_FAILURE because the fatal assertion macros need a function that returns void. After the
// failure it still returns an image, an empty one, which the caller has to check for.
Image ExampleFile(const std::string& name) {
    const auto bytes = ReadWholeFile(std::filesystem::path(ZELKOR_EXAMPLES_DIR) / name);
    if (!bytes) ADD_FAILURE() << "cannot read the example " << name;
    return BytesOf(bytes.value_or(""));
}

// The companion text is returned exactly as read, line endings included, because it is later
// compared with the stored entries character for character.
std::string ExampleText(const std::string& name) {
    const auto bytes = ReadWholeFile(std::filesystem::path(ZELKOR_EXAMPLES_DIR) / name);
    if (!bytes) ADD_FAILURE() << "cannot read the example " << name;
    return bytes.value_or("");
}

// A document that uses every field the format has.
MenuDocument RichDocument(DocumentKind kind) {
    // The two kinds take different built-in icon names, so the names below are chosen by this flag
    // while the structure of the items stays the same.
    const bool menu = kind == DocumentKind::Menu;
    DocumentHeader header = menu ? MenuHeader("Главное меню") : ListHeader("Список");
    header.iconEnabled = true;
    header.iconName = "I_HL_Organizer";
    // The cast puts the raw value 7 into the model, to show that this kind number survives the
    // trip with its text.
    const auto kind7 = static_cast<FunctionKind>(7);
    // Items with and without icons are mixed, and the second item differs from the third in icon
    // type as well as text. The last item has an empty name and an empty number, which covers
    // zero-length texts. It must also stay without an animated icon, because the test that uses
    // this document bases its expectation for lists on that.
    return Document(
        header,
        {Item{.name = InlineName("Без иконок"), .function = PhoneFunction("112")},
         Item{.name = InlineName("Камера"),
              .function = Link(FunctionKind::FsFile, "меню.fs"),
              .animIcon = StandardIcon(menu ? "A_MM_Camera_ORG" : "I_HL_Camera"),
              .staticIcon = StandardIcon(menu ? "STUP_SETPUPMENU" : "CNCT_PREFRDBOOK"),
              .submenuIcon = StandardIcon("I_HL_Setup"),
              .portalControl = true,
              .activeIfPortal = true,
              .hide = true},
         Item{.name = InlineName("Файлы"),
              .function = Link(FunctionKind::JarFile, "игра.jar"),
              .animIcon = OtherIcon("я.png"),
              .staticIcon = OtherIcon("CNCT_PREFRDBOOK"),
              .portalControl = true},
         Item{.name = TitleName("com.example.Title"), .function = Link(kind7, "x"), .hide = true},
         Item{.name = FunctionName("ELSE_REMOTESATK"),
              .function = Link(FunctionKind::Bookmark, "http://b/"),
              .hide = true},
         Item{.name = InlineName("112"), .function = PhoneNumber("112")},
         Item{.name = InlineName(""), .function = PhoneNumber("")}},
        {Softkey(InlineName("Левая"), PhoneFunction("MESG_NEWMESSAGE")),
         Softkey(FunctionName("ELSE_SATKITMENU"), Link(FunctionKind::Bookmark, "http://x.ru/?a=1")),
         Softkey(FunctionName("ЯДРО"), PhoneNumber("112"))});
}

// Starts from a document instead of bytes, so both directions can be checked: the rebuilt image
// against the first one, and the parsed document against its source.
TEST(RoundTrip, KeepsFilesWithInlineNamesByteForByte) {
    for (const DocumentKind kind : {DocumentKind::Menu, DocumentKind::List}) {
        const char* what = kind == DocumentKind::Menu ? "menu" : "list";
        // Not const, because the header is adjusted after the image has been built.
        MenuDocument document = RichDocument(kind);
        const Image image = BuildOrFail(document, kBothOn);
        const RoundTrip result = ReadAndWrite(image, kBothOn);
        // Equal bytes alone would not reveal a field that the writer drops, since it would be
        // missing from both images. The document comparison below covers that.
        EXPECT_EQ(result.output, HexText(image)) << what;
        // The document comes back as it was built, with what a read infers.
        document.header.disableIcons =
            kind == DocumentKind::List;  // the last item has no animated icon
        EXPECT_EQ(result.read, document) << what;
    }
}

// The inputs are example files and literal bytes, not output of the writer under test, so a change
// of format made equally in reader and writer still shows up here.
TEST(RoundTrip, KeepsEveryByteOfFilesWrittenWithTheirOptions) {
    // A case has to name the options that suit its file. With the wrong ones, an inline name would
    // move to the properties text, or a key would be replaced by its text, and the bytes would
    // differ.
    struct Case {
        const char* what;
        Image image;
        std::string properties;  // the companion file, which the write must give back too
        FsBuildOptions options;  // those the file was written with
    };
    // The first added 00 means no softkeys and another 00 follows it, so the next byte a case
    // supplies is the item count. For example, 01 starts a file with one item.
    const std::string list = std::string(kListHead) + " 00 00 ";
    // The same empty softkey block behind a menu header, for cases whose icons depend on the file
    // being a menu.
    const std::string menu = std::string(kMenuHead) + " 00 00 ";
    // clang-format off
    const std::vector<Case> cases = {
        {"examples/main.fs with its properties file", ExampleFile("main.fs"), ExampleText("main.properties"), kBothOff},
        {"examples/tools.fs", ExampleFile("tools.fs"), "", kBothOn},
        {"the 36-byte list", Hex(kListExample), "", kBothOn},
        {"the two-softkey block", Hex(kSoftkeyExample), "", kBothOn},
        {"the menu item record", Hex(kItemRecordExample), "", kBothOn},
        {"two functions whose ids share a display name",
         Hex(std::string(kListHead) + " 02 00 00 01 'L' 00 00 00 00 00 64 00 0A 'DUP_SECOND' 00"
                                      " 00 00 00 01 'R' 00 01 00 00 00 64 00 09 'DUP_FIRST' 00 00 00 02"
                                      " 00 00 00 01 'A' FF FF FF FF 00 64 00 0A 'DUP_SECOND' 00 00"
                                      " 00 00 00 01 'B' FF FF FF FF 00 64 00 09 'DUP_FIRST' 00 00"),
         "", kBothOn},
        {"a phone function whose text is a display name, not an id",
         Hex(list + "01 00 00 00 01 'A' FF FF FF FF 00 64 00 09 'Phonebook' 00 01 00 09 'Phonebook'"), "", kBothOn},
        {"a menu with standard-menu icons",
         Hex(menu + "02 00 00 00 01 'A' FF 01 00 0F 'A_MM_Camera_TMO' 01 00 FF 01 00 0F 'I_MM_Camera_TMO' 00 00 FF FF"
                    " 00 64 00 0F 'ELSE_INTRCAMERA' 00 00"
                    " 00 00 00 01 'B' FF 01 00 0F 'CNCT_PREFRDBOOK' 01 00 FF 01 00 0F 'CNCT_PREFRDBOOK' 00 00"
                    " FF 01 00 0F 'CNCT_PREFRDBOOK' FF 00 FF 00 64 00 0F 'CNCT_PREFRDBOOK' 00 00"),
         "", kBothOn},
        {"a list with built-in icons",
         Hex(list + "02 00 00 00 01 'A' FF 01 00 0F 'I_HL_Calculator' 01 00 FF 01 00 0F 'I_HL_Calculator' 00 00 FF FF"
                    " 01 64 00 05 'c.jar' 00 00"
                    " 00 00 00 01 'B' FF 01 00 0A 'I_HL_Setup' 01 00 FF 01 00 0B 'I_HL_Extras' 00 00"
                    " FF 01 00 0A 'I_HL_Setup' FF 00 FF 02 64 00 04 'b.fs' 00 00"),
         "", kBothOn},
        {"title-key item names",
         Hex(list + "02 00 03 00 11 'com.example.Title' FF FF FF FF 03 64 00 01 '1' 00 00"
                    " 00 03 00 17 'com.siemens.mp.SATTitle' FF FF FF FF 03 64 00 01 '2' 00 00"),
         "", kBothOn},
        {"a link equal to a function id", Hex(list + "01 00 00 00 01 'A' FF FF FF FF 02 64 00 03 '112' 00 00"), "",
         kBothOn},
        {"a standard-menu id of a list icon",
         Hex(list + "01 00 00 00 01 'A' FF 01 00 0F 'CNCT_PREFRDBOOK' 01 00 FF 01 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF"
                    " 03 64 00 01 '1' 00 00"),
         "", kBothOn},
        {"a standard-menu id of an other icon in a menu",
         Hex(menu + "01 00 00 00 01 'A' FF 00 00 0F 'CNCT_PREFRDBOOK' 01 00 FF 00 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF"
                    " 03 64 00 01 '1' 00 00"),
         "", kBothOn},
        {"names and a bookmark in the properties file",
         Hex("09 02 01 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00"
             " 01 01 00 10 'PropertiesStr001' 00 00 00 00 05 65 00 10 'PropertiesStr002' 00 00 00"
             " 01 00 01 00 10 'PropertiesStr003' FF FF FF FF 05 65 00 10 'PropertiesStr004' 00 01 00 10 'PropertiesStr004'"),
         "PropertiesStr000=Другое\r\nPropertiesStr001=Left\r\nPropertiesStr002=http://a/\r\n"
         "PropertiesStr003=Адресная книга\r\nPropertiesStr004=http://b/\r\n",
         kBothOff},
    };
    // clang-format on
    for (const Case& c : cases) {
        // An example that could not be read arrives here as an empty image. The assertion leaves
        // the whole test, so the remaining cases and the display name check after the loop do not
        // run.
        ASSERT_FALSE(c.image.empty()) << c.what;
        const RoundTrip result = ReadAndWrite(c.image, c.options, c.properties);
        EXPECT_EQ(result.output, HexText(c.image)) << c.what;
        // Checks key numbering and order as well as the texts. In the last case the title is 000,
        // the softkey name 001, its bookmark 002, the item name 003 and its bookmark 004, with
        // CRLF after each entry.
        EXPECT_EQ(result.properties, c.properties) << c.what;
        // Matching bytes should parse alike, so a difference here points to a failed second read
        // or to properties that no longer resolve the keys.
        EXPECT_EQ(result.reread, result.read) << c.what;
    }

    // The ids of the first case are worth keeping apart: the lists show them alike.
    const FunctionDatabase db = TestDatabase();
    // Guards the premise of the case with the two DUP ids. If their display names differed, that
    // case would pass even if ids were looked up again from the names.
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::English, "DUP_FIRST"),
              FunctionIdToDisplayName(db, Language::English, "DUP_SECOND"));
}

// These inputs are readable but not in the form the writer produces. Each row fixes the normalised
// result, so a change in what the writer keeps or rewrites becomes visible.
TEST(RoundTrip, ChangesWhatTheWriterRebuilds) {
    struct Case {
        const char* what;
        // Kept in the quoted hex notation and not as an image, so that rows can be joined from the
        // shared pieces below.
        std::string input;
        FsBuildOptions options;
        // Left empty on purpose in the unresolved key case: PropertiesStr005 then has no entry,
        // and the key itself is written as an inline name, with type byte 00 instead of 01.
        std::string properties;  // data of the companion file at the read
        std::string output;
        // Empty where nothing moves out of the image. With SaveName off, the title M and the item
        // A become PropertiesStr000 and PropertiesStr001, so two entries are expected.
        std::string stored;  // entries the write stores
    };
    // One item in normalised form: inline name A, no icons, kind 03 with 64 and the text 1.
    // Several rows must end up as exactly this. A kind byte F3 keeps its low four bits, 3, and 65
    // beside kind 03 turns into 64.
    const std::string item = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";
    // Ends just before the item count. Lengths in the rows count bytes, not letters: the five
    // Cyrillic letters of the Почта name take ten bytes in UTF-8, hence 00 0A.
    const std::string list = std::string(kListHead) + " 00 00 ";
    // clang-format off
    const std::vector<Case> cases = {
        {"inline names go to the properties file with SaveName off", list + "01 " + item, {.saveUrl = true}, "",
         "09 01 00 01 00 10 'PropertiesStr000' 00 03 '1.5' FF FF 00 00 00 01"
         " 00 01 00 10 'PropertiesStr001' FF FF FF FF 03 64 00 01 '1' 00 00",
         "PropertiesStr000=M\r\nPropertiesStr001=A\r\n"},
        {"names from the properties file come inline with SaveName on",
         list + "01 00 01 00 10 'PropertiesStr007' FF FF FF FF 03 64 00 01 '1' 00 00", kBothOn,
         "PropertiesStr007=Почта\r\n", list + "01 00 00 00 0A 'Почта' FF FF FF FF 03 64 00 01 '1' 00 00", ""},
        {"an unresolved key comes back as its text",
         list + "01 00 01 00 10 'PropertiesStr005' FF FF FF FF 03 64 00 01 '1' 00 00", kBothOn, "",
         list + "01 00 00 00 10 'PropertiesStr005' FF FF FF FF 03 64 00 01 '1' 00 00", ""},
        {"a softkey title key is written as text",
         std::string(kListHead) + " 01 03 00 03 'a.b' 00 00 00 00 03 64 00 01 '1' 00 00 00 00", kBothOn, "",
         std::string(kListHead) + " 01 00 00 03 'a.b' 00 00 00 00 03 64 00 01 '1' 00 00 00 00", ""},
        {"an inline SAT title key comes back as type 3",
         list + "01 00 00 00 17 'com.siemens.mp.SATTitle' FF FF FF FF 03 64 00 01 '1' 00 00", kBothOn, "",
         list + "01 00 03 00 17 'com.siemens.mp.SATTitle' FF FF FF FF 03 64 00 01 '1' 00 00", ""},
        {"a bookmark from the properties file comes inline with SaveUrl on",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 65 00 10 'PropertiesStr000' 00 00", kBothOn,
         "PropertiesStr000=http://u/\r\n", list + "01 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 00", ""},
        {"an inline bookmark goes to the properties file with SaveUrl off",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 01 00 09 'http://u/'", {.saveName = true}, "",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 65 00 10 'PropertiesStr000' 00 01 00 10 'PropertiesStr000'",
         "PropertiesStr000=http://u/\r\n"},
        {"a bookmark of kind 13 comes back as kind 5",
         list + "01 00 00 00 01 'A' FF FF FF FF 0D 64 00 09 'http://u/' 00 00", kBothOn, "",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 00", ""},
        {"0x65 with another kind comes back as 0x64",
         list + "01 00 00 00 01 'A' FF FF FF FF 03 65 00 01 '1' 00 00", kBothOn, "", list + "01 " + item, ""},
        {"a kind byte of 16 or more keeps its low four bits",
         list + "01 00 00 00 01 'A' FF FF FF FF F3 64 00 01 '1' 00 00", kBothOn, "", list + "01 " + item, ""},
        {"any first pair other than 09 02 comes back as a list, with style 00",
         "0A 02 01 00 00 01 'M' 00 03 '1.5' FF FF 00 00 00 01 " + item, kBothOn, "", list + "01 " + item, ""},
        {"skipped and ignored bytes come back as written",
         "09 02 00 00 07 01 'M' 05 05 '1.5.1' 01 00 0A 'I_HL_Setup' 12 34 FF FF 00"
         " 01 00 00 01 'L' 09 09 09 09 03 64 00 01 '1' 55 12 34"
         " 01 77 00 00 01 'A' 00 01 00 01 'a' 12 34 FF 00 00 01 's' 56 78 00 64 00 01 '1'"
         " 01 00 03 'abc' 05 07 00 02 'zz'",
         kBothOn, "",
         "09 02 00 00 00 01 'M' 00 03 '1.5' 01 00 0A 'I_HL_Setup' FF 00 FF FF 00"
         " 01 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00"
         " 01 00 00 00 01 'A' FF 01 00 01 'a' 01 00 FF 00 00 01 's' 00 00 FF FF 00 64 00 01 '1'"
         " 01 00 14 'OperatorPortalActive' 01 01 00 01 '1'",
         ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const RoundTrip result = ReadAndWrite(Hex(c.input), c.options, c.properties);
        // The expected text is parsed and printed again, so that quoted strings and spacing take
        // the same form as the output of the round trip.
        EXPECT_EQ(result.output, HexText(Hex(c.output))) << c.what;
        EXPECT_EQ(result.properties, c.stored) << c.what;
    }
}

// Uses one file whose three icon texts and function text together carry the whole range, split in
// two because a single text would take more than the wanted simple length.
TEST(RoundTrip, EightBitFieldsKeepEveryByte) {
    // Every byte 0x20-0xFF in icon texts and function texts survives,
    // including 0x98, which Windows-1251 leaves unassigned.
    std::string all;
    // The counter is an int because an unsigned char could never exceed 0xFF, and the loop would
    // not end.
    for (int b = 0x20; b <= 0xFF; ++b) {
        // The apostrophe delimits text in the hex notation and would end the string early, so 223
        // of the 224 values remain.
        if (b != '\'') all += static_cast<char>(b);
    }
    // The first 112 characters run from 0x20 to 0x90 without the apostrophe. The other 111 run
    // from 0x91 to 0xFF and so include 0x98.
    const std::string a = all.substr(0, 112);
    const std::string b = all.substr(112);
    // Gives the low byte of a two-byte length; the 00 before it in the file text is the high byte.
    // 112 becomes 70 and 111 becomes 6F. Texts over 255 bytes would yield three digits and no
    // longer fit this layout.
    auto length = [](const std::string& text) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(text.size()));
        return std::string(hex);
    };
    // The first half is the animated icon and the function text, which is repeated after the
    // function; the second half fills the other two icons. Both halves thus pass through an icon
    // field, while only the first passes through a function text.
    const std::string file = std::string(kMenuHead) +
                             " 00 00 01 00 00 00 01 'A'"
                             " FF 00 00 " +
                             length(a) + " '" + a + "' 01 00 FF 00 00 " + length(b) + " '" + b +
                             "' 00 00"
                             " FF 00 00 " +
                             length(b) + " '" + b +
                             "' FF 00 FF"
                             " 02 64 00 " +
                             length(a) + " '" + a + "' 00 01 00 " + length(a) + " '" + a + "'";
    EXPECT_EQ(ReadAndWrite(Hex(file), kBothOn).output, HexText(Hex(file)));
}

}  // namespace
}  // namespace zelkor::test
