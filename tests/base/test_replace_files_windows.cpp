// ReplaceFiles, ReadFileStart and StampOf on Windows: UTF-8 paths, the
// all-or-nothing replacement with its put-back, the recovery of one cut
// short, and the targets refused.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <windows.h>

#include <gtest/gtest.h>

#include "base/file_stamp.h"
#include "base/read_file.h"
#include "base/recover_replacement.h"
#include "base/replace_files.h"

namespace {

using namespace zelkor;
namespace fs = std::filesystem;

// Goes through u8string() so that the bytes are UTF-8 whatever the process's code page is;
// string() would give the narrow encoding of the system on Windows. The cast only rereads the
// char8_t units as char.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The inverse of Utf8. The path is built from a u8string because a plain std::string would be
// decoded by the active code page, and a name such as "меню.fs" could then reach another file.
fs::path FromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// Gives each test an empty folder of its own process. The helpers take and return UTF-8 strings,
// the form ReplaceFiles is called with, and convert to fs::path only at the file system calls.
class ReplaceFilesWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zelkor-replace-" + std::to_string(::GetCurrentProcessId()));
        // The name depends on the process id alone, so the tests of one run share it and a later
        // process may get the same id. Entries() counts on an empty start.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // Windows refuses to delete a read-only file, which RefusedTargetsAreNotWritten leaves
        // behind, so the attributes are cleared first. Errors go into the error code: a folder
        // that can't be listed gives an empty loop, not an exception.
        for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder_, ignored);
    }
    // A UTF-8 path in the test folder.
    std::string Path(const std::string& name) const { return Utf8(folder_ / FromUtf8(name)); }
    // The stream is a temporary, closed at the end of its statement, so the file is complete and
    // no longer open when the path is returned. Binary mode keeps "\n" from becoming "\r\n".
    std::string Put(const std::string& name, const std::string& bytes) const {
        const std::string path = Path(name);
        std::ofstream(FromUtf8(path), std::ios::binary) << bytes;
        return path;
    }
    // Reads with a limit of 1 MiB. A failed read gives an empty string, so a missing file and an
    // empty one look the same here; expect non-empty text to prove that a file exists.
    static std::string Content(const std::string& path) {
        const FileBytes read = ReadFileStart(FromUtf8(path), 1 << 20);
        return read.ok() ? *read : std::string();
    }
    // Counts the direct entries of the folder, side files and subfolders included, which is how
    // the tests notice a file left behind.
    long Entries() const {
        return static_cast<long>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    fs::path folder_;
};

TEST_F(ReplaceFilesWindowsTest, ReplacesEveryFileUnderUtf8Names) {
    const std::string menu = Put("меню.fs", "old menu");
    const std::string texts = Path("меню.properties");
    const FileStamp before = StampOf(menu);
    // One target exists and the other doesn't, so both an overwrite and a creation are covered.
    // The "\r\n" shows that the bytes are written untranslated.
    const Status<FileError> replaced = ReplaceFiles({{menu, "new\r\nmenu"}, {texts, "texts"}});
    ASSERT_TRUE(replaced.ok()) << replaced.error().errorNumber;
    EXPECT_EQ(Content(menu), "new\r\nmenu");
    EXPECT_EQ(Content(texts), "texts");
    EXPECT_EQ(Entries(), 2);  // no temporary or side file is left
    const FileStamp after = StampOf(menu);
    EXPECT_TRUE(before.exists && after.exists);
    // "new", "\r\n" and "menu" make 3 + 2 + 4 = 9 bytes; a text-mode write would add a second "\r"
    // and give 10.
    EXPECT_EQ(after.size, 9);
    EXPECT_NE(before, after);
    EXPECT_FALSE(StampOf(Path("missing.fs")).exists);
}

