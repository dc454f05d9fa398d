// The INI reader (function database and settings): any bytes give some
// sections and keys, values of at most 255 bytes, and a database whose
// lists keep their limit; setting a key and reading the file again gives
// that key's new value and leaves the other keys as they were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "vocab/display_names.h"
#include "vocab/function_database.h"
#include "vocab/ini_file.h"
#include "vocab/language.h"

namespace zelkor::fuzz {
namespace {

// Keys the settings and the database use, in other spellings too.
constexpr std::pair<std::string_view, std::string_view> kProbes[] = {
    {"Main", "Language"},
    {"Main", "SaveName"},
    {"main", "SAVEURL"},
    {"Func", "func000"},
    {"Eng", "eng000"},
    {"Rus", "rus254"},
    {"", ""},
    {"Func", "func255"},
};

void CheckIni(std::string_view bytes) {
    const IniFile ini = IniFile::Parse(bytes);
    for (const auto& [section, key] : kProbes) {
        const std::string value = ini.Value(section, key);
        FuzzCheck(value.size() <= 255, "an INI value is at most 255 bytes");
        FuzzCheck(value.empty() || ini.Has(section, key), "a key with a value is present");
        FuzzCheck(value.find_first_of("\r\n") == std::string::npos, "a value holds no line break");
    }

    // Setting one key changes that key and no other probe.
    const std::string updated = SetIniValue(bytes, "Main", "SaveName", "1");
    const IniFile after = IniFile::Parse(updated);
    FuzzCheck(after.Value("Main", "SaveName") == "1", "a key set in the file reads back");
    for (const auto& [section, key] : kProbes) {
        if (section == "Main" && key == "SaveName") continue;
        FuzzCheck(after.Value(section, key) == ini.Value(section, key),
                  "setting Main/SaveName changed " + std::string(section) + "/" + std::string(key));
    }
}

void CheckDatabase(std::string_view bytes) {
    const FunctionDatabase db = ParseFunctionDatabase(bytes);
    FuzzCheck(db.func.size() <= kMaxFunctionEntries && db.eng.size() <= kMaxFunctionEntries &&
                  db.rus.size() <= kMaxFunctionEntries,
              "a database list has at most 255 entries");
    for (const Language language : {Language::English, Language::Russian}) {
        const auto& names = db.DisplayNames(language);
        for (std::size_t i = 0; i < db.func.size() && i < names.size(); ++i) {
            FuzzCheck(!db.func[i].empty() && !names[i].empty(), "database entries are not empty");
            // A display name maps back to the first function that has it.
            std::size_t first = 0;
            while (names[first] != names[i]) ++first;
            FuzzCheck(DisplayNameToFunctionId(db, language, names[i]) == db.func[first],
                      "a display name maps to the first function that has it");
        }
        FuzzCheck(FunctionComboEntries(db, language).size() <= kMaxFunctionEntries,
                  "the drop-down list holds at most 255 entries");
        FuzzCheck(FunctionChoices(db, language).size() == FunctionComboEntries(db, language).size(),
                  "every entry of the drop-down list gives an id");
    }
    (void)FunctionCountsMatch(db);
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zelkor::fuzz::CheckIni(bytes);
    zelkor::fuzz::CheckDatabase(bytes);
    return 0;
}
