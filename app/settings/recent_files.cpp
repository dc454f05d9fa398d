#include "app/settings/recent_files.h"

#include <algorithm>
#include <cerrno>

#include "base/utf8_path.h"

namespace zelkor {
namespace {

constexpr std::string_view kSection = "Recent";
// The INI reader keeps at most this many bytes of a value.
constexpr std::size_t kMaxValueBytes = 255;

std::string KeyOf(std::size_t index) { return "File" + std::to_string(index + 1); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A path that reads back as it is from a key's value.
bool IsStorable(std::string_view path) {
    return !path.empty() && path.size() <= kMaxValueBytes &&
           path.find_first_of("\r\n") == std::string_view::npos;
}

// The value that reads back as `path`: the reader drops blanks at both ends
// and one pair of matching quotes, which the quotes added here protect.
std::string ValueFor(std::string_view path) {
    const bool quoted = path.size() >= 2 && (path.front() == '"' || path.front() == '\'') &&
                        path.back() == path.front();
    if (IsBlank(path.front()) || IsBlank(path.back()) || quoted) {
        return "\"" + std::string(path) + "\"";
    }
    return std::string(path);
}

}  // namespace

void AddRecentFile(RecentFiles& files, std::string_view path) {
    if (path.empty()) return;
    RemoveRecentFile(files, path);
    files.insert(files.begin(), std::string(path));
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
}

bool RemoveRecentFile(RecentFiles& files, std::string_view path) {
    const auto found = std::find(files.begin(), files.end(), path);
    if (found == files.end()) return false;
    files.erase(found);
    return true;
}

RecentFiles RecentFilesFromIni(const IniFile& ini) {
    RecentFiles files;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
        std::string path = ini.Value(kSection, KeyOf(i));
        if (path.empty() || std::find(files.begin(), files.end(), path) != files.end()) continue;
        files.push_back(std::move(path));
    }
    return files;
}

IniKeyFilter RecentFilesKeys() {
    return [](std::string_view section, std::string_view key) {
        if (section != "recent") return false;
        for (std::size_t i = 0; i < kMaxRecentFiles && !key.empty(); ++i) {
            if (key == "file" + std::to_string(i + 1)) return true;
        }
        return key.empty();
    };
}

RecentFiles ReadRecentFiles(const std::filesystem::path& iniPath) {
    return RecentFilesFromIni(IniFile::Load(iniPath, RecentFilesKeys()).ini);
}

std::vector<IniValue> RecentFilesValues(const RecentFiles& files, const IniFile& ini) {
    RecentFiles stored;
    for (const std::string& path : files) {
        if (IsStorable(path) && stored.size() < kMaxRecentFiles) stored.push_back(path);
    }
    std::vector<IniValue> values;
    for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
        const std::string key = KeyOf(i);
        const std::string now = ini.Value(kSection, key);
        if (i < stored.size()) {
            if (now != stored[i])
                values.push_back({std::string(kSection), key, ValueFor(stored[i])});
        } else if (!now.empty()) {
            values.push_back({std::string(kSection), key, ""});
        }
    }
    return values;
}

Status<FileError> WriteRecentFiles(const RecentFiles& files, const std::filesystem::path& iniPath) {
    const IniLoad load = IniFile::Load(iniPath, RecentFilesKeys());
    if (load.errorNumber != 0 && load.errorNumber != ENOENT) {
        return FileErrorOf(Utf8FromPath(iniPath), load.errorNumber);
    }
    return WriteIniValues(iniPath, RecentFilesValues(files, load.ini));
}

}  // namespace zelkor