TEST_F(ReplaceFilesWindowsTest, AFailedStepChangesNoTarget) {
    const std::string menu = Put("menu.fs", "old menu");
    const std::string texts = Put("menu.properties", "old texts");
    // The files are put only once, before the loop: each round starts from what the last one left,
    // so it also needs the old contents to have survived.
    for (const ReplaceStep failing :
         {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The second file's step fails: a rename puts the first file back.
        const ReplaceFault fault = [&](const std::string& path, ReplaceStep step) {
            // The condition covers the whole &&, so the first file passes each step and only the
            // second fails, at the chosen one. Zero lets a step go on.
            return path == texts && step == failing ? ENOSPC : 0;
        };
        const Status<FileError> replaced =
            ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, fault);
        ASSERT_FALSE(replaced.ok());
        const FileError& error = replaced.error();
        EXPECT_EQ(error.path, texts);
        EXPECT_EQ(error.errorNumber, ENOSPC);
        // Only at the second file's rename has the first target already been replaced; failures at
        // the other three steps come before that, and there is nothing to put back.
        EXPECT_EQ(error.putBack, failing == ReplaceStep::Rename);
        EXPECT_EQ(Content(menu), "old menu");
        EXPECT_EQ(Content(texts), "old texts");
        EXPECT_EQ(Entries(), 2);
    }
}

// A replacement cut short between its renames (here by an exception, which
// leaves its files as a crash would) is completed from its record, and the
// next replacement leaves no side file.
TEST_F(ReplaceFilesWindowsTest, AReplacementCutShortIsCompleted) {
    const std::string menu = Put("меню.fs", "old menu");
    const std::string texts = Put("меню.properties", "old texts");
    // Named as a temporary file of the first target: a dot, the target's name, a dot and six
    // characters. It would be a third entry in the final count if it were not removed.
    Put(".меню.fs.ab12cd", "left by an earlier save");
    struct Crash {};
    const ReplaceFault crash = [&](const std::string& path, ReplaceStep step) {
        // By this step the first rename is done and the second is not, which gives the mixed pair
        // checked below.
        if (path == texts && step == ReplaceStep::Rename) throw Crash{};
        return 0;
    };
    EXPECT_THROW((void)ReplaceFiles({{menu, "new menu"}, {texts, "new texts"}}, crash), Crash);
    EXPECT_EQ(Content(menu), "new menu");
    EXPECT_EQ(Content(texts), "old texts");
    // Only the first file's path is passed; the second file is found through the record.
    EXPECT_EQ(RecoverReplacement(menu).recovery, Recovery::Completed);
    EXPECT_EQ(Content(texts), "new texts");
    // A completed recovery uses the record up, so asking again finds nothing to do.
    EXPECT_EQ(RecoverReplacement(menu).recovery, Recovery::None);
    ASSERT_TRUE(ReplaceFiles({{menu, "again"}, {texts, "again"}}).ok());
    EXPECT_EQ(Entries(), 2);
}

TEST_F(ReplaceFilesWindowsTest, RefusedTargetsAreNotWritten) {
    fs::create_directory(folder_ / "folder.fs");
    const std::string readOnly = Put("read-only.fs", "kept");
    ::SetFileAttributesW(FromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string menu = Put("menu.fs", "old");
    // An empty second means a call with one file. The "." in the kSameFile row spells the same
    // file differently, so comparing the path strings would not catch the repetition.
    struct Case {
        std::string target;
        std::string second;
        int errorNumber;
    } const cases[] = {
        {Path("folder.fs"), "", EISDIR},
        {readOnly, "", EACCES},
        {"NUL", "", kNotReplaceable},
        {menu, Utf8(folder_ / "." / "menu.fs"), kSameFile},
        {Path("no-folder/menu.fs"), "", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::vector<FileContent> files = {{c.target, "new"}};
        if (!c.second.empty()) files.push_back({c.second, "other"});
        const Status<FileError> replaced = ReplaceFiles(files);
        ASSERT_FALSE(replaced.ok());
        const FileError& error = replaced.error();
        EXPECT_EQ(error.errorNumber, c.errorNumber);
        // With one file this is that file; with two it is the repeated one, so the error names the
        // second mention and not the first.
        EXPECT_EQ(error.path, files.back().path);
    }
    EXPECT_EQ(Content(readOnly), "kept");
    EXPECT_EQ(Content(menu), "old");
    // The folder and the two files put above: no temporary file was left, and "no-folder" was not
    // created.
    EXPECT_EQ(Entries(), 3);
}

}  // namespace
