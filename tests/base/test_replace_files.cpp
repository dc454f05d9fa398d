#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// The error of a replacement that is to fail; a failed expectation, and no
// error, when it did not.
FileError ErrorOf(const Status<FileError>& replaced) {
    EXPECT_FALSE(replaced.ok());
    return replaced.ok() ? FileError{} : replaced.error();
}

TEST_F(ReplaceFilesTest, ReplacesEveryFileAndKeepsPermissions) {
    const std::string menu = Path("menu.fs");
    Put(menu, "old");
    ::chmod(menu.c_str(), 0640);
    ASSERT_TRUE(ReplaceFiles({{menu, "new"}, {Path("menu.properties"), "texts"}}).ok());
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
    ASSERT_TRUE(ReplaceFiles({{Path("link.fs"), "new"}}).ok());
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
        const auto fault = [&](const std::string& path, ReplaceStep step) {
            return path == texts && step == failing ? ENOSPC : 0;
        };
        const FileError error =
            ErrorOf(ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, fault));
        EXPECT_EQ(error.path, texts);
        EXPECT_EQ(error.errorNumber, ENOSPC);
        EXPECT_EQ(Content(menu), "old menu");
        EXPECT_EQ(Content(texts), "old texts");
        EXPECT_EQ(EntryCount(), 2u);
    }
}

// The pair is all or nothing: when the second rename fails, the first file
// is restored, and a first file that did not exist before is removed again.
// The old content is kept by a hard link, or by a copy where links fail (a
// FAT memory card).
TEST_F(ReplaceFilesTest, AFailedRenamePutsBackTheFilesBeforeIt) {
    for (const bool menuExisted : {true, false}) {
        for (const bool linksFail : {false, true}) {
            const std::string menu = Path("menu.fs");
            const std::string texts = Path("menu.properties");
            if (menuExisted) Put(menu, "old menu");
            Put(texts, "old texts");
            const auto fault = [&](const std::string& path, ReplaceStep step) {
                if (linksFail && step == ReplaceStep::LinkOld) return EPERM;
                return path == texts && step == ReplaceStep::Rename ? EACCES : 0;
            };
            const FileError error =
                ErrorOf(ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, fault));
            EXPECT_EQ(error.path, texts);
            EXPECT_TRUE(error.putBack);
            EXPECT_EQ(error.leftReplaced, "");
            EXPECT_EQ(Content(menu), menuExisted ? "old menu" : "<missing>");
            EXPECT_EQ(Content(texts), "old texts");
            EXPECT_EQ(EntryCount(), menuExisted ? 2u : 1u);  // no temporary or side file left
            fs::remove(menu);
        }
    }
}

// When restoring the first file fails too, the side file with its old
// content is kept beside it, and the error names both files.
TEST_F(ReplaceFilesTest, AFailedPutBackKeepsTheOldContent) {
    const std::string menu = Path("menu.fs");
    const std::string texts = Path("menu.properties");
    Put(menu, "old menu");
    Put(texts, "old texts");
    const auto fault = [&](const std::string& path, ReplaceStep step) {
        if (path == texts && step == ReplaceStep::Rename) return EACCES;
        return step == ReplaceStep::PutBack ? EIO : 0;
    };
    const FileError error =
        ErrorOf(ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, fault));
    EXPECT_EQ(error.leftReplaced, menu);
    EXPECT_FALSE(error.putBack);
    EXPECT_EQ(Content(menu), "new menu");
    EXPECT_EQ(Content(texts), "old texts");
    ASSERT_FALSE(error.oldContentKept.empty());
    EXPECT_EQ(Content(error.oldContentKept), "old menu");
    EXPECT_EQ(EntryCount(), 3u);
}

