#include "app/editor/header_edit.h"

#include <cstddef>

#include "vocab/builtin_icons.h"

namespace zelkor {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace

std::string BuiltinIconFor(std::string_view name) {
    const std::size_t count = kBuiltinIconTable.size();
    if (name.empty() || name == kBuiltinIconTable[0]) return std::string(kBuiltinIconTable[0]);
    // The search begins after the first entry and ends with it.
    for (std::size_t step = 1; step <= count; ++step) {
        const std::string_view entry = kBuiltinIconTable[step % count];
        if (BeginsWithIgnoringCase(entry, name)) return std::string(entry);
    }
    return {};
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
