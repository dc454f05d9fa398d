#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

// What a row's function text is: the low four bits of its function field's
// lead byte, a phone function or a link. The named values are those the
// editor produces; any other value 0-15 is kept as it was read.
enum class FunctionKind : std::uint8_t {
    PhoneFunction = 0,  // a phone function id
    JarFile = 1,        // path of a Java application
    FsFile = 2,         // path of another menu file
    PhoneNumber = 3,
    Bookmark = 5,                 // a URL
    BookmarkFromProperties = 13,  // a bookmark whose address came from the properties file
};
inline constexpr unsigned kHighestFunctionKind = 15;

// Bookmarks are 5 and 13 (bit 3 marks an address read from the properties file).
constexpr bool IsBookmark(FunctionKind kind) { return (static_cast<unsigned>(kind) & 0x7) == 5; }

// The link kinds the edit dialogs offer, positions 0-3; position 4 ("???")
// stands for an unlisted kind kept in the dialog's unlisted-kind slot.
constexpr int kListedLinkKinds = 4;
constexpr int kUnlistedLinkPosition = 4;

// The texts of positions 0-3 ("FS-file", "JAR-file", "Bookmark", "Phone number").
std::array<std::string_view, kListedLinkKinds> LinkKindTexts(Language language);
constexpr std::string_view kUnlistedLinkText = "???";

// Position of a link kind in the list, or none when the kind is unlisted.
// Both 5 and 13 give position 2 ("Bookmark").
std::optional<int> LinkKindToListPosition(FunctionKind kind);

// The link kind of a position 0-4; position 4 gives `unlistedKind`.
FunctionKind ListPositionToLinkKind(int position, FunctionKind unlistedKind);

}  // namespace zelkor
