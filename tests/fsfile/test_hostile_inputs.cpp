// Hostile inputs, class by class: files cut short, oversized files, 255 of
// everything, every value of every type byte, properties and INI files from
// other editors, folders and unreadable files. docs/robustness.md lists what
// the user sees for each class; these tests are where its entries come from.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include "app/texts/row_cells.h"
#include "base/read_file.h"
#include "base/text_encoding.h"
#include "fs_test_support.h"
#include "vocab/ini_file.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

// A read: the document, or the error.
struct Outcome {
    // Says which half of the struct counts: `read` is filled when this is true, `error` when it is
    // false, and the other one keeps its default value.
    bool opened = false;
    FsRead read;
    FsReadError error;

    // Two failed reads do not count as the same document, since both sides must have opened. Flags
    // such as `propertiesMissing` are left out of the comparison.
    bool SameDocument(const Outcome& other) const {
        return opened && other.opened && read.document == other.read.document;
    }
};

// Every read in these tests ends up here, so each refusal is also checked for a non-empty message
// and an offset no greater than the image size limit. It takes a finished store rather than text
// so that a test can pass in one whose load has failed.
Outcome ReadWith(const PropertiesStore& properties, const Image& image) {
    FsReadResult result = ReadFsMenu(image, properties);
    Outcome outcome;
    if (!result.ok()) {
        const FsReadError& error = result.error();
        outcome.error = error;
        EXPECT_FALSE(Describe(error).empty());
        EXPECT_LE(error.offset, kMaxImageSize);
    } else {
        outcome.opened = true;
        outcome.read = std::move(result).value();
    }
    return outcome;
}

// Builds a fresh store from the properties text for each call, so no read sees the data of an
// earlier one. Without a second argument the store is built from empty text.
Outcome ReadOutcome(const Image& image, std::string_view properties = {}) {
    return ReadWith(Properties(properties), image);
}

// --- Files cut short ---------------------------------------------------------

// Every cut of a file either fails or opens; the reader reads zero bytes past
// the end, so a cut that only drops trailing zero bytes opens the whole
// document, and other cuts that open show their last texts cut short.
struct CutCounts {
    // The three counts are initialised in this order in the tables below and add up to the file's
    // length, as there is one cut for each length from 0 to size - 1. For the 36-byte list that is
    // 25 + 2 + 9 = 36.
    int failed = 0;
    int sameDocument = 0;
    int changedDocument = 0;
    bool operator==(const CutCounts&) const = default;
};

// Reads the whole file once as the reference, then reads every shorter prefix with the same
// properties and sorts the result into one of the three counts. The uncut file is not counted.
CutCounts CutAtEveryOffset(const Image& file, std::string_view properties) {
    const Outcome whole = ReadOutcome(file, properties);
    EXPECT_TRUE(whole.opened) << Describe(whole.error);
    CutCounts counts;
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Image cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        const Outcome outcome = ReadOutcome(cut, properties);
        // Looks at the part that was cut off, not at the part that was kept. That part has at
        // least one byte, because `length` stays below the file size, so the test cannot be true
        // for lack of bytes.
        const bool onlyZerosDropped =
            std::all_of(file.begin() + static_cast<std::ptrdiff_t>(length), file.end(),
                        [](auto b) { return b == 0; });
        // The rule is checked in one direction: dropping only zeros must give the whole document.
        // A cut that drops other bytes may land in any of the three counts, and the exact totals
        // of the callers hold those in place.
        if (onlyZerosDropped) {
            EXPECT_TRUE(outcome.SameDocument(whole)) << "cut at " << length;
        }
        if (!outcome.opened) {
            ++counts.failed;
        } else if (outcome.SameDocument(whole)) {
            ++counts.sameDocument;
        } else {
            ++counts.changedDocument;
        }
    }
    return counts;
}

TEST(HostileInputs, FilesCutAtEveryOffset) {
    struct Case {
        const char* what;
        const char* file;
        CutCounts expected;
    };
    const std::vector<Case> cases = {
        // Cuts just after the header separator open an empty document (the
        // zero counts); cuts inside the last function text or the condition
        // tail open with zero bytes in place of what is missing.
        {"the 36-byte list", kListExample, {25, 2, 9}},
        {"the two-softkey list", kSoftkeyExample, {39, 4, 5}},
        {"the menu item record", kItemRecordExample, {60, 3, 32}},
    };
    // The exact totals are compared, so a change in the reader that opens or refuses a single
    // further cut shows up here. Such a change needs new numbers in the table, and the three of a
    // row must still sum to the file's length.
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtEveryOffset(Hex(c.file), {}), c.expected) << c.what;
    }
}

