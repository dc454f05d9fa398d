#pragma once

// The two trees the panel shows of a workspace: by links (each menu with the
// menus its FS-file links lead to beneath it) and by folders, as on disk.
// Nodes are kept in one vector with the indexes of their parents and
// children, so that a tree of any depth is built and walked without
// recursion.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/folder_scan.h"
#include "fsfile/fs_errors.h"

namespace zelkor {

struct TreeNode {
    int menu = -1;         // the menu of the workspace; -1 for a folder
    std::string folder{};  // a folder's name
    int parent = -1;       // the node above; -1 at the top
    std::vector<int> children{};
    std::optional<FsPlace> link{};  // by links: the parent's link that leads here
    bool loop = false;              // by links: the menu is already on the way from the top
};

struct MenuTree {
    std::vector<TreeNode> nodes;
    std::vector<int> top;    // the nodes at the top, in order
    bool truncated = false;  // the tree was cut at kMaxTreeNodes
};

// At most this many nodes: menus linked from many places in many layers
// would otherwise repeat beyond any memory.
inline constexpr std::size_t kMaxTreeNodes = 1'000'000;

// The menus no other menu links to at the top, each followed by the menus
// its links lead to in the order of its items (a menu linked from several
// places beneath each); a link back to a menu on the way gives a node marked
// `loop` with nothing beneath. Menus that only loops reach come at the top too.
MenuTree TreeByLinks(const Workspace& workspace);

// The folders and menus as on disk: the root's folders and menus at the
// top, each folder with its own beneath it.
MenuTree TreeByFolders(const Workspace& workspace);

// The nodes that show `menu`, in order.
std::vector<int> NodesOfMenu(const MenuTree& tree, int menu);

}  // namespace zelkor
