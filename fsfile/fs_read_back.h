#pragma once

#include <optional>

#include "fsfile/fs_errors.h"
#include "fsfile/fs_writer.h"
#include "model/menu_document.h"

namespace zelkor {

// The document as the files built from it with `options` read back: what
// the format itself changes on the way is changed here too. Names move
// between the menu file and the properties file by SaveName (an inline text
// equal to a title key reads as that key's function), a bookmark reads as
// kind 5 from the menu file or 13 from the properties file, an item without
// any icon loses the kinds of its empty icons, and what the file does not
// store reads as its default: the menu icon's name while the icon is off,
// "Items name under icon" of a list,
// the submenu icon of an item without one, the portal value without portal
// control, and "Disable icons", which a read infers.
MenuDocument DocumentAsStored(MenuDocument document, const FsBuildOptions& options);

// Reads the built files back and compares them with DocumentAsStored of
// `document`: the first field that differs, or none when all come back.
// A file that does not read at all counts as a difference in the header.
std::optional<FsPlace> ReadBackDifference(const MenuDocument& document, const FsImage& files,
                                          const FsBuildOptions& options);

}  // namespace zelkor