// A read-only target (mode 0444), or one file named twice, is refused before
// anything is written.
TEST_F(ReplaceFilesTest, ProtectedAndRepeatedTargetsAreRefused) {
    const std::string menu = Path("menu.fs");
    const std::string texts = Path("menu.properties");
    Put(menu, "old menu");
    Put(texts, "old texts");
    fs::create_symlink("menu.fs", folder_ / "link.fs");
    struct Case {
        const char* what;
        std::vector<FileContent> files;
        mode_t textsMode;
        int expected;
    };
    const Case cases[] = {
        {"read-only properties", {{menu, "new"}, {texts, "new"}}, 0444, EACCES},
        {"the same path twice", {{menu, "new"}, {menu, "new"}}, 0644, kSameFile},
        {"a link to the first", {{menu, "new"}, {Path("link.fs"), "new"}}, 0644, kSameFile},
    };
    for (const Case& c : cases) {
        ::chmod(texts.c_str(), c.textsMode);
        EXPECT_EQ(ErrorOf(ReplaceFiles(c.files)).errorNumber, c.expected) << c.what;
        EXPECT_EQ(Content(menu), "old menu") << c.what;
        EXPECT_EQ(Content(texts), "old texts") << c.what;
        EXPECT_EQ(EntryCount(), 3u) << c.what;
    }
}

// A second save of the same files waits for the first one's lock.
TEST_F(ReplaceFilesTest, ASaveWaitsWhileAnotherHoldsTheFolder) {
    const std::string menu = Path("menu.fs");
    Put(menu, "old");
    const int held = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    bool replaced = false;
    std::thread save([&] { replaced = ReplaceFiles({{menu, "new"}}).ok(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Content(menu), "old");
    ::close(held);
    save.join();
    EXPECT_TRUE(replaced);
    EXPECT_EQ(Content(menu), "new");
}

// SIGTERM in the middle of a save ends the process only once the files are
// in place, with no temporary file left.
TEST_F(ReplaceFilesTest, ASignalWaitsForTheReplacementToFinish) {
    // Forked, so that the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string menu = Path("menu.fs");
    const std::string texts = Path("menu.properties");
    Put(menu, "old menu");
    Put(texts, "old texts");
    const auto fault = [&](const std::string& path, ReplaceStep step) {
        if (path == texts && step == ReplaceStep::Write) ::kill(::getpid(), SIGTERM);
        return 0;
    };
    EXPECT_EXIT(
        {
            (void)ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, fault);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(Content(menu), "new menu");
    EXPECT_EQ(Content(texts), "new texts");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(ReplaceFilesTest, FoldersAndDevicesAreNeverReplaced) {
    fs::create_directory(folder_ / "menu.properties");
    EXPECT_EQ(
        ErrorOf(ReplaceFiles({{Path("menu.fs"), "m"}, {Path("menu.properties"), "p"}})).errorNumber,
        EISDIR);
    EXPECT_FALSE(fs::exists(folder_ / "menu.fs"));
    fs::create_symlink("/dev/null", folder_ / "null.fs");
    EXPECT_EQ(ErrorOf(ReplaceFiles({{Path("null.fs"), "m"}})).errorNumber, kNotReplaceable);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The temporary file beside a target of 255 bytes still has a name that fits.
TEST_F(ReplaceFilesTest, ALongNameLeavesRoomForTheTemporaryFile) {
    const std::string name = Path(std::string(251, 'n') + ".fs");
    const Status<FileError> first = ReplaceFiles({{name, "menu"}, {Path("b.properties"), "texts"}});
    ASSERT_TRUE(first.ok()) << first.error().errorNumber;
    EXPECT_EQ(Content(name), "menu");
    const Status<FileError> again = ReplaceFiles({{name, "again"}, {Path("b.properties"), "more"}});
    ASSERT_TRUE(again.ok()) << again.error().errorNumber;
    EXPECT_EQ(Content(name), "again");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(ReplaceFilesTest, AMissingFolderIsReportedWithTheTarget) {
    const FileError error = ErrorOf(ReplaceFiles({{Path("none/menu.fs"), "x"}}));
    EXPECT_EQ(error.path, Path("none/menu.fs"));
    EXPECT_EQ(error.errorNumber, ENOENT);
}

}  // namespace
}  // namespace zelkor
