#pragma once

// The two views of one run of bytes: as text (std::string, std::string_view,
// what files are read into and written from) and as unsigned bytes (what the
// menu file codec takes).

#include <cstdint>
#include <span>
#include <string_view>

namespace zelkor {

// The bytes of `text` as unsigned bytes; valid as long as `text` is.
inline std::span<const std::uint8_t> ByteSpanOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The unsigned bytes `bytes` as text; valid as long as `bytes` is.
inline std::string_view TextOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace zelkor
