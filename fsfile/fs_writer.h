#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_span.h"
#include "base/result.h"
#include "fsfile/fs_errors.h"
#include "model/menu_document.h"

namespace zelkor {

// The two storage options of a save.
struct FsBuildOptions {
    bool saveName = false;  // names of text kind inline in the file, else in the properties file
    bool saveUrl = false;   // bookmark addresses inline in the file, else in the properties file
};

// What a save writes: the menu file's image and the companion properties
// file's bytes (each entry key "=" value CR LF).
struct FsImage {
    std::vector<std::uint8_t> image;
    std::string properties;
    std::size_t propertyCount = 0;  // 0: no properties file is written

    // The image's bytes as the text a file is written from.
    std::string_view Bytes() const { return TextOf(image); }
};

// The files of a save, or why the document cannot be saved.
using FsBuildResult = Result<FsImage, FsBuildError>;

// Builds the FS menu file of `document`, writing every stored form as the
// document holds it (function ids, standard-menu ids, icon names): nothing
// is looked up by name. 8-bit fields go to Windows-1251, and names and
// bookmark addresses go to the properties file or inline by the options,
// with keys numbered from PropertiesStr000. The caller has checked that the
// menu name and, when enabled, the icon name are not empty.
// Refused with the row and the field: more than 255 softkeys or items; a
// stored form over 255 bytes; a character that Windows-1251 lacks in an
// 8-bit field; more than 255 properties; a text stored as a property that would not read back the
// same (empty, holding a CR, or holding a later key and "=": named is the text that holds the key);
// an image over kMaxImageSize bytes (never built past it). Last, the files built are read back: a
// field that would not come back (ReadBackDifference, fs_read_back.h) refuses the save, naming it.
FsBuildResult BuildFsMenu(const MenuDocument& document, const FsBuildOptions& options);

}  // namespace zelkor
