#pragma once

// The status messages of the main window's commands, in both languages.

#include <string_view>

#include "vocab/language.h"

namespace zelkor {

struct WindowTextSet {
    std::string_view noLinkOnRow;  // "Go to linked menu" on a row that names no menu file
};

const WindowTextSet& WindowTexts(Language language);

}  // namespace zelkor
