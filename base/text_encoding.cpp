#include "base/text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

constexpr char32_t CodePointOf(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);  // А..я
    return kUpperHalf[byte - 0x80];
}

// The UTF-8 form of each byte in four bytes, of which the first `length`
// count. Every code point of the code page lies below U+10000, so a form has
// at most three.
struct Utf8Form {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
};

constexpr std::array<Utf8Form, 256> kUtf8OfByte = [] {
    std::array<Utf8Form, 256> forms{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = CodePointOf(static_cast<unsigned char>(b));
        Utf8Form& form = forms[static_cast<std::size_t>(b)];
        if (cp < 0x80) {
            form.bytes[0] = static_cast<char>(cp);
            form.length = 1;
        } else if (cp < 0x800) {
            form.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            form.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            form.length = 2;
        } else {
            form.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            form.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            form.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            form.length = 3;
        }
    }
    return forms;
}();

// The code page's characters lie below U+0500 or in U+2000-U+212F (dashes,
// quotes, dagger, euro, numero, trade mark). One table for the code points
// of one and two UTF-8 bytes and one for that range give the byte of a code
// point; -1: the code page lacks it.
constexpr char32_t kLowEnd = 0x0800;  // every two-byte UTF-8 character
constexpr char32_t kPunctuationStart = 0x2000;
constexpr char32_t kPunctuationEnd = 0x2130;

struct ByteTables {
    std::array<std::int16_t, kLowEnd> low{};
    std::array<std::int16_t, kPunctuationEnd - kPunctuationStart> punctuation{};
};

constexpr ByteTables kByteOfCodePoint = [] {
    ByteTables tables{};
    tables.low.fill(-1);
    tables.punctuation.fill(-1);
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = CodePointOf(static_cast<unsigned char>(b));
        if (cp < kLowEnd) {
            tables.low[cp] = static_cast<std::int16_t>(b);
        } else if (cp >= kPunctuationStart && cp < kPunctuationEnd) {
            tables.punctuation[cp - kPunctuationStart] = static_cast<std::int16_t>(b);
        } else {
            throw "a code point of the code page lies outside both tables";
        }
    }
    return tables;
}();

// The Windows-1251 byte of `cp`, or -1 when the code page lacks it.
int ByteOf(char32_t cp) {
    if (cp < kLowEnd) return kByteOfCodePoint.low[cp];
    if (cp >= kPunctuationStart && cp < kPunctuationEnd) {
        return kByteOfCodePoint.punctuation[cp - kPunctuationStart];
    }
    return -1;
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken; 1 for a malformed byte
    bool valid;
};

// Decodes the character at `pos` of `text` (pos < size). Overlong forms,
// surrogates, code points above U+10FFFF, stray continuation bytes and
// truncated sequences are malformed; a malformed start takes one byte.
inline Decoded DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t cp = 0;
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
    if (pos + length > text.size()) return {lead, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {lead, 1, false};
    }
    return {cp, length, true};
}

