#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/replace_files.h"
#include "base/result.h"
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

// Reads the database. Each list is read from key 000 up to 254 and ends at its
// first empty or missing key. The error names the file and why it was not
// read (ENOENT for a missing file, kFileTooLarge, another error number).
// Only the lists are kept in memory while parsing.
Result<FunctionDatabase, FileError> ReadFunctionDatabase(const std::filesystem::path& path);

// ReadFunctionDatabase, with three empty lists for a file that is missing,
// cannot be read or is larger than kMaxTextFileSize.
FunctionDatabase LoadFunctionDatabase(const std::filesystem::path& path);
FunctionDatabase ParseFunctionDatabase(std::string_view bytes);

// True when the three lists have the same length (zero included).
bool FunctionCountsMatch(const FunctionDatabase& db);

// Index of the first Func entry equal to `id` (exact bytes), or none.
std::optional<std::size_t> FindFunctionId(const FunctionDatabase& db, std::string_view id);

// The number of entries the translations of `language` look at: the Func
// list's count, never beyond that language's list of display names.
std::size_t UsableFunctionCount(const FunctionDatabase& db, Language language);

}  // namespace zelkor
