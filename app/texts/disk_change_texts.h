#pragma once

// The texts of the bar that tells the open file changed on disk, in both
// languages.

#include <span>
#include <string>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

struct DiskChangeTextSet {
    // {1}: the file's name.
    std::string_view changed;   // another program changed the file
    std::string_view removed;   // the file is no longer there
    std::string_view reloaded;  // the bar's notice after a reload by itself
    // The same of two files, {1} and {2}: the menu file and its companion.
    std::string_view bothChanged;
    std::string_view bothRemoved;
    std::string_view bothReloaded;
    std::string_view reload;  // the bar's buttons
    std::string_view keepMine;
};

const DiskChangeTextSet& DiskChangeTexts(Language language);

// The bar's sentence for the files `fileNames` (one, or the menu file and
// its companion): changed, or removed when `removed`.
std::string DiskChangeText(std::span<const std::string> fileNames, bool removed, Language language);
// The bar's notice "main.fs changed on disk and was reloaded." for `fileNames`.
std::string ReloadedText(std::span<const std::string> fileNames, Language language);

}  // namespace zelkor
