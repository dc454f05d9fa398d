#pragma once

// How messages name a field of a document: "Item 3, name", "the menu name".

#include <string>

#include "fsfile/fs_errors.h"
#include "vocab/language.h"

namespace zelkor {

// "Item 3, name", "Softkey 1, function", "Menu name", "Menu icon" at the
// start of a sentence (`capital`); in its middle "item 3, name", "the menu name".
std::string PlaceText(const FsPlace& place, Language language, bool capital);

// The place of a finding of the menu checks: "item 3, function", "the menu name".
std::string FindingPlaceText(const FsPlace& place, Language language);

}  // namespace zelkor
