#include <span>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/checks/menu_lint.h"
#include "app/texts/lint_messages.h"
#include "fsfile/fs_writer.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

using testing::TempFolderTest;

// By default the function is a phone number, which the tests here expect to bring no finding, so a
// test sees just the findings it sets up.
ItemRow Item(std::string name, FunctionKind kind = FunctionKind::PhoneNumber,
             std::string function = "1") {
    ItemRow item;
    item.name = {NameKind::InlineText, std::move(name)};
    item.function = {kind, std::move(function)};
    return item;
}

MenuDocument List(std::vector<ItemRow> items) {
    MenuDocument document;
    document.header.name = "M";
    document.items = std::move(items);
    return document;
}

// Writes `document` as `name` in the test's folder (names in the menu file
// unless `properties`), its companion beside it when there is one.
class MenuLintTest : public TempFolderTest {
protected:
    std::filesystem::path Write(const std::string& name, const MenuDocument& document,
                                bool properties = false) {
        const FsBuildResult built = BuildFsMenu(document, {!properties, !properties});
        const FsImage& files = built.value();
        const std::filesystem::path path = root / name;
        WriteFile(path, std::string(files.image.begin(), files.image.end()));
        if (files.propertyCount > 0) WriteFile(PropertiesPathFor(path.string()), files.properties);
        return path;
    }

    // The findings of all rules on the file at `path`.
    std::vector<LintFinding> Lint(const std::filesystem::path& path) {
        const std::string image = ReadFile(path);
        PropertiesStore properties;
        (void)LoadProperties(properties, path.string());  // a missing one is a case linted
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
        read_ = ReadFsMenu(std::span(bytes, image.size()), properties).value();
        PhoneFiles files(root);
        return LintMenu({read_, image.size(), properties, ENOENT, db_, files});
    }

    FunctionDatabase db_{{"CNCT_PREFRDBOOK"}, {"Phonebook"}, {"Телефонная книга"}};
    FsRead read_;
};

TEST_F(MenuLintTest, ACleanMenuHasNoFindings) {
    // The links below differ from these names on purpose: 4:\JAVA\game.JAR has to find
    // Java/Game.jar whatever the case and drive, and 0:\other.xml has to find other.fs, since a
    // link to an .xml menu is met by the .fs file. The empty other.fs shows that its content does
    // not matter to this rule.
    WriteFile(root / "Java" / "Game.jar", "jar");
    WriteFile(root / "pictures" / "a.png", "png");
    WriteFile(root / "other.fs", "");
    ItemRow pictured = Item("P");
    pictured.animIcon = {IconKind::Other, "pictures\\a.png"};
    pictured.staticIcon = {IconKind::Standard, "I_HL_Setup"};
    const MenuDocument document =
        List({Item("A", FunctionKind::PhoneFunction, "CNCT_PREFRDBOOK"),
              Item("B", FunctionKind::JarFile, "4:\\JAVA\\game.JAR"),
              Item("C", FunctionKind::FsFile, "0:\\other.xml"), pictured});
    EXPECT_EQ(Lint(Write("main.fs", document, true)), std::vector<LintFinding>{});
}

// Each rule: what it finds, at which place, with which text.
TEST_F(MenuLintTest, EachRuleFindsItsCase) {
    ItemRow pictured = Item("P");
    pictured.animIcon = {IconKind::Other, "missing.png"};
    pictured.staticIcon = {IconKind::Standard, "I_HL_Nothing"};
    const MenuDocument document = List({Item("A", FunctionKind::PhoneFunction, "NOT_LISTED"),
                                        Item("B", FunctionKind::JarFile, "4:\\Java\\none.jar"),
                                        Item("C", FunctionKind::FsFile, "nowhere.xml"), pictured});
    // Findings follow the rows, counted from 0, and within the last row the animated icon comes
    // before the static one. The text is the value as stored in the menu, drive and backslashes
    // included.
    const std::vector<LintFinding> expected = {
        {LintCode::UnknownFunction,
         FsPlace{FsRole::Item, 0, FsField::Function},
         "NOT_LISTED",
         0,
         {}},
        {LintCode::ApplicationMissing,
         FsPlace{FsRole::Item, 1, FsField::Function},
         "4:\\Java\\none.jar",
         0,
         {}},
        {LintCode::LinkedMenuMissing,
         FsPlace{FsRole::Item, 2, FsField::Function},
         "nowhere.xml",
         0,
         {}},
        {LintCode::PictureMissing,
         FsPlace{FsRole::Item, 3, FsField::AnimatedIcon},
         "missing.png",
         0,
         {}},
        {LintCode::UnknownBuiltinIcon,
         FsPlace{FsRole::Item, 3, FsField::StaticIcon},
         "I_HL_Nothing",
         0,
         {}},
    };
    EXPECT_EQ(Lint(Write("main.fs", document)), expected);
}

