#pragma once

#include "res/control_ids.h"
#include "res/dialog_layout.h"

namespace zelkor {

// Layout kMainWindowLayoutId (100): the main window. The language-dependent
// labels are empty; the window sets them from its UiTextSet.
const DialogLayout& MainWindowLayout();

// Layout kAboutBoxLayoutId (101): the about box.
const DialogLayout& AboutBoxLayout();

}  // namespace zelkor