TEST(HostileInputs, BundledExamplesCutAtEveryOffset) {
    const fs::path folder = ZELKOR_EXAMPLES_DIR;
    std::error_code error;
    // The overload with an error code returns false for a missing folder instead of throwing,
    // which lets the test be skipped where the examples are not installed.
    if (!fs::is_directory(folder, error)) GTEST_SKIP() << "no examples folder";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".fs") continue;
        const auto bytes = ReadWholeFile(entry.path());
        ASSERT_TRUE(bytes.has_value()) << entry.path();
        // An example without a properties file is still tested: the missing value becomes empty
        // text below, and its keys then stay as the texts in the whole read and in the cut ones
        // alike.
        const auto properties = ReadWholeFile(PropertiesPathFor(entry.path().string()));
        const CutCounts counts = CutAtEveryOffset(BytesOf(*bytes), properties.value_or(""));
        // The examples can change, so no exact totals are kept for them. At least one cut of each
        // must be refused, and the check on dropped zeros still runs for every offset.
        EXPECT_GT(counts.failed, 0) << entry.path();
        ++files;
    }
    if (files == 0) GTEST_SKIP() << "no .fs files in the examples folder";
}

// --- Oversized files ---------------------------------------------------------

TEST(HostileInputs, OversizedFilesOpenWhatFitsTheImage) {
    const Image list = Hex(kListExample);
    const Outcome expected = ReadOutcome(list);
    struct Case {
        const char* what;
        std::size_t length;
        std::uint8_t filler;
    };
    const std::vector<Case> cases = {
        {"a file with junk after the last item", 1000, 0xA5},
        {"exactly the image size", kMaxImageSize, 0xFF},
        {"one byte past the image size", kMaxImageSize + 1, 0x00},
        {"4 MB", 4u << 20, 0x09},
    };
    for (const Case& c : cases) {
        Image file = list;
        // Keeps the list's 36 bytes at the front and fills the rest. Each length in the table has
        // to be above 36, since a smaller one would cut the list instead of padding it.
        file.resize(c.length, c.filler);
        EXPECT_TRUE(ReadOutcome(file).SameDocument(expected)) << c.what;
    }
}

// --- 255 of everything -------------------------------------------------------

std::string Field(int lead, int type, std::string_view text) {
    // Lays out a text field as lead byte, type byte, zero, length, text: `Field(0, 0, "M")` gives
    // 00 00 00 01 4D. The length has one byte here, so the text may have at most 255 bytes; 256
    // would be written as length 0 with the text still following.
    std::string field{static_cast<char>(lead), static_cast<char>(type), '\0',
                      static_cast<char>(text.size())};
    return field + std::string(text);
}

std::string Key(int number) {
    // Room for 13 letters, three digits and the closing NUL. Number 7 gives PropertiesStr007; a
    // number of four digits would lose its last digit.
    char key[17];
    std::snprintf(key, sizeof key, "PropertiesStr%03d", number);
    return key;
}

// 255 softkeys named by the keys 000-254, 255 items with 255-byte names and
// functions, and a properties file with 255 values of 255 bytes (Cyrillic
// letters take two bytes each in UTF-8).
struct Crowded {
    Image image;
    std::string properties;
    // 127 letters of two bytes and one of a single byte: 127 * 2 + 1. The odd last character is
    // what brings the value to exactly 255.
    std::string longName = Repeat("Я", 127) + "!";  // 255 bytes
};

