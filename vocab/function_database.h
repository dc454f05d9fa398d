#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/language.h"

namespace zelkor {

// The function database "zelkor.dbf": phone function ids with their English
// and Russian display names. Entry i of the three lists belongs together.
// Texts are UTF-8 (the file itself is Windows-1251).
struct FunctionDatabase {
    std::vector<std::string> func;  // [Func] func000..func254
    std::vector<std::string> eng;   // [Eng]  eng000..eng254
    std::vector<std::string> rus;   // [Rus]  rus000..rus254

    // The display names of `language`.
    const std::vector<std::string>& DisplayNames(Language language) const;
};

constexpr std::size_t kMaxFunctionEntries = 255;

// Loads the database. Each list is read from key 000 up to 254 and ends at its
// first empty or missing key. A missing file gives three empty lists.
FunctionDatabase LoadFunctionDatabase(const std::filesystem::path& path);
FunctionDatabase ParseFunctionDatabase(std::string_view bytes);

// True when the three lists have the same length (zero included).
bool FunctionCountsMatch(const FunctionDatabase& db);

// Index of the first Func entry equal to `id` (exact bytes), or none.
std::optional<std::size_t> FindFunctionId(const FunctionDatabase& db, std::string_view id);

// The display name of the listed function `text`, or `text` unchanged.
std::string FunctionIdToDisplayName(const FunctionDatabase& db, Language language,
                                    std::string_view text);

// The function id of the first display name equal to `text`, or `text` unchanged.
std::string DisplayNameToFunctionId(const FunctionDatabase& db, Language language,
                                    std::string_view text);

// The entries a function drop-down list receives, in database order
// (the lists themselves sort them).
std::vector<std::string> FunctionComboEntries(const FunctionDatabase& db, Language language);

// The message shown at start-up when the three lists differ in length.
std::string_view BadDatabaseMessage(Language language);

}  // namespace zelkor
