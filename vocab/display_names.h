#pragma once

// The names the interface shows for what a file stores: function ids and
// standard-menu ids, in either language. The views, the edit dialogs and the
// JSON of zelkor-fs all go through these; the codec never does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The display name of function `id` in `language`, or `id` itself when the
// database does not list it.
std::string FunctionIdToDisplayName(const FunctionDatabase& db, Language language,
                                    std::string_view id);

// The id of the first function whose display name in `language` is `name`
// (the first wins when names repeat), or none.
std::optional<std::string> FunctionIdOfDisplayName(const FunctionDatabase& db, Language language,
                                                   std::string_view name);

// FunctionIdOfDisplayName, or `name` unchanged when no function has it.
std::string DisplayNameToFunctionId(const FunctionDatabase& db, Language language,
                                    std::string_view name);

// True when `name` is the display name of function `id` in either language.
bool IsFunctionDisplayName(const FunctionDatabase& db, std::string_view id, std::string_view name);

// One entry of a list of functions to pick from: what it shows and the id it gives.
struct FunctionChoice {
    std::string name;
    std::string id;
};

// The functions in database order (the lists sort them themselves).
std::vector<FunctionChoice> FunctionChoices(const FunctionDatabase& db, Language language);

// The display names alone, in database order.
std::vector<std::string> FunctionComboEntries(const FunctionDatabase& db, Language language);

// The standard menu name in `language` of a static or animated standard-menu
// id, or the text unchanged when it is no such id.
std::string StandardNameFromStaticId(Language language, std::string_view text);
std::string StandardNameFromAnimatedId(Language language, std::string_view text);

// The static or animated id of the standard menu named `text` in `language`,
// or the text unchanged when no standard menu has that name.
std::string StaticIdFromStandardName(Language language, std::string_view text);
std::string AnimatedIdFromStandardName(Language language, std::string_view text);

// True when `name` is the name, in either language, of the standard menu
// whose static (or animated) id is `id`.
bool IsStandardMenuName(std::string_view id, bool animated, std::string_view name);

}  // namespace zelkor
