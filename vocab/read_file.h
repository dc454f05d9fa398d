#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zelkor {

// The whole content of the file at `path`, or none when it is missing, is not
// a regular file or cannot be read. Never throws.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace zelkor
