#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/texts/editor_texts.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

TEST(FillPattern, PutsEachValueWhereItsNumberStands) {
    struct Case {
        std::string_view pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"{1}: {2} bytes", "a: b bytes"},
        {"{2} before {1}", "b before a"},
        {"{1}{1}", "aa"},
        {"no values", "no values"},
        // Braces that are no placeholder of a given value stay.
        {"{3} {0} {x} { {1", "{3} {0} {x} { {1"},
        {"{1}}", "a}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillPattern(c.pattern, {"a", "b"}), c.expected) << c.pattern;
    }
    // A value is put as it is, even when it looks like a placeholder.
    EXPECT_EQ(FillPattern("{1} {2}", {"{2}", "x"}), "{2} x");
}

TEST(EditorTexts, EveryEditHasANameInBothLanguages) {
    for (const Language language : {Language::English, Language::Russian}) {
        for (std::size_t k = 0; k < kEditKindCount; ++k) {
            EXPECT_FALSE(EditName(static_cast<EditKind>(k), language).empty()) << k;
        }
    }
    EXPECT_EQ(RowCountsText(1, 12, Language::English), "1 softkey, 12 items");
    EXPECT_EQ(RowCountsText(3, 1, Language::Russian), "софтклавиш: 3, пунктов: 1");
}

}  // namespace
}  // namespace zelkor
