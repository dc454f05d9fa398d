/*
 * Converts rows between the two lists and fits an item to the icon setting of the document
 * receiving it.
 */
#include "model/row_conversion.h"

#include <vector>

namespace zelkor {

SoftkeyRow SoftkeyFromItem(const ItemRow& item) { return SoftkeyRow{item.name, item.function}; }

ItemRow ItemFromSoftkey(const SoftkeyRow& softkey) {
    ItemRow item;
    item.name = softkey.name;
    item.function = softkey.function;
    return item;
}

ItemRow FitItemTo(ItemRow item, DocumentKind from, const DocumentHeader& header) {
    if (header.documentKind != DocumentKind::List) return item;
    // Standard is a menu id in a menu's item but a built-in name in a list's, so `from` has to
    // decide.
    const bool menuIcons =
        from == DocumentKind::Menu &&
        (item.animIcon.kind == IconKind::Standard || item.staticIcon.kind == IconKind::Standard);
    const bool noIcons = item.animIcon.text.empty() && item.staticIcon.text.empty();
    if (!header.disableIcons && !menuIcons && !noIcons) return item;
    // ApplyDisableIcons works on a whole list, hence the vector of one.
    std::vector<ItemRow> one{std::move(item)};
    ApplyDisableIcons(one, header.disableIcons);
    return std::move(one.front());
}

}  // namespace zelkor
