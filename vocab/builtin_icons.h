#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zelkor {

// The 65 built-in icon names of the phone, in ascending order without regard
// to case. Entry i has the 24x24 picture 700 + i.
extern const std::array<std::string_view, 65> kBuiltinIconTable;

constexpr int kFirstBuiltinIconPicture = 700;

// Index of the built-in icon named exactly `name`, or none.
std::optional<int> BuiltinIconIndex(std::string_view name);

// The built-in icon that the icon list selects for `name`: the first entry
// when `name` is exactly it, else the first entry after it that begins with
// `name` without regard to ASCII letter case, then the first entry. Empty for
// an empty `name` and when no entry begins with it.
std::string_view BuiltinIconSelectedBy(std::string_view name);

}  // namespace zelkor