// `itemCount` sets how many item records are written, while the count byte in the image stays 255.
// Passing 254 therefore gives an image that announces one record more than it holds.
Crowded CrowdedMenu(int itemCount) {
    Crowded crowded;
    // The lengths are given because the literals contain zero bytes, at which a plain C string
    // would end. The version text is split from `\x03` because a hex escape takes in every hex
    // digit that follows: `\x031` would be one byte, not two.
    std::string file = std::string("\x09\x02", 2) + Field(0x00, 0, "M") +
                       std::string(
                           "\x00\x03"
                           "1.5",
                           5) +
                       std::string("\xFF\xFF\x00", 3);
    for (int i = 0; i < 255; ++i) {
        // The lead byte of the first softkey doubles as the softkey count, so it is 255 there and
        // 0 in the later records. Type 1 marks the name as a properties key.
        file += Field(i == 0 ? 255 : 0, 1, Key(i));
        // The braces build the string from single characters, which keeps the zero bytes. The
        // second of the four holds the row number, up to 254.
        file += std::string{'\0', static_cast<char>(i), '\0', '\0'};
        // The digit changes with the row, so row 13 has 255 times the digit 3. Neighbouring rows
        // differ, and a reader or writer that slips by one row fails the comparison of functions.
        file += Field(static_cast<int>(FunctionKind::PhoneNumber), kFunctionTextInline,
                      std::string(255, static_cast<char>('0' + i % 10)));
        file += '\0';
        crowded.properties += Key(i) + "=" + crowded.longName + "\r\n";
    }
    // Two zero bytes stand between the last softkey and the item count.
    file += std::string("\x00\x00", 2);
    // Fixed at 255 whatever `itemCount` is; the test of a missing record depends on this.
    file += static_cast<char>(255);
    for (int i = 0; i < itemCount; ++i) {
        file += Field(0, 0, std::string(255, 'n'));
        file += "\xFF\xFF\xFF\xFF";
        // 251 letters and the four of the extension make the longest text that the length byte can
        // hold.
        file += Field(static_cast<int>(FunctionKind::FsFile), kFunctionTextInline,
                      std::string(251, 'f') + ".xml");
        file += std::string("\x00\x00", 2);
    }
    crowded.image = BytesOf(file);
    return crowded;
}

TEST(HostileInputs, TwoHundredFiftyFiveOfEverything) {
    const Crowded crowded = CrowdedMenu(255);
    const Outcome read = ReadOutcome(crowded.image, crowded.properties);
    ASSERT_TRUE(read.opened) << Describe(read.error);
    const MenuDocument& document = read.read.document;
    ASSERT_EQ(document.softkeys.size(), 255u);
    ASSERT_EQ(document.items.size(), 255u);
    // The last row is checked because a mistake in any earlier record moves everything behind it.
    // The softkey's name must be the value from the properties file, the item's name the text from
    // the image.
    EXPECT_EQ(document.softkeys[254].name, PropertyName(crowded.longName));
    EXPECT_EQ(document.items[254].name, InlineName(std::string(255, 'n')));
    EXPECT_FALSE(read.read.propertiesMissing);

    struct Case {
        const char* what;
        FsBuildOptions options;
        const char* refusal;  // empty: the save goes through
    };
    // 511 is one menu name, 255 softkey names and 255 item names, against 255 entries that a
    // properties file can hold. With names kept in the image the same document has to save.
    const std::vector<Case> cases = {
        {"names and addresses in the file", {.saveName = true, .saveUrl = true}, ""},
        {"names in the properties file: 511 texts",
         {.saveName = false, .saveUrl = true},
         "The menu needs more than 255 properties."},
    };
    for (const Case& c : cases) {
        const FsBuildResult built = BuildFsMenu(document, c.options);
        if (*c.refusal == '\0') {
            ASSERT_TRUE(built.ok()) << c.what << ": " << Refusal(built);
            // Read back without properties: names and addresses were both saved into the image, so
            // nothing should need a lookup.
            const Outcome again = ReadOutcome(built.value().image);
            ASSERT_TRUE(again.opened) << c.what;
            const MenuDocument& reread = again.read.document;
            ASSERT_EQ(reread.softkeys.size(), 255u);
            ASSERT_EQ(reread.items.size(), 255u);
            for (std::size_t row = 0; row < 255; ++row) {
                // Only the text of a name is compared. The softkey names came from properties keys
                // and were saved inline, so the name objects differ in kind although the texts
                // agree. Functions are compared whole.
                ASSERT_EQ(reread.softkeys[row].name.text, document.softkeys[row].name.text)
                    << "softkey " << row;
                ASSERT_EQ(reread.softkeys[row].function, document.softkeys[row].function)
                    << "softkey " << row;
                ASSERT_EQ(reread.items[row].name.text, document.items[row].name.text)
                    << "item " << row;
                ASSERT_EQ(reread.items[row].function, document.items[row].function)
                    << "item " << row;
            }
        } else {
            ASSERT_FALSE(built.ok()) << c.what;
            EXPECT_EQ(Refusal(built), c.refusal) << c.what;
        }
    }

    // A count of 255 with one record missing: the zeros after the end are no record.
    const Outcome missingRecord = ReadOutcome(CrowdedMenu(254).image, crowded.properties);
    EXPECT_FALSE(missingRecord.opened);
    EXPECT_EQ(missingRecord.error.role, FsRole::Item);
    // Rows count from 0 in the error and from 1 in the message, so the same record is 254 here and
    // item 255 in the text below.
    EXPECT_EQ(missingRecord.error.row, 254);
    EXPECT_NE(Describe(missingRecord.error).find(", inside item 255 "), std::string::npos)
        << Describe(missingRecord.error);
}

