#pragma once

// JSON text as the readers of documents and rows take it: a tree of values
// down to the members of rows, every deeper value by its type alone. Plain
// texts (those zelkor-fs dump writes, or written by hand like them) are read
// by a scanner of their own; any other text, and every text that is no JSON,
// by the JSON library, which also produces the error message.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/json/json_errors.h"

namespace zelkor {

enum class JsonValueType : std::uint8_t {
    Null,
    Boolean,
    Unsigned,  // an integer without a sign that fits 64 bits
    Integer,   // a negative integer that fits 64 bits
    Float,     // any other number
    String,
    Array,
    Object,
};

struct JsonMember;

// One value. Arrays and objects down to depth kJsonKeptDepth (the whole
// text's value is at depth 0) hold their elements and members; deeper ones
// are empty, whatever the text had in them.
struct JsonValue {
    JsonValueType type = JsonValueType::Null;
    bool boolean = false;
    std::uint64_t number = 0;  // Unsigned; Integer as its two's complement
    double floatNumber = 0;    // Float
    std::string_view text{};   // String: into the JSON text, or into ParsedJson::texts
    // Object: the members in the text's order; Array: the elements, keys empty.
    std::vector<JsonMember> members;

    bool Is(JsonValueType wanted) const { return type == wanted; }
    // The member of an object, or null.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string_view key;  // as JsonValue::text
    JsonValue value;
};

// The depth down to which arrays and objects keep what they hold: the
// members of a row of the document's lists (root, list, row, member).
inline constexpr std::size_t kJsonKeptDepth = 2;

// The value of a JSON text, or why it is none: a NUL byte, text that is not
// JSON (in the library's words), a member given twice in one object (the
// first one in the text). Its strings and keys are views into `jsonText`,
// which must outlive it, or (those with escapes) into `texts`.
struct ParsedJson {
    JsonValue root;
    std::optional<JsonDocumentError> error;
    std::deque<std::string> texts;
};
ParsedJson ParseJson(std::string_view jsonText);
// The same read by the library alone, without the plain scanner: for every
// text the same tree or the same refusal as ParseJson, which the fuzz target
// json_agreement checks.
ParsedJson ParseJsonWithLibrary(std::string_view jsonText);

// How a message quotes a value: strings and numbers as JSON, shortened to
// 40 characters; anything else by the name of its type ("array").
std::string ShownValue(const JsonValue& value);
std::string ShownText(std::string_view text);

}  // namespace zelkor
