#pragma once

// The texts of the phone preview in both languages: the legend of its marks
// (the pane's tooltip), its scale entries and the export's file filter.

#include <string>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

struct PreviewTextSet {
    std::string_view legend;     // the pane's tooltip: what its marks mean
    std::string_view scale;      // before the factor: "Scale" 2x
    std::string_view pngFilter;  // the file dialog's filter for PNG pictures
};

const PreviewTextSet& PreviewTexts(Language language);

// A scale entry, e.g. "Scale 2×".
std::string PreviewScaleText(Language language, int scale);

}  // namespace zelkor