TEST(HostileInputs, DatabaseWithThreeHundredEntries) {
    std::string ini;
    for (const char* section : {"Func", "Eng", "Rus"}) {
        ini += std::string("[") + section + "]\r\n";
        for (int i = 0; i < 300; ++i) {
            char line[64];
            // One side of each comparison is made a `std::string` on purpose: comparing two `const
            // char*` would compare addresses, not letters.
            const std::string prefix = section == std::string("Func")  ? "func"
                                       : section == std::string("Eng") ? "eng"
                                                                       : "rus";
            // Each section gets the same numbers, for example func007=ID_007 and eng007=Name_007,
            // so an id and its name can be matched by eye in the checks below.
            std::snprintf(line, sizeof line, "%s%03d=%s_%03d\r\n", prefix.c_str(), i,
                          section == std::string("Func") ? "ID" : "Name", i);
            ini += line;
        }
    }
    const FunctionDatabase db = ParseFunctionDatabase(ini);
    // Entries 0 to 254 are kept and 255 to 299 dropped. The three sections must be clipped alike,
    // or the counts would no longer match.
    ASSERT_EQ(db.func.size(), 255u);
    ASSERT_TRUE(FunctionCountsMatch(db));
    const Image file = Hex(std::string(kListHead) +
                           " 02 02 00 06 'ID_254' 00 00 00 00 00 64 00 06 'ID_254' 00"
                           "    00 02 00 06 'ID_255' 00 01 00 00 00 64 00 06 'ID_255' 00 00 00 00");
    const Outcome read = ReadOutcome(file);
    ASSERT_TRUE(read.opened) << Describe(read.error);
    const auto& softkeys = read.read.document.softkeys;
    ASSERT_EQ(softkeys.size(), 2u);
    // Reading the menu does not consult the database: both ids are kept as they stand in the file,
    // on either side of the 255 limit. The limit shows when the cells are made.
    EXPECT_EQ(softkeys[0], Softkey(FunctionName("ID_254"), PhoneFunction("ID_254")));
    EXPECT_EQ(softkeys[1], Softkey(FunctionName("ID_255"), PhoneFunction("ID_255")));
    const DisplayContext shown{db, Language::English, DocumentKind::List};
    using Cells = std::array<std::string, kSoftkeyColumnCount>;
    // ID_254 is the last entry loaded and is shown by its English name, in the name column and in
    // the function column.
    EXPECT_EQ(SoftkeyCells(softkeys[0], shown), (Cells{"Name_254", "Name_254"}));
    EXPECT_EQ(SoftkeyCells(softkeys[1], shown),
              (Cells{"ID_255", "ID_255"}));  // not loaded: shown as its id
}

// --- Every byte value in every type field -------------------------------------

