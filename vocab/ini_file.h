#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/replace_files.h"
#include "base/result.h"

namespace zelkor {

// An INI file as the function database and the settings use it.
//  - "[name]" opens a section; "key=value" inside a section sets a key.
//  - Section names and keys match without regard to ASCII letter case.
//  - Blanks around key and value are dropped; a value in a matching pair of
//    double or single quotes loses them; values are cut to 255 bytes.
//  - The first occurrence of a section and of a key in its section counts.
//  - Other lines are ignored. A missing file or key reads as empty.
class IniFile;

// Which keys a parse keeps: called with the section's name (lower case) and
// an empty key for each section line, and with each key (lower case) of a
// section kept; false drops it. Parsing keeps in memory only what it keeps.
using IniKeyFilter = std::function<bool(std::string_view section, std::string_view key)>;

// A file read: its keys, and the error number when it could not be read
// (ENOENT for a missing file, kFileTooLarge beyond kMaxTextFileSize), which
// leaves it empty.
struct IniLoad;

class IniFile {
public:
    static IniFile Parse(std::string_view bytes, const IniKeyFilter& keep = {});
    // Reads the file, at most kMaxTextFileSize bytes.
    static IniLoad Load(const std::filesystem::path& path, const IniKeyFilter& keep = {});

    // The value of `key` in `section`, or empty.
    std::string Value(std::string_view section, std::string_view key) const;
    bool Has(std::string_view section, std::string_view key) const;
    // The keys of `section` (lower case) with their values, in the order of
    // the keys; null when the file has no such section.
    const std::map<std::string, std::string>* Section(std::string_view section) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

struct IniLoad {
    IniFile ini;
    int errorNumber = 0;
};

// Returns `bytes` with `key` in `section` set to `value`: the value of the
// key's first occurrence in the section's first occurrence is replaced in
// place, or a "key=value" line is added after the section's last non-blank
// line, or the section is added at the end of the file. Every other byte stays
// as it was; added lines end like the file's first line (LF in a new file).
// `value` must not hold a line break.
std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value);

// One value to set in a file.
struct IniValue {
    std::string section;
    std::string key;
    std::string value;
};

// SetIniValue for each of `values` on a file, creating it (and its folder)
// when missing, written once through ReplaceFiles. Nothing is written for no
// values, nor over a file that cannot be read (or is larger than
// kMaxTextFileSize). The error names the file and the error number of the
// failed read or write, which leaves the file as it was.
Status<FileError> WriteIniValues(const std::filesystem::path& path,
                                 const std::vector<IniValue>& values,
                                 const ReplaceFault& fault = {});

}  // namespace zelkor
