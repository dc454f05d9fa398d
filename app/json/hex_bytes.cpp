/*
 * Converts bytes to lower-case hex text and back; decoding accepts either letter case and gives no
 * partial result when a digit is bad.
 */
#include "app/json/hex_bytes.h"

namespace zelkor {

namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

// The value of one digit, or -1.
int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::string HexOfBytes(std::string_view bytes) {
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, byte 0xff would be negative and index outside kDigits after the
        // shift.
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0x0f];
    }
    return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
    // Empty text passes and gives an empty string, not none.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = DigitValue(hex[i]);
        const int low = DigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Digits "4" and "1" give 4 * 16 + 1 = 65, the byte 0x41.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace zelkor
