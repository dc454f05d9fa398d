#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/json/json_writer.h"

namespace zelkor {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string LibraryDump(const OrderedJson& value) {
    return value.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

// The writer lays out and escapes as the library's dump does, byte for byte:
// control characters, quotes, backslashes, DEL, Cyrillic, bytes that are no
// UTF-8 (cut sequences, stray continuation bytes, overlong forms), empty and
// nested arrays and objects.
TEST(JsonWriter, WritesWhatTheLibraryDumps) {
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" backslash \\ slash /",
                                 std::string("\x01\x08\x09\x0A\x0C\x0D\x1F\x7F", 8),
                                 "Главное меню",
                                 "cut \xD0",
                                 "stray \x80\xBF end",
                                 "overlong \xC0\xAF and \xE0\x80\xAF",
                                 "\xF0\x9F\x98\x80 and \xF0\x9F\x98",
                                 "cp1251 \xC3\xEB\xE0\xE2\xED\xEE\xE5"};
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // Each escaped byte at every place of a text longer than a machine word.
    for (const char special : {'"', '\\', '\x01', '\x1F', '\n'}) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text(20, 'x');
            text[at] = special;
            all.push_back(text);
        }
    }
    JsonWriter out;
    OrderedJson expected = OrderedJson::object();
    out.BeginObject();
    out.Key("empty array");
    out.BeginArray();
    out.EndArray();
    expected["empty array"] = OrderedJson::array();
    out.Key("texts");
    out.BeginArray();
    OrderedJson list = OrderedJson::array();
    for (const std::string& text : all) {
        out.BeginObject();
        out.Key("text");
        out.String(text);
        out.Key("on");
        out.Bool(true);
        out.Key("kind");
        out.Unsigned(13);
        out.Key("empty");
        out.BeginObject();
        out.EndObject();
        out.EndObject();
        list.push_back(
            {{"text", text}, {"on", true}, {"kind", 13u}, {"empty", OrderedJson::object()}});
    }
    out.EndArray();
    expected["texts"] = list;
    out.EndObject();
    EXPECT_EQ(out.Take(), LibraryDump(expected));
}

}  // namespace
}  // namespace zelkor
