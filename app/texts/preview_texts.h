#pragma once

// The texts of the phone preview in both languages: the legend of its marks
// (the pane's tooltip), its scale entries, the export's file dialog and the
// status message after an export.

#include <string>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

struct PreviewTextSet {
    std::string_view legend;       // the pane's tooltip: what its marks mean
    std::string_view scale;        // before the factor: "Scale" 2x
    std::string_view pngFilter;    // the file dialog's filter for PNG pictures
    std::string_view exportTitle;  // the export's file dialog: "Export preview"
    std::string_view exported;     // {1}: the picture file written
};

const PreviewTextSet& PreviewTexts(Language language);

// A scale entry, e.g. "Scale 2×".
std::string PreviewScaleText(Language language, int scale);

// The status message after the preview was written to `file`.
std::string PreviewExportedText(Language language, std::string_view file);

}  // namespace zelkor
