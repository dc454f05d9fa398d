// A firmware folder as a workspace: the menu files found by their content,
// their states, the links between them, the two trees and the search.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/save_menu_file.h"
#include "app/workspace/folder_find.h"
#include "app/workspace/folder_scan.h"
#include "app/workspace/menu_tree.h"
#include "tests/app/temp_folder.h"

namespace zelkor::testing {
namespace {

namespace fs = std::filesystem;

// Holds no functions, for scans that need a database although the test gives no function names.
const FunctionDatabase kNoDatabase{};

// A menu named `name` whose items link to the menus `links` ("b" links to
// "0:\b.xml") and start `function`.
MenuDocument LinkingMenu(const std::string& name, const std::vector<std::string>& links,
                         const std::string& function = "FUNC_CALC") {
    MenuDocument document;
    document.header.documentKind = DocumentKind::Menu;
    document.header.name = name;
    // Links come before the menu's own item, so link k is item k and the function's item has the
    // index links.size(). The places expected in the tests rest on this: with links {"b", "e"},
    // the link to e is item 1.
    for (const std::string& link : links) {
        ItemRow item;
        item.name.text = "To " + link;
        // The link names an .xml file while the tests save .fs files, so a link finds its menu
        // only if the scan matches them apart from the extension.
        item.function = {FunctionKind::FsFile, "0:\\" + link + ".xml"};
        document.items.push_back(item);
    }
    ItemRow own;
    // The item's name contains the menu's name, so a text search for a menu finds both its header
    // and this item.
    own.name.text = name + " own";
    own.function.text = function;
    document.items.push_back(own);
    return document;
}

// Menus are written with the program's own SaveMenuFile, so a scan reads real files and not
// prepared structures.
class WorkspaceTest : public TempFolderTest {
protected:
    void Save(const std::string& relative, const MenuDocument& document) {
        // A relative path may lead through folders that are not there yet, such as
        // folder.fs/inner/deep.fs.
        fs::create_directories((root / relative).parent_path());
        // A failed ASSERT leaves only this method, not the test that called it; the test is marked
        // as failed but runs on.
        ASSERT_TRUE(SaveMenuFile(document, {}, (root / relative).string()).ok()) << relative;
    }
    // The result shows the folder as it is at the call, so all files have to be saved before it.
    Workspace Scan() { return ScanFolder(root, kNoDatabase); }
};

// The menus of a workspace by their relative paths, one line of a tree each,
// indented by depth, a loop marked "*".
std::vector<std::string> Lines(const Workspace& workspace, const MenuTree& tree) {
    std::vector<std::string> lines;
    // An explicit stack walks the tree depth first, each node before its children. Top nodes and
    // children are pushed in reverse so that the first is popped first: for the top a, z, x the
    // stack holds x, z, a, and a comes out.
    std::vector<std::pair<int, int>> open;  // node, depth
    for (auto it = tree.top.rbegin(); it != tree.top.rend(); ++it) open.push_back({*it, 0});
    while (!open.empty()) {
        // The pair is copied, not referenced, because pop_back() destroys the element on the next
        // line.
        const auto [index, depth] = open.back();
        open.pop_back();
        const TreeNode& node = tree.nodes[static_cast<std::size_t>(index)];
        // A negative menu index marks a folder node, which has no menu to look up and is shown by
        // its folder name with a slash.
        const std::string name =
            node.menu < 0 ? node.folder + "/"
                          : workspace.menus[static_cast<std::size_t>(node.menu)].relative;
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + name +
                        (node.loop ? " *" : ""));
        // The walk ends because a menu met again on its own path is a separate node marked as a
        // loop, with nothing below it, and not a reference back to the earlier node.
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            open.push_back({*child, depth + 1});
    }
    return lines;
}

TEST(WorkspaceSignature, MenusAndListsAreKnownByTheirFirstBytes) {
    // The hex escape ends before the r because that is no hex digit; a text starting with a to f
    // would be drawn into the second byte.
    EXPECT_TRUE(HasMenuFileSignature("\x09\x02rest"));
    // Two bytes are enough for a decision, and 01 is accepted after 09 as well as 02. A lone 09 or
    // 09 03 is not.
    EXPECT_TRUE(HasMenuFileSignature(std::string("\x09\x01", 2)));
    EXPECT_FALSE(HasMenuFileSignature("\x09"));
    EXPECT_FALSE(HasMenuFileSignature("module Program"));
    EXPECT_FALSE(HasMenuFileSignature(std::string("\x09\x03", 2)));
}

TEST(WorkspaceExamples, TheFirmwareFolderShowsItsMenuTree) {
    const Workspace workspace = ScanFolder(ZELKOR_SOURCE_DIR "/examples/firmware", kNoDatabase);
    ASSERT_EQ(workspace.problem, ScanProblem::None);
    // Menus are sorted by relative path with capitals first: 0 is Menus/games.fs, 1 is
    // Menus/tools.fs and 2 is main.fs. The indices used below depend on this order.
    ASSERT_EQ(workspace.menus.size(), 3u);
    EXPECT_EQ(workspace.menus[0].relative, "Menus/games.fs");
    for (const WorkspaceMenu& menu : workspace.menus) {
        EXPECT_NE(menu.state, MenuState::Unreadable) << menu.relative;
        // A readable menu is Clean exactly when it has no findings, so neither side may be set
        // without the other.
        EXPECT_EQ(menu.state == MenuState::Clean, menu.findings.empty()) << menu.relative;
    }
    // The tree has a node for each way to a menu, not for each menu: games.fs is linked from both
    // tools.fs and main.fs and appears under both.
    EXPECT_EQ(Lines(workspace, TreeByLinks(workspace)),
              (std::vector<std::string>{"main.fs", "  Menus/tools.fs", "    Menus/games.fs",
                                        "  Menus/games.fs"}));
    EXPECT_EQ(
        Lines(workspace, TreeByFolders(workspace)),
        (std::vector<std::string>{"Menus/", "  Menus/games.fs", "  Menus/tools.fs", "main.fs"}));
    const int tools = FindWorkspaceMenu(workspace, workspace.root / "Menus/TOOLS.fs");
    EXPECT_EQ(tools, -1);  // the file system's names are not the phone's
    const int main = FindWorkspaceMenu(workspace, workspace.root / "main.fs");
    ASSERT_EQ(main, 2);
    // Asks the opposite question to the tree: who links to menu 1, tools.fs. Only an item of
    // main.fs does.
    const std::vector<LinkSource> from = LinkedFrom(workspace, 1);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(from[0].menu, main);
    EXPECT_EQ(from[0].place.role, FsRole::Item);
}

// A chain, a loop, a diamond and the links that lead nowhere of the folder.
TEST_F(WorkspaceTest, TheTreeByLinksShowsChainsLoopsAndDiamonds) {
    Save("a.fs", LinkingMenu("A", {"b", "missing"}));
    Save("b.fs", LinkingMenu("B", {"c", "d"}));
    Save("c.fs", LinkingMenu("C", {"e"}));
    Save("d.fs", LinkingMenu("D", {"e"}));
    Save("e.fs", LinkingMenu("E", {"b", "e"}));  // back to b, and to itself
    Save("x.fs", LinkingMenu("X", {"y"}));       // x and y only link to each other...
    Save("y.fs", LinkingMenu("Y", {"x"}));
    Save("z.fs", LinkingMenu("Z", {"z"}));  // ...and z to itself alone: at the top
    const Workspace workspace = Scan();
    ASSERT_EQ(workspace.menus.size(), 8u);
    // e.fs appears in full under both c.fs and d.fs, since a diamond is no loop; below it, b.fs is
    // already on the path and e.fs is the node itself, so both are marked and not followed. a.fs
    // and z.fs come first at the top because no other menu links to them. x.fs and y.fs are
    // reached from neither, so the first of them is added as a top of its own.
    EXPECT_EQ(Lines(workspace, TreeByLinks(workspace)),
              (std::vector<std::string>{"a.fs", "  b.fs", "    c.fs", "      e.fs",
                                        "        b.fs *", "        e.fs *", "    d.fs",
                                        "      e.fs", "        b.fs *", "        e.fs *", "z.fs",
                                        "  z.fs *", "x.fs", "  y.fs", "    x.fs *"}));
    // Index 4 is e.fs. The sources come in menu order: c.fs (2) and d.fs (3) by their item 0, and
    // e.fs itself by item 1, as its item 0 links to b.fs.
    const std::vector<LinkSource> intoE = LinkedFrom(workspace, 4);
    ASSERT_EQ(intoE.size(), 3u);
    EXPECT_EQ(intoE[0], (LinkSource{2, {FsRole::Item, 0, FsField::Function}}));
    EXPECT_EQ(intoE[1], (LinkSource{3, {FsRole::Item, 0, FsField::Function}}));
    EXPECT_EQ(intoE[2], (LinkSource{4, {FsRole::Item, 1, FsField::Function}}));
    // The link to a menu that is not there is a finding, and leads nowhere.
    EXPECT_EQ(workspace.menus[0].state, MenuState::Findings);
    EXPECT_EQ(workspace.menus[0].links[1].target, -1);
}

// Files of every kind beside the menus: each gets its state, none stops the scan.
TEST_F(WorkspaceTest, BadFilesGetTheirStatesAndNothingIsWritten) {
    Save("main.fs", LinkingMenu("Main", {"sub"}));
    Save("sub.fs", LinkingMenu("Sub", {}));
    Save("lists/named.dat", LinkingMenu("By content", {}));  // a menu whatever its name
    WriteFile(root / "Program.fs", "module Program\n");      // an F# source, no menu
    // The first two bytes pass for a menu, but nothing readable follows, so the file is listed
    // with an error instead of being left out. The length is given because the text contains a
    // zero byte.
    WriteFile(root / "cut.fs", std::string("\x09\x02\x00", 3));
    // A folder whose name ends in .fs must be entered like any other and not taken for a menu
    // file.
    fs::create_directories(root / "folder.fs" / "inner");
    Save("folder.fs/inner/deep.fs", LinkingMenu("Deep", {}));
    // A link to itself cannot be opened and gives ELOOP. Its content cannot be looked at, yet it
    // is listed as unreadable, unlike Program.fs, whose content shows that it is no menu.
    fs::create_symlink("loop.fs", root / "loop.fs");
    // Leads back to the root. Following it would list each menu again under folder.fs/up, and the
    // exact list below allows no such path.
    fs::create_symlink("..", root / "folder.fs" / "up");  // a loop of folders
    // Taken after the last save and before the scan, so a changed time could only come from the
    // scan.
    const auto before = fs::last_write_time(root / "main.fs");

    const Workspace workspace = Scan();
    std::vector<std::string> found;
    for (const WorkspaceMenu& menu : workspace.menus) found.push_back(menu.relative);
    // The sorted order also fixes the indices used below: 0 is cut.fs, 2 is lists/named.dat and 3
    // is loop.fs.
    EXPECT_EQ(found, (std::vector<std::string>{"cut.fs", "folder.fs/inner/deep.fs",
                                               "lists/named.dat", "loop.fs", "main.fs", "sub.fs"}));
    const WorkspaceMenu& cut = workspace.menus[0];
    EXPECT_EQ(cut.state, MenuState::Unreadable);
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->code, MenuFileErrorCode::InvalidFormat);
    const WorkspaceMenu& loop = workspace.menus[3];
    EXPECT_EQ(loop.state, MenuState::Unreadable);
    ASSERT_TRUE(loop.error);
    EXPECT_EQ(loop.error->code, MenuFileErrorCode::CannotRead);
    EXPECT_EQ(loop.error->errorNumber, ELOOP);
    EXPECT_EQ(workspace.menus[2].document.header.name, "By content");
    EXPECT_EQ(fs::last_write_time(root / "main.fs"), before);
    EXPECT_FALSE(fs::exists(root / "Program.properties"));
}

