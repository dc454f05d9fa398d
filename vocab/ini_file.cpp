#include "vocab/ini_file.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/utf8_path.h"

namespace zelkor {
namespace {

constexpr std::size_t kMaxValueBytes = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// One line of the file: its content [begin, end) and where the next line
// starts (after CR LF, LF or a lone CR).
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// Calls `visit` with each line of `bytes` in order, keeping none of them.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = begin;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        std::size_t next = end;
        if (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
        if (!visit(Line{begin, end, next})) return;
        begin = next;
    }
}

// The name of a section line "[name]", or none for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// A "key=value" line: the trimmed key and the offsets of the trimmed value
// within the line.
struct KeyLine {
    std::string_view key;
    std::size_t valueBegin;
    std::size_t valueEnd;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    std::size_t valueBegin = equals + 1;
    std::size_t valueEnd = line.size();
    while (valueBegin < valueEnd && IsBlank(line[valueBegin])) ++valueBegin;
    while (valueEnd > valueBegin && IsBlank(line[valueEnd - 1])) --valueEnd;
    return KeyLine{key, valueBegin, valueEnd};
}

std::string CleanValue(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, kMaxValueBytes));
}

// The line ending the file already uses; LF for a file without one.
std::string_view LineEnding(std::string_view bytes) {
    const std::size_t pos = bytes.find_first_of("\r\n");
    if (pos == std::string_view::npos) return "\n";
    if (bytes[pos] == '\n') return "\n";
    if (pos + 1 < bytes.size() && bytes[pos + 1] == '\n') return "\r\n";
    return "\r";
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes, const IniKeyFilter& keep) {
    IniFile ini;
    // The keys of the current section go here; null outside a section, in a
    // repeated section (only its first occurrence counts) and in a section
    // nothing is kept of.
    std::map<std::string, std::string>* current = nullptr;
    std::string section;
    ForEachLine(bytes, [&](const Line& line) {
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        if (const auto name = SectionName(text)) {
            section = Lower(*name);
            current = nullptr;
            if (!keep || keep(section, {})) {
                const auto [it, inserted] = ini.sections_.try_emplace(section);
                if (inserted) current = &it->second;
            }
            return true;
        }
        if (current == nullptr) return true;
        if (const auto keyLine = ParseKeyLine(text)) {
            std::string key = Lower(keyLine->key);
            if (keep && !keep(section, key)) return true;
            const std::string_view value =
                text.substr(keyLine->valueBegin, keyLine->valueEnd - keyLine->valueBegin);
            const auto [entry, inserted] = current->try_emplace(std::move(key));
            if (inserted) entry->second = CleanValue(value);
        }
        return true;
    });
    return ini;
}

IniLoad IniFile::Load(const std::filesystem::path& path, const IniKeyFilter& keep) {
    const FileBytes read = ReadTextFile(path);
    if (!read.ok()) return {IniFile{}, read.error().errorNumber};
    return {Parse(*read, keep), 0};
}

std::string IniFile::Value(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(Lower(section));
    if (s == sections_.end()) return {};
    const auto k = s->second.find(Lower(key));
    return k == s->second.end() ? std::string{} : k->second;
}

bool IniFile::Has(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(Lower(section));
    return s != sections_.end() && s->second.count(Lower(key)) != 0;
}

const std::map<std::string, std::string>* IniFile::Section(std::string_view section) const {
    const auto s = sections_.find(Lower(section));
    return s == sections_.end() ? nullptr : &s->second;
}

std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::string_view eol = LineEnding(bytes);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    // Within the first occurrence of the section: the first matching key, or
    // else the section's last non-blank line, after which the key goes.
    bool inSection = false;
    bool sectionSeen = false;
    std::optional<Line> lastFilled;
    std::optional<std::pair<Line, KeyLine>> found;
    ForEachLine(bytes, [&](const Line& line) {
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        if (const auto name = SectionName(text)) {
            if (inSection) return false;  // the section has ended
            inSection = !sectionSeen && EqualIgnoringCase(*name, section);
            sectionSeen = inSection;
            if (inSection) lastFilled = line;
            return true;
        }
        if (!inSection) return true;
        if (!Trim(text).empty()) lastFilled = line;
        const auto parsed = ParseKeyLine(text);
        if (parsed && EqualIgnoringCase(parsed->key, key)) {
            found.emplace(line, *parsed);
            return false;
        }
        return true;
    });

    std::string out(bytes);
    if (found) {
        const auto& [line, parsed] = *found;
        out.replace(line.begin + parsed.valueBegin, parsed.valueEnd - parsed.valueBegin, value);
        return out;
    }
    if (!sectionSeen) {
        // No such section: add it at the end of the file.
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        out += '[';
        out += section;
        out += ']';
        out += eol;
        out += keyLine;
        out += eol;
        return out;
    }
    const Line& after = *lastFilled;
    std::string insertion;
    if (after.next == after.end) insertion += eol;  // last line of the file, unterminated
    insertion += keyLine;
    if (after.next != after.end) insertion += eol;
    out.insert(after.next, insertion);
    return out;
}

Status<FileError> WriteIniValues(const std::filesystem::path& path,
                                 const std::vector<IniValue>& values, const ReplaceFault& fault) {
    if (values.empty()) return Done{};
    std::string bytes;
    FileBytes existing = ReadTextFile(path);
    if (existing.ok()) {
        bytes = std::move(existing).value();
    } else if (existing.error().errorNumber != ENOENT) {
        // An existing file that cannot be read is left alone rather than replaced.
        return FileErrorOf(Utf8FromPath(path), existing.error().errorNumber);
    } else if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return FileErrorOf(Utf8FromPath(path), error.value());
    }
    for (const IniValue& entry : values) {
        bytes = SetIniValue(bytes, entry.section, entry.key, entry.value);
    }
    // A failed write (a full disk, say) leaves the old file as it was.
    return ReplaceFiles({{Utf8FromPath(path), bytes}}, fault);
}

}  // namespace zelkor
