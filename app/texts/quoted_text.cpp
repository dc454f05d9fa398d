/*
 * Makes texts and file names fit to stand in a one-line message by escaping quotes and control
 * characters. Quoted texts are also cut to a maximum length, while file names are kept whole and
 * get quotes where they need them. QuotedFileName builds on ShownFileName and relies on the form
 * of its result.
 */
#include "app/texts/quoted_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "base/text_encoding.h"

namespace zelkor {

std::string QuotedTextPart(std::string_view text) {
    constexpr std::size_t kMaxQuotedCharacters = 60;
    // The cut comes before the escaping, so the result can be longer than the limit: 60 quote
    // characters come out as 120 bytes.
    const std::string_view head = Utf8Prefix(text, kMaxQuotedCharacters);
    std::string shown;
    // Room for the text and the three dots; escapes make the string grow beyond it.
    shown.reserve(head.size() + 3);
    // Runs of characters that need no escape go in whole.
    std::size_t run = 0;
    // run marks the first byte not yet copied. For a"b the quote at index 1 first copies a, then
    // adds the escaped quote and sets run to 2; the append after the loop copies b.
    for (std::size_t at = 0; at < head.size(); ++at) {
        const char c = head[at];
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps UTF-8 letters out of the escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && byte >= 0x20 && byte != 0x7F) continue;
        shown.append(head, run, at - run);
        run = at + 1;
        if (c == '"') {
            shown += "\\\"";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    // If the last byte was escaped, run equals head.size(), which append accepts and adds nothing.
    shown.append(head, run);
    if (head.size() < text.size()) shown += "...";
    return shown;
}

std::string_view FileNameOf(std::string_view path) {
#ifdef _WIN32
    // Windows separates folders by either slash.
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    // A path without a slash is returned whole; one that ends in a slash gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string QuotedFileName(std::string_view path) {
    std::string name = ShownFileName(path);
    // front() needs a non-empty string, and ShownFileName gives one even for an empty path: two
    // quotes. A leading quote means that the name is already quoted, since a name holding a quote
    // is never shown plain.
    return name.front() == '"' ? name : "\"" + name + "\"";
}

std::string ShownFileName(std::string_view path) {
    // The test for emptiness has to stand before front() and back(), which are undefined on an
    // empty view.
    const bool plain = IsValidUtf8(path) && !path.empty() && path.front() != ' ' &&
                       path.back() != ' ' && std::none_of(path.begin(), path.end(), [](char c) {
                           const auto byte = static_cast<unsigned char>(c);
                           return byte < 0x20 || byte == 0x7F || c == '"' || c == '\\';
                       });
    if (plain) return std::string(path);
    std::string shown = "\"";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !IsValidUtf8(path))) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

}  // namespace zelkor
