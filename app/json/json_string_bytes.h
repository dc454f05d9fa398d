#pragma once

// Eight bytes of a JSON string at a time: used inside the JSON library only.

#include <cstdint>
#include <cstring>

namespace zelkor {

// Whether any of the eight bytes at `bytes` is a control character, a quote
// or a backslash: the bytes that a JSON string escapes, and that end a plain
// run of one when it is read.
inline bool AnyJsonSpecialByte(const char* bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    // A byte below 0x20 (of those without the high bit), or one equal to
    // '"' or '\\' (zero after the exclusive or).
    const std::uint64_t control = (word - 0x20 * kOnes) & ~word;
    const std::uint64_t quote = word ^ ('"' * kOnes);
    const std::uint64_t backslash = word ^ ('\\' * kOnes);
    const std::uint64_t zeroQuote = (quote - kOnes) & ~quote;
    const std::uint64_t zeroBackslash = (backslash - kOnes) & ~backslash;
    return ((control | zeroQuote | zeroBackslash) & kHighBits) != 0;
}

}  // namespace zelkor
