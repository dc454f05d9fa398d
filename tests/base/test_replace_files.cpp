#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/read_file.h"
#include "base/replace_files.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class ReplaceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelkor-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Content(const std::string& path) {
        return ReadWholeFile(path).value_or("<missing>");
    }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(ReplaceFilesTest, ReplacesEveryFileAndKeepsPermissions) {
    const std::string menu = Path("menu.fs");
    Put(menu, "old");
    ::chmod(menu.c_str(), 0640);
    FileError error;
    ASSERT_TRUE(ReplaceFiles({{menu, "new"}, {Path("menu.properties"), "texts"}}, error));
    EXPECT_EQ(Content(menu), "new");
    EXPECT_EQ(Content(Path("menu.properties")), "texts");
    struct stat status {};
    ASSERT_EQ(::stat(menu.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(), 2u);  // no temporary file left
}

TEST_F(ReplaceFilesTest, WritesThroughASymbolicLink) {
    fs::create_directory(folder_ / "real");
    const std::string target = Path("real/menu.fs");
    Put(target, "old");
    fs::create_symlink("real/menu.fs", folder_ / "link.fs");
    FileError error;
    ASSERT_TRUE(ReplaceFiles({{Path("link.fs"), "new"}}, error));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.fs"));
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(ReplacedPath(Path("link.fs")), Path("real/menu.fs"));
}

// A fault at any step of any file leaves every target as it was.
TEST_F(ReplaceFilesTest, AFailedStepChangesNoTarget) {
    for (const ReplaceStep failing :
         {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush}) {
        const std::string menu = Path("menu.fs");
        const std::string texts = Path("menu.properties");
        Put(menu, "old menu");
        Put(texts, "old texts");
        FileError error;
        const auto fault = [&](const std::string& path, ReplaceStep step) {
            return path == texts && step == failing ? ENOSPC : 0;
        };
        EXPECT_FALSE(ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, error, fault));
        EXPECT_EQ(error.path, texts);
        EXPECT_EQ(error.errorNumber, ENOSPC);
        EXPECT_EQ(Content(menu), "old menu");
        EXPECT_EQ(Content(texts), "old texts");
        EXPECT_EQ(EntryCount(), 2u);
    }
}

// The pair is all or nothing: when the second rename fails, the first file
// is put back as it was, and a first file that was new goes again.
TEST_F(ReplaceFilesTest, AFailedRenamePutsBackTheFilesBeforeIt) {
    for (const bool menuExisted : {true, false}) {
        const std::string menu = Path("menu.fs");
        const std::string texts = Path("menu.properties");
        if (menuExisted) Put(menu, "old menu");
        Put(texts, "old texts");
        FileError error;
        const auto fault = [&](const std::string& path, ReplaceStep step) {
            return path == texts && step == ReplaceStep::Rename ? EACCES : 0;
        };
        EXPECT_FALSE(ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, error, fault));
        EXPECT_EQ(error.path, texts);
        EXPECT_EQ(Content(menu), menuExisted ? "old menu" : "<missing>");
        EXPECT_EQ(Content(texts), "old texts");
        EXPECT_EQ(EntryCount(), menuExisted ? 2u : 1u);  // nothing of ours left
        fs::remove(menu);
    }
}

TEST_F(ReplaceFilesTest, FoldersAndDevicesAreNeverReplaced) {
    fs::create_directory(folder_ / "menu.properties");
    FileError error;
    EXPECT_FALSE(ReplaceFiles({{Path("menu.fs"), "m"}, {Path("menu.properties"), "p"}}, error));
    EXPECT_EQ(error.errorNumber, EISDIR);
    EXPECT_FALSE(fs::exists(folder_ / "menu.fs"));
    fs::create_symlink("/dev/null", folder_ / "null.fs");
    EXPECT_FALSE(ReplaceFiles({{Path("null.fs"), "m"}}, error));
    EXPECT_EQ(error.errorNumber, kNotReplaceable);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The temporary file beside a target of 255 bytes still has a name that fits.
TEST_F(ReplaceFilesTest, ALongNameLeavesRoomForTheTemporaryFile) {
    const std::string name = Path(std::string(251, 'n') + ".fs");
    FileError error;
    ASSERT_TRUE(ReplaceFiles({{name, "menu"}, {Path("b.properties"), "texts"}}, error))
        << error.errorNumber;
    EXPECT_EQ(Content(name), "menu");
    ASSERT_TRUE(ReplaceFiles({{name, "again"}, {Path("b.properties"), "more"}}, error))
        << error.errorNumber;
    EXPECT_EQ(Content(name), "again");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(ReplaceFilesTest, AMissingFolderIsReportedWithTheTarget) {
    FileError error;
    EXPECT_FALSE(ReplaceFiles({{Path("none/menu.fs"), "x"}}, error));
    EXPECT_EQ(error.path, Path("none/menu.fs"));
    EXPECT_EQ(error.errorNumber, ENOENT);
}

}  // namespace
}  // namespace zelkor
