#include "model/row_conversion.h"

#include <vector>

namespace zelkor {

SoftkeyRow SoftkeyFromItem(const ItemRow& item) {
    return SoftkeyRow{item.name, item.function};
}

ItemRow ItemFromSoftkey(const SoftkeyRow& softkey) {
    ItemRow item;
    item.name = softkey.name;
    item.function = softkey.function;
    return item;
}

ItemRow FitItemTo(ItemRow item, const DocumentHeader& header) {
    if (header.documentKind != DocumentKind::List) return item;
    if (!header.disableIcons && (!item.animIcon.text.empty() || !item.staticIcon.text.empty())) {
        return item;
    }
    std::vector<ItemRow> one{std::move(item)};
    ApplyDisableIcons(one, header.disableIcons);
    return std::move(one.front());
}

}  // namespace zelkor
