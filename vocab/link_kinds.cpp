/*
 * Maps link kinds to list positions and back through one shared array, with display texts kept in
 * the same order.
 */
#include "vocab/link_kinds.h"

namespace zelkor {
namespace {

// Kind code of each listed position.
constexpr std::array<FunctionKind, kListedLinkKinds> kListedKinds = {
    FunctionKind::FsFile, FunctionKind::JarFile, FunctionKind::Bookmark, FunctionKind::PhoneNumber};

}  // namespace

std::array<std::string_view, kListedLinkKinds> LinkKindTexts(Language language) {
    if (language == Language::English) return {"FS-file", "JAR-file", "Bookmark", "Phone number"};
    return {"FS-файл", "JAR-файл", "Закладка", "Телеф.номер"};
}

std::optional<int> LinkKindToListPosition(FunctionKind kind) {
    // Kind 13 is folded into 5, so both give position 2; converting 2 back yields 5, and the 13 is
    // lost.
    if (kind == FunctionKind::BookmarkFromProperties) kind = FunctionKind::Bookmark;
    for (int position = 0; position < kListedLinkKinds; ++position) {
        if (kListedKinds[static_cast<std::size_t>(position)] == kind) return position;
    }
    return std::nullopt;
}

// Position 4, like a negative or larger one, falls through to `unlistedKind`.
FunctionKind ListPositionToLinkKind(int position, FunctionKind unlistedKind) {
    if (position >= 0 && position < kListedLinkKinds) {
        return kListedKinds[static_cast<std::size_t>(position)];
    }
    return unlistedKind;
}

}  // namespace zelkor
