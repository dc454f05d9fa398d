#include "base/read_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include "base/utf8_path.h"

namespace zelkor {

namespace {

// Closes a descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `limit` bytes, or to the end of `fd`; an error names `name`.
// The buffer grows by doubling from `expected` bytes (4,096 when nothing is
// expected: a small file's buffer is no larger than the file, as filling
// the rest costs more than its read), and a buffer much larger than its
// content is given back at the end.
FileBytes ReadInto(int fd, std::size_t limit, std::size_t expected, const std::string& name) {
    std::string bytes;
    std::size_t size = 0;
    std::size_t room = std::min(limit, expected > 0 ? expected : std::size_t{4096});
    bytes.resize(room);
    while (size < limit) {
        if (size == room) {
            room = std::min(limit, room * 2);
            bytes.resize(room);
        }
        const ssize_t got = ::read(fd, bytes.data() + size, room - size);
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            return FileErrorOf(name, error);
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    if (bytes.capacity() - size > 65536) bytes.shrink_to_fit();
    return bytes;
}

}  // namespace

FileBytes ReadDescriptorStart(int fd, std::size_t limit, const std::string& name) {
    return ReadInto(fd, limit, 0, name);
}

FileBytes ReadFileStart(const std::filesystem::path& path, std::size_t limit) {
    const auto failure = [&path](int errorNumber) {
        return FileErrorOf(Utf8FromPath(path), errorNumber);
    };
#ifdef _WIN32
    // The path's UTF-16 form; the bytes as they are (no line end translation).
    const Descriptor file(::_wopen(path.c_str(), O_RDONLY | O_BINARY));
    if (file.get() < 0) {
        const int error = errno;
        // A folder does not open at all there.
        std::error_code ignored;
        const bool folder = error == EACCES && std::filesystem::is_directory(path, ignored);
        return failure(folder ? EISDIR : error);
    }
#else
    // Opening a FIFO waits for a writer unless it does not block.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
#endif
    if (file.get() < 0) return failure(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return failure(errno);
    if (S_ISDIR(status.st_mode)) return failure(EISDIR);
    if (!S_ISREG(status.st_mode)) return failure(kNotRegularFile);
    // A regular file says how much there is: one buffer of that size (and a
    // byte more, to see the end) serves the whole read.
    const std::size_t expected = static_cast<std::size_t>(status.st_size) + 1;
    return ReadInto(file.get(), limit, expected, Utf8FromPath(path));
}

FileBytes ReadTextFile(const std::filesystem::path& path) {
    FileBytes read = ReadFileStart(path, kMaxTextFileSize + 1);
    if (read.ok() && read->size() > kMaxTextFileSize) {
        return FileErrorOf(Utf8FromPath(path), kFileTooLarge);
    }
    return read;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // ReadFileStart refuses anything but a regular file.
    FileBytes read = ReadFileStart(path, std::string().max_size());
    if (!read.ok()) return std::nullopt;
    return std::move(read).value();
}

}  // namespace zelkor
