#pragma once

// Rows that move between the two lists and between documents: a softkey
// pasted among items, an item pasted among softkeys, an item pasted into a
// list whose icons are switched off or on.

#include "model/menu_document.h"

namespace zelkor {

// What the two kinds of row share: the name and the function.
SoftkeyRow SoftkeyFromItem(const ItemRow& item);
ItemRow ItemFromSoftkey(const SoftkeyRow& softkey);

// `item`, from a document of kind `from`, as a document with `header` holds
// its items: in a list with "Disable icons" it has no icons; in a list
// showing icons, one without an icon, or with the standard-menu icons of a
// menu (which a list has no use for), gets kDefaultListIcon
// (ApplyDisableIcons); a menu takes it as it is.
ItemRow FitItemTo(ItemRow item, DocumentKind from, const DocumentHeader& header);

}  // namespace zelkor
