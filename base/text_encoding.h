#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// Texts inside the program are UTF-8. Windows-1251 exists only where a file
// stores 8-bit text (the function database, the 8-bit fields of a menu file).

// Every byte 0x00-0xFF maps to exactly one code point; the one byte that
// Windows-1251 leaves unassigned, 0x98, maps to U+0098. So every 8-bit text
// converts and converts back unchanged.
std::string Windows1251ToUtf8(std::string_view bytes);
// The same into `out`, replacing its content; its buffer is reused, so a
// caller converting many texts in turn allocates only for the longest.
void Windows1251ToUtf8(std::string_view bytes, std::string& out);

// Result of converting UTF-8 to Windows-1251.
struct Windows1251Text {
    std::string bytes;          // the 8-bit text; meaningful only when ok()
    std::u32string unmappable;  // characters that Windows-1251 lacks, in order met
    bool malformed = false;     // the input was not valid UTF-8
    bool ok() const { return unmappable.empty() && !malformed; }
};

// Converts UTF-8 to Windows-1251. Characters without a Windows-1251 byte are
// reported in `unmappable`, never replaced by "?".
Windows1251Text Utf8ToWindows1251(std::string_view utf8);
// The same into `result`, replacing its content and reusing its buffers.
void Utf8ToWindows1251(std::string_view utf8, Windows1251Text& result);

// True when every byte of `text` is below 0x80: ASCII, which reads the same
// in UTF-8 and in Windows-1251.
bool IsAscii(std::string_view text);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Number of code points in a UTF-8 text (each malformed byte counts as one).
std::size_t Utf8Length(std::string_view text);

// The longest prefix of `text` that holds at most `maxChars` code points and
// does not end inside a character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars);

// `text` with the capital letters of ASCII and of Cyrillic (U+0400-U+042F,
// "Ё" and "А" to "Я" among them) made small, every other byte as it is: the
// form in which searches compare texts without regard to letter case.
std::string FoldCase(std::string_view text);

}  // namespace zelkor
