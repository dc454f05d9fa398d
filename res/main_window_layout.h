#pragma once

#include "res/dialog_layout.h"

namespace zelkor {

constexpr int kMainWindowLayoutId = 100;
constexpr int kAboutBoxLayoutId = 101;

// Layout 100: the main window. The language-dependent labels are empty; the
// window sets them from its UiTextSet.
const DialogLayout& MainWindowLayout();

// Layout 101: the about box.
const DialogLayout& AboutBoxLayout();

}  // namespace zelkor
