/*
 * Turns the list of files in a replacement into the bytes of its record and back, and recognises
 * by name the side files made beside a target. RecordText and ParseRecord are two halves of one
 * format: a field added to one must be added to the other. SideNameStem gives the part of the name
 * that both the making and the recognising of side files depend on, so the two stay in step.
 * Nothing here touches the disk.
 */
#include "base/replace_record.h"

#include <algorithm>

#include "base/replace_steps.h"

namespace zelkor::replace_record {
namespace {

constexpr std::string_view kHeading = "zelkor-save 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kRecordSuffix = ".zelkor-save";
constexpr std::string_view kKeptKind = "old";
constexpr std::size_t kUniqueLength = 6;  // the characters mkstemp (or its like) fills in
constexpr std::size_t kStemLength = 200;  // leaves room in a name of 255 bytes

std::string NameOf(const std::string& path) {
    return path.substr(replace_steps::FolderOf(path).size());
}

bool HasSeparator(std::string_view path) {
    return path.find_first_of("/\\") != std::string_view::npos;
}

// A bare name for a path in `folder`, else the path as it is.
std::string Stored(const std::string& path, const std::string& folder) {
    // Folders are compared as text, so "./a/x" is not in "a/" and keeps its whole path.
    return path.empty() || replace_steps::FolderOf(path) != folder ? path : NameOf(path);
}

bool IsUnique(std::string_view part) {
    return part.size() == kUniqueLength && std::all_of(part.begin(), part.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

}  // namespace

// The cut counts bytes. The longest side name is then the record's: 1 + 200 + 12 = 213 bytes.
std::string SideNameStem(std::string_view targetName) {
    return std::string(targetName.substr(0, kStemLength));
}

std::string RecordPathFor(const std::string& firstTarget) {
    return replace_steps::FolderOf(firstTarget) + "." + SideNameStem(NameOf(firstTarget)) +
           std::string(kRecordSuffix);
}

std::string RecordText(const std::string& recordPath, const std::vector<Entry>& entries) {
    const std::string folder = replace_steps::FolderOf(recordPath);
    std::string text(kHeading);
    text += '\0';
    for (const Entry& entry : entries) {
        for (const std::string* path : {&entry.target, &entry.temporary, &entry.kept}) {
            text += Stored(*path, folder);
            text += '\0';
        }
    }
    text += kEnd;
    text += '\0';
    return text;
}

std::optional<std::vector<Entry>> ParseRecord(const std::string& recordPath,
                                              std::string_view text) {
    std::vector<std::string> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // Two entries make 2 + 2 * 3 = 8 fields. A record cut exactly after a NUL passes the loop
    // above, but lacks the closing field.
    if (fields.size() < 2 || fields.front() != kHeading || fields.back() != kEnd ||
        (fields.size() - 2) % 3 != 0) {
        return std::nullopt;
    }
    const std::string folder = replace_steps::FolderOf(recordPath);
    // An empty field must stay empty: with the folder put before it, it would read as a kept file.
    const auto resolved = [&folder](const std::string& stored) {
        return stored.empty() || HasSeparator(stored) ? stored : folder + stored;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 3) {
        entries.push_back({resolved(fields[i]), resolved(fields[i + 1]), resolved(fields[i + 2])});
    }
    // Heading and end alone pass the checks above, as 0 % 3 is 0.
    if (entries.empty()) return std::nullopt;
    return entries;
}

bool IsSideFileOf(std::string_view name, std::string_view targetName) {
    std::string prefix(1, '.');
    prefix += SideNameStem(targetName);
    prefix += '.';
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = name.substr(prefix.size());
    // The prefix already ends in the suffix's dot. The three kinds differ in length (11, 6 and 9
    // characters), so none is taken for another.
    if (rest == kRecordSuffix.substr(1) || IsUnique(rest)) return true;
    return rest.size() == kKeptKind.size() + kUniqueLength &&
           rest.substr(0, kKeptKind.size()) == kKeptKind && IsUnique(rest.substr(kKeptKind.size()));
}

}  // namespace zelkor::replace_record
