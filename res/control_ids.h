#pragma once

// The resource numbers of the dialog layouts and of their controls. Every
// layout, window and dialog names its controls by these; a control's number
// is also the object name of the widget built for it.

namespace zelkor {

// --- layouts ---------------------------------------------------------------
inline constexpr int kMainWindowLayoutId = 100;
inline constexpr int kAboutBoxLayoutId = 101;
inline constexpr int kItemEditRussianLayoutId = 104;
inline constexpr int kItemEditEnglishLayoutId = 105;
inline constexpr int kSoftkeyEditRussianLayoutId = 106;
inline constexpr int kSoftkeyEditEnglishLayoutId = 107;

// --- icons the layouts show ---------------------------------------------------
inline constexpr int kAppIconId = 500;  // the program's icon
inline constexpr int kAddIconId = 501;  // the list buttons, 16x16
inline constexpr int kDeleteIconId = 502;
inline constexpr int kUpIconId = 503;
inline constexpr int kDownIconId = 504;

// --- layout 100: the main window ---------------------------------------------
// The menu name: a phone function (radio button and list) or free text.
inline constexpr int kMenuNameStandardRadio = 1035;
inline constexpr int kMenuNameFunctionList = 1036;
inline constexpr int kMenuNameOtherRadio = 1037;
inline constexpr int kMenuNameEdit = 1038;
// The menu icon: switch, list of built-in icons, picture.
inline constexpr int kMenuIconCheck = 1007;
inline constexpr int kMenuIconList = 1016;
inline constexpr int kMenuIconPicture = 1027;
// The softkey list (one per language) and its buttons.
inline constexpr int kSoftkeyAddButton = 1039;
inline constexpr int kSoftkeyDeleteButton = 1040;
inline constexpr int kSoftkeyUpButton = 1041;
inline constexpr int kSoftkeyDownButton = 1042;
inline constexpr int kSoftkeyListRussian = 1000;
inline constexpr int kSoftkeyListEnglish = 1043;
// The item list (one per language) and its buttons.
inline constexpr int kItemAddButton = 1002;
inline constexpr int kItemDeleteButton = 1003;
inline constexpr int kItemUpButton = 1004;
inline constexpr int kItemDownButton = 1005;
inline constexpr int kItemListRussian = 1001;
inline constexpr int kItemListEnglish = 1030;
// "Items name under icon" (menus) and "Disable icons" (lists), in one place.
inline constexpr int kNamesUnderIconsCheck = 1028;
inline constexpr int kDisableIconsCheck = 1029;
inline constexpr int kExitButton = 2;
// Group boxes.
inline constexpr int kMenuNameGroup = 1031;
inline constexpr int kMenuIconGroup = 1032;
inline constexpr int kSoftkeysGroup = 1033;
inline constexpr int kMenuItemsGroup = 1034;
// The status line, which the window adds under the item list.
inline constexpr int kStatusLine = 1100;

// --- layout 101: the about box -------------------------------------------------
inline constexpr int kAboutOkButton = 1;

// --- layouts 104-107: the item and softkey edit dialogs -----------------------
// Both dialogs: Ok, Cancel, the function and the name.
inline constexpr int kOkButton = 1;
inline constexpr int kCancelButton = 2;
inline constexpr int kStandardFunctionRadio = 1011;
inline constexpr int kFunctionList = 1006;
inline constexpr int kLinkFunctionRadio = 1012;
inline constexpr int kLinkKindList = 1049;
inline constexpr int kLinkTargetEdit = 1010;
inline constexpr int kOtherNameCheck = 1037;
inline constexpr int kNameEdit = 1038;
// Item dialog only: the animated icon.
inline constexpr int kAnimIconListRadio = 1017;
inline constexpr int kAnimIconList = 1023;
inline constexpr int kAnimIconFileRadio = 1018;
inline constexpr int kAnimIconFileEdit = 1021;
inline constexpr int kAnimIconPreview = 1024;
// The static icon.
inline constexpr int kStaticIconListRadio = 1019;
inline constexpr int kStaticIconList = 1025;
inline constexpr int kStaticIconFileRadio = 1020;
inline constexpr int kStaticIconFileEdit = 1022;
inline constexpr int kStaticIconPreview = 1026;
// The submenu icon.
inline constexpr int kSubmenuIconCheck = 1007;
inline constexpr int kSubmenuIconListRadio = 1013;
inline constexpr int kSubmenuIconList = 1016;
inline constexpr int kSubmenuIconFileRadio = 1014;
inline constexpr int kSubmenuIconFileEdit = 1015;
inline constexpr int kSubmenuIconPreview = 1027;
// Portal control and the hide condition.
inline constexpr int kPortalCheck = 1008;
inline constexpr int kActiveIfPortalList = 1009;
inline constexpr int kHideCheck = 1046;

}  // namespace zelkor
