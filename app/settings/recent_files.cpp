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

RecentFiles MergedRecentFiles(const RecentFiles& ours, const RecentFiles& atStart,
                              const RecentFiles& stored) {
    const auto holds = [](const RecentFiles& files, const std::string& path) {
        return std::find(files.begin(), files.end(), path) != files.end();
    };
    RecentFiles merged = ours;
    for (const std::string& path : stored) {
        if (merged.size() >= kMaxRecentFiles) break;
        if (!holds(merged, path) && !holds(atStart, path)) merged.push_back(path);
    }
    return merged;
}

std::vector<RecentFileLabel> RecentFileLabels(const RecentFiles& files) {
    // Each path as its folders and its file name.
    std::vector<std::vector<std::string_view>> parts;
    for (const std::string& file : files) {
        std::vector<std::string_view> names;
        std::string_view rest = file;
        for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
            if (slash > 0) names.push_back(rest.substr(0, slash));
            rest.remove_prefix(slash + 1);
        }
        names.push_back(rest);
        parts.push_back(std::move(names));
    }
    // The last `count` folders of entry `i`, joined by '/'.
    const auto tail = [&](std::size_t i, std::size_t count) {
        const std::vector<std::string_view>& names = parts[i];
        const std::size_t folders = names.size() - 1;
        std::string text;
        for (std::size_t f = folders - std::min(count, folders); f < folders; ++f) {
            if (!text.empty()) text += '/';
            text += names[f];
        }
        return text;
    };
    std::vector<RecentFileLabel> labels;
    for (std::size_t i = 0; i < files.size(); ++i) {
        RecentFileLabel label{std::string(parts[i].back()), {}};
        // Folders are added until no other entry of the name ends alike.
        for (std::size_t count = 1; count < parts[i].size(); ++count) {
            bool alike = false;
            bool shared = false;
            for (std::size_t j = 0; j < files.size(); ++j) {
                if (j == i || parts[j].back() != parts[i].back()) continue;
                shared = true;
                alike = alike || tail(j, count) == tail(i, count);
            }
            if (!shared) break;
            label.folder = tail(i, count);
            if (!alike) break;
        }
        labels.push_back(std::move(label));
    }
    return labels;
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
