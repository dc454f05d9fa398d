#include "app/editor/header_edit.h"

#include "vocab/builtin_icons.h"

namespace zelkor {

std::string BuiltinIconFor(std::string_view name) {
    if (name.empty()) return std::string(kBuiltinIconTable[0]);
    return std::string(BuiltinIconSelectedBy(name));
}

DocumentHeader EditableHeader(DocumentHeader header, std::string_view defaultFunction) {
    if (header.nameFromFunction && header.name.empty()) header.name = std::string(defaultFunction);
    header.iconName = BuiltinIconFor(header.iconName);
    return header;
}

HeaderEditResult HeaderEditOf(const DocumentHeader& before, const std::vector<ItemRow>& items,
                              int focusedItem, const DocumentHeader& after, EditKind kind) {
    if (after == before) return {};
    // "Disable icons" of a list without items changes nothing the file holds.
    DocumentHeader switched = before;
    switched.disableIcons = after.disableIcons;
    if (items.empty() && switched == after) return {std::nullopt, after};
    DocumentEdit edit{kind, HeaderChange{before, after}};
    // Switching the icons of a list off or on changes every item's icons too.
    if (after.disableIcons != before.disableIcons && !items.empty()) {
        std::vector<ItemRow> rows = items;
        ApplyDisableIcons(rows, after.disableIcons);
        edit.items = RowSplice<ItemRow>{0, items, std::move(rows), focusedItem, focusedItem};
    }
    return {std::move(edit), std::nullopt};
}

}  // namespace zelkor
