#pragma once

#include <string>

#include "model/kind_word.h"

namespace zelkor {

// One row in flight between the lists, the menu file reader and writer, and
// the edit dialogs.
struct RowBuffer {
    std::string name;         // cell 0
    std::string function;     // cell 1
    std::string animIcon;     // item cell 2
    std::string staticIcon;   // item cell 3
    std::string submenuIcon;  // item cell 4
    std::string hide;         // item cell 7; non-empty: hidden when the function is not accessible
    bool hasSubmenuIcon = false;
    bool portalControl = false;   // cell 5 "Enable"
    bool activeIfPortal = false;  // cell 6 "TRUE"
    KindWord kind = 0;
    int rowIndex = -1;            // -1: no row
    bool replaceRow = false;      // the next write replaces the row at rowIndex
    bool editExisting = false;    // the next edit dialog loads the row at rowIndex
};

}  // namespace zelkor
