// OpenMenuFile: the bounded read, the companion properties file and its
// notice, standard input, and the errors as values.

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/files/open_menu_file.h"
#include "app/files/save_menu_file.h"
#include "app/texts/menu_file_messages.h"
#include "base/read_file.h"
#include "fsfile/fs_format.h"
#include "tests/app/temp_folder.h"
#include "tests/fixtures/small_list.h"

namespace zelkor::testing {
namespace {

namespace fs = std::filesystem;

// A document whose names (PropertiesStr000 the menu's, 001 the item's) go to
// the properties file unless inline.
MenuDocument DocumentWithText() {
    MenuDocument document;
    document.header.name = "M";
    ItemRow item;
    item.name.text = "Mine";
    document.items.push_back(item);
    return document;
}

class OpenMenuFileTest : public TempFolderTest {
protected:
    std::string Path(const std::string& name) const { return (root / name).string(); }

    // Saves DocumentWithText() as `name` with its properties file, which is then removed.
    void WriteMenuWithoutProperties(const std::string& name) {
        ASSERT_TRUE(SaveMenuFile(DocumentWithText(), {}, Path(name)).ok());
        ASSERT_TRUE(fs::remove(root / PropertiesPathFor(name)));
    }
};

TEST_F(OpenMenuFileTest, ReadsTheMenuAndItsStamp) {
    WriteFile(root / "list.fs", kSmallList);
    const OpenResult opened = OpenMenuFile(Path("list.fs"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened->read.document.header.name, "M");
    ASSERT_EQ(opened->read.document.items.size(), 1u);
    EXPECT_EQ(opened->read.document.items[0].function.text, "112");
    EXPECT_EQ(opened->imageSize, kSmallList.size());
    EXPECT_EQ(opened->stamp, StampOf(Path("list.fs")));
    EXPECT_EQ(opened->propertiesError, ENOENT);
    EXPECT_TRUE(opened->propertiesNotice.empty());  // no key was read
    EXPECT_FALSE(opened->fromStandardInput);
}

// What cannot be read is an error with the file and the system's number;
// a FIFO is refused without blocking until a writer appears.
TEST_F(OpenMenuFileTest, FilesThatCannotBeReadAreErrors) {
    fs::create_directories(root / "folder");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    const struct {
        std::string name;
        int errorNumber;
    } cases[] = {{"missing.fs", ENOENT}, {"folder", EISDIR}, {"fifo", kNotRegularFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenResult opened = OpenMenuFile(Path(c.name));
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().code, MenuFileErrorCode::CannotRead);
        EXPECT_EQ(opened.error().errorNumber, c.errorNumber);
        EXPECT_EQ(opened.error().file, Path(c.name));
    }
}

// A non-blocking stream with a writer but no data is refused at once, in
// words of its own.
TEST_F(OpenMenuFileTest, AStreamWithoutDataIsAnErrorAtOnce) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    const OpenResult opened = OpenMenuFile("-", {.standardInput = true});
    ::dup2(saved, STDIN_FILENO);
    for (const int fd : {saved, ends[0], ends[1]}) ::close(fd);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, MenuFileErrorCode::CannotRead);
    EXPECT_EQ(opened.error().errorNumber, EAGAIN);
    EXPECT_EQ(MenuFileErrorText(opened.error(), Language::English),
              "-: cannot read: the file is a stream that gives no data now");
}

// Only the first kMaxImageSize bytes are read; what follows the last item is
// never looked at.
TEST_F(OpenMenuFileTest, ALargerFileIsReadUpToTheBound) {
    WriteFile(root / "large.fs", kSmallList + std::string(kMaxImageSize, '\xAA'));
    const OpenResult opened = OpenMenuFile(Path("large.fs"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened->imageSize, kMaxImageSize);
    EXPECT_EQ(opened->read.end, kSmallList.size());
}

TEST_F(OpenMenuFileTest, ABrokenFileNamesItsOffset) {
    std::string broken = kSmallList;
    broken[kSmallListFunctionTypeOffset] = 'x';
    WriteFile(root / "broken.fs", broken);
    const OpenResult opened = OpenMenuFile(Path("broken.fs"));
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, MenuFileErrorCode::InvalidFormat);
    EXPECT_EQ(opened.error().format.code, FsReadErrorCode::FunctionType);
    EXPECT_EQ(opened.error().format.offset, kSmallListFunctionTypeOffset);
    EXPECT_EQ(opened.error().file, Path("broken.fs"));
}

// A key read without properties: the notice names the companion file, also
// for a bare file name; a read that skips the properties gives no notice.
TEST_F(OpenMenuFileTest, ThePropertiesNoticeNamesTheCompanionFile) {
    WriteMenuWithoutProperties("menu.fs");
    const OpenResult full = OpenMenuFile(Path("menu.fs"));
    ASSERT_TRUE(full.ok());
    EXPECT_TRUE(full->read.propertiesMissing);
    EXPECT_EQ(full->propertiesNotice, "menu.properties");

    const fs::path before = fs::current_path();
    fs::current_path(root);
    const OpenResult bare = OpenMenuFile("menu.fs");
    fs::current_path(before);
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare->propertiesNotice, "menu.properties");

