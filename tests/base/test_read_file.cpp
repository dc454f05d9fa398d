/*
 * Puts known bytes into a temporary folder and checks what the read functions give back for files,
 * folders, devices and descriptors. ReadFileStart returns the bytes up to a limit or an error with
 * its number and path, while ReadWholeFile only tells whether there is a value. Each test has a
 * folder of its own, made before it and removed after it.
 */
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/read_file.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the folder's name over the X's, so this must be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zelkor-read-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Put(const std::string& name, const std::string& bytes) const {
        const std::string path = (folder_ / name).string();
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

// The error number of a read, 0 when it gave the bytes.
int ErrorNumberOf(const FileBytes& read) { return read.ok() ? 0 : read.error().errorNumber; }

TEST_F(ReadFileTest, ReadsAtMostTheLimit) {
    std::string bytes(200000, 'x');
    // Every seventh byte gets the low eight bits of its position, zero bytes among them, so a read
    // that stops at a zero or misplaces a block is noticed.
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i);
    const std::string path = Put("menu.fs", bytes);
    struct Case {
        std::size_t limit;
        std::size_t size;
    };
    // The size is the smaller of the limit and the file's 200000 bytes, tried at nothing, one
    // short, exact and far beyond.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{65536, 65536}, Case{199999, 199999},
                          Case{200000, 200000}, Case{1000000, 200000}}) {
        const FileBytes read = ReadFileStart(path, c.limit);
        ASSERT_TRUE(read.ok()) << c.limit;
        EXPECT_EQ(*read, bytes.substr(0, c.size)) << c.limit;
    }
    const FileBytes empty = ReadFileStart(Put("empty.fs", ""), 10);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
}

TEST_F(ReadFileTest, ReportsTheSystemsErrorNumber) {
    const FileBytes missing = ReadFileStart(folder_ / "missing.fs", 10);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().errorNumber, ENOENT);
    EXPECT_EQ(missing.error().path, (folder_ / "missing.fs").string());
    // A folder is reported with the system's EISDIR and not with kNotRegularFile.
    EXPECT_EQ(ErrorNumberOf(ReadFileStart(folder_, 10)), EISDIR);
    EXPECT_FALSE(ReadWholeFile(folder_).has_value());
    EXPECT_EQ(ReadWholeFile(Put("a.ini", "[Main]\n")), "[Main]\n");
}

// Opening a FIFO would block until a writer appears, and a device could be
// read without end: neither is read, and the call returns at once.
TEST_F(ReadFileTest, OnlyRegularFilesAreRead) {
    const std::string fifo = (folder_ / "menu.properties").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorNumberOf(ReadFileStart(fifo, 10)), kNotRegularFile);
    EXPECT_EQ(ErrorNumberOf(ReadFileStart("/dev/zero", 10)), kNotRegularFile);
    EXPECT_FALSE(ReadWholeFile(fifo).has_value());
}

// A pipe reports no size: the buffer grows as the bytes arrive.
TEST_F(ReadFileTest, ReadsADescriptorToItsEnd) {
    const std::string bytes(100000, 'p');
    const int fd = ::open(Put("stream", bytes).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The limit is one below the size, so the last byte must be left out.
    const FileBytes read = ReadDescriptorStart(fd, 99999, "-");
    ::close(fd);
    // The descriptor is already closed here, so a failed assertion does not leak it.
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, bytes.substr(0, 99999));
}

}  // namespace
}  // namespace zelkor