TEST_F(WorkspaceTest, AMissingFolderAndAStoppedScanGiveNoMenus) {
    const Workspace missing = ScanFolder(root / "none", kNoDatabase);
    EXPECT_EQ(missing.problem, ScanProblem::NotAFolder);
    EXPECT_EQ(missing.errorNumber, ENOENT);
    Save("a.fs", LinkingMenu("A", {}));
    // The callback stops the scan by returning false, which it does as soon as it is told a total
    // above zero. a.fs is in the folder, yet a stopped scan hands over no menus at all.
    const Workspace stopped =
        ScanFolder(root, kNoDatabase, [](std::size_t, std::size_t total) { return total == 0; });
    EXPECT_EQ(stopped.problem, ScanProblem::Stopped);
    EXPECT_TRUE(stopped.menus.empty());
}

// A chain of menus far longer than any stack would take in recursion.
TEST(WorkspaceTree, AChainOfAHundredThousandMenusIsBuiltWithoutRecursion) {
    constexpr int kLength = 100'000;
    // Built by hand without files: the tree needs only the links and their targets. Menu i links
    // to menu i + 1, and the loop ends one short because the last menu has no next.
    Workspace workspace;
    workspace.menus.resize(kLength);
    for (int i = 0; i + 1 < kLength; ++i) {
        workspace.menus[static_cast<std::size_t>(i)].links.push_back(
            {{FsRole::Item, 0, FsField::Function}, "next", i + 1});
    }
    // Closes the chain to a ring, so every menu is linked from another one and menu 0 has to be
    // chosen as the top.
    workspace.menus.back().links.push_back({{FsRole::Item, 0, FsField::Function}, "first", 0});
    const MenuTree tree = TreeByLinks(workspace);
    ASSERT_EQ(tree.top.size(), 1u);
    // One node for each of the 100,000 menus and one more for the link back to menu 0, which is
    // marked as a loop and not followed. Menu 0 therefore has two nodes.
    ASSERT_EQ(tree.nodes.size(), static_cast<std::size_t>(kLength) + 1);
    EXPECT_TRUE(tree.nodes.back().loop);
    EXPECT_EQ(tree.nodes.back().menu, 0);
    EXPECT_EQ(NodesOfMenu(tree, 0).size(), 2u);
}