// Runs: the common texts are long stretches of ASCII or of Cyrillic
// letters. They are found several bytes at a time and converted by plain
// loops without branches, which the compiler turns into vector code; the
// rest goes character by character.

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Eight bytes from `bytes` as one word (in the machine's byte order).
inline std::uint64_t WordAt(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Bytes at the start of `s` (of `n`) that are ASCII (below 0x80).
std::size_t AsciiRun(const unsigned char* s, std::size_t n) {
    std::size_t run = 0;
    while (run + 8 <= n && (WordAt(s + run) & (0x80 * kEveryByte)) == 0) run += 8;
    while (run < n && s[run] < 0x80) ++run;
    return run;
}

// Bytes at the start of `s` (of `n`) that are Windows-1251 letters А..я (C0-FF).
std::size_t LetterRun1251(const unsigned char* s, std::size_t n) {
    constexpr std::uint64_t kLetterBits = 0xC0 * kEveryByte;
    std::size_t run = 0;
    while (run + 16 <= n && (WordAt(s + run) & WordAt(s + run + 8) & kLetterBits) == kLetterBits) {
        run += 16;
    }
    while (run + 8 <= n && (WordAt(s + run) & kLetterBits) == kLetterBits) run += 8;
    while (run < n && s[run] >= 0xC0) ++run;
    return run;
}

// Writes the UTF-8 of `count` Windows-1251 letters (C0-FF) to `out`: C0-EF
// become D0 and the byte - 0x30, F0-FF become D1 and the byte - 0x70.
void LettersToUtf8(const unsigned char* s, std::size_t count, char* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned byte = s[i];
        const unsigned upper = byte >= 0xF0 ? 1 : 0;
        out[2 * i] = static_cast<char>(0xD0 + upper);
        out[2 * i + 1] = static_cast<char>(byte - 0x30 - (upper << 6));
    }
}

// The UTF-8 of letters А..я is D0 90-BF (А..п) and D1 80-8F (р..я); their
// Windows-1251 bytes C0-FF are the second byte + 0x30, + 0x70 after D1. A
// pair is a letter when its lead is D0 or D1, its second byte a continuation
// byte and that sum C0 or more (any other pair of those gives less).
inline unsigned char LetterByte(unsigned char lead, unsigned char next) {
    return static_cast<unsigned char>(next + 0x30 + ((lead & 1) << 6));
}

// Nonzero unless (lead, next) is a letter; `byte` is LetterByte of the pair.
inline unsigned char LetterFault(unsigned char lead, unsigned char next, unsigned char byte) {
    return static_cast<unsigned char>(((lead & 0xFE) ^ 0xD0) | ((next & 0xC0) ^ 0x80) |
                                      ((byte & 0xC0) ^ 0xC0));
}

constexpr std::size_t kLetterBlock = 16;  // letters, 32 bytes of UTF-8

// Writes the Windows-1251 bytes of the UTF-8 letters at the start of `s`
// (of `n` bytes) to `out` and returns how many there were. A block is
// converted before it is checked, so bytes after the last letter may be
// written too; `out` has room for n / 2 bytes.
std::size_t LettersFromUtf8(const unsigned char* s, std::size_t n, char* out) {
    std::size_t letters = 0;
    while (2 * (letters + kLetterBlock) <= n) {
        const unsigned char* pairs = s + 2 * letters;
        unsigned char fault = 0;
        for (std::size_t i = 0; i < kLetterBlock; ++i) {
            const unsigned char byte = LetterByte(pairs[2 * i], pairs[2 * i + 1]);
            fault |= LetterFault(pairs[2 * i], pairs[2 * i + 1], byte);
            out[letters + i] = static_cast<char>(byte);
        }
        if (fault != 0) break;
        letters += kLetterBlock;
    }
    while (2 * letters + 2 <= n) {
        const unsigned char lead = s[2 * letters];
        const unsigned char next = s[2 * letters + 1];
        const unsigned char byte = LetterByte(lead, next);
        if (LetterFault(lead, next, byte) != 0) break;
        out[letters++] = static_cast<char>(byte);
    }
    return letters;
}

// Four two-byte characters (a lead C2-DF, then a continuation byte) in the
// word `w`: the eight bytes in memory order on a little-endian machine, so
// each two-byte lane holds the lead low and the continuation byte high.
inline bool FourTwoByteCharacters(std::uint64_t w) {
    constexpr std::uint64_t kLanes = 0x0001000100010001;
    if ((w & (0xC0E0 * kLanes)) != 0x80C0 * kLanes) return false;  // 110xxxxx 10xxxxxx
    // C0 and C1 start overlong forms: the lead's bits 1-4 must not all be 0.
    return (((w & (0x1E * kLanes)) + 0x7F * kLanes) & (0x80 * kLanes)) == 0x80 * kLanes;
}

inline bool IsTwoByteCharacter(unsigned char lead, unsigned char next) {
    return lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80;
}

// Bytes at the start of `s` (of `n`) that are two-byte characters; even.
std::size_t TwoByteRun(const unsigned char* s, std::size_t n) {
    std::size_t run = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (run + 16 <= n) {
            std::uint64_t words[2];
            std::memcpy(words, s + run, sizeof words);
            if (!(FourTwoByteCharacters(words[0]) && FourTwoByteCharacters(words[1]))) break;
            run += 16;
        }
    }
    while (run + 2 <= n && IsTwoByteCharacter(s[run], s[run + 1])) run += 2;
    return run;
}

// Bytes that the character at `pos` takes (pos < size).
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) return 1;
    if (pos + 1 < text.size() && IsTwoByteCharacter(static_cast<unsigned char>(text[pos]),
                                                    static_cast<unsigned char>(text[pos + 1]))) {
        return 2;
    }
    return DecodeAt(text, pos).length;
}

// The first `maxChars` characters of `text` (fewer when it ends before):
// the bytes they take and how many they are. Each malformed byte counts as
// one character.
struct Walked {
    std::size_t bytes = 0;
    std::size_t characters = 0;
};

Walked WalkCharacters(std::string_view text, std::size_t maxChars) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    Walked walked;
    std::size_t& pos = walked.bytes;
    std::size_t& count = walked.characters;
    while (count < maxChars && pos < size) {
        const std::size_t room = maxChars - count;
        if (const std::size_t ascii = std::min(AsciiRun(s + pos, size - pos), room); ascii > 0) {
            pos += ascii;
            count += ascii;
            continue;
        }
        if (const std::size_t pairs = std::min(TwoByteRun(s + pos, size - pos) / 2, room);
            pairs > 0) {
            pos += 2 * pairs;
            count += pairs;
            continue;
        }
        pos += CharacterLength(text, pos);
        ++count;
    }
    return walked;
}

}  // namespace

std::string Windows1251ToUtf8(std::string_view bytes) {
    std::string out;
    Windows1251ToUtf8(bytes, out);
    return out;
}

