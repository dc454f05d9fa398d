#pragma once

#include <optional>

#include "fsfile/fs_errors.h"
#include "fsfile/fs_writer.h"
#include "model/menu_document.h"

namespace zelkor {

// Reads the files built from `document` with `options` back and compares
// every field with what the document meant, the first that differs, or
// none when all come back. What the format itself changes on the way counts
// as coming back: names move between the menu file and the properties file
// by SaveName (an inline text equal to a title key reads as that key's
// function), a bookmark reads as kind 5 from the menu file or 13 from the
// properties file, an item without any icon loses the kinds of its empty
// icons, and what the file does not store reads as its default: the menu
// icon's name while the icon is off, "Items name under icon" of a list, the
// submenu icon of an item without one, the portal value without portal
// control, and "Disable icons", which a read infers. A file that does not
// read at all counts as a difference in the header. Compares each row as it
// is read (VisitFsMenu), without building the document read back.
std::optional<FsPlace> ReadBackDifference(const MenuDocument& document, const FsImage& files,
                                          const FsBuildOptions& options);

}  // namespace zelkor
