#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "vocab/function_database.h"

namespace zelkor::fuzz {

// An input of the menu file targets holds the FS image and, after the first
// occurrence of this marker, the bytes of its companion properties file.
// Without the marker there is no properties file at all.
constexpr std::string_view kPropertiesMarker = "\n--properties--\n";

struct MenuFileInput {
    std::span<const std::uint8_t> image;
    std::optional<std::string_view> properties;
};

// Splits a fuzz input at the first kPropertiesMarker.
MenuFileInput SplitMenuFileInput(const std::uint8_t* data, std::size_t size);

// The function database whose display names the menu file targets show the
// rows with: a few phone functions, two with one display name, an id in
// Cyrillic letters, the two title-key functions, and ids that are also
// display names of others.
const FunctionDatabase& FuzzFunctionDatabase();

}  // namespace zelkor::fuzz
