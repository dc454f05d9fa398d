#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fsfile/document_header.h"
#include "fsfile/properties_store.h"
#include "model/row_list.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The two storage options of a save.
struct FsBuildOptions {
    bool saveName = false;  // names of text kind inline in the file, else in the properties file
    bool saveUrl = false;   // bookmark addresses inline in the file, else in the properties file
};

// Why a document cannot be saved faithfully. The message, in the language the
// build ran in, names the row and the field, e.g.
// "Item 3, name: the text needs 300 bytes; at most 255 fit."
struct FsBuildError {
    std::string message;
};

using FsBuildResult = std::variant<std::vector<std::uint8_t>, FsBuildError>;

// Builds the image of the FS menu file from the header and the rows (read by
// ReadSoftkeyRow and ReadItemRow): display names go back to function ids (for
// function kind 0 and names of kind 2), standard menu names back to ids (icons
// of kind 1 in menus), 8-bit fields to Windows-1251, and names and bookmark
// addresses go to the properties store or inline by the options. The store's
// entries are begun anew (BeginPropertiesOutput) and hold the properties of
// the image afterwards. The caller has checked that the menu name and, when
// enabled, the icon name are not empty.
// Refused, with nothing worth keeping in the store: a stored form over 255
// bytes; a character that Windows-1251 lacks in an 8-bit field; more than 255
// properties; a text stored as a property that would not read back the same
// (empty, holding a CR, or holding a later key and "="); an image over
// kMaxImageSize bytes (never built past it).
FsBuildResult BuildFsMenu(const DocumentHeader& header, const RowList& softkeys,
                          const RowList& items, const FsBuildOptions& options,
                          const FunctionDatabase& database, Language language,
                          PropertiesStore& properties);

}  // namespace zelkor
