#pragma once

// The sentences of opening and saving menu files (app/files): the header
// rule's refusals and every MenuFileError, in both languages.

#include <string>
#include <string_view>

#include "app/files/header_rule.h"
#include "app/files/menu_file_error.h"
#include "vocab/language.h"

namespace zelkor {

// "Need menu name!", "Need menu icon!": the header rule's refusal.
std::string_view HeaderRefusalText(HeaderRefusalCode code, Language language);

// The sentence of a failed open or save as zelkor-fs and the command-line
// export print it, naming the file ("main.fs: cannot read: ...", "main.fs:
// Invalid format! ..."); a refusal of the header or of the writer alone.
std::string MenuFileErrorText(const MenuFileError& error, Language language);

}  // namespace zelkor