// A menu with an icon, a softkey with a bookmark key, an item without icons
// and, last, the item record of the format with every icon, the portal
// record and the hide record.
const std::string kMenuIcon = "01 00 0A 'I_HL_Setup' FF 00";
// Begins with the softkey count 01 and ends with the two zero bytes before the item count, so an
// item count can follow it directly. The key is 16 bytes long, hence 10 in hex.
const std::string kSoftkey = "01 00 00 01 'L' 00 00 00 00 05 65 00 10 'PropertiesStr000' 00 00 00";
const std::string kPlainItem = "00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00";
// Some cases below mark a byte by searching this text for a run such as "FF 01 00 0A" and
// replacing its start. Changing the spacing or these bytes can make the search fail, and `replace`
// then throws, or can move the mark to another field.
const std::string kIconItem =
    "00 00 00 01 42 FF 00 00 05 'a.png' 01 00 FF 01 00 05 's.png' 00 00"
    " FF 01 00 0A 'I_HL_Setup' FF 00 FF 01 64 00 01 6A"
    " 01 00 14 'OperatorPortalActive' 01 01 00 01 6A";

// `text` with the "|" marking the byte under test.
std::string MenuWith(const std::string& text) {
    // Supplies the bytes up to the version text. What follows starts with the menu icon record, or
    // with FF FF where the menu has no icon.
    return "09 02 00 00 00 01 'M' 00 03 '1.5' " + text;
}

std::set<int> All() {
    std::set<int> all;
    for (int v = 0; v < 256; ++v) all.insert(v);
    return all;
}

TEST(HostileInputs, EveryByteValueInEveryTypeField) {
    // Announces two items but contains only the plain one; each case that uses it adds `kIconItem`
    // as the second and last.
    const std::string head = kMenuIcon + " FF FF 00 " + kSoftkey + " 02 " + kPlainItem + " ";
    struct Case {
        const char* field;
        std::string image;  // "|" before the byte under test
        // The exact set of values with which the file opens, so a value accepted by mistake fails
        // the test just as a value refused by mistake does.
        std::set<int> accepted;
        // 0 means the marked byte itself. The negative values belong to fields of several bytes,
        // which are reported at their first byte: a wrong third byte of the header separator gives
        // -2. No value means the position is not checked.
        std::optional<int> errorAt;  // where a refused value is reported, from the marked byte
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"document kind, second byte", "09 | 02 00 00 00 01 'M' 00 03 '1.5' " + head + kIconItem, All(), 0},
        {"style byte", "09 02 | 00 00 00 01 'M' 00 03 '1.5' " + head + kIconItem, All(), 0},
        {"menu name type", "09 02 00 | 00 00 01 'M' 00 03 '1.5' " + head + kIconItem, {0, 1, 2}, 0},
        {"menu icon record, first byte", MenuWith("| " + head + kIconItem), {0x01}, 0},
        {"header separator, first byte", MenuWith(kMenuIcon + " | FF FF 00 00 00"), {0xFF}, 0},
        {"header separator, third byte", MenuWith(kMenuIcon + " FF FF | 00 00 00 00"), {0x00}, -2},
        {"softkey name type", MenuWith("FF FF 00 01 | 00 00 01 'L' 00 00 00 00 03 64 00 01 '1' 00 00 00 00"),
         {0, 1, 2, 3}, 0},
        {"softkey function kind", MenuWith("FF FF 00 01 00 00 01 'L' 00 00 00 00 | 03 64 00 01 '1' 00 00 00 00"),
         All(), 0},
        {"softkey function text type", MenuWith("FF FF 00 01 00 00 01 'L' 00 00 00 00 03 | 64 00 01 '1' 00 00 00 00"),
         {0x64, 0x65}, 0},
        {"item name type", MenuWith("FF FF 00 00 00 01 00 | 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00"),
         {0, 1, 2, 3}, 0},
        {"animated icon lead, type 0x00", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' | FF 00 00 01 'a' 01 00"
                                                   " FF 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"),
         {0xFF}, 0},
        {"animated icon lead, type 0x01", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' | FF 01 00 01 'a' 01 00"
                                                   " FF 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"),
         All(), 0},
        {"animated icon type", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF | 00 00 01 'a' 01 00"
                                        " FF 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"),
         {0, 1}, 0},
        {"static icon type", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF 00 00 01 'a' 01 00"
                                      " FF | 00 00 01 's' 00 00 FF FF 03 64 00 01 '1' 00 00"),
         {0, 1}, 0},
        {"submenu icon lead", MenuWith("FF FF 00 00 00 01 " + std::string(kIconItem).replace(kIconItem.find("FF 01 00 0A"), 2, "| FF")),
         {0xFF}, 0},
        {"submenu icon type", MenuWith("FF FF 00 00 00 01 " + std::string(kIconItem).replace(kIconItem.find("01 00 0A"), 2, "| 01")),
         {0, 1}, std::nullopt},
        {"item function kind", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF FF FF FF | 03 64 00 01 '1' 00 00"), All(), 0},
        {"item function text type", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF FF FF FF 03 | 64 00 01 '1' 00 00"),
         {0x64, 0x65}, 0},
        // The condition tail of the last item: bytes after it are not read.
        {"condition tail, first byte", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' | 00 01 00 01 '1'"),
         {0x00}, 0},
        {"condition tail, second byte", MenuWith("FF FF 00 00 00 01 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 | 01 00 01 '1'"),
         {0x00, 0x01}, -1},
        {"portal value", MenuWith("FF FF 00 00 00 01 " + std::string(kIconItem).replace(kIconItem.find("01 01 00 01 6A"), 2, "| 01")),
         All(), 0},
        {"portal hide byte", MenuWith("FF FF 00 00 00 01 " + std::string(kIconItem).replace(kIconItem.find("01 00 01 6A"), 2, "| 01")),
         All(), 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Image base = Hex(c.image);
        // Taken from the same text as the bytes, so the index and the image cannot drift apart
        // when a case is edited.
        const std::size_t at = MarkedOffset(c.image);
        std::set<int> accepted;
        for (int value = 0; value < 256; ++value) {
            // A new copy for each value keeps the other bytes as they were. Exactly one byte
            // differs from the base image in each read.
            Image image = base;
            image[at] = static_cast<std::uint8_t>(value);
            // The properties line gives the bookmark key in `kSoftkey` an address to resolve to;
            // cases without that softkey simply do not use it.
            const Outcome outcome = ReadOutcome(image, "PropertiesStr000=http://a/\r\n");
            if (outcome.opened) {
                accepted.insert(value);
            } else if (c.errorAt) {
                // A negative distance works although the offset is unsigned, since the sum wraps
                // back into range. For the third separator byte, index 29, the expected offset is
                // 29 - 2 = 27.
                EXPECT_EQ(outcome.error.offset, at + *c.errorAt)
                    << c.field << " = " << value << ": " << Describe(outcome.error);
            }
        }
        EXPECT_EQ(accepted, c.accepted) << c.field;
    }
}

