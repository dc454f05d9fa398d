#pragma once

// A firmware folder as one workspace: every menu and list file below it,
// found by its first bytes whatever its name, read through OpenMenuFile,
// checked by the lint rules and linked to the menus its FS-file links name.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/checks/menu_lint.h"
#include "app/files/menu_file_error.h"
#include "fsfile/fs_errors.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"

namespace zelkor {

// True when `start`, the first bytes of a file, begins as a menu (0x09 0x02)
// or a list file (0x09 0x01) does: the content rule of the file type.
bool HasMenuFileSignature(std::string_view start);

// How a menu file of the workspace stands.
enum class MenuState : std::uint8_t {
    Clean,       // read, and the lint rules find nothing
    Findings,    // read, with `findings` findings
    Unreadable,  // `error` tells why
};

// An FS-file link of a menu, with the menu of the workspace it leads to.
struct WorkspaceLink {
    FsPlace place;
    std::string text;  // as stored ("0:\Menus\tools.xml")
    int target = -1;   // the index of the menu in the workspace; -1: none there
};

struct WorkspaceMenu {
    std::filesystem::path path;  // root / relative
    std::string relative;        // below the root, "/" between names ("Menus/tools.fs")
    MenuState state = MenuState::Clean;
    std::vector<LintFinding> findings;
    std::optional<MenuFileError> error;  // with Unreadable
    MenuDocument document;               // empty when unreadable
    FileIdentity identity{0, 0};
    std::vector<WorkspaceLink> links;  // in the order of the file
};

// Why a folder gave no workspace at all.
enum class ScanProblem : std::uint8_t {
    None,
    NotAFolder,  // the root is missing or no folder (`errorNumber`)
    Stopped,     // the caller stopped the scan
};

struct Workspace {
    std::filesystem::path root;
    std::vector<WorkspaceMenu> menus;  // by `relative`, in byte order
    ScanProblem problem = ScanProblem::None;
    int errorNumber = 0;
};

// Called while a scan runs: `done` of `total` menu files read (total is 0
// while the folder is still being listed); false stops the scan.
using ScanProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Lists every file below `root` (folders met through symbolic links are not
// entered, so a link loop ends there), takes those that begin as a menu file
// does, and a file named "*.fs" that cannot be read as an unreadable menu;
// reads and checks each with `db`, phone paths resolved against `root`, and
// links each FS-file link to the menu it names. Nothing is written.
Workspace ScanFolder(const std::filesystem::path& root, const FunctionDatabase& db,
                     const ScanProgress& progress = {});

// The index of the menu whose file is `path` (by its identity, whatever the
// path names it), or -1.
int FindWorkspaceMenu(const Workspace& workspace, const std::filesystem::path& path);

// A link to a menu: the menu that holds it and the link's place there.
struct LinkSource {
    int menu = -1;
    FsPlace place;
    friend bool operator==(const LinkSource&, const LinkSource&) = default;
};

// The links of other menus and of `menu` itself that lead to `menu`, by the
// linking menu's order, then the order of its file.
std::vector<LinkSource> LinkedFrom(const Workspace& workspace, int menu);

}  // namespace zelkor
