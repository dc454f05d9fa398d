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

// The list to store at close, when the settings file now holds `stored`:
// `ours` (the list this editor holds, newest first), then the entries of
// `stored` that another editor added since this one read `atStart`, in
// their order, up to kMaxRecentFiles. An entry this editor dropped since
// `atStart` stays dropped.
RecentFiles MergedRecentFiles(const RecentFiles& ours, const RecentFiles& atStart,
                              const RecentFiles& stored);

// How an entry of the recent files is named in the menu: its file name and,
// where another entry has the same file name, as many of its last folders
// as tell the two apart ("firmware", "examples/firmware"); empty otherwise.
struct RecentFileLabel {
    std::string name;
    std::string folder;
};
std::vector<RecentFileLabel> RecentFileLabels(const RecentFiles& files);

// The list kept in section "Recent" of the settings file, keys "File1" to
// "File8" in that order; empty values and repeated paths are skipped.
RecentFiles RecentFilesFromIni(const IniFile& ini);
RecentFiles ReadRecentFiles(const std::filesystem::path& iniPath);

// The keys of section "Recent" that hold the list (for IniFile::Load).
IniKeyFilter RecentFilesKeys();

// The values that store `files` in section "Recent" of a file that reads as
// `ini`: "File1" onwards, the keys of that section beyond the list emptied;
// keys that already read as their new value are left out. A path the INI
// rules would not read back as it is gets quotes; one that cannot be read
// back at all (a line break, more than 255 bytes) is left out.
std::vector<IniValue> RecentFilesValues(const RecentFiles& files, const IniFile& ini);

// Writes RecentFilesValues into the file, changing no other byte of it.
// The error names the file and the error number of the failed read or write.
Status<FileError> WriteRecentFiles(const RecentFiles& files, const std::filesystem::path& iniPath);

}  // namespace zelkor