TEST_F(WorkspaceTest, FindMatchesEachKindOfFieldWithoutRegardToCase) {
    // The items of main.fs are 0, the link to Sub/Games; 1, its own function; and 2, the bookmark
    // added below.
    MenuDocument main = LinkingMenu("Главное", {"Sub/Games"}, "CNCT_PREFRDBOOK");
    main.header.iconEnabled = true;
    main.header.iconName = "I_HL_Main_Menu";
    ItemRow bookmark;
    bookmark.name.text = "Погода";
    bookmark.function = {FunctionKind::Bookmark, "http://weather.example/"};
    main.items.push_back(bookmark);
    Save("main.fs", main);
    Save("Sub/Games.fs", LinkingMenu("Игры", {}, "FUNC_GAMES"));
    const Workspace workspace = Scan();
    // Only the search gets this database; the scan above ran without it. Names are therefore
    // looked up when searching and are not stored in the workspace.
    const FunctionDatabase db{{"CNCT_PREFRDBOOK"}, {"Phone book"}, {"Телефонная книга"}};
    // Case is ignored in Cyrillic too, so "ИГРЫ" finds the header and the own item of the games
    // menu. A function is found by its whole id or by a part of its name. A bookmark is searched
    // by its address and not by the item's name, and an empty text finds nothing.
    const struct {
        FindQuery query;
        std::vector<std::pair<std::string, FsPlace>> hits;  // menu, place
    } cases[] = {
        {{FindTarget::AnyText, "ИГРЫ"},
         {{"Sub/Games.fs", {FsRole::Header, 0, FsField::Name}},
          {"Sub/Games.fs", {FsRole::Item, 0, FsField::Name}}}},
        {{FindTarget::AnyText, "to sub"}, {{"main.fs", {FsRole::Item, 0, FsField::Name}}}},
        {{FindTarget::Function, "cnct_prefrdbook"},
         {{"main.fs", {FsRole::Item, 1, FsField::Function}}}},
        {{FindTarget::Function, "КНИГА"}, {{"main.fs", {FsRole::Item, 1, FsField::Function}}}},
        {{FindTarget::Function, "CNCT"}, {}},       // an id is matched whole
        {{FindTarget::Function, "Games.xml"}, {}},  // a link is no function
        {{FindTarget::Icon, "main_menu"}, {{"main.fs", {FsRole::Header, 0, FsField::MenuIcon}}}},
        {{FindTarget::Link, "sub/games"}, {{"main.fs", {FsRole::Item, 0, FsField::Function}}}},
        {{FindTarget::Bookmark, "WEATHER"}, {{"main.fs", {FsRole::Item, 2, FsField::Function}}}},
        {{FindTarget::Bookmark, "Погода"}, {}},
        {{FindTarget::AnyText, ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.text);
        std::vector<std::pair<std::string, FsPlace>> hits;
        // A hit holds a menu's index; it is turned into the path so that the table does not depend
        // on the order of the menus. The order of the hits is compared as well.
        for (const FindHit& hit : FindInWorkspace(workspace, {c.query}, db, Language::Russian)) {
            hits.push_back(
                {workspace.menus[static_cast<std::size_t>(hit.menu)].relative, hit.place});
        }
        EXPECT_EQ(hits, c.hits);
    }
    // The hit shows the field as the lists do, in the language asked for.
    const auto hits =
        FindInWorkspace(workspace, {{FindTarget::Function, "book"}}, db, Language::Russian);
    // "book" is only a part of the id, so the match comes from the English name "Phone book",
    // although Russian was asked for. The language decides how the hit is shown, not which names
    // are searched.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].text, "Телефонная книга");
}

}  // namespace
}  // namespace zelkor::testing
