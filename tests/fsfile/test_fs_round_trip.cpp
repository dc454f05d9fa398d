// Reading a file and writing it back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs_test_support.h"
#include "vocab/link_kinds.h"

namespace zelkor::test {
namespace {

const FsBuildOptions kBothOn{.saveName = true, .saveUrl = true};

// Reads `image` with `properties` and writes it back with `options`.
struct RoundTrip {
    std::string output;      // hex, or the failure
    std::string properties;  // entries stored by the write
};

RoundTrip ReadAndWrite(const Image& image, FsBuildOptions options, Language language = Language::English,
                       std::string_view properties = "") {
    Codec codec;
    codec.language = language;
    codec.SetProperties(properties);
    const FsReadResult read = codec.Read(image);
    if (const auto* error = std::get_if<FsReadError>(&read)) return {"read failed: " + error->Describe(), ""};
    const FsBuildResult built = codec.Build(std::get<DocumentHeader>(read), options);
    if (const auto* error = std::get_if<FsBuildError>(&built)) return {"write failed: " + error->message, ""};
    return {HexText(std::get<Image>(built)), codec.properties.PropertiesFileBytes()};
}

// A document that uses every field the format has.
void FillRichDocument(Codec& codec, DocumentKind kind) {
    const bool menu = kind == DocumentKind::Menu;
    AddSoftkey(codec.softkeys, "Левая", kInlineText, "New message", kPhoneFunction);
    AddSoftkey(codec.softkeys, "SIM toolkit", kFunctionId, "http://x.ru/?a=1", kBookmark);
    AddSoftkey(codec.softkeys, "Core", kFunctionId, "112", kPhoneNumber);
    AddItem(codec.items, {.name = "Без иконок", .function = "Emergency", .functionKind = kPhoneFunction});
    AddItem(codec.items, {.name = "Камера",
                          .function = "меню.fs",
                          .functionKind = kFsFile,
                          .animIcon = menu ? "Camera Orange" : "I_HL_Camera",
                          .animIconKind = kStandardIcon,
                          .staticIcon = menu ? "Setup" : "CNCT_PREFRDBOOK",
                          .staticIconKind = kStandardIcon,
                          .submenuIcon = "I_HL_Setup",
                          .submenuIconKind = kStandardIcon,
                          .portalControl = true,
                          .activeIfPortal = true,
                          .hide = true});
    AddItem(codec.items, {.name = "Файлы", .function = "игра.jar", .functionKind = kJarFile,
                          .animIcon = "я.png", .staticIcon = "CNCT_PREFRDBOOK", .portalControl = true});
    AddItem(codec.items, {.name = "com.example.Title", .nameKind = kTitleKey, .function = "x", .functionKind = 7,
                          .hide = true});
    AddItem(codec.items, {.name = "Remote SAT", .nameKind = kFunctionId, .function = "http://b/",
                          .functionKind = kBookmark, .hide = true});
    AddItem(codec.items, {.name = "112", .function = "112", .functionKind = kPhoneNumber});
    AddItem(codec.items, {.name = "", .function = "", .functionKind = kPhoneNumber});
}

TEST(RoundTrip, KeepsFilesWithInlineNamesByteForByte) {
    struct Case {
        const char* what;
        DocumentKind kind;
        Language language;
    };
    const std::vector<Case> cases = {
        {"menu, English", DocumentKind::Menu, Language::English},
        {"menu, Russian", DocumentKind::Menu, Language::Russian},
        {"list, English", DocumentKind::List, Language::English},
        {"list, Russian", DocumentKind::List, Language::Russian},
    };
    for (const Case& c : cases) {
        Codec codec;
        codec.language = c.language;
        FillRichDocument(codec, c.kind);
        DocumentHeader header = c.kind == DocumentKind::Menu ? MenuHeader("Главное меню") : ListHeader("Список");
        header.iconEnabled = true;
        header.iconName = "I_HL_Organizer";
        const FsBuildResult first = codec.Build(header, kBothOn);
        ASSERT_TRUE(std::holds_alternative<Image>(first)) << c.what << ": " << std::get<FsBuildError>(first).message;
        const Image& image = std::get<Image>(first);
        EXPECT_EQ(ReadAndWrite(image, kBothOn, c.language).output, HexText(image)) << c.what;
    }
}

TEST(RoundTrip, KeepsTheFormatExamplesByteForByte) {
    const std::vector<std::string> files = {
        std::string(kListHead) + " 00 00 01 00 00 00 01 41 FF FF FF FF 03 64 00 03 31 31 32 00 00",
        std::string(kListHead) + " 02 00 00 01 4C 00 00 00 00 03 64 00 01 31 00 00 00 00 01 52 00 01 00 00"
                                 " 03 64 00 01 32 00 00 00 00",
        std::string(kMenuHead) + " 00 00 01 00 00 00 01 42 FF 00 00 05 61 2E 70 6E 67 01 00 FF 00 00 05 73 2E 70 6E 67"
                                 " 00 00 FF 01 00 0A 49 5F 48 4C 5F 53 65 74 75 70 FF 00 FF 01 64 00 01 6A"
                                 " 01 00 14 'OperatorPortalActive' 01 01 00 01 6A",
    };
    for (const std::string& file : files) {
        EXPECT_EQ(ReadAndWrite(Hex(file), kBothOn).output, HexText(Hex(file)));
    }
}

TEST(RoundTrip, ChangesWhatTheWriterRebuilds) {
    struct Case {
        const char* what;
        std::string input;
        FsBuildOptions options;
        std::string properties;  // data of the companion file at the read
        std::string output;
        std::string stored;      // entries the write stores
    };
    const std::string item = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";
    const std::string list = std::string(kListHead) + " 00 00 ";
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
        {"a function sharing an earlier function's display name becomes the earlier id",
         list + "01 00 00 00 01 'A' FF FF FF FF 00 64 00 0A 'DUP_SECOND' 00 00", kBothOn, "",
         list + "01 00 00 00 01 'A' FF FF FF FF 00 64 00 09 'DUP_FIRST' 00 00", ""},
        {"a bookmark from the properties file comes inline with SaveUrl on",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 65 00 10 'PropertiesStr000' 00 00", kBothOn,
         "PropertiesStr000=http://u/\r\n", list + "01 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 00", ""},
        {"an inline bookmark goes to the properties file with SaveUrl off",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 64 00 09 'http://u/' 00 01 00 09 'http://u/'", {.saveName = true}, "",
         list + "01 00 00 00 01 'A' FF FF FF FF 05 65 00 10 'PropertiesStr000' 00 01 00 10 'PropertiesStr000'",
         "PropertiesStr000=http://u/\r\n"},
        {"0x65 with another kind comes back as 0x64",
         list + "01 00 00 00 01 'A' FF FF FF FF 03 65 00 01 '1' 00 00", kBothOn, "", list + "01 " + item, ""},
        {"a kind byte of 16 or more keeps its low four bits",
         list + "01 00 00 00 01 'A' FF FF FF FF F3 64 00 01 '1' 00 00", kBothOn, "", list + "01 " + item, ""},
        {"a link equal to a function id survives",
         list + "01 00 00 00 01 'A' FF FF FF FF 02 64 00 03 '112' 00 00", kBothOn, "",
         list + "01 00 00 00 01 'A' FF FF FF FF 02 64 00 03 '112' 00 00", ""},
        {"a standard-menu id of a list icon survives",
         list + "01 00 00 00 01 'A' FF 01 00 0F 'CNCT_PREFRDBOOK' 01 00 FF 01 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF"
                " 03 64 00 01 '1' 00 00",
         kBothOn, "",
         list + "01 00 00 00 01 'A' FF 01 00 0F 'CNCT_PREFRDBOOK' 01 00 FF 01 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF"
                " 03 64 00 01 '1' 00 00",
         ""},
        {"a standard-menu id of an other icon in a menu survives",
         std::string(kMenuHead) + " 00 00 01 00 00 00 01 'A' FF 00 00 0F 'CNCT_PREFRDBOOK' 01 00"
                                  " FF 00 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF 03 64 00 01 '1' 00 00",
         kBothOn, "",
         std::string(kMenuHead) + " 00 00 01 00 00 00 01 'A' FF 00 00 0F 'CNCT_PREFRDBOOK' 01 00"
                                  " FF 00 00 0F 'CNCT_PREFRDBOOK' 00 00 FF FF 03 64 00 01 '1' 00 00",
         ""},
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
    for (const Case& c : cases) {
        const RoundTrip result = ReadAndWrite(Hex(c.input), c.options, Language::English, c.properties);
        EXPECT_EQ(result.output, HexText(Hex(c.output))) << c.what;
        EXPECT_EQ(result.properties, c.stored) << c.what;
    }
}

TEST(RoundTrip, EightBitFieldsKeepEveryByte) {
    // Every byte 0x20-0xFF in icon texts and function texts survives,
    // including 0x98, which Windows-1251 leaves unassigned.
    std::string all;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b != '\'') all += static_cast<char>(b);
    }
    const std::string a = all.substr(0, 112);
    const std::string b = all.substr(112);
    auto length = [](const std::string& text) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(text.size()));
        return std::string(hex);
    };
    const std::string file = std::string(kMenuHead) + " 00 00 01 00 00 00 01 'A'"
        " FF 00 00 " + length(a) + " '" + a + "' 01 00 FF 00 00 " + length(b) + " '" + b + "' 00 00"
        " FF 00 00 " + length(b) + " '" + b + "' FF 00 FF"
        " 02 64 00 " + length(a) + " '" + a + "' 00 01 00 " + length(a) + " '" + a + "'";
    EXPECT_EQ(ReadAndWrite(Hex(file), kBothOn).output, HexText(Hex(file)));
}

}  // namespace
}  // namespace zelkor::test
