/*
 * Checks the conversions between Windows-1251 and UTF-8 and the helpers that validate, count, cut
 * and fold UTF-8 text. The code page tests run whole byte ranges through both directions, then
 * look at characters without a byte, which are reported and left out of the result. One table of
 * well-formed and malformed sequences serves both the validity and length test and the conversion
 * test, so a row added there must hold for both. Expected bytes are often written as escapes,
 * which keeps them independent of the conversion being tested.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/text_encoding.h"

namespace zelkor {
namespace {

// The byte at index b has the value b, so substr(0x80) is exactly the upper half. The counter is
// an int because an 8-bit one could not reach 256 and the loop would not end. The string holds a
// NUL at index 0, so it must be passed with its length.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST(Windows1251, EveryByteRoundTrips) {
    const std::string bytes = AllBytes();
    const std::string utf8 = Windows1251ToUtf8(bytes);
    EXPECT_TRUE(IsValidUtf8(utf8));
    // Each byte becomes exactly one code point, though the UTF-8 text is longer than 256 bytes.
    EXPECT_EQ(Utf8Length(utf8), 256u);

    const Windows1251Text back = Utf8ToWindows1251(utf8);
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(back.bytes, bytes);
}

// Characters that can't be seen in an editor, such as the no-break space (A0) and the soft hyphen
// (AD), are spelled as UTF-8 escapes in the table.
TEST(Windows1251, UpperHalfMatchesTheCodePage) {
    // Bytes 0x80-0xFF in order; 0x98, unassigned in the code page, is U+0098.
    const std::string expected =
        "ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ"                // 80-8F
        "ђ‘’“”•–—\xC2\x98™љ›њќћџ"         // 90-9F
        "\xC2\xA0ЎўЈ¤Ґ¦§Ё©Є«¬\xC2\xAD®Ї"  // A0-AF
        "°±Ііґµ¶·ё№є»јЅѕї"                // B0-BF
        "АБВГДЕЖЗИЙКЛМНОП"                // C0-CF
        "РСТУФХЦЧШЩЪЫЬЭЮЯ"                // D0-DF
        "абвгдежзийклмноп"                // E0-EF
        "рстуфхцчшщъыьэюя";               // F0-FF
    const std::string upper = AllBytes().substr(0x80);
    EXPECT_EQ(Windows1251ToUtf8(upper), expected);
    EXPECT_EQ(Utf8ToWindows1251(expected).bytes, upper);
    // Byte by byte, so that a fault names its byte.
    std::size_t pos = 0;
    // The position moves by the size of each converted character, since these take two or three
    // bytes: 0x80 is compared at 0, 0x81 at 2, 0x82 (a three-byte quotation mark) at 4 and 0x83 at
    // 7. After a result of the wrong length the later positions are shifted, so the first failure
    // is the one to trust.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string one = Windows1251ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(expected.substr(pos, one.size()), one) << "byte " << b;
        pos += one.size();
    }
}

TEST(Windows1251, LowerHalfIsAscii) {
    const std::string lower = AllBytes().substr(0, 0x80);
    EXPECT_EQ(Windows1251ToUtf8(lower), lower);
    EXPECT_EQ(Utf8ToWindows1251(lower).bytes, lower);
}

TEST(Windows1251, RussianTextConvertsBothWays) {
    // 0xC4 is the fifth letter from 0xC0, Д or U+0414, which is D0 94 in UTF-8.
    const std::string ansi = "\xC4\xF0\xF3\xE3\xEE\xE5";  // Другое
    EXPECT_EQ(Windows1251ToUtf8(ansi), "\xD0\x94\xD1\x80\xD1\x83\xD0\xB3\xD0\xBE\xD0\xB5");
    EXPECT_EQ(Utf8ToWindows1251("Другое").bytes, ansi);
}

// The unmappable characters are collected in text order while the rest is still converted: "Kä中Д"
// gives the bytes 4B C4 and the list ä, 中. The literal after \x88 is split because a hex escape
// would take the "b" as another digit.
TEST(Windows1251, CharactersTheCodePageLacksAreReported) {
    struct Case {
        const char* utf8;
        std::u32string unmappable;
        std::string mappedPart;
    };
    const Case cases[] = {
        {"a€b", U"",
         "a\x88"
         "b"},
        {"ä", U"ä", ""},
        {"中", U"中", ""},
        {"x\xF0\x9F\x98\x80y", U"\U0001F600", "xy"},
        {"Kä中Д", U"ä中", "K\xC4"},
        {"\xC2\x81", U"\u0081", ""},  // a C1 control other than U+0098
    };
    for (const Case& c : cases) {
        const Windows1251Text result = Utf8ToWindows1251(c.utf8);
        EXPECT_EQ(result.unmappable, c.unmappable) << c.utf8;
        // Well-formed text that the code page can't hold is kept apart from broken UTF-8; either
        // one makes ok() false.
        EXPECT_FALSE(result.malformed) << c.utf8;
        EXPECT_EQ(result.ok(), c.unmappable.empty()) << c.utf8;
        EXPECT_EQ(result.bytes.find('?'), std::string::npos) << c.utf8;
        EXPECT_EQ(result.bytes, c.mappedPart) << c.utf8;
    }
}

// The conversions into a caller's buffer give what the others give, whatever
// the buffer held before: a longer text, unmappable characters, a malformed one.
TEST(Windows1251, ConversionsIntoABufferReplaceWhatItHeld) {
    // The order matters: a long text comes first, then one that sets both the unmappable list and
    // the malformed flag, then an empty one, where anything not cleared would show.
    const std::string texts[] = {"Длинный текст, a long one €", "ä中\xFF", "", "Да", "abc"};
    // Both buffers live outside the loop so that each round starts with the previous round's
    // result in them.
    std::string utf8;
    Windows1251Text bytes;
    for (const std::string& text : texts) {
        const std::string cp = Utf8ToWindows1251(text).bytes;
        Windows1251ToUtf8(cp, utf8);
        EXPECT_EQ(utf8, Windows1251ToUtf8(cp)) << text;
        Utf8ToWindows1251(text, bytes);
        const Windows1251Text fresh = Utf8ToWindows1251(text);
        EXPECT_EQ(bytes.bytes, fresh.bytes) << text;
        EXPECT_EQ(bytes.unmappable, fresh.unmappable) << text;
        EXPECT_EQ(bytes.malformed, fresh.malformed) << text;
    }
}

TEST(Utf8, AsciiIsTestedInEveryPositionAndLength) {
    // The test goes by words: a high bit in any byte of any length counts.
    for (std::size_t length = 0; length <= 70; ++length) {
        const std::string ascii(length, 'a');
        EXPECT_TRUE(IsAscii(ascii)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(IsAscii(text)) << length << " " << at;
        }
    }
}

// One row for the validity, length and malformed-input tests; the name appears in the message of a
// failed check.
struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
    std::size_t length;  // code points, a malformed byte counting as one
};

// A broken sequence counts byte by byte, not as one unit: E2 82 has length 2. A lead byte doesn't
// swallow what follows it, so D0 before "A" gives 2. The two F4 rows sit on either side of the
// upper limit: F4 8F BF BF is U+10FFFF and F4 90 80 80 is one beyond it.
const Utf8Case kUtf8Cases[] = {
    {"empty", "", true, 0},
    {"ascii", "abc", true, 3},
    {"two-byte", "Дом", true, 3},
    {"three-byte", "€中", true, 2},
    {"four-byte", "\xF0\x9F\x98\x80", true, 1},
    {"highest code point", "\xF4\x8F\xBF\xBF", true, 1},
    {"stray continuation",
     "a\x80"
     "b",
     false, 3},
    {"truncated two-byte", "a\xD0", false, 2},
    {"truncated three-byte", "\xE2\x82", false, 2},
    {"overlong NUL", "\xC0\x80", false, 2},
    {"overlong three-byte", "\xE0\x80\xAF", false, 3},
    {"surrogate", "\xED\xA0\x80", false, 3},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false, 4},
    {"invalid lead 0xFF", "\xFF", false, 1},
    {"lead without continuation",
     "\xD0"
     "A",
     false, 2},
};

TEST(Utf8, ValidityAndLength) {
    for (const Utf8Case& c : kUtf8Cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
        EXPECT_EQ(Utf8Length(c.text), c.length) << c.name;
    }
}

TEST(Utf8, MalformedInputIsFlaggedNotReplaced) {
    for (const Utf8Case& c : kUtf8Cases) {
        // Valid rows are skipped because they must not set the flag, even where the code page
        // lacks their characters.
        if (c.valid) continue;
        const Windows1251Text result = Utf8ToWindows1251(c.text);
        EXPECT_TRUE(result.malformed) << c.name;
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.bytes.find('?'), std::string::npos) << c.name;
    }
}

// The limit counts characters, not bytes: two characters of "Дом" are four bytes, and of "a€b"
// also four (1 + 3). A limit beyond the end gives the whole text.
TEST(Utf8, PrefixStopsAtCharacterBoundaries) {
    struct Case {
        std::string text;
        std::size_t maxChars;
        std::string expected;
    };
    const Case cases[] = {
        {"Дом", 2, "До"},
        {"Дом", 3, "Дом"},
        {"Дом", 10, "Дом"},
        {"Дом", 0, ""},
        {"a€b", 2, "a€"},
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
        {"\x80\x80"
         "a",
         2, "\x80\x80"},  // each malformed byte is one character
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Prefix(c.text, c.maxChars), c.expected) << c.text << " / " << c.maxChars;
    }
}

}  // namespace
}  // namespace zelkor

TEST(FoldCase, CapitalsOfAsciiAndCyrillicBecomeSmall) {
    // The Cyrillic row needs two distances: И to и is 0x20 code points, Ё to ё and Ђ to ђ are
    // 0x50. For Р, Ы and Я the UTF-8 lead byte changes too, from D0 to D1, so changing the second
    // byte alone would not do.
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Main MENU 42", "main menu 42"},
        {"ИГРЫ Ёлка Ђ Я", "игры ёлка ђ я"},
        {"уже мелко", "уже мелко"},
        {"Ärger", "Ärger"},  // beyond ASCII and Cyrillic letters stay
        {"\xD0", "\xD0"},    // a lead byte at the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(zelkor::FoldCase(c.text), c.folded) << c.text;
}
