#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/ini_file.h"

namespace zelkor {

// The files used last, most recent first: at most kMaxRecentFiles paths
// (UTF-8), none empty, none twice (paths compare byte for byte).
using RecentFiles = std::vector<std::string>;
inline constexpr std::size_t kMaxRecentFiles = 8;

// Puts `path` at the front of `files`: an earlier occurrence moves there and
// the oldest entry beyond kMaxRecentFiles drops off. An empty path changes
// nothing.
void AddRecentFile(RecentFiles& files, std::string_view path);

// Takes `path` out of `files`; false when it was not there.
bool RemoveRecentFile(RecentFiles& files, std::string_view path);

// The list kept in section "Recent" of the settings file, keys "File1" to
// "File8" in that order; empty values and repeated paths are skipped.
RecentFiles RecentFilesFromIni(const IniFile& ini);
RecentFiles ReadRecentFiles(const std::filesystem::path& iniPath);

// Stores `files` in section "Recent" as "File1" onwards and empties the keys
// of that section beyond the list, changing no other byte of the file; keys
// that already read as their new value are not written. A path the INI rules
// would not read back as it is gets quotes; one that cannot be read back at
// all (a line break, more than 255 bytes) is left out. False when the file
// cannot be written.
bool WriteRecentFiles(const RecentFiles& files, const std::filesystem::path& iniPath);

}  // namespace zelkor
