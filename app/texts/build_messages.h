#pragma once

// The sentences for a document that the writer refuses to save.

#include <string>

#include "fsfile/fs_errors.h"
#include "vocab/language.h"

namespace zelkor {

// Why a document cannot be saved, naming the row and the field, e.g.
// "Item 3, name: the text needs 300 bytes; at most 255 fit."
std::string DescribeBuildError(const FsBuildError& error, Language language);

}  // namespace zelkor
