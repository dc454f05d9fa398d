#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// The longest text a row cell holds, in characters (one byte each in the
// 8-bit form the menu file stores).
constexpr std::size_t kMaxLinkTargetChars = 255;

// The target of an FS-file link as the phone expects it: in the file-name part
// (after the last "\" or "/"), the last "." and everything after it become
// ".xml", or ".xml" is appended when the file name has no dot. So "menu.fs"
// gives "menu.xml", "a.b.c" gives "a.b.xml", "data.old\menu" gives
// "data.old\menu.xml". None when the result would exceed kMaxLinkTargetChars.
std::optional<std::string> ForceXmlExtension(std::string_view target);

}  // namespace zelkor
