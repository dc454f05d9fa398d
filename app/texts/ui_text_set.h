#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/language.h"

namespace zelkor {

// The texts and numbers that differ between the Russian and the English
// interface, numbered as the program refers to them. Texts are UTF-8.
// Entries 21-30 are the language's views of the function database and the
// standard-menu table: see vocab/.
struct UiTextSet {
    std::string_view saveChanges;         //  0 "Save changes?"
    std::string_view needMenuName;        //  1 "Need menu name!"
    std::string_view needMenuIcon;        //  2 "Need menu icon!"
    std::string_view needName;            //  3 "Need name!"
    std::string_view needFunction;        //  4 "Need function!"
    std::string_view needAnimatedIcon;    //  6 "Need animated icon!"
    std::string_view needStaticIcon;      //  7 "Need static icon!"
    std::string_view needSubmenuIcon;     //  8 "Need submenu icon!"
    std::string_view invalidFormat;       // 10 "Invalid format!"
    std::string_view menuNameGroup;       // 11 label of 1031
    std::string_view menuIconGroup;       // 12 label of 1032
    std::string_view standardRadio;       // 13 label of 1035
    std::string_view softkeysGroup;       // 14 label of 1033
    std::string_view otherRadio;          // 15 label of 1037
    std::string_view enableMenuIcon;      // 17 label of 1007
    std::string_view menuItemsGroup;      // 18 label of 1034
    std::string_view itemsNameUnderIcon;  // 19 label of 1028
    std::string_view disableIcons;        // 20 label of 1029
    int itemEditLayout;                   // 31: 104 or 105
    int softkeyEditLayout;                // 32: 106 or 107
};

const UiTextSet& UiTexts(Language language);

// One entry of a menu bar: a top-level menu, a command, a separator, a
// submenu, a top-level command ("?"), or the submenu that lists the files
// used last (its entries are the files, not commands).
struct MenuEntry {
    enum class Kind {
        Menu,
        Command,
        Separator,
        Submenu,
        SubmenuCommand,
        TopCommand,
        RecentFilesMenu
    };
    Kind kind;
    int command;  // 0 for menus, submenus and separators
    std::string_view text;
    bool grayed = false;  // initial state: "Save" and "Save as..." start grayed
};

// Menu 150 (Russian) or 151 (English), in order; the File menu also holds
// "Recent files" before "Exit".
int MenuBarId(Language language);
const std::vector<MenuEntry>& MenuBarEntries(Language language);

// Command numbers of the menu bar.
enum MenuCommand : int {
    kCmdNewMenu = 32775,
    kCmdNewList = 32776,
    kCmdOpen = 32777,
    kCmdSaveAs = 32779,
    kCmdExit = 32780,
    kCmdAbout = 32781,
    kCmdRussian = 32782,
    kCmdEnglish = 32783,
    kCmdSaveName = 32786,
    kCmdSaveUrl = 32787,
    kCmdSave = 32788,
    // Following the links between menus, and the checks of the menu (lint).
    kCmdCheck = 32790,
    kCmdGoToLink = 32791,
    kCmdBack = 32792,
    // The Edit menu: the history of changes and the rows on the clipboard.
    kCmdUndo = 32793,
    kCmdRedo = 32794,
    kCmdCut = 32795,
    kCmdCopy = 32796,
    kCmdPaste = 32797,
    kCmdDuplicate = 32798,
    // The phone preview: shown or hidden (View menu), exported as a picture.
    kCmdPreview = 32799,
    kCmdExportPreview = 32800,
    // The Edit menu's Select all, of the rows or of the focused text field.
    kCmdSelectAll = 32805,
    // A firmware folder: opened in the firmware panel, the panel shown or
    // hidden (View menu), a text found in every menu of the folder.
    kCmdOpenFolder = 32801,
    kCmdFirmwarePanel = 32802,
    kCmdFindInFolder = 32803,
    // Closes the document and leaves the window empty.
    kCmdClose = 32806,
};

// Column captions and widths (pixels) of the item list (8) and the softkey list (2).
struct ColumnCaption {
    std::string_view text;
    int width;
};
const std::array<ColumnCaption, 8>& ItemColumns(Language language);
const std::array<ColumnCaption, 2>& SoftkeyColumns(Language language);

}  // namespace zelkor
