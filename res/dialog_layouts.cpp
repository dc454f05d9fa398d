/*
 * Finds a layout by its number: the main window and the about box are answered here, and any other
 * number goes on to FindEditDialogLayout, whose null for an unknown number is passed back
 * unchanged.
 */
#include "res/dialog_layout.h"
#include "res/main_window_layout.h"

namespace zelkor {

const DialogLayout* FindDialogLayout(int id) {
    switch (id) {
        case kMainWindowLayoutId:
            return &MainWindowLayout();
        case kAboutBoxLayoutId:
            return &AboutBoxLayout();
        default:
            return FindEditDialogLayout(id);
    }
}

}  // namespace zelkor
