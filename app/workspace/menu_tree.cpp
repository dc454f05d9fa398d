/*
 * Builds the panel's trees from a scanned workspace, whose links must already be resolved to menu
 * indexes. The tree by links is grown depth first from each starting menu, with one set of marks
 * for the menus on the current way and another for those already shown; the tree by folders is
 * read off the relative paths alone. Both add their nodes through one helper that keeps parents
 * and children in step.
 */
#include "app/workspace/menu_tree.h"

#include <map>
#include <string_view>
#include <utility>

namespace zelkor {
namespace {

// Adds a node beneath `parent` (at the top for -1) and gives its index.
int AddNode(MenuTree& tree, TreeNode node) {
    const int index = static_cast<int>(tree.nodes.size());
    const int parent = node.parent;
    // The node goes in first: this can reallocate `nodes`, so the parent's list of children is
    // looked up only afterwards, by index.
    tree.nodes.push_back(std::move(node));
    (parent < 0 ? tree.top : tree.nodes[static_cast<std::size_t>(parent)].children)
        .push_back(index);
    return index;
}

// Builds the tree beneath the node of `menu` at the top, depth first, with
// the way from the top kept on the heap. `shown` marks every menu met.
void Expand(const Workspace& workspace, int menu, MenuTree& tree, std::vector<bool>& onTheWay,
            std::vector<bool>& shown) {
    struct Step {
        int node;
        int menu;
        std::size_t next = 0;  // the link to follow next
    };
    std::vector<Step> way{{AddNode(tree, {.menu = menu}), menu}};
    onTheWay[static_cast<std::size_t>(menu)] = true;
    shown[static_cast<std::size_t>(menu)] = true;
    while (!way.empty()) {
        Step& step = way.back();
        const auto& links = workspace.menus[static_cast<std::size_t>(step.menu)].links;
        if (step.next == links.size()) {
            // Once its links are done, a menu leaves the way and may appear again elsewhere. If 0
            // links to 1 and 2 and both link to 3, then 3 gets two plain nodes; if 3 links back to
            // 0, that node is a loop.
            onTheWay[static_cast<std::size_t>(step.menu)] = false;
            way.pop_back();
            continue;
        }
        const WorkspaceLink& link = links[step.next++];
        if (link.target < 0) continue;
        if (tree.nodes.size() >= kMaxTreeNodes) {
            // Returning here leaves marks set in `onTheWay`, so the callers start no further menu
            // once the tree is truncated.
            tree.truncated = true;
            return;
        }
        const bool loop = onTheWay[static_cast<std::size_t>(link.target)];
        const int node = AddNode(
            tree, {.menu = link.target, .parent = step.node, .link = link.place, .loop = loop});
        if (loop) continue;
        // `step` is not used after the way grows.
        way.push_back({node, link.target});
        onTheWay[static_cast<std::size_t>(link.target)] = true;
        shown[static_cast<std::size_t>(link.target)] = true;
    }
}

}  // namespace

MenuTree TreeByLinks(const Workspace& workspace) {
    const std::size_t count = workspace.menus.size();
    std::vector<bool> linked(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        for (const WorkspaceLink& link : workspace.menus[i].links) {
            // A link of a menu to itself does not count, or it would keep that menu from the top
            // in the first pass.
            if (link.target >= 0 && static_cast<std::size_t>(link.target) != i)
                linked[static_cast<std::size_t>(link.target)] = true;
        }
    }
    MenuTree tree;
    std::vector<bool> onTheWay(count, false);
    std::vector<bool> shown(count, false);
    for (std::size_t i = 0; i < count && !tree.truncated; ++i) {
        if (!linked[i]) Expand(workspace, static_cast<int>(i), tree, onTheWay, shown);
    }
    // Menus in a loop that no other menu leads into.
    for (std::size_t i = 0; i < count && !tree.truncated; ++i) {
        if (!shown[i]) Expand(workspace, static_cast<int>(i), tree, onTheWay, shown);
    }
    return tree;
}

MenuTree TreeByFolders(const Workspace& workspace) {
    MenuTree tree;
    std::map<std::string, int, std::less<>> folders;  // "Menus/sub" to its node
    for (std::size_t i = 0; i < workspace.menus.size(); ++i) {
        const std::string& relative = workspace.menus[i].relative;
        int parent = -1;
        // For "Menus/sub/a.fs" the first slash is at 5 and gives the path "Menus"; the next, at 9,
        // gives the path "Menus/sub" and the name "sub" from position 6. The map is keyed by the
        // whole path, so folders of one name under different parents stay apart.
        for (std::size_t begin = 0, slash; (slash = relative.find('/', begin)) != std::string::npos;
             begin = slash + 1) {
            const std::string path = relative.substr(0, slash);
            const auto it = folders.find(path);
            if (it != folders.end()) {
                parent = it->second;
                continue;
            }
            parent =
                AddNode(tree, {.folder = relative.substr(begin, slash - begin), .parent = parent});
            folders.emplace(path, parent);
        }
        AddNode(tree, {.menu = static_cast<int>(i), .parent = parent});
    }
    return tree;
}

// Folder nodes hold -1, so `menu` has to be a real index. In the tree by links one menu can have
// many nodes.
std::vector<int> NodesOfMenu(const MenuTree& tree, int menu) {
    std::vector<int> nodes;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        if (tree.nodes[i].menu == menu) nodes.push_back(static_cast<int>(i));
    }
    return nodes;
}

}  // namespace zelkor
