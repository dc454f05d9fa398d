#pragma once

// The document header as the editor takes it and changes it: the built-in
// icon an icon name stands for, the header of a document just opened or
// made, and the edit a change of the header makes of the document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document_edit.h"
#include "model/menu_document.h"

namespace zelkor {

// The built-in icon (kBuiltinIconTable) that `name` selects: an empty name
// the first one; a name equal to the first one that one; else the first
// name after it that begins with `name` without regard to letter case, then
// the first one. Empty when no built-in icon begins with `name`.
std::string BuiltinIconFor(std::string_view name);

// `header` as the editor holds it: a name from a function without an id
// takes `defaultFunction` (the first of the menu name list), and the icon
// name becomes the built-in icon it selects (BuiltinIconFor), the name as
// the header panel's icon list shows it.
DocumentHeader EditableHeader(DocumentHeader header, std::string_view defaultFunction);

// What a change of the header from `before` to `after` makes of the
// document whose items are `items` (`focusedItem` focused): nothing when the
// header stays as it was; a header that changes nothing the file holds
// ("Disable icons" of a list without items), taken outside the history; else
// an edit of `kind`. Switching "Disable icons" changes every item's icons as
// well (ApplyDisableIcons), in the same edit.
struct HeaderEditResult {
    std::optional<DocumentEdit> edit{};
    std::optional<DocumentHeader> outsideHistory{};
};
HeaderEditResult HeaderEditOf(const DocumentHeader& before, const std::vector<ItemRow>& items,
                              int focusedItem, const DocumentHeader& after, EditKind kind);

}  // namespace zelkor
