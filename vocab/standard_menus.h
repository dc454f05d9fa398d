#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/language.h"

namespace zelkor {

// One of the phone's standard main-menu icons: the nine standard menus
// (static and animated id the same menu id) and their T-Mobile and Orange
// variants. Entry k has the 32x32 picture 600 + k.
struct StandardMenuEntry {
    std::string_view staticId;
    std::string_view animatedId;
    std::string_view russianName;  // UTF-8
    int russianPosition;
    std::string_view englishName;
    int englishPosition;
};

extern const std::array<StandardMenuEntry, 27> kStandardMenuTable;

constexpr int kFirstStandardMenuPicture = 600;

// The name of `entry` in `language`.
std::string_view StandardMenuName(const StandardMenuEntry& entry, Language language);

// Index k of the entry whose static (animated) id is exactly `id`, or none.
std::optional<int> StandardMenuIndexByStaticId(std::string_view id);
std::optional<int> StandardMenuIndexByAnimatedId(std::string_view id);

// The 27 names of `language` in that language's position order.
std::vector<std::string_view> StandardMenuNames(Language language);

// The 27 entry indexes k in the position order of `language`.
std::vector<int> StandardMenuOrder(Language language);

// Index k of the entry whose name in `language` is exactly `name`, or none.
std::optional<int> StandardMenuIndexByName(Language language, std::string_view name);

}  // namespace zelkor
