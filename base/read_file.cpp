#include "base/read_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

}  // namespace

FileRead ReadDescriptorStart(int fd, std::size_t limit) {
    FileRead read;
    char chunk[65536];
    while (read.bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit - read.bytes.size());
        const ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return FileRead{{}, errno};
        }
        if (got == 0) break;
        read.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return read;
}

FileRead ReadFileStart(const std::filesystem::path& path, std::size_t limit) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return FileRead{{}, errno};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return FileRead{{}, errno};
    if (S_ISDIR(status.st_mode)) return FileRead{{}, EISDIR};
    return ReadDescriptorStart(file.get(), limit);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    FileRead read = ReadFileStart(path, std::string().max_size());
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace zelkor
