#pragma once

#include <string_view>
#include <vector>

namespace zelkor {

// A dialog layout as data: controls with positions and sizes in dialog units.
// The interface builds real widgets from it; each control is named by its id.

enum class ControlKind {
    RadioButton,
    CheckBox,
    DropDownList,  // a combo box the user cannot type into
    Edit,          // single-line edit, scrolls horizontally
    PushButton,
    DefaultPushButton,
    GroupBox,
    Label,
    Picture,  // picture area (icon preview)
    List,     // report-view list
    Panel,    // framed panel behind other controls
};

enum ControlFlags : unsigned {
    kNoFlags = 0,
    kDisabled = 1u << 0,
    kHidden = 1u << 1,
    kSorted = 1u << 2,      // drop-down list keeps entries in alphabetical order
    kBorder = 1u << 3,      // picture with a border
    kGroupStart = 1u << 4,  // radio button starts a group
    kIconButton = 1u << 5,  // push button that shows an icon instead of text
};

struct ControlLayout {
    int id;  // resource number; 0 for unnamed labels, frames and group boxes
    ControlKind kind;
    std::string_view text;  // caption (UTF-8), may be empty
    int x, y, width, height;
    unsigned flags = kNoFlags;
    int icon = 0;  // icon resource shown by an icon button
};

struct DialogLayout {
    int id;
    std::string_view caption;
    std::string_view fontFamily;  // the family the layout asks for; the system's font stands in
    int fontPoints;
    int width, height;                    // dialog units
    std::vector<ControlLayout> controls;  // in tab order
};

// The layout with resource number `id` (100, 101, 104, 105, 106, 107), or null.
const DialogLayout* FindDialogLayout(int id);

// The edit dialog layouts 104-107 (item edit Russian/English, softkey edit
// Russian/English), or null for any other id.
const DialogLayout* FindEditDialogLayout(int id);

}  // namespace zelkor
