#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelkor {

// The largest menu that fits the 327,680-byte image: 255 softkeys with
// 255-byte bookmark addresses and 255 items with 255-byte link paths (again
// in the hide record) and long icon names, every name a property key (511
// keys: the menu name, the softkeys, the items), and its companion
// properties file with the 511 entries, last key first. Its names, read and
// then saved inline, still fit the image.
struct LargestMenu {
    std::vector<std::uint8_t> image;  // the FS file
    std::string properties;           // its companion properties file
    std::size_t iconLength = 0;       // bytes of each icon name
};

// How the keys are written: "PropertiesStr000" onwards, as the program saves
// them, or "menu.entry.000.name" onwards, a form other programs use, which
// the key index does not cover.
enum class KeyForm { Standard, Other };

// With `cyrillic` the icon names and paths are Windows-1251 letters (every
// 8-bit field is converted), else ASCII. The icon names are the longest for
// which the image reads and the rows, saved with names and addresses inline,
// still fit the image; finding them reads and saves the menu a few times.
LargestMenu MakeLargestMenu(bool cyrillic, KeyForm keys = KeyForm::Standard);

}  // namespace zelkor
