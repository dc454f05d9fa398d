#pragma once

#include <string>

namespace zelkor {

// Menu documents begin 0x09 0x02; every other pair makes a list document.
enum class DocumentKind { Menu, List };

// The menu as a whole: its name, its icon and its display switches.
struct DocumentHeader {
    DocumentKind documentKind = DocumentKind::List;
    bool itemsNameUnderIcon = false;  // menus: item names shown under the icons
    bool disableIcons = false;        // lists: inferred, not stored in the file
    bool nameFromFunction = false;    // the menu name is a phone function
    std::string name;                 // display name of that function, or the name text
    bool iconEnabled = false;         // the menu icon record is present
    std::string iconName;             // empty when absent
};

}  // namespace zelkor
