#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zelkor {

// An INI file as the function database and the settings use it.
//  - "[name]" opens a section; "key=value" inside a section sets a key.
//  - Section names and keys match without regard to ASCII letter case.
//  - Blanks around key and value are dropped; a value in a matching pair of
//    double or single quotes loses them; values are cut to 255 bytes.
//  - The first occurrence of a section and of a key in its section counts.
//  - Other lines are ignored. A missing file or key reads as empty.
class IniFile {
public:
    static IniFile Parse(std::string_view bytes);
    // Reads the file; a missing or unreadable file gives an empty IniFile.
    static IniFile Load(const std::filesystem::path& path);

    // The value of `key` in `section`, or empty.
    std::string Value(std::string_view section, std::string_view key) const;
    bool Has(std::string_view section, std::string_view key) const;

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// Returns `bytes` with `key` in `section` set to `value`: the value of the
// key's first occurrence in the section's first occurrence is replaced in
// place, or a "key=value" line is added after the section's last non-blank
// line, or the section is added at the end of the file. Every other byte stays
// as it was; added lines end like the file's first line (LF in a new file).
// `value` must not hold a line break.
std::string SetIniValue(std::string_view bytes, std::string_view section, std::string_view key,
                        std::string_view value);

// SetIniValue on a file, creating it (and its folder) when missing.
// Returns false when the file cannot be written.
bool WriteIniValue(const std::filesystem::path& path, std::string_view section,
                   std::string_view key, std::string_view value);

}  // namespace zelkor
