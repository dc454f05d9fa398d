#include "vocab/function_database.h"

#include <algorithm>
#include <optional>

#include "base/text_encoding.h"
#include "base/utf8_path.h"
#include "vocab/ini_file.h"

namespace zelkor {
namespace {

// The number of a list key: the three digits after `prefix`, or none.
std::optional<std::size_t> EntryNumber(std::string_view key, std::string_view prefix) {
    constexpr std::size_t kDigits = 3;
    if (key.size() != prefix.size() + kDigits || key.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (const char c : key.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        number = 10 * number + static_cast<std::size_t>(c - '0');
    }
    return number;
}

// Reads prefix000, prefix001, ... of `section` up to the first empty or
// missing key, at most kMaxFunctionEntries entries. The section's keys come
// in the order of their names, which for three digits each is the order of
// their numbers, so the list is one walk over them.
std::vector<std::string> ReadList(const IniFile& ini, std::string_view section,
                                  std::string_view prefix) {
    std::vector<std::string> list;
    const auto* keys = ini.Section(section);
    if (keys == nullptr) return list;
    auto entry = keys->lower_bound(std::string(prefix));
    for (std::size_t i = 0; i < kMaxFunctionEntries && entry != keys->end(); ++i, ++entry) {
        if (EntryNumber(entry->first, prefix) != i || entry->second.empty()) break;
        list.push_back(Windows1251ToUtf8(entry->second));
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
    const std::optional<std::size_t> number = EntryNumber(key, section);
    return number && *number < kMaxFunctionEntries;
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
    // Loading does not compare the lengths, so a caller that needs complete lists has to ask here.
    return db.func.size() == db.eng.size() && db.func.size() == db.rus.size();
}

std::optional<std::size_t> FindFunctionId(const FunctionDatabase& db, std::string_view id) {
    for (std::size_t i = 0; i < db.func.size(); ++i) {
        // The first match wins when an id is repeated.
        if (db.func[i] == id) return i;
    }
    return std::nullopt;
}

std::size_t UsableFunctionCount(const FunctionDatabase& db, Language language) {
    // With 200 ids and 198 names the result is 198, so an index below it is valid in both lists.
    return std::min(db.func.size(), db.DisplayNames(language).size());
}

}  // namespace zelkor