// --- Properties files written by other editors ---------------------------------

TEST(HostileInputs, PropertiesFilesOfOtherEditors) {
    // The item's name and its bookmark address are keys 000 and 001.
    const Image file = Hex(std::string(kListHead) +
                           " 00 00 01 00 01 00 10 'PropertiesStr000' FF FF FF FF 05 65 00 10 "
                           "'PropertiesStr001' 00 00");
    // `name` and `address` are what the two keys must read as. A key that is not found is expected
    // as its own text, as in the row with keys in another case, and a value above 255 bytes is
    // expected cut to 255.
    struct Case {
        const char* what;
        std::string data;
        std::string name;
        std::string address;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"CR LF lines", "PropertiesStr000=Name\r\nPropertiesStr001=http://a/\r\n", "Name", "http://a/"},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFPropertiesStr000=Name\r\nPropertiesStr001=http://a/\r\n", "Name", "http://a/"},
        {"CR-only lines", "PropertiesStr000=Name\rPropertiesStr001=http://a/\r", "Name", "http://a/"},
        // A LF does not end a value: the first value runs on over the next lines.
        {"LF-only lines", "PropertiesStr000=Name\nPropertiesStr001=http://a/\n", "Name\nPropertiesStr001=http://a/\n",
         "http://a/\n"},
        {"Windows-1251 bytes instead of UTF-8", "PropertiesStr000=" + Cp1251("Имя") + "\r\nPropertiesStr001=http://a/\r\n",
         Cp1251("Имя"), "http://a/"},
        {"broken UTF-8 sequences", "PropertiesStr000=\xC3\r\nPropertiesStr001=\xE2\x82\r\n", "\xC3", "\xE2\x82"},
        {"escapes are not interpreted", "PropertiesStr000=\\u0410\r\nPropertiesStr001=a\\=b\r\n", "\\u0410", "a\\=b"},
        {"a value of 400 characters", "PropertiesStr000=" + std::string(400, 'v') + "\r\nPropertiesStr001=x\r\n",
         std::string(255, 'v'), "x"},
        {"keys in another case", "propertiesstr000=Name\r\nPROPERTIESSTR001=http://a/\r\n", "PropertiesStr000", "PropertiesStr001"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Outcome outcome = ReadOutcome(file, c.data);
        ASSERT_TRUE(outcome.opened) << c.what;
        ASSERT_EQ(outcome.read.document.items.size(), 1u) << c.what;
        // The name counts as a properties name even when its key was not found and the key itself
        // is the text.
        EXPECT_EQ(outcome.read.document.items[0].name, PropertyName(c.name)) << c.what;
        EXPECT_EQ(outcome.read.document.items[0].function,
                  Link(FunctionKind::BookmarkFromProperties, c.address))
            << c.what;
        // Holds also where neither key was found: the flag is about properties data being absent,
        // not about a single key without an entry.
        EXPECT_FALSE(outcome.read.propertiesMissing) << c.what;
    }
}

