/*
 * Runs JSON texts through DocumentFromJson and checks which alternative comes back: a
 * MenuDocument, or a JsonDocumentError with a code and a path. Members the reader does not know
 * are no error; their paths go to a vector when the caller passes one. For the opposite way,
 * documents with bytes that are not UTF-8 go through DocumentToJson and must come back equal. Each
 * test builds its own database and documents, so the tests share no state.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/json/json_document.h"
#include "app/texts/json_messages.h"

namespace zelkor {
namespace {

// The reader takes plain texts itself and leaves the others (here: a
// negative number, a \u escape) to the JSON library; both ways name a
// member given twice by the same path.
TEST(JsonDocument, NamesAMemberGivenTwiceByItsPath) {
    const FunctionDatabase db;
    struct Case {
        const char* text;
        const char* path;
    };
    std::vector<Case> cases = {
        {R"({"name": "A", "name": "B"})", "name"},
        {R"({"items": [{}, {"x": [0, {"y": {"z": 1, "z": 2}}]}]})", "items[1].x[1].y.z"},
        {R"({"items": [{}, {"x": [-1, {"y": {"z": 1, "z": "\u0416"}}]}]})", "items[1].x[1].y.z"},
        {R"([{"a": 1}, {"a": 1, "a": 2}])", "[1].a"},
        {R"({"a": {"b": {}, "c": [0, {"d": 1}], "b": 2}})", "a.b"},
    };
    // An object of many members, looked up by hash, inside another one.
    std::string many = R"({"x": [{"y": {)";
    for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\": 0, ";
    // The k3 inside z is no repeat of the outer k3, since names count per object; the k30 after z
    // has closed is the one at fault.
    many += R"("z": {"k3": 0}, "k30": 1}}]})";
    // Stores a pointer into many, which must stay alive and unchanged until the loop below is
    // done.
    cases.push_back({many.c_str(), "x[0].y.k30"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonDocumentResult result = DocumentFromJson(c.text, db, Language::English);
        const auto* error = std::get_if<JsonDocumentError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, JsonErrorCode::RepeatedMember);
        EXPECT_EQ(error->path, c.path);
    }
}

TEST(JsonDocument, ListsUnknownMembersInTheOrderOfTheirNames) {
    const FunctionDatabase db;
    std::vector<std::string> unknown;
    const JsonDocumentResult result = DocumentFromJson(
        R"({"zz": 1, "items": [{"nmae": "A", "Nmae": "B"}], "Ab": [1, {"x": 2}], "ab": 3})", db,
        Language::English, &unknown);
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(result));
    // Names sort by their bytes, so Ab comes before ab. The unknown members of the outer object
    // precede those of its items, and the x inside the unknown Ab is not listed.
    EXPECT_EQ(unknown,
              (std::vector<std::string>{"Ab", "ab", "zz", "items[0].Nmae", "items[0].nmae"}));
}

// -0 is 0 wherever an integer is read.
TEST(JsonDocument, MinusZeroIsZero) {
    const FunctionDatabase db;
    // Puts the same number text into five kind members of one item, so that a single comparison of
    // whole documents checks them together.
    const auto document = [&](const std::string& zero) {
        const std::string text =
            R"({"format": 1, "name": "M", "items": [{"name": "A", "nameKind": )" + zero +
            R"(, "function": "1", "functionKind": )" + zero + R"(, "animIconKind": )" + zero +
            R"(, "staticIconKind": )" + zero + R"(, "submenuIconKind": )" + zero + "}]}";
        return DocumentFromJson(text, db, Language::English);
    };
    const JsonDocumentResult zero = document("0");
    const JsonDocumentResult minusZero = document("-0");
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(zero));
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(minusZero));
    EXPECT_EQ(std::get<MenuDocument>(minusZero), std::get<MenuDocument>(zero));
}

// A document whose every kind of stored text holds bytes that are not UTF-8.
MenuDocument DocumentOfBytes() {
    MenuDocument document;
    document.header.documentKind = DocumentKind::Menu;
    // The literal is split because a hex escape takes every hex digit that follows, and B is one:
    // unsplit, it would be read as \xFFB.
    document.header.name =
        "A\xFF"
        "B";
    document.header.iconEnabled = true;
    document.header.iconName = "\xC0";
    // FE occurs nowhere in UTF-8, while E2 82 is a three-byte sequence with its last byte cut off.
    document.softkeys.push_back(
        {{NameKind::FunctionId, "\xFE"}, {FunctionKind::Bookmark, "\xE2\x82"}});
    ItemRow item;
    item.name = {NameKind::PropertyKey,
                 "A\xFF"
                 "B"};
    item.function = {FunctionKind::PhoneFunction, "\x80"};
    item.animIcon = {IconKind::Standard, "\xFF"};
    item.staticIcon = {IconKind::Other, "\xFFs.png"};
    item.hasSubmenuIcon = true;
    item.submenuIcon = {IconKind::Standard, "\xF0\x9F"};
    document.items.push_back(item);
    return document;
}

// A text that is not UTF-8 is shown with U+FFFD and kept as hex beside it;
// a UTF-8 text has no such member.
TEST(JsonDocument, KeepsTheBytesOfTextsThatAreNotUtf8) {
    const FunctionDatabase db;
    MenuDocument fromFunction = DocumentOfBytes();
    // With this flag the header's name is dumped as a function id, so its bytes are expected under
    // nameIdBytes instead of nameBytes.
    fromFunction.header.nameFromFunction = true;
    MenuDocument utf8;
    utf8.header.name = "Меню";
    utf8.items.push_back(
        {.name = {NameKind::InlineText, "Ж"}, .function = {FunctionKind::JarFile, "a"}});
    struct Case {
        const char* what;
        MenuDocument document;
        std::vector<std::string> members;  // that the dump holds
    };
    // An entry that spans two lines also fixes the order and the indent: two spaces before
    // nameBytes mean the header, six an item. An empty list means that the dump may hold no Bytes
    // member.
    const std::vector<Case> cases = {
        {"every kind of text",
         DocumentOfBytes(),
         {R"("name": "A\ufffdB",
  "nameBytes": "41ff42")",
          R"("iconNameBytes": "c0")", R"("nameIdBytes": "fe")", R"("functionBytes": "e282")",
          R"("name": "A\ufffdB",
      "nameBytes": "41ff42")",
          R"("functionIdBytes": "80")", R"("animIconIdBytes": "ff")",
          R"("staticIconBytes": "ff732e706e67")", R"("submenuIconBytes": "f09f")"}},
        {"a menu name from a function", fromFunction, {R"("nameIdBytes": "41ff42")"}},
        {"UTF-8 texts", utf8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = DocumentToJson(c.document, db, Language::English);
        // The writer spells U+FFFD out; the search above does not.
        for (std::size_t at; (at = json.find("\xEF\xBF\xBD")) != std::string::npos;) {
            // The three bytes of U+FFFD become six ASCII characters that hold no new match, so the
            // search ends.
            json.replace(at, 3, "\\ufffd");
        }
        for (const std::string& member : c.members) {
            EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
        }
        if (c.members.empty()) {
            EXPECT_EQ(json.find("Bytes\""), std::string::npos) << json;
        }
        // Dumps again because json was altered above. Reading in another language than the dump
        // was written in must still restore the same document.
        const JsonDocumentResult back = DocumentFromJson(
            DocumentToJson(c.document, db, Language::English), db, Language::Russian);
        ASSERT_TRUE(std::holds_alternative<MenuDocument>(back));
        EXPECT_EQ(std::get<MenuDocument>(back), c.document);
    }
}

TEST(JsonDocument, TakesBytesAloneOrBesideTheirShownText) {
    const FunctionDatabase db;
    // Hex digits may be of either case. The item's name agrees with its bytes because ff is shown
    // as U+FFFD, and functionBytes is accepted although 78 is a plain x.
    const JsonDocumentResult result = DocumentFromJson(
        R"({"nameBytes": "41FF42", "items": [{"name": "\ufffd", "nameBytes": "ff",
            "function": "x", "functionBytes": "78", "functionKind": 1}]})",
        db, Language::English);
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(result));
    const MenuDocument& document = std::get<MenuDocument>(result);
    EXPECT_EQ(document.header.name,
              "A\xFF"
              "B");
    ASSERT_EQ(document.items.size(), 1u);
    EXPECT_EQ(document.items[0].name.text, "\xFF");
    EXPECT_EQ(document.items[0].function.text, "x");
}

// A shown text edited after the dump is not overruled by its stale bytes.
TEST(JsonDocument, RefusesBytesThatAreNoHexOrDisagreeWithTheirText) {
    const FunctionDatabase db;
    struct Case {
        const char* text;
        JsonErrorCode code;
        const char* path;
        const char* english;  // the message, where the case shows it
    };
    // When text and bytes differ, the path names the shown member; when the hex is bad, it names
    // the Bytes member. 41f fails for its odd count of digits, 4g because g is not a hex digit.
    const std::vector<Case> cases = {
        {R"({"name": "AXB", "nameBytes": "41ff42"})", JsonErrorCode::BytesDiffer, "name",
         R"(name: "name" and "nameBytes" differ; change one of them)"},
        {R"({"items": [{}, {}, {"name": "A\ufffdC", "nameBytes": "41ff42"}]})",
         JsonErrorCode::BytesDiffer, "items[2].name",
         R"(items[2].name: "name" and "nameBytes" differ; change one of them)"},
        {R"({"items": [{"functionId": "X", "functionIdBytes": "ff"}]})", JsonErrorCode::BytesDiffer,
         "items[0].functionId", nullptr},
        {R"({"iconNameBytes": "41f"})", JsonErrorCode::BadHexBytes, "iconNameBytes",
         R"(iconNameBytes: expected the bytes as pairs of hex digits, found "41f")"},
        {R"({"softkeys": [{"functionBytes": "4g", "functionKind": 1}]})",
         JsonErrorCode::BadHexBytes, "softkeys[0].functionBytes", nullptr},
        {R"({"items": [{"staticIconBytes": 12}]})", JsonErrorCode::WrongType,
         "items[0].staticIconBytes", nullptr},
        {R"({"items": [{"nameKind": 1, "nameIdBytes": "41"}]})", JsonErrorCode::StoredFormMisplaced,
         "items[0].nameId", nullptr},
        // A shown name that does not name the stored id, which is no UTF-8.
        {R"({"nameFromFunction": true, "name": "a", "nameIdBytes": "41ff"})",
         JsonErrorCode::NotStoredFormName, "name", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonDocumentResult result = DocumentFromJson(c.text, db, Language::English);
        const auto* error = std::get_if<JsonDocumentError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->path, c.path);
        // A null marks a case whose message is not checked; comparing a string with it would be
        // undefined.
        if (c.english != nullptr) {
            EXPECT_EQ(DescribeJsonError(*error, Language::English), c.english);
            EXPECT_NE(DescribeJsonError(*error, Language::Russian), c.english);
        }
    }
}

// Nesting far deeper than any document costs no stack and little memory.
TEST(JsonDocument, TakesDeepNesting) {
    // At this depth a reader that called itself once per level would risk overflowing the stack.
    constexpr std::size_t kDepth = 100000;
    const std::string text =
        R"({"deep": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    std::vector<std::string> unknown;
    const JsonDocumentResult result =
        DocumentFromJson(text, FunctionDatabase{}, Language::English, &unknown);
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(result));
    // The unknown member is reported once by its own name, with nothing for the arrays inside it.
    EXPECT_EQ(unknown, std::vector<std::string>{"deep"});
}

}  // namespace
}  // namespace zelkor