    const OpenResult keysOnly = OpenMenuFile(Path("menu.fs"), {.readProperties = false});
    ASSERT_TRUE(keysOnly.ok());
    EXPECT_TRUE(keysOnly->propertiesNotice.empty());
    EXPECT_EQ(keysOnly->read.document.items[0].name.text, "PropertiesStr001");
}

TEST_F(OpenMenuFileTest, TheCompanionFileResolvesTheKeys) {
    ASSERT_TRUE(SaveMenuFile(DocumentWithText(), {}, Path("menu.fs")).ok());
    const OpenResult opened = OpenMenuFile(Path("menu.fs"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened->read.document.items[0].name.text, "Mine");
    EXPECT_EQ(opened->propertiesError, 0);
    EXPECT_TRUE(opened->propertiesNotice.empty());
}

// A save killed between its two renames leaves the new menu file beside the
// old properties file; the open completes the save from its record, says so,
// and reads the new pair.
TEST_F(OpenMenuFileTest, AnOpenCompletesASaveCutShortBetweenItsRenames) {
    ASSERT_TRUE(SaveMenuFile(DocumentWithText(), {}, Path("menu.fs")).ok());
    MenuDocument changed = DocumentWithText();
    changed.items[0].name.text = "Yours";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveOptions options;
        options.fault = [](const std::string& path, ReplaceStep step) {
            if (step == ReplaceStep::Rename && path.ends_with(".properties")) ::_exit(0);
            return 0;
        };
        (void)SaveMenuFile(changed, options, Path("menu.fs"));
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const OpenResult opened = OpenMenuFile(Path("menu.fs"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened->recoveryNotice, "menu.fs");
    EXPECT_EQ(opened->recovery, Recovery::Completed);
    EXPECT_EQ(opened->recoveryError, 0);
    EXPECT_EQ(opened->read.document.items[0].name.text, "Yours");
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
    const OpenResult again = OpenMenuFile(Path("menu.fs"));
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->recoveryNotice.empty());
}

// "-" is standard input where the caller allows it; it has no properties
// file, so a key read gives its own notice instead of the properties notice.
// Elsewhere "-" is a file name.
TEST_F(OpenMenuFileTest, DashIsStandardInputWhereAllowed) {
    WriteMenuWithoutProperties("menu.fs");
    WriteFile(root / "-.properties", "PropertiesStr001=Not this\r\n");
    const int input = ::open(Path("menu.fs").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_EQ(::dup2(input, STDIN_FILENO), STDIN_FILENO);
    const OpenResult opened = OpenMenuFile("-", {.standardInput = true});
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(input);
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(opened->fromStandardInput);
    EXPECT_TRUE(opened->keysFromStandardInput);
    EXPECT_TRUE(opened->propertiesNotice.empty());
    EXPECT_EQ(opened->read.document.items[0].name.text, "PropertiesStr001");

    const fs::path before = fs::current_path();
    fs::current_path(root);
    const OpenResult named = OpenMenuFile("-");
    fs::current_path(before);
    ASSERT_FALSE(named.ok());
    EXPECT_EQ(named.error().errorNumber, ENOENT);
}

}  // namespace
}  // namespace zelkor::testing
