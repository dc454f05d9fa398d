#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

// Codes of a row's function kind (the low four bits of a function field's lead
// byte): 0 a phone function, otherwise a link.
enum FunctionKindCode : unsigned {
    kPhoneFunction = 0,
    kJarFile = 1,
    kFsFile = 2,
    kPhoneNumber = 3,
    kBookmark = 5,
    kBookmarkFromProperties = 13,  // a bookmark whose address came from the properties file
};

// The link kinds the edit dialogs offer, positions 0-3; position 4 ("???")
// stands for an unlisted kind kept in the dialog's unlisted-kind slot.
constexpr int kListedLinkKinds = 4;
constexpr int kUnlistedLinkPosition = 4;

// The texts of positions 0-3 ("FS-file", "JAR-file", "Bookmark", "Phone number").
std::array<std::string_view, kListedLinkKinds> LinkKindTexts(Language language);
constexpr std::string_view kUnlistedLinkText = "???";

// Position of a kind code 1-15 in the list, or none when the code is unlisted.
// Both 5 and 13 give position 2 ("Bookmark").
std::optional<int> LinkKindToListPosition(unsigned kind);

// Kind code of a position 0-4; position 4 gives `unlistedKind`.
unsigned ListPositionToLinkKind(int position, unsigned unlistedKind);

}  // namespace zelkor
