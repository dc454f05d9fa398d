/*
 * Translates between stored ids and the names shown for them. Functions are looked up in the
 * database, where an id and its names share one index; standard menus are looked up in
 * kStandardMenuTable. The functions that return a plain string give unknown text back unchanged,
 * while the optional and bool ones report that nothing matched.
 */
#include "vocab/display_names.h"

#include "vocab/standard_menus.h"

namespace zelkor {

std::string FunctionIdToDisplayName(const FunctionDatabase& db, Language language,
                                    std::string_view id) {
    const auto& names = db.DisplayNames(language);
    const auto index = FindFunctionId(db, id);
    // The name list may be shorter than the id list: an id at index 5 with only 5 names has no
    // name, and the id itself is returned.
    if (index && *index < names.size()) return names[*index];
    return std::string(id);
}

std::optional<std::string> FunctionIdOfDisplayName(const FunctionDatabase& db, Language language,
                                                   std::string_view name) {
    const auto& names = db.DisplayNames(language);
    // Only indexes present in both lists are searched, so with 10 ids and 8 names the scan ends at
    // 7 and db.func[i] stays in range. The comparison is exact, including case.
    const std::size_t count = UsableFunctionCount(db, language);
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == name) return db.func[i];
    }
    return std::nullopt;
}

std::string DisplayNameToFunctionId(const FunctionDatabase& db, Language language,
                                    std::string_view name) {
    return FunctionIdOfDisplayName(db, language, name).value_or(std::string(name));
}

bool IsFunctionDisplayName(const FunctionDatabase& db, std::string_view id, std::string_view name) {
    for (const Language language : {Language::English, Language::Russian}) {
        // An id without a name in a language stands for itself there, so a `name` equal to such an
        // id also matches.
        if (FunctionIdToDisplayName(db, language, id) == name) return true;
    }
    return false;
}

std::vector<FunctionChoice> FunctionChoices(const FunctionDatabase& db, Language language) {
    const auto& names = db.DisplayNames(language);
    std::vector<FunctionChoice> choices;
    const std::size_t count = UsableFunctionCount(db, language);
    choices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) choices.push_back({names[i], db.func[i]});
    return choices;
}

std::vector<std::string> FunctionComboEntries(const FunctionDatabase& db, Language language) {
    const auto& names = db.DisplayNames(language);
    // Cut to the same count as FunctionChoices, so entry i here is entry i there and belongs to
    // db.func[i].
    return {names.begin(),
            names.begin() + static_cast<std::ptrdiff_t>(UsableFunctionCount(db, language))};
}

std::string StandardNameFromStaticId(Language language, std::string_view text) {
    const auto k = StandardMenuIndexByStaticId(text);
    return std::string(k ? StandardMenuName(kStandardMenuTable[*k], language) : text);
}

std::string StandardNameFromAnimatedId(Language language, std::string_view text) {
    const auto k = StandardMenuIndexByAnimatedId(text);
    return std::string(k ? StandardMenuName(kStandardMenuTable[*k], language) : text);
}

std::string StaticIdFromStandardName(Language language, std::string_view text) {
    // Pass the language the name was shown in; a name known only in the other language is not
    // found and comes back as it is.
    const auto k = StandardMenuIndexByName(language, text);
    return std::string(k ? kStandardMenuTable[*k].staticId : text);
}

std::string AnimatedIdFromStandardName(Language language, std::string_view text) {
    const auto k = StandardMenuIndexByName(language, text);
    return std::string(k ? kStandardMenuTable[*k].animatedId : text);
}

bool IsStandardMenuName(std::string_view id, bool animated, std::string_view name) {
    // Static and animated ids are searched separately, so `animated` must fit the id. An unknown
    // id gives false even when `name` equals it.
    const auto k = animated ? StandardMenuIndexByAnimatedId(id) : StandardMenuIndexByStaticId(id);
    if (!k) return false;
    const StandardMenuEntry& entry = kStandardMenuTable[*k];
    return entry.englishName == name || entry.russianName == name;
}

}  // namespace zelkor
