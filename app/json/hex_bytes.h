#pragma once

// Bytes written as hexadecimal digits, two per byte: the form in which the
// JSON of a document keeps a text that is not UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// "41ff42" for the bytes 41 FF 42: lower-case digits, two per byte.
std::string HexOfBytes(std::string_view bytes);

// The bytes of digits as HexOfBytes writes them (upper-case digits taken
// too); none for an odd number of digits or a character that is no digit.
std::optional<std::string> BytesOfHex(std::string_view hex);

}  // namespace zelkor
