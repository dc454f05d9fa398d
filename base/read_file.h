#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/error_number.h"
#include "base/file_error.h"
#include "base/result.h"

namespace zelkor {

// The largest text file (JSON, an INI file) that is read (kFileTooLarge).
inline constexpr std::size_t kMaxTextFileSize = std::size_t{16} << 20;

// What a bounded read gave: the bytes, or the path and the system's error
// number (or kNotRegularFile, kFileTooLarge).
using FileBytes = Result<std::string, FileError>;

// The first `limit` bytes of the regular file at `path` (all of a shorter
// one). A folder gives EISDIR, any other kind of file kNotRegularFile, at
// once; never throws.
FileBytes ReadFileStart(const std::filesystem::path& path, std::size_t limit);

// The first `limit` bytes of the open descriptor `fd`, read up to its end; an
// error names the descriptor as `name`.
FileBytes ReadDescriptorStart(int fd, std::size_t limit, const std::string& name);

// The whole regular file at `path`, or kFileTooLarge for one larger than
// kMaxTextFileSize (or another error, as ReadFileStart gives it).
FileBytes ReadTextFile(const std::filesystem::path& path);

// The whole content of the file at `path`, or none when it is missing, is not
// a regular file or cannot be read. Never throws.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace zelkor
