#include "res/main_window_layout.h"

namespace zelkor {

// Labels that depend on the interface language are left empty here: the main
// window sets them from its UiTextSet when it starts and at every switch.
const DialogLayout& MainWindowLayout() {
    static const DialogLayout layout{
        kMainWindowLayoutId,
        "Zelkor v0.4.2",
        "Tahoma",
        8,
        373,
        344,
        {
            {1035, ControlKind::RadioButton, "", 12, 17, 59, 10, kDisabled | kGroupStart},
            {1036, ControlKind::DropDownList, "", 11, 28, 169, 119, kDisabled | kSorted},
            {1037, ControlKind::RadioButton, "", 12, 45, 63, 10, kDisabled | kGroupStart},
            {1038, ControlKind::Edit, "", 11, 57, 168, 13, kDisabled},
            {1007, ControlKind::CheckBox, "", 197, 21, 89, 10, kDisabled},
            {1016, ControlKind::DropDownList, "", 197, 42, 130, 119, kDisabled},
            {1027, ControlKind::Picture, "", 333, 37, 25, 22, kBorder},
            {1039, ControlKind::PushButton, "", 9, 89, 16, 14, kDisabled | kIconButton, 501},
            {1040, ControlKind::PushButton, "", 29, 89, 16, 14, kDisabled | kIconButton, 502},
            {1041, ControlKind::PushButton, "", 49, 89, 16, 14, kDisabled | kIconButton, 503},
            {1042, ControlKind::PushButton, "", 69, 89, 16, 14, kDisabled | kIconButton, 504},
            {1000, ControlKind::List, "", 9, 108, 354, 51, kDisabled},
            {1043, ControlKind::List, "", 9, 108, 354, 51, kDisabled | kHidden},
            {1002, ControlKind::PushButton, "", 10, 178, 16, 14, kDisabled | kIconButton, 501},
            {1003, ControlKind::PushButton, "", 30, 178, 16, 14, kDisabled | kIconButton, 502},
            {1004, ControlKind::PushButton, "", 50, 178, 16, 14, kDisabled | kIconButton, 503},
            {1005, ControlKind::PushButton, "", 70, 178, 16, 14, kDisabled | kIconButton, 504},
            {1028, ControlKind::CheckBox, "", 99, 179, 130, 10, kDisabled},
            {1029, ControlKind::CheckBox, "", 99, 179, 80, 10, kHidden},
            {1001, ControlKind::List, "", 9, 197, 354, 109, kDisabled},
            {1030, ControlKind::List, "", 9, 197, 354, 109, kDisabled | kHidden},
            {2, ControlKind::PushButton, "Exit", 309, 315, 50, 14},
            {1034, ControlKind::GroupBox, "", 5, 166, 363, 146},
            {1033, ControlKind::GroupBox, "", 5, 77, 363, 86},
            {1031, ControlKind::GroupBox, "", 6, 6, 179, 68},
            {1032, ControlKind::GroupBox, "", 189, 6, 179, 68},
        },
    };
    return layout;
}

const DialogLayout& AboutBoxLayout() {
    static const DialogLayout layout{
        kAboutBoxLayoutId,
        "About Zelkor",
        "MS Sans Serif",
        8,
        235,
        55,
        {
            {0, ControlKind::Picture, "", 11, 17, 20, 20, kNoFlags, 500},
            {0, ControlKind::Label, "zelkor Version 0.4.2", 40, 10, 119, 8},
            {1, ControlKind::DefaultPushButton, "OK", 178, 7, 50, 14},
        },
    };
    return layout;
}

}  // namespace zelkor
