/*
 * Converts text between Windows-1251 and UTF-8, and checks, counts and cuts UTF-8 text. Bytes
 * turned into UTF-8 go through a code point, and the way back decodes one character at a time and
 * looks for its byte. Every function that reads UTF-8 steps through it with the same decoder, so
 * they agree on where a character starts and take a malformed byte as one unit. Nothing is kept
 * between calls.
 */
#include "fsfile/text_encoding.h"

#include <array>
#include <cstdint>

namespace zelkor {
namespace {

// Code points of the Windows-1251 bytes 0x80-0xBF. 0x98 is unassigned in the
// code page and maps to U+0098 so that every byte has a code point.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88-8F
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98-9F
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0-A7
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8-AF
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0-B7
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8-BF
};

// Only 0x80-0xBF needs the table: 0xC0-0xFF is one unbroken run, U+0410 to U+044F. Byte 0xA8 reads
// entry 0x28, which is U+0401.
char32_t CodePointOf(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);  // А..я
    return kUpperHalf[byte - 0x80];
}

// The Windows-1251 byte of `cp`, or -1 when the code page lacks it.
int ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
    // The index found gives the byte back: U+20AC is entry 8, so 0x88. U+0098 is in the table too,
    // so byte 0x98 survives a round trip.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == cp) return static_cast<int>(0x80 + i);
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte takes the high bits and each continuation byte six more: U+042F becomes D0
        // AF.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken; 1 for a malformed byte
    bool valid;
};

// Decodes the character at `pos` of `text` (pos < size). Overlong forms,
// surrogates, code points above U+10FFFF, stray continuation bytes and
// truncated sequences are malformed; a malformed start takes one byte.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {lead, 1, false};
    }
    // Must come before the loop, which reads text[pos + i] without a bounds check.
    if (pos + length > text.size()) return {lead, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        cp = (cp << 6) | (next & 0x3F);
    }
    // ED A0 80 passes the bit checks but gives U+D800, a surrogate. Only its first byte is taken;
    // the other two are then malformed by themselves.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {lead, 1, false};
    }
    return {cp, length, true};
}

}  // namespace

std::string Windows1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

Windows1251Text Utf8ToWindows1251(std::string_view utf8) {
    Windows1251Text result;
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Decoded d = DecodeAt(utf8, pos);
        // Advances before the checks below, so that `continue` cannot loop on the same character.
        pos += d.length;
        if (!d.valid) {
            result.malformed = true;
            continue;
        }
        const int byte = ByteOf(d.codePoint);
        if (byte < 0) {
            // Characters without a byte are left out of `bytes` and collected here in text order,
            // repeats included.
            result.unmappable += d.codePoint;
            continue;
        }
        result.bytes += static_cast<char>(byte);
    }
    return result;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded d = DecodeAt(text, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // A malformed byte counts as one character, so "A" followed by FF has length 2.
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length) ++count;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    // Stops on character boundaries, so a valid sequence is never split. A text shorter than
    // `maxChars` comes back whole.
    for (std::size_t count = 0; count < maxChars && pos < text.size(); ++count) {
        pos += DecodeAt(text, pos).length;
    }
    return text.substr(0, pos);
}

}  // namespace zelkor
