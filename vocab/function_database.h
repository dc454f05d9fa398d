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
// first empty or missing key. A missing file gives three empty lists, and so
// does one that cannot be read or is larger than kMaxTextFileSize; the error
// number (ENOENT for a missing file, kFileTooLarge, 0 when read) goes to
// `errorNumber` when given. Only the lists are kept in memory while parsing.
FunctionDatabase LoadFunctionDatabase(const std::filesystem::path& path,
                                      int* errorNumber = nullptr);
FunctionDatabase ParseFunctionDatabase(std::string_view bytes);

// True when the three lists have the same length (zero included).
bool FunctionCountsMatch(const FunctionDatabase& db);

// Index of the first Func entry equal to `id` (exact bytes), or none.
std::optional<std::size_t> FindFunctionId(const FunctionDatabase& db, std::string_view id);

// The number of entries the translations of `language` look at: the Func
// list's count, never beyond that language's list of display names.
std::size_t UsableFunctionCount(const FunctionDatabase& db, Language language);

}  // namespace zelkor
