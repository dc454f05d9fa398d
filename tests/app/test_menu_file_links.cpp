// Menu files and companion properties files reached through symbolic links:
// the companion belongs to the menu's real file, and a companion link that
// leads out of the menu's folder is neither read nor written.

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/files/open_menu_file.h"
#include "app/files/save_menu_file.h"
#include "app/texts/menu_file_messages.h"
#include "base/error_number.h"
#include "tests/app/temp_folder.h"

namespace zelkor::testing {
namespace {

namespace fs = std::filesystem;

// A document whose names go to the properties file.
MenuDocument DocumentNamed(const std::string& itemName) {
    MenuDocument document;
    document.header.name = "M";
    ItemRow item;
    item.name.text = itemName;
    document.items.push_back(item);
    return document;
}

using MenuFileLinksTest = TempFolderTest;

// A menu named through a link, whose target may not exist yet: the pair is
// the real file and the companion beside it, for the save and the open alike.
TEST_F(MenuFileLinksTest, AMenuThroughALinkHasTheCompanionOfItsTarget) {
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists);
        fs::remove_all(root / "real");
        fs::create_directories(root / "real");
        fs::remove(root / "link.fs");
        if (targetExists) {
            ASSERT_TRUE(
                SaveMenuFile(DocumentNamed("Old"), {}, (root / "real/main.fs").string()).ok());
        }
        fs::create_symlink("real/main.fs", root / "link.fs");
        const std::string link = (root / "link.fs").string();

        const SaveResult saved = SaveMenuFile(DocumentNamed("Mine"), {}, link);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved->written.back(), (root / "real/main.properties").string());
        EXPECT_TRUE(fs::is_symlink(root / "link.fs"));
        EXPECT_FALSE(fs::exists(root / "link.properties"));
        EXPECT_NE(ReadFile(root / "real/main.properties").find("Mine"), std::string::npos);
        EXPECT_EQ(saved->propertiesStamp, StampOf((root / "real/main.properties").string()));

        const OpenResult opened = OpenMenuFile(link);
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened->read.document.items.at(0).name.text, "Mine");
        EXPECT_TRUE(opened->propertiesNotice.empty());
        EXPECT_EQ(opened->propertiesStamp, saved->propertiesStamp);
    }
}

// A companion that is a link is followed when the file it leads to (which
// may not exist) is in the menu's folder; elsewhere the read gets no data and
// the save is refused with nothing written.
TEST_F(MenuFileLinksTest, ACompanionLinkIsFollowedOnlyInsideTheMenusFolder) {
    const struct {
        const char* target;  // as the link stores it, from download/
        bool exists;
        bool inside;
    } cases[] = {
        {"kept.properties", true, true},
        {"new.properties", false, true},
        {"../victim/notes.txt", true, false},
        {"../victim/none.txt", false, false},
    };
    const fs::path folder = root / "download";
    const std::string menu = (folder / "main.fs").string();
    const std::string companion = (folder / "main.properties").string();
    const std::string victimBytes = "victim\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        fs::remove_all(root);
        fs::create_directories(root / "victim");
        fs::create_directories(folder);
        ASSERT_TRUE(SaveMenuFile(DocumentNamed("Mine"), {}, menu).ok());
        const std::string menuBytes = ReadFile(menu);
        const std::string companionBytes = ReadFile(companion);
        fs::remove(companion);
        if (c.exists) WriteFile(folder / c.target, c.inside ? companionBytes : victimBytes);
        fs::create_symlink(c.target, companion);

        const OpenResult opened = OpenMenuFile(menu);
        ASSERT_TRUE(opened.ok());
        if (c.inside && c.exists) {
            EXPECT_EQ(opened->read.document.items.at(0).name.text, "Mine");
            EXPECT_TRUE(opened->propertiesNotice.empty());
        } else {
            EXPECT_EQ(opened->read.document.items.at(0).name.text, "PropertiesStr001");
            EXPECT_EQ(opened->propertiesNotice, "main.properties");
            EXPECT_EQ(opened->propertiesError, c.inside ? ENOENT : kLinkOutsideFolder);
        }

        const SaveResult saved = SaveMenuFile(DocumentNamed("Changed"), {}, menu);
        EXPECT_TRUE(fs::is_symlink(companion));
        if (c.inside) {
            ASSERT_TRUE(saved.ok());
            EXPECT_NE(ReadFile(folder / c.target).find("Changed"), std::string::npos);
            continue;
        }
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().code, MenuFileErrorCode::PropertiesLinkOutside);
        EXPECT_EQ(saved.error().file, companion);
        EXPECT_EQ(saved.error().linkTarget, c.target);
        EXPECT_EQ(MenuFileErrorText(saved.error(), Language::English),
                  companion + ": a link to \"" + c.target +
                      "\" outside the menu's folder; nothing was written.");
        EXPECT_EQ(ReadFile(menu), menuBytes);
        if (c.exists) {
            EXPECT_EQ(ReadFile(folder / c.target), victimBytes);
        } else {
            EXPECT_FALSE(fs::exists(folder / c.target));
        }
    }
}

}  // namespace
}  // namespace zelkor::testing
