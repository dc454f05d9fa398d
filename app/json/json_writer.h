#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// Writes JSON text straight into a string as it goes, laid out as the
// library's dump with an indent of two spaces (or, compact, with none): each member and element on
// a line of its own, ": " after a key, "{}" and "[]" for empty ones. Strings are escaped as that
// dump escapes them, bytes that are no UTF-8 replaced by U+FFFD. The calls must form one well-made
// value.
class JsonWriter {
public:
    // `compact`: all on one line without blanks, as the library's dump
    // without an indent.
    explicit JsonWriter(bool compact = false) : compact_(compact) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next member of the object being written.
    void Key(std::string_view key);
    void String(std::string_view text);
    void Bool(bool value);
    void Unsigned(std::uint64_t value);

    // Room for `bytes` bytes of text, so that a large text is not moved as it grows.
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    // The text written so far.
    std::string Take() { return std::move(out_); }

private:
    void Open(char bracket);
    void Close(char bracket);
    // Before a value: the separator and the line of an array's element.
    void BeforeValue();
    void NewLine();
    // `text` in quotes, escaped.
    void Escaped(std::string_view text);

    struct Level {
        bool empty = true;
        bool array = false;
    };
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool compact_ = false;
};

// `text` as JsonWriter::String writes it, each stretch of bytes that is no
// UTF-8 replaced by U+FFFD: the text itself when it is UTF-8.
std::string ShownUtf8(std::string_view text);

}  // namespace zelkor
