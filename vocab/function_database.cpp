#include "vocab/function_database.h"

#include <algorithm>
#include <cstdio>

#include "base/text_encoding.h"
#include "base/utf8_path.h"
#include "vocab/ini_file.h"

namespace zelkor {
namespace {

// Reads prefix000, prefix001, ... of `section` up to the first empty or
// missing key, at most kMaxFunctionEntries entries.
std::vector<std::string> ReadList(const IniFile& ini, std::string_view section,
                                  std::string_view prefix) {
    std::vector<std::string> list;
    for (std::size_t i = 0; i < kMaxFunctionEntries; ++i) {
        char number[4];
        std::snprintf(number, sizeof number, "%03zu", i);
        const std::string value = ini.Value(section, std::string(prefix) + number);
        if (value.empty()) break;
        list.push_back(Windows1251ToUtf8(value));
    }
    return list;
}

}  // namespace

const std::vector<std::string>& FunctionDatabase::DisplayNames(Language language) const {
    return language == Language::English ? eng : rus;
}

namespace {

// The keys the lists are read from: "func000" to "func254" of [Func], and
// the same of [Eng] and [Rus]; nothing else of the file is kept.
bool IsListKey(std::string_view section, std::string_view key) {
    if (section != "func" && section != "eng" && section != "rus") return false;
    if (key.empty()) return true;
    if (key.size() != section.size() + 3 || key.substr(0, section.size()) != section) return false;
    const std::string_view number = key.substr(section.size());
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return static_cast<std::size_t>(std::stoi(std::string(number))) < kMaxFunctionEntries;
}

FunctionDatabase FromIni(const IniFile& ini) {
    FunctionDatabase db;
    db.func = ReadList(ini, "Func", "func");
    db.eng = ReadList(ini, "Eng", "eng");
    db.rus = ReadList(ini, "Rus", "rus");
    return db;
}

}  // namespace

FunctionDatabase ParseFunctionDatabase(std::string_view bytes) {
    return FromIni(IniFile::Parse(bytes, IsListKey));
}

Result<FunctionDatabase, FileError> ReadFunctionDatabase(const std::filesystem::path& path) {
    const IniLoad load = IniFile::Load(path, IsListKey);
    if (load.errorNumber != 0) return FileErrorOf(Utf8FromPath(path), load.errorNumber);
    return FromIni(load.ini);
}

FunctionDatabase LoadFunctionDatabase(const std::filesystem::path& path) {
    Result<FunctionDatabase, FileError> read = ReadFunctionDatabase(path);
    return read.ok() ? std::move(read).value() : FunctionDatabase{};
}

bool FunctionCountsMatch(const FunctionDatabase& db) {
    return db.func.size() == db.eng.size() && db.func.size() == db.rus.size();
}

std::optional<std::size_t> FindFunctionId(const FunctionDatabase& db, std::string_view id) {
    for (std::size_t i = 0; i < db.func.size(); ++i) {
        if (db.func[i] == id) return i;
    }
    return std::nullopt;
}

std::size_t UsableFunctionCount(const FunctionDatabase& db, Language language) {
    return std::min(db.func.size(), db.DisplayNames(language).size());
}

}  // namespace zelkor
