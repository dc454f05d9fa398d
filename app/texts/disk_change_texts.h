#pragma once

// The texts of the bar that tells the open file changed on disk, in both
// languages.

#include <string>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

struct DiskChangeTextSet {
    // {1}: the file's name.
    std::string_view changed;   // another program changed the file
    std::string_view removed;   // the file is no longer there
    std::string_view reloaded;  // the bar's notice after a reload by itself
    std::string_view reload;    // the bar's buttons
    std::string_view keepMine;
};

const DiskChangeTextSet& DiskChangeTexts(Language language);

// The bar's sentence for `fileName`: changed, or removed when `removed`.
std::string DiskChangeText(std::string_view fileName, bool removed, Language language);
// The bar's notice "main.fs changed on disk and was reloaded."
std::string ReloadedText(std::string_view fileName, Language language);

}  // namespace zelkor
