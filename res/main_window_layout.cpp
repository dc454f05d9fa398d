/*
 * Holds the layouts of the main window and the about box as constant tables, together with the
 * shares by which the main window's controls follow a resize. The anchors refer to the controls of
 * the main layout by number only, so a control that is added or renumbered must be matched in both
 * tables. Each function hands out a view of a function-local static, which stays valid until the
 * program ends.
 */
#include "res/main_window_layout.h"

#include "base/version.h"

namespace zelkor {

// Labels that depend on the interface language are left empty here: the main
// window sets them from its UiTextSet when it starts and at every switch.
const DialogLayout& MainWindowLayout() {
    using K = ControlKind;
    // Controls that take turns share a place: the Russian and English lists have equal rectangles,
    // and the two check boxes at 99, 179 start at the same corner. The second of each pair starts
    // hidden; with both visible they would cover each other. The rows are positional, so an icon
    // number can only follow written flags. ZELKOR_VERSION has to be a string literal, because it
    // is joined to the caption at compile time.
    static const DialogLayout layout{
        kMainWindowLayoutId,
        "Zelkor v" ZELKOR_VERSION,
        "Tahoma",
        8,
        373,
        344,
        {
            {kMenuNameStandardRadio, K::RadioButton, "", 12, 17, 59, 10, kDisabled | kGroupStart},
            {kMenuNameFunctionList, K::DropDownList, "", 11, 28, 169, 119, kDisabled | kSorted},
            {kMenuNameOtherRadio, K::RadioButton, "", 12, 45, 63, 10, kDisabled | kGroupStart},
            {kMenuNameEdit, K::Edit, "", 11, 57, 168, 13, kDisabled},
            {kMenuIconCheck, K::CheckBox, "", 197, 21, 89, 10, kDisabled},
            {kMenuIconList, K::DropDownList, "", 197, 42, 130, 119, kDisabled},
            {kMenuIconPicture, K::Picture, "", 333, 37, 25, 22, kBorder},
            {kSoftkeyAddButton, K::PushButton, "", 9, 89, 16, 14, kDisabled | kIconButton,
             kAddIconId},
            {kSoftkeyDeleteButton, K::PushButton, "", 29, 89, 16, 14, kDisabled | kIconButton,
             kDeleteIconId},
            {kSoftkeyUpButton, K::PushButton, "", 49, 89, 16, 14, kDisabled | kIconButton,
             kUpIconId},
            {kSoftkeyDownButton, K::PushButton, "", 69, 89, 16, 14, kDisabled | kIconButton,
             kDownIconId},
            {kSoftkeyListRussian, K::List, "", 9, 108, 354, 51, kDisabled},
            {kSoftkeyListEnglish, K::List, "", 9, 108, 354, 51, kDisabled | kHidden},
            {kItemAddButton, K::PushButton, "", 10, 178, 16, 14, kDisabled | kIconButton,
             kAddIconId},
            {kItemDeleteButton, K::PushButton, "", 30, 178, 16, 14, kDisabled | kIconButton,
             kDeleteIconId},
            {kItemUpButton, K::PushButton, "", 50, 178, 16, 14, kDisabled | kIconButton, kUpIconId},
            {kItemDownButton, K::PushButton, "", 70, 178, 16, 14, kDisabled | kIconButton,
             kDownIconId},
            {kNamesUnderIconsCheck, K::CheckBox, "", 99, 179, 130, 10, kDisabled},
            {kDisableIconsCheck, K::CheckBox, "", 99, 179, 80, 10, kHidden},
            {kItemListRussian, K::List, "", 9, 197, 354, 109, kDisabled},
            {kItemListEnglish, K::List, "", 9, 197, 354, 109, kDisabled | kHidden},
            {kExitButton, K::PushButton, "Exit", 309, 315, 50, 14},
            {kMenuItemsGroup, K::GroupBox, "", 5, 166, 363, 146},
            {kSoftkeysGroup, K::GroupBox, "", 5, 77, 363, 86},
            {kMenuNameGroup, K::GroupBox, "", 6, 6, 179, 68},
            {kMenuIconGroup, K::GroupBox, "", 189, 6, 179, 68},
        },
    };
    return layout;
}

// Equal shares for two opposite edges move a control without resizing it, while different shares
// stretch it. With 80 units of extra height the softkey list grows from 51 to 71 (25 percent is
// 20), and the item list moves from y 197 to 217 and grows from 109 to 169. With 100 units of
// extra width the menu name group ends at 235 instead of 185 and the icon group starts at 239
// instead of 189, so the gap of 4 stays. Both lists of a language pair need the same shares to
// keep covering the same place.
std::span<const ControlAnchor> MainWindowAnchors() {
    // left, right, top, bottom
    static const ControlAnchor anchors[] = {
        {kMenuNameGroup, 0, 50, 0, 0},        {kMenuNameFunctionList, 0, 50, 0, 0},
        {kMenuNameEdit, 0, 50, 0, 0},         {kMenuIconGroup, 50, 100, 0, 0},
        {kMenuIconCheck, 50, 50, 0, 0},       {kMenuIconList, 50, 100, 0, 0},
        {kMenuIconPicture, 100, 100, 0, 0},   {kSoftkeysGroup, 0, 100, 0, 25},
        {kSoftkeyAddButton, 0, 0, 0, 0},      {kSoftkeyDeleteButton, 0, 0, 0, 0},
        {kSoftkeyUpButton, 0, 0, 0, 0},       {kSoftkeyDownButton, 0, 0, 0, 0},
        {kSoftkeyListRussian, 0, 100, 0, 25}, {kSoftkeyListEnglish, 0, 100, 0, 25},
        {kMenuItemsGroup, 0, 100, 25, 100},   {kItemAddButton, 0, 0, 25, 25},
        {kItemDeleteButton, 0, 0, 25, 25},    {kItemUpButton, 0, 0, 25, 25},
        {kItemDownButton, 0, 0, 25, 25},      {kNamesUnderIconsCheck, 0, 0, 25, 25},
        {kDisableIconsCheck, 0, 0, 25, 25},   {kItemListRussian, 0, 100, 25, 100},
        {kItemListEnglish, 0, 100, 25, 100},  {kExitButton, 100, 100, 100, 100},
        {kStatusLine, 0, 100, 100, 100},
    };
    // The span only points at the array, which is why the array is static; a plain local one would
    // be gone on return.
    return anchors;
}

const DialogLayout& AboutBoxLayout() {
    using K = ControlKind;
    // The picture names its icon in the last member, so its row has to spell out kNoFlags first.
    // Picture and label carry number 0, which leaves the OK button as the only control that can be
    // found by number.
    static const DialogLayout layout{
        kAboutBoxLayoutId,
        "About Zelkor",
        "MS Sans Serif",
        8,
        235,
        55,
        {
            {0, K::Picture, "", 11, 17, 20, 20, kNoFlags, kAppIconId},
            {0, K::Label, "zelkor Version " ZELKOR_VERSION, 40, 10, 119, 8},
            {kAboutOkButton, K::DefaultPushButton, "OK", 178, 7, 50, 14},
        },
    };
    return layout;
}

}  // namespace zelkor
