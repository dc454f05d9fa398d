#pragma once

// The texts of a firmware folder opened as a workspace: the panel, its
// states and views, the search in the folder, and the lines of
// "zelkor-fs find", in both languages.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/workspace/folder_find.h"
#include "app/workspace/folder_scan.h"
#include "fsfile/fs_errors.h"
#include "vocab/language.h"

namespace zelkor {

// The number of things a search looks at (FindTarget), Bookmark the last.
inline constexpr std::size_t kFindTargetCount = static_cast<std::size_t>(FindTarget::Bookmark) + 1;

struct WorkspaceTextSet {
    std::string_view panelTitle;       // "Firmware"
    std::string_view openFolderTitle;  // the folder dialog's title
    std::string_view byLinks;          // the views
    std::string_view byFolders;
    std::string_view linkedFrom;  // above the list of the menus that link to the open one
    std::string_view scanning;    // the progress bar while the folder is read
    std::string_view clean;       // the states
    std::string_view findings;    // {1}: the count
    std::string_view unreadable;
    std::string_view loop;  // after a menu that leads back to one on the way
    std::string_view find;  // the search's button
    std::string_view nothingFound;
    std::string_view hitCount;  // {1}: the count of fields found
    // The preview's notices on a walk: {1} the file a link names.
    std::string_view walkMenuMissing;
    std::string_view walkApplication;
    std::string_view notAFolder;                             // {1}: the folder, {2}: the reason
    std::array<std::string_view, kFindTargetCount> targets;  // in the order of FindTarget
};

const WorkspaceTextSet& WorkspaceTexts(Language language);

// A menu's state as the panel shows it: "clean", "3 findings" (`findings`),
// "unreadable".
std::string MenuStateText(MenuState state, std::size_t findings, Language language);

// "DIR: not a folder: No such file or directory".
std::string NotAFolderText(std::string_view folder, int errorNumber, Language language);

// One field found: "Menus/tools.fs: item 2, function: Calculator".
std::string FindHitText(std::string_view file, const FsPlace& place, std::string_view text,
                        Language language);

}  // namespace zelkor
