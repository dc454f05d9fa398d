/*
 * Pins the contents of the constant vocabulary tables (built-in icons, standard menus, link kinds)
 * and the lookups over them. The tests mostly run small arrays of cases, where an empty optional
 * stands for "not found", and some walk a whole table to check its order, uniqueness or round
 * trips. The menu tests rest on one idea: an entry's index in the table ties together its two ids,
 * its two names, its picture and its place in each language's list. The expected numbers are
 * written out, so moving an entry in a table shows up here.
 */
#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "vocab/builtin_icons.h"
#include "vocab/display_names.h"
#include "vocab/link_kinds.h"
#include "vocab/standard_menus.h"

namespace zelkor {
namespace {

// Folds byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strictly ascending neighbours prove order and uniqueness at once; two names differing in case
// alone fail too. Folding to lower case matters for the order: '_' sorts before 'a' but after 'A',
// so folding to upper case would order some names differently.
TEST(BuiltinIcons, AscendingWithoutRegardToCaseAndUnique) {
    for (std::size_t i = 1; i < kBuiltinIconTable.size(); ++i) {
        EXPECT_LT(Lowered(kBuiltinIconTable[i - 1]), Lowered(kBuiltinIconTable[i])) << i;
    }
}

TEST(BuiltinIcons, IndexGivesThePicture) {
    struct Case {
        std::string_view name;
        std::optional<int> picture;
    };
    // Although the table is ordered without regard to case, a lookup must match exactly: another
    // case or a trailing space finds nothing. A standard menu's id is no built-in icon either.
    const Case cases[] = {
        {"I_HL_Calculator", 700},
        {"I_HL_TimeZone", 758},
        {"I_ML_World_Clock_Dst", 764},
        {"i_hl_calculator", std::nullopt},
        {"I_HL_Calculator ", std::nullopt},
        {"CNCT_PREFRDBOOK", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto index = BuiltinIconIndex(c.name);
        // Pictures are numbered from a common base, so 700 and 758 put the two indices 58 apart. A
        // missing index has to stay empty instead of being added to the base.
        const auto picture =
            index ? std::optional<int>(kFirstBuiltinIconPicture + *index) : std::nullopt;
        EXPECT_EQ(picture, c.picture) << c.name;
    }
}

// A set drops repeats, so a duplicate in a column leaves it short of 27. For positions counted
// from 0, 27 different values with 26 as the largest can be nothing but 0 to 26, with no gap in
// the displayed list.
TEST(StandardMenus, IdentifiersAndNamesAreUniqueAndPositionsAPermutation) {
    std::set<std::string_view> statics, animated, russian, english;
    std::set<int> russianPositions, englishPositions;
    for (std::size_t k = 0; k < kStandardMenuTable.size(); ++k) {
        const StandardMenuEntry& e = kStandardMenuTable[k];
        statics.insert(e.staticId);
        animated.insert(e.animatedId);
        russian.insert(e.russianName);
        english.insert(e.englishName);
        russianPositions.insert(e.russianPosition);
        englishPositions.insert(e.englishPosition);
        if (k < 9) {
            EXPECT_EQ(e.staticId, e.animatedId) << k;
        }
    }
    // Pointers, because a braced list of the sets themselves would copy them.
    for (const auto* column : {&statics, &animated, &russian, &english}) {
        EXPECT_EQ(column->size(), 27u);
    }
    EXPECT_EQ(russianPositions.size(), 27u);
    EXPECT_EQ(*russianPositions.rbegin(), 26);
    EXPECT_EQ(englishPositions.size(), 27u);
    EXPECT_EQ(*englishPositions.rbegin(), 26);
}

TEST(StandardMenus, Conversions) {
    using Convert = std::string (*)(Language, std::string_view);
    // The four conversions share one signature, so a single table drives them all through a
    // function pointer.
    struct Case {
        const char* what;
        Convert convert;
        Language language;
        std::string_view input;
        std::string_view expected;
    };
    // Input that a conversion does not find comes back unchanged, which lets picture file names
    // and built-in icons pass through. Names are searched in the given language alone: "Camera"
    // gives ELSE_INTRCAMERA in English but stays "Camera" in Russian.
    const Case cases[] = {
        {"static id, English", StandardNameFromStaticId, Language::English, "CNCT_PREFRDBOOK",
         "Address book"},
        {"static id, Russian", StandardNameFromStaticId, Language::Russian, "CNCT_PREFRDBOOK",
         "Адресн книга"},
        {"animated id of a variant", StandardNameFromAnimatedId, Language::English,
         "A_MM_Camera_ORG", "Camera Orange"},
        {"static id is not animated", StandardNameFromAnimatedId, Language::English,
         "I_MM_Camera_ORG", "I_MM_Camera_ORG"},
        {"animated id is not static", StandardNameFromStaticId, Language::English,
         "A_MM_Camera_ORG", "A_MM_Camera_ORG"},
        {"name to animated id", AnimatedIdFromStandardName, Language::English, "Camera Orange",
         "A_MM_Camera_ORG"},
        {"name to static id", StaticIdFromStandardName, Language::English, "Camera Orange",
         "I_MM_Camera_ORG"},
        {"standard menu, static", StaticIdFromStandardName, Language::English, "Camera",
         "ELSE_INTRCAMERA"},
        {"standard menu, animated", AnimatedIdFromStandardName, Language::English, "Camera",
         "ELSE_INTRCAMERA"},
        {"Russian name, Russian current", StaticIdFromStandardName, Language::Russian,
         "Списки вызов. T-Mobile", "I_MM_Records_TMO"},
        {"Russian name, English current", StaticIdFromStandardName, Language::English, "Камера",
         "Камера"},
        {"Russian name, English current, animated", AnimatedIdFromStandardName, Language::English,
         "Камера", "Камера"},
        {"English name, Russian current", StaticIdFromStandardName, Language::Russian, "Camera",
         "Camera"},
        {"letter case counts", StaticIdFromStandardName, Language::English, "camera", "camera"},
        {"built-in icon, static", StandardNameFromStaticId, Language::English, "I_HL_Calculator",
         "I_HL_Calculator"},
        {"built-in icon, animated", StandardNameFromAnimatedId, Language::Russian,
         "I_HL_Calculator", "I_HL_Calculator"},
        {"picture file name", StandardNameFromStaticId, Language::English, "menu.png", "menu.png"},
        {"empty", StaticIdFromStandardName, Language::English, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.convert(c.language, c.input), c.expected) << c.what;
    }
}

TEST(StandardMenus, IdsFindTheirEntries) {
    struct Case {
        std::string_view id;
        std::optional<int> byStatic;
        std::optional<int> byAnimated;
    };
    const Case cases[] = {
        {"CNCT_PREFRDBOOK", 0, 0},  // the nine standard menus have one id for both
        {"I_MM_Camera_TMO", 9, std::nullopt},
        {"A_MM_Camera_TMO", std::nullopt, 9},
        {"i_mm_camera_tmo", std::nullopt, std::nullopt},
        {"I_HL_Calculator", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandardMenuIndexByStaticId(c.id), c.byStatic) << c.id;
        EXPECT_EQ(StandardMenuIndexByAnimatedId(c.id), c.byAnimated) << c.id;
        // Goes back from the expected index to the id, so the numbers in the cases are tied to the
        // table itself and not just to the lookup.
        if (c.byStatic) {
            EXPECT_EQ(kStandardMenuTable[static_cast<std::size_t>(*c.byStatic)].staticId, c.id);
        }
        if (c.byAnimated) {
            EXPECT_EQ(kStandardMenuTable[static_cast<std::size_t>(*c.byAnimated)].animatedId, c.id);
        }
    }
}

TEST(StandardMenus, WhetherATextNamesTheMenuOfAnId) {
    struct Case {
        std::string_view id;
        bool animated;
        std::string_view name;
        bool expected;
    };
    // The flag selects which id column is searched. The last case matters because converting
    // "menu.png" to a name returns it unchanged: comparing that result with the text would wrongly
    // report a standard menu.
    const Case cases[] = {
        {"I_MM_Camera_ORG", false, "Camera Orange", true},
        {"I_MM_Camera_ORG", false, "Камера Orange", true},  // either language
        {"A_MM_Camera_ORG", true, "Camera Orange", true},
        {"A_MM_Camera_ORG", false, "Camera Orange", false},  // not a static id
        {"I_MM_Camera_ORG", true, "Camera Orange", false},
        {"I_MM_Camera_ORG", false, "Camera", false},
        {"menu.png", false, "menu.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsStandardMenuName(c.id, c.animated, c.name), c.expected)
            << c.id << " / " << c.name;
    }
}

TEST(StandardMenus, NameListsFollowEachLanguagesPositions) {
    const auto english = StandardMenuNames(Language::English);
    const auto russian = StandardMenuNames(Language::Russian);
    // These must stop the test on failure, since std::equal below reads four elements of each list
    // without checking its end.
    ASSERT_EQ(english.size(), 27u);
    ASSERT_EQ(russian.size(), 27u);
    const std::vector<std::string_view> englishStart = {"Address book", "Addressbook Orange",
                                                        "Addressbook T-Mobile", "Call records"};
    const std::vector<std::string_view> russianStart = {"Адресн книга", "Адресн.книга Orange",
                                                        "Адресн.книга T-Mobile", "Еще"};
    EXPECT_TRUE(std::equal(englishStart.begin(), englishStart.end(), english.begin()));
    EXPECT_TRUE(std::equal(russianStart.begin(), russianStart.end(), russian.begin()));
    EXPECT_EQ(english.back(), "Surf & Fun T-Mobile");
    EXPECT_EQ(russian.back(), "Списки вызов. T-Mobile");
    // The order of entries gives the same names.
    for (const Language language : {Language::English, Language::Russian}) {
        const auto names = StandardMenuNames(language);
        const auto order = StandardMenuOrder(language);
        ASSERT_EQ(order.size(), names.size());
        for (std::size_t position = 0; position < order.size(); ++position) {
            // An element of the order is an index into the table, not a position in the list. The
            // two differ: "Surf & Fun Orange" is the table's entry 26, yet the English list ends
            // with "Surf & Fun T-Mobile".
            EXPECT_EQ(StandardMenuName(
                          kStandardMenuTable[static_cast<std::size_t>(order[position])], language),
                      names[position])
                << position;
        }
    }
}

TEST(StandardMenus, NameLeadsToThePicture) {
    struct Case {
        Language language;
        std::string_view name;
        std::optional<int> picture;
    };
    // The picture follows the entry, not its place in a list, so the English and Russian names of
    // one menu both lead to 626. A name from the other language finds nothing.
    const Case cases[] = {
        {Language::English, "Address book", 600},
        {Language::English, "Surf & Fun Orange", 626},
        {Language::Russian, "Интерн/игр Orange", 626},
        {Language::Russian, "Surf & Fun Orange", std::nullopt},
        {Language::English, "I_HL_Calculator", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto k = StandardMenuIndexByName(c.language, c.name);
        const auto picture = k ? std::optional<int>(kFirstStandardMenuPicture + *k) : std::nullopt;
        EXPECT_EQ(picture, c.picture) << c.name;
    }
}

// Builds kinds from bare codes, so that the cases can also cover codes the list does not offer.
FunctionKind Kind(unsigned code) { return static_cast<FunctionKind>(code); }

TEST(LinkKinds, KindToPositionAndBack) {
    struct Case {
        unsigned kind;
        std::optional<int> position;
    };
    // Codes 5 and 13 share position 2, so the way back cannot be an exact inverse: position 2
    // gives the single kind Bookmark. Codes 1 and 2 stand in the list in swapped order.
    const Case cases[] = {
        {1, 1},
        {2, 0},
        {3, 3},
        {5, 2},
        {13, 2},
        {4, std::nullopt},
        {6, std::nullopt},
        {12, std::nullopt},
        {14, std::nullopt},
        {15, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkKindToListPosition(Kind(c.kind)), c.position) << "kind " << c.kind;
    }
    // Indexed by list position, so this array must grow along with kListedLinkKinds. Kind(9) is
    // passed as the current kind and must not come through for a listed position.
    const FunctionKind expectedKinds[] = {FunctionKind::FsFile, FunctionKind::JarFile,
                                          FunctionKind::Bookmark, FunctionKind::PhoneNumber};
    for (int position = 0; position < kListedLinkKinds; ++position) {
        EXPECT_EQ(ListPositionToLinkKind(position, Kind(9)), expectedKinds[position]) << position;
    }
    // The unlisted position hands back the kind passed in, so a kind the list cannot show survives
    // the round trip. Two different kinds show that the result is not a constant.
    EXPECT_EQ(ListPositionToLinkKind(kUnlistedLinkPosition, Kind(9)), Kind(9));
    EXPECT_EQ(ListPositionToLinkKind(kUnlistedLinkPosition, FunctionKind::PhoneFunction),
              FunctionKind::PhoneFunction);
}

TEST(LinkKinds, BookmarksAreFiveAndThirteen) {
    // Runs over the whole range of codes, so a further kind taken for a bookmark fails as surely
    // as a lost one.
    for (unsigned code = 0; code <= kHighestFunctionKind; ++code) {
        EXPECT_EQ(IsBookmark(Kind(code)), code == 5 || code == 13) << code;
    }
}

TEST(LinkKinds, TextsOfBothLanguages) {
    // The texts are indexed by the same list positions as the kinds above: 0 FS file, 1 JAR file,
    // 2 bookmark, 3 phone number. Reordering one without the other would label a row with the
    // wrong kind.
    const auto english = LinkKindTexts(Language::English);
    const auto russian = LinkKindTexts(Language::Russian);
    EXPECT_EQ(english[0], "FS-file");
    EXPECT_EQ(english[2], "Bookmark");
    EXPECT_EQ(english[3], "Phone number");
    EXPECT_EQ(russian[1], "JAR-файл");
    EXPECT_EQ(russian[3], "Телеф.номер");
}

}  // namespace
}  // namespace zelkor
