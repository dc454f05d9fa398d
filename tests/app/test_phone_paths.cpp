// The phone paths the browse buttons write for files below a menu's folder,
// and the folder they start from.

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/files/phone_files.h"
#include "temp_folder.h"

using namespace zelkor;

namespace {

class PhonePathTest : public zelkor::testing::TempFolderTest {};

TEST_F(PhonePathTest, FilesBelowTheRootGetTheirPhonePath) {
    struct Case {
        const char* file;  // below the root
        std::string_view drive;
        std::optional<std::string> phonePath;
    };
    const Case cases[] = {
        {"Menus/tools.fs", kMenuDrive, "0:\\Menus\\tools.fs"},
        {"Java/jam/Games/Snake/Snake.jar", kApplicationDrive,
         "4:\\Java\\jam\\Games\\Snake\\Snake.jar"},
        {"pictures/tools.png", "", "pictures\\tools.png"},
        {"main.fs", kMenuDrive, "0:\\main.fs"},
        {"Картинки/меню.png", "", "Картинки\\меню.png"},
        {"Menus/../pictures/games.png", "", "pictures\\games.png"},
        {"../outside.fs", kMenuDrive, std::nullopt},
        {"", kMenuDrive, std::nullopt},  // the root itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhonePathOf(root, root / std::filesystem::u8path(c.file), c.drive), c.phonePath)
            << c.file;
    }
}

TEST_F(PhonePathTest, PathsFoundThroughLinksAndRelativeRoots) {
    WriteFile(root / "firmware" / "Menus" / "tools.fs", "");
#ifndef _WIN32
    // (Wine makes no symbolic links to folders: tried on POSIX systems only.)
    std::filesystem::create_directory_symlink(root / "firmware", root / "linked");
    // A root reached through a symbolic link and a file by its own path.
    EXPECT_EQ(PhonePathOf(root / "linked", root / "firmware" / "Menus" / "tools.fs", kMenuDrive),
              "0:\\Menus\\tools.fs");
#endif
    // A relative root counts from the working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root / "firmware");
    EXPECT_EQ(PhonePathOf(".", root / "firmware" / "Menus" / "tools.fs", ""), "Menus\\tools.fs");
    std::filesystem::current_path(before);
    // What PhoneFiles finds again from the root.
    PhoneFiles files(root / "firmware");
    EXPECT_EQ(files.Find("0:\\Menus\\tools.fs"), root / "firmware" / "Menus" / "tools.fs");
}

TEST(PhoneRootOf, TheMenusFolderOrTheWorkingOne) {
    EXPECT_EQ(PhoneRootOf("/phone/firmware/main.fs"), std::filesystem::path("/phone/firmware"));
    EXPECT_EQ(PhoneRootOf("examples/main.fs"), std::filesystem::path("examples"));
    EXPECT_EQ(PhoneRootOf("main.fs"), std::filesystem::path("."));
    EXPECT_EQ(PhoneRootOf(""), std::filesystem::path("."));
}

}  // namespace
