/*
 * Appends JSON text to one string, with a stack of open levels that tells where a comma, a line
 * break and an indent are due. A key writes them for its member and sets afterKey_, so that
 * BeforeValue, which every value goes through, adds nothing between the two. Text is copied in
 * runs between the bytes that need an escape; text that is not UTF-8 is left to the nlohmann
 * library.
 */
#include "app/json/json_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/json/json_string_bytes.h"
#include "base/text_encoding.h"

namespace zelkor {

void JsonWriter::NewLine() {
    if (compact_) return;
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    NewLine();
}

// Needs an open object, as levels_.back() is undefined on an empty stack. The member's comma and
// line break are written here, not by the value that follows.
void JsonWriter::Key(std::string_view key) {
    Level& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    NewLine();
    Escaped(key);
    out_ += compact_ ? ":" : ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    levels_.push_back({true, bracket == '['});
}

void JsonWriter::Close(char bracket) {
    const bool empty = levels_.back().empty;
    // The level goes before NewLine counts the levels, so that the closing bracket is indented
    // like the line that opened it.
    levels_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    Escaped(text);
}

namespace {

// `text`, not UTF-8, quoted and escaped by the library's own dump, which
// replaces what is not UTF-8.
std::string ReplacedJsonString(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string ShownUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    // Parsing the quoted text back takes off the quotes and escapes, and what remains is the text
    // with its replacements.
    return nlohmann::json::parse(ReplacedJsonString(text)).get<std::string>();
}

void JsonWriter::Escaped(std::string_view text) {
    if (!IsValidUtf8(text)) {
        // Rare: the library's own dump replaces what is not UTF-8.
        out_ += ReplacedJsonString(text);
        return;
    }
    out_ += '"';
    std::size_t plain = 0;  // the start of the run of bytes taken as they are
    // With 20 bytes and a quote at 10, bytes 0 to 7 are skipped at once, 8 and 9 pass singly
    // because the blocks from there hold the quote, and at 10 the run from 0 is copied before the
    // escape.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Eight bytes at a time while none of them needs an escape.
        while (i + 8 <= text.size() && !AnyJsonSpecialByte(text.data() + i)) i += 8;
        if (i >= text.size()) break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out_.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (byte) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
                out_ += escaped;
            }
        }
    }
    out_.append(text.substr(plain));
    out_ += '"';
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

}  // namespace zelkor