TEST_F(MenuLintTest, PropertiesKeysMissingUnusedAndUnreadable) {
    const std::filesystem::path path = Write("main.fs", List({Item("A"), Item("B")}), true);
    const std::string properties = PropertiesPathFor(path.string());
    // Key 002 (item B) is missing; an extra line has a key no field uses.
    WriteFile(properties, "PropertiesStr000=M\r\nPropertiesStr001=A\r\n# comment\r\nExtra=1\r\n");
    // Keys are numbered from the menu's own name: 000 is M, 001 is A and 002 is B, so the lost key
    // belongs to row 1. The number 4 is the line of Extra in the properties file, with the comment
    // line counted.
    std::vector<LintFinding> expected = {
        {LintCode::KeyNotInProperties,
         FsPlace{FsRole::Item, 1, FsField::Name},
         "PropertiesStr002",
         0,
         {}},
        {LintCode::UnusedProperty, std::nullopt, "Extra", 4, {}},
    };
    EXPECT_EQ(Lint(path), expected);

    std::filesystem::remove(properties);
    // One finding for the whole file takes the place of one for each key. The number now holds the
    // system error and the text the full path, which LintFindingText shortens to the file name.
    expected = {{LintCode::PropertiesUnreadable, std::nullopt, properties, ENOENT, {}}};
    EXPECT_EQ(Lint(path), expected);
    EXPECT_EQ(LintFindingText("main.fs", expected[0], Language::English),
              "main.fs: property keys are used, but the properties file \"main.properties\" cannot "
              "be read: No such file or directory");
}

TEST_F(MenuLintTest, BytesAfterTheLastItem) {
    const std::filesystem::path path = Write("main.fs", List({Item("A")}));
    WriteFile(path, ReadFile(path) + "tail");
    // Here the number is the count of extra bytes, the four of "tail". The finding has no place,
    // as it belongs to no row.
    const std::vector<LintFinding> expected = {
        {LintCode::BytesAfterLastItem, std::nullopt, {}, 4, {}}};
    EXPECT_EQ(Lint(path), expected);
}

// A standard icon of a menu is a standard-menu id; a list's is a built-in icon.
TEST_F(MenuLintTest, StandardIconsOfMenusAreStandardMenuIds) {
    MenuDocument document = List({Item("A")});
    document.header.documentKind = DocumentKind::Menu;
    document.items[0].animIcon = {IconKind::Standard, "CNCT_PREFRDBOOK"};
    document.items[0].staticIcon = {IconKind::Standard, "NO_SUCH_MENU"};
    const std::vector<LintFinding> expected = {{LintCode::UnknownStandardMenu,
                                                FsPlace{FsRole::Item, 0, FsField::StaticIcon},
                                                "NO_SUCH_MENU",
                                                0,
                                                {}}};
    EXPECT_EQ(Lint(Write("menu.fs", document)), expected);
}

