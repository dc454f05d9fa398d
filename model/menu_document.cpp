/*
 * Rewrites the icons of a whole item list in place; switching off does not bring back earlier
 * icons and leaves the submenu icon alone.
 */
#include "model/menu_document.h"

namespace zelkor {

void ApplyDisableIcons(std::vector<ItemRow>& items, bool disable) {
    for (ItemRow& item : items) {
        if (disable) {
            item.animIcon.text.clear();
            item.staticIcon.text.clear();
            item.hasSubmenuIcon = false;
            item.submenuIcon.text.clear();
        } else {
            item.animIcon = Icon{IconKind::Standard, kDefaultListIcon};
            item.staticIcon = Icon{IconKind::Standard, kDefaultListIcon};
        }
    }
}

}  // namespace zelkor