TEST(HostileInputs, NonUtf8TextsAreSavedAsReadOrRefused) {
    // An inline name and a property value that are not UTF-8, and a bookmark
    // address that is not: names go back byte for byte, an 8-bit field refuses.
    const Image file =
        Hex(std::string(kListHead) +
            " 00 00 01 00 00 00 02 C3 28 FF FF FF FF 05 65 00 10 'PropertiesStr000' 00 00");
    // The byte FF cannot occur in UTF-8. The inline name is broken in another way: C3 opens a
    // two-byte sequence, and 28 does not continue it.
    const Outcome read = ReadOutcome(file, "PropertiesStr000=http://\xFF/\r\n");
    ASSERT_TRUE(read.opened);
    MenuDocument document = read.read.document;
    ASSERT_EQ(document.items.size(), 1u);
    EXPECT_EQ(document.items[0].name, InlineName("\xC3\x28"));
    document.header = ListHeader("M");

    // With `saveUrl` set the address goes into the image and the save is refused for its encoding.
    // The name is just as broken but is not what the message names.
    const FsBuildResult inlineAddress = BuildFsMenu(document, {.saveName = true, .saveUrl = true});
    ASSERT_FALSE(inlineAddress.ok());
    EXPECT_EQ(Refusal(inlineAddress), "Item 1, function: the text is not valid UTF-8.");

    // The same document saves once the address goes to the properties file, which takes the bytes
    // unchanged.
    const FsBuildResult asProperties = BuildFsMenu(document, {.saveName = true, .saveUrl = false});
    ASSERT_TRUE(asProperties.ok());
    EXPECT_NE(HexText(asProperties.value().image).find("00 00 00 02 C3 28"), std::string::npos);
    // The address gets number 000 because the name stays in the image and uses up no key.
    EXPECT_EQ(asProperties.value().properties, "PropertiesStr000=http://\xFF/\r\n");
}

// --- INI files (function database, settings) ---------------------------------

TEST(HostileInputs, IniFilesOfOtherEditors) {
    struct Case {
        const char* what;
        std::string data;
        // Empty when the lookup finds no value, as happens when the section line is not
        // recognised. Values above 255 bytes are expected cut to 255.
        std::string func000;  // what [Func] func000 reads as
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"CR LF lines", "[Func]\r\nfunc000=A\r\n", "A"},
        {"LF-only lines", "[Func]\nfunc000=A\n", "A"},
        {"CR-only lines", "[Func]\rfunc000=A\r", "A"},
        {"no line end at all after the last value", "[Func]\r\nfunc000=A", "A"},
        // The mark is part of the first line, which then names no section.
        {"a byte order mark before the first section", "\xEF\xBB\xBF[Func]\r\nfunc000=A\r\n", ""},
        {"a byte order mark before a comment line", "\xEF\xBB\xBF; database\r\n[Func]\r\nfunc000=A\r\n", "A"},
        {"NUL bytes in a value", std::string("[Func]\r\nfunc000=A\0B\r\n", 20), std::string("A\0B", 3)},
        {"a value of 300 characters", "[Func]\r\nfunc000=" + std::string(300, 'x') + "\r\n", std::string(255, 'x')},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(IniFile::Parse(c.data).Value("Func", "func000"), c.func000) << c.what;
        // None of the inputs has a section Main, so the setter has to add one after whatever line
        // ends, or lack of a line end, the data has. Reading the value back shows that the new
        // lines were not joined to the old last line.
        EXPECT_EQ(
            IniFile::Parse(SetIniValue(c.data, "Main", "Language", "1")).Value("Main", "Language"),
            "1")
            << c.what;
    }
}