// Following links from a file: a link back to a menu on the way is found
// once, in the file that holds it; a menu reached twice without a loop is not.
TEST_F(MenuLintTest, LinksThatLeadBackAreLoops) {
    // The links form a -> b -> c -> b, plus a direct a -> c. C.XML and 0:\b.xml reach c.fs and
    // b.fs, so case, drive and extension must not hide the loop.
    Write("a.fs", List({Item("to b", FunctionKind::FsFile, "b.xml"),
                        Item("to c", FunctionKind::FsFile, "C.XML")}));
    Write("b.fs", List({Item("to c", FunctionKind::FsFile, "c.xml")}));
    Write("c.fs", List({Item("back", FunctionKind::FsFile, "0:\\b.xml")}));
    PhoneFiles files(root);
    std::set<FileIdentity> visited;
    // This call has to come first: it puts the document of a.fs into read_, which the next line
    // passes on as the start of the walk.
    const auto a = Lint(root / "a.fs");
    const auto loops = FindLinkLoops(root / "a.fs", read_.document, files, visited);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].file.filename(), "c.fs");
    EXPECT_EQ(loops[0].finding.place, (FsPlace{FsRole::Item, 0, FsField::Function}));
    // The chain starts and ends at the file that closes the loop, so a.fs, which only leads into
    // it, is left out.
    EXPECT_EQ(loops[0].finding.chain, (std::vector<std::string>{"b.fs", "c.fs", "b.fs"}));
    // The files read once are not followed again from another start.
    EXPECT_TRUE(Lint(root / "b.fs").empty());
    // visited still holds the files of the first walk. With a fresh set, the loop through b.fs and
    // c.fs would be open to being reported a second time.
    EXPECT_TRUE(FindLinkLoops(root / "b.fs", read_.document, files, visited).empty());
}

// A chain of many linked menus is followed to its end; the loops its last
// menu closes are found with the whole way back.
TEST_F(MenuLintTest, LongChainsOfLinksAreFollowedToTheirEnd) {
#ifdef _WIN32
    // Files are slow to make under Wine; a chain past the depth at which a
    // call per menu overflowed a 1 MiB stack still shows the walk.
    constexpr int kMenus = 4000;
#else
    constexpr int kMenus = 20000;
#endif
    const auto name = [](int i) { return "m" + std::to_string(i); };
    for (int i = 0; i + 1 < kMenus; ++i) {
        Write(name(i) + ".fs", List({Item("next", FunctionKind::FsFile, name(i + 1) + ".xml")}));
    }
    Write(name(kMenus - 1) + ".fs",
          List({Item("back", FunctionKind::FsFile, name(kMenus - 3) + ".xml"),
                Item("to the start", FunctionKind::FsFile, name(0) + ".xml")}));
    PhoneFiles files(root);
    std::set<FileIdentity> visited;
    Lint(root / "m0.fs");
    const auto loops = FindLinkLoops(root / "m0.fs", read_.document, files, visited);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].file.filename(), name(kMenus - 1) + ".fs");
    EXPECT_EQ(loops[0].finding.place, (FsPlace{FsRole::Item, 0, FsField::Function}));
    const std::vector<std::string> last = {name(kMenus - 3) + ".fs", name(kMenus - 2) + ".fs",
                                           name(kMenus - 1) + ".fs", name(kMenus - 3) + ".fs"};
    EXPECT_EQ(loops[0].finding.chain, last);
    EXPECT_EQ(loops[1].finding.place, (FsPlace{FsRole::Item, 1, FsField::Function}));
    const std::vector<std::string>& whole = loops[1].finding.chain;
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(kMenus) + 1);
    for (int i = 0; i < kMenus; ++i) EXPECT_EQ(whole[static_cast<std::size_t>(i)], name(i) + ".fs");
    EXPECT_EQ(whole.back(), "m0.fs");
}

TEST(PhonePathNames, DropTheDriveAndEmptyNames) {
    // Both kinds of slash separate names, and the doubled backslash would give an empty name
    // between Java and jam, which is dropped.
    EXPECT_EQ(PhonePathNames("4:\\Java\\\\jam/Game.jar"),
              (std::vector<std::string>{"Java", "jam", "Game.jar"}));
    EXPECT_EQ(PhonePathNames("menu.xml"), std::vector<std::string>{"menu.xml"});
    // A path of a drive alone leaves no names, so callers must expect an empty list.
    EXPECT_TRUE(PhonePathNames("0:\\").empty());
}

}  // namespace
}  // namespace zelkor
