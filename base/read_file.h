#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zelkor {

// What a bounded read gave: the bytes, or the system's error number.
struct FileRead {
    std::string bytes;
    int errorNumber = 0;  // 0 on success
    bool ok() const { return errorNumber == 0; }
};

// The first `limit` bytes of the file at `path` (all of a shorter one). A
// folder gives EISDIR; never throws.
FileRead ReadFileStart(const std::filesystem::path& path, std::size_t limit);

// The first `limit` bytes of the open descriptor `fd`, read up to its end.
FileRead ReadDescriptorStart(int fd, std::size_t limit);

// The whole content of the file at `path`, or none when it is missing, is not
// a regular file or cannot be read. Never throws.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace zelkor
