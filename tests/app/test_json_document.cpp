#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/json/json_document.h"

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
    many += R"("z": {"k3": 0}, "k30": 1}}]})";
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
    EXPECT_EQ(unknown,
              (std::vector<std::string>{"Ab", "ab", "zz", "items[0].Nmae", "items[0].nmae"}));
}

// -0 is 0 wherever an integer is read.
TEST(JsonDocument, MinusZeroIsZero) {
    const FunctionDatabase db;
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

// Nesting far deeper than any document costs no stack and little memory.
TEST(JsonDocument, TakesDeepNesting) {
    constexpr std::size_t kDepth = 100000;
    const std::string text =
        R"({"deep": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    std::vector<std::string> unknown;
    const JsonDocumentResult result =
        DocumentFromJson(text, FunctionDatabase{}, Language::English, &unknown);
    ASSERT_TRUE(std::holds_alternative<MenuDocument>(result));
    EXPECT_EQ(unknown, std::vector<std::string>{"deep"});
}

}  // namespace
}  // namespace zelkor