// --- Folders and unreadable files ---------------------------------------------

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("zelkor-hostile-" + std::to_string(::getpid()));
        // Clears what a stopped run with the same process number may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

#ifdef _WIN32
// A file that this handle holds open without sharing cannot be opened again.
class LockedFile {
public:
    explicit LockedFile(const std::string& path) {
        // The temporary stream is closed at the end of this statement. That has to happen before
        // the next call, which asks for the file without sharing and would fail while another
        // handle is open.
        std::ofstream(path, std::ios::binary) << "locked";
        handle_ = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // The objects are locals of the test body, so the handles are closed before `TearDown` deletes
    // the folder.
    ~LockedFile() { ::CloseHandle(handle_); }
    // A copy would close the same handle a second time.
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

private:
    HANDLE handle_;
};
#endif

TEST_F(HostileFiles, FoldersAndUnreadableFiles) {
    fs::create_directories(Path("folder.fs"));
    // A folder in the place of the properties file: menu.fs itself can be read, while loading its
    // properties has to fail.
    fs::create_directories(Path("menu.properties"));
#ifdef _WIN32
    const LockedFile unreadableMenu(Path("unreadable.fs"));
    const LockedFile unreadableProperties(Path("unreadable.properties"));
#else
    // Tests run as root, for whom file permissions do not apply; the first
    // bytes of /proc/self/mem cannot be read by any process.
    fs::create_symlink("/proc/self/mem", Path("unreadable.fs"));
    fs::create_symlink("/proc/self/mem", Path("unreadable.properties"));
#endif
    // The length is given because the list contains zero bytes. The temporary image lives until
    // the end of the statement, so its pointer is valid while the string is made.
    std::ofstream(Path("menu.fs"), std::ios::binary)
        << std::string(reinterpret_cast<const char*>(Hex(kListExample).data()), 36);

    struct Case {
        const char* what;
        std::string fsPath;
        // Tells the menu file from its properties file: the third case reads its menu file, yet
        // loading the properties fails in all four.
        bool fileReads;  // ReadWholeFile gives the bytes
    };
    const std::vector<Case> cases = {
        {"a folder given as the menu file", Path("folder.fs"), false},
        {"an unreadable menu file", Path("unreadable.fs"), false},
        {"a menu file whose properties file is a folder", Path("menu.fs"), true},
        {"a missing menu file", Path("missing.fs"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWholeFile(c.fsPath).has_value(), c.fileReads) << c.what;
        PropertiesStore store;
        // The path passed is that of the menu file; the store works out the name of the properties
        // file from it. A failed load must leave no input behind.
        EXPECT_FALSE(LoadProperties(store, c.fsPath).ok()) << c.what;
        EXPECT_EQ(store.InputSize(), 0u) << c.what;
    }

    // An unreadable properties file is treated as a missing one: the notice
    // names it once and the keys stay as the texts.
    PropertiesStore store;
    EXPECT_FALSE(LoadProperties(store, Path("unreadable.fs")).ok());
    const Image keys =
        Hex(std::string(kListHead) +
            " 00 00 02 00 01 00 10 'PropertiesStr000' FF FF FF FF 03 64 00 01"
            " '1' 00 00 00 01 00 10 'PropertiesStr001' FF FF FF FF 03 64 00 01 '2' 00 00");
    // Uses `ReadWith` because the state of the store after the failed load is what is tested;
    // `ReadOutcome` would build a new store without the path.
    const Outcome read = ReadWith(store, keys);
    ASSERT_TRUE(read.opened);
    EXPECT_TRUE(read.read.propertiesMissing);
    // The store keeps the path of the file it could not load, and the notice takes its name from
    // there without the folder.
    EXPECT_EQ(PropertiesNoticeFileName(store), "unreadable.properties");
    ASSERT_EQ(read.read.document.items.size(), 2u);
    EXPECT_EQ(read.read.document.items[1].name, PropertyName("PropertiesStr001"));
}

}  // namespace
}  // namespace zelkor::test
