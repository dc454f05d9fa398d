#include "vocab/ini_file.h"

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/read_file.h"
#include "base/replace_files.h"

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

std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = begin;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        std::size_t next = end;
        if (next < bytes.size() && bytes[next] == '\r') ++next;
        if (next < bytes.size() && bytes[next] == '\n') ++next;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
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

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    // The keys of the current section go here; null outside a section and in
    // a repeated section (only its first occurrence counts).
    std::map<std::string, std::string>* current = nullptr;
    for (const Line& line : SplitLines(bytes)) {
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        if (const auto name = SectionName(text)) {
            const auto [it, inserted] = ini.sections_.try_emplace(Lower(*name));
            current = inserted ? &it->second : nullptr;
            continue;
        }
        if (current == nullptr) continue;
        if (const auto keyLine = ParseKeyLine(text)) {
            const std::string_view value =
                text.substr(keyLine->valueBegin, keyLine->valueEnd - keyLine->valueBegin);
            current->try_emplace(Lower(keyLine->key), CleanValue(value));
        }
    }
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? Parse(*bytes) : IniFile{};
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

std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::vector<Line> lines = SplitLines(bytes);
    const std::string_view eol = LineEnding(bytes);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const auto name = SectionName(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
        if (name && EqualIgnoringCase(*name, section)) break;
    }

    std::string out(bytes);
    if (i == lines.size()) {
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

    // Within the section: replace the first matching key's value, or add the
    // key after the section's last non-blank line.
    std::size_t lastFilled = i;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
        const std::string_view text = bytes.substr(lines[j].begin, lines[j].end - lines[j].begin);
        if (SectionName(text)) break;
        if (!Trim(text).empty()) lastFilled = j;
        const auto parsed = ParseKeyLine(text);
        if (parsed && EqualIgnoringCase(parsed->key, key)) {
            out.replace(lines[j].begin + parsed->valueBegin, parsed->valueEnd - parsed->valueBegin,
                        value);
            return out;
        }
    }
    const Line& after = lines[lastFilled];
    std::string insertion;
    if (after.next == after.end) insertion += eol;  // last line of the file, unterminated
    insertion += keyLine;
    if (after.next != after.end) insertion += eol;
    out.insert(after.next, insertion);
    return out;
}

bool WriteIniValue(const std::filesystem::path& path, std::string_view section,
                   std::string_view key, std::string_view value) {
    std::error_code error;
    std::string bytes;
    if (std::filesystem::exists(path, error)) {
        // An existing file that cannot be read is left alone rather than replaced.
        auto existing = ReadWholeFile(path);
        if (!existing) return false;
        bytes = std::move(*existing);
    } else if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return false;
    }
    const std::string updated = SetIniValue(bytes, section, key, value);
    // A failed write (a full disk, say) leaves the old file as it was.
    FileError failure;
    return ReplaceFiles({{path.string(), updated}}, failure);
}

}  // namespace zelkor
