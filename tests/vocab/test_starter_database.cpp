// The function database shipped with the editor.
#include <set>

#include <gtest/gtest.h>

#include "vocab/display_names.h"
#include "vocab/function_database.h"
#include "vocab/standard_menus.h"

namespace zelkor {
namespace {

// The file is loaded at the first call and shared by the tests here; the reference stays valid
// because the object is static.
const FunctionDatabase& Starter() {
    static const FunctionDatabase db = LoadFunctionDatabase(ZELKOR_STARTER_DATABASE);
    return db;
}

TEST(StarterDatabase, ListsTheKnownFunctionsWithEqualCounts) {
    const FunctionDatabase& db = Starter();
    ASSERT_TRUE(FunctionCountsMatch(db));
    std::set<std::string> ids(db.func.begin(), db.func.end());
    // A set drops duplicates, so equal sizes mean that no id occurs twice. The lookups below also
    // catch a file that was not found, whose three empty lists would pass the count check.
    EXPECT_EQ(ids.size(), db.func.size());
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(ids.count(std::string(kStandardMenuTable[k].staticId)), 1u) << k;
    }
    EXPECT_EQ(ids.count("ELSE_SATKITMENU"), 1u);
    EXPECT_EQ(ids.count("ELSE_REMOTESATK"), 1u);
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::Russian, "CNCT_PREFRDBOOK"),
              "Телефонная книга");
}

TEST(StarterDatabase, DisplayNamesDifferFromStandardMenuNames) {
    for (Language language : {Language::Russian, Language::English}) {
        const auto& names = Starter().DisplayNames(language);
        // With two equal names in one language, a name would lead back only to the first one's id.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        for (const std::string& name : names) {
            EXPECT_FALSE(StandardMenuIndexByName(language, name)) << name;
        }
    }
}

}  // namespace
}  // namespace zelkor
