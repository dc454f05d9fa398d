#pragma once

#include <span>

#include "res/control_ids.h"
#include "res/dialog_layout.h"

namespace zelkor {

// Layout kMainWindowLayoutId (100): the main window. The language-dependent
// labels are empty; the window sets them from its UiTextSet.
const DialogLayout& MainWindowLayout();

// How a control of layout 100 follows the window when the user makes it
// larger than the layout: each edge moves by its share, in percent, of the
// extra width (left, right) or height (top, bottom). The lists take the
// space, the softkeys a quarter of the extra height and the items the rest;
// the menu name section and the menu icon section share the extra width.
struct ControlAnchor {
    int id;
    int left, right, top, bottom;
};
std::span<const ControlAnchor> MainWindowAnchors();

// Layout kAboutBoxLayoutId (101): the about box.
const DialogLayout& AboutBoxLayout();

}  // namespace zelkor
