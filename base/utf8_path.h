#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelkor {

// A path from its UTF-8 text, and back. Paths travel as UTF-8 through the
// program; on Windows these are the only conversions to and from the UTF-16
// names of the file system (the narrow forms of std::filesystem::path use the
// C library's code page there). On POSIX systems both keep the bytes as they are.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace zelkor