namespace {

// Writes the UTF-8 of `bytes` to `out`, which has room for three bytes a
// byte and one more (a form from the table is stored as four bytes, of
// which the next one overwrites the unused ones), and returns its end.
char* ConvertWindows1251(std::string_view bytes, char* next) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (const std::size_t ascii = AsciiRun(s + pos, size - pos); ascii > 0) {
            std::memcpy(next, s + pos, ascii);
            next += ascii;
            pos += ascii;
        } else if (const std::size_t letters = LetterRun1251(s + pos, size - pos); letters > 0) {
            LettersToUtf8(s + pos, letters, next);
            next += 2 * letters;
            pos += letters;
        } else {
            const Utf8Form& form = kUtf8OfByte[s[pos++]];
            std::memcpy(next, form.bytes.data(), form.bytes.size());
            next += form.length;
        }
    }
    return next;
}

// Texts up to this long are converted on the stack and then copied into
// the result, which so gets a buffer of its own size; every field of a
// menu file is shorter.
constexpr std::size_t kShortText = 256;

}  // namespace

void Windows1251ToUtf8(std::string_view bytes, std::string& out) {
    if (bytes.size() <= kShortText) {
        char converted[3 * kShortText + 1];
        const char* end = ConvertWindows1251(bytes, converted);
        out.assign(converted, static_cast<std::size_t>(end - converted));
        return;
    }
    out.resize(3 * bytes.size() + 1);
    const char* end = ConvertWindows1251(bytes, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
}

Windows1251Text Utf8ToWindows1251(std::string_view utf8) {
    Windows1251Text result;
    Utf8ToWindows1251(utf8, result);
    return result;
}

void Utf8ToWindows1251(std::string_view utf8, Windows1251Text& result) {
    result.unmappable.clear();
    result.malformed = false;
    // Every character takes at least one byte of UTF-8 and gives at most one.
    result.bytes.resize(utf8.size());
    char* const first = result.bytes.data();
    char* next = first;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (const std::size_t ascii = AsciiRun(s + pos, size - pos); ascii > 0) {
            std::memcpy(next, s + pos, ascii);
            next += ascii;
            pos += ascii;
            continue;
        }
        // Every character gives at most one byte, so the output stays at or
        // behind the input and the buffer has room for what the letters write.
        if (const std::size_t letters = LettersFromUtf8(s + pos, size - pos, next); letters > 0) {
            next += letters;
            pos += 2 * letters;
            continue;
        }
        const Decoded d = DecodeAt(utf8, pos);
        pos += d.length;
        if (!d.valid) {
            result.malformed = true;
            continue;
        }
        const int byte = ByteOf(d.codePoint);
        if (byte < 0) {
            result.unmappable += d.codePoint;
            continue;
        }
        *next++ = static_cast<char>(byte);
    }
    result.bytes.resize(static_cast<std::size_t>(next - first));
}

bool IsAscii(std::string_view text) {
    // The high bits of all bytes together, 32 bytes a step without a branch
    // per word; a text shorter than a word goes byte by byte.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;
    if (size < 8) {
        unsigned any = 0;
        for (std::size_t i = 0; i < size; ++i) any |= s[i];
        return (any & 0x80) == 0;
    }
    std::size_t pos = 0;
    for (; pos + 32 <= size; pos += 32) {
        const std::uint64_t any =
            WordAt(s + pos) | WordAt(s + pos + 8) | WordAt(s + pos + 16) | WordAt(s + pos + 24);
        if ((any & kHighBits) != 0) return false;
    }
    std::uint64_t any = WordAt(s + size - 8);  // the last eight bytes, maybe again
    for (; pos + 8 <= size; pos += 8) any |= WordAt(s + pos);
    return (any & kHighBits) == 0;
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos += AsciiRun(s + pos, text.size() - pos);
        pos += TwoByteRun(s + pos, text.size() - pos);
        if (pos == text.size()) break;
        const Decoded d = DecodeAt(text, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    return WalkCharacters(text, text.size()).characters;  // never more characters than bytes
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return text;
    return text.substr(0, WalkCharacters(text, maxChars).bytes);
}

std::string FoldCase(std::string_view text) {
    // Cyrillic capitals are 0xD0 0x80-0xAF; their small letters are 0x20
    // (U+0410-U+041F) or 0x50 code points (U+0400-U+040F, U+0420-U+042F) on.
    constexpr unsigned char kCyrillicLead = 0xD0;
    constexpr unsigned char kCyrillicSmallLead = 0xD1;
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        if (byte != kCyrillicLead || i + 1 == folded.size()) continue;
        const auto next = static_cast<unsigned char>(folded[i + 1]);
        if (next >= 0x80 && next <= 0x8F) {  // U+0400-U+040F to U+0450-U+045F
            folded[i] = static_cast<char>(kCyrillicSmallLead);
            folded[i + 1] = static_cast<char>(next + 0x10);
        } else if (next >= 0x90 && next <= 0x9F) {  // U+0410-U+041F to U+0430-U+043F
            folded[i + 1] = static_cast<char>(next + 0x20);
        } else if (next >= 0xA0 && next <= 0xAF) {  // U+0420-U+042F to U+0440-U+044F
            folded[i] = static_cast<char>(kCyrillicSmallLead);
            folded[i + 1] = static_cast<char>(next - 0x20);
        }
        ++i;
    }
    return folded;
}

}  // namespace zelkor
