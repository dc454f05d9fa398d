/*
 * These tests pin how the function database is parsed from text, loaded from a file and used to
 * translate between function ids and display names. Sections() writes databases of chosen lengths,
 * which ParseFunctionDatabase turns into the parallel lists func, eng and rus; CountsOf reduces
 * the result to three sizes for comparison. The loading tests check where a list ends and what an
 * absent file gives. The translation tests share a small fixture in which two ids have the same
 * English name, so that lookups in both directions can be told apart.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "vocab/display_names.h"
#include "vocab/function_database.h"

namespace zelkor {
namespace {

// Pads the index with zeros to three digits, so Key("func", 7) is "func007" and Key("eng", 299) is
// "eng299". The 16-byte buffer has room for every 32-bit int with its sign and terminator.
std::string Key(std::string_view prefix, int i) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", i);
    return std::string(prefix) + number;
}

// A database whose three sections hold entries 0 .. n-1 of the form
// func007=ID_7, eng007=Name 7, rus007=<8-bit "Имя"> 7.
std::string Sections(int funcCount, int engCount, int rusCount) {
    std::string text = "[Func]\r\n";
    for (int i = 0; i < funcCount; ++i)
        text += Key("func", i) + "=ID_" + std::to_string(i) + "\r\n";
    // The header is written even when engCount is 0, so the section then exists but holds no
    // entries.
    text += "[Eng]\r\n";
    for (int i = 0; i < engCount; ++i)
        text += Key("eng", i) + "=Name " + std::to_string(i) + "\r\n";
    text += "[Rus]\r\n";
    for (int i = 0; i < rusCount; ++i) {
        // The bytes are Windows-1251, one per letter, while the expected strings in this source
        // are UTF-8. The blank after \xFF also ends the hex escape, which would otherwise take in
        // a hex digit that followed it.
        text += Key("rus", i) + "=\xC8\xEC\xFF " + std::to_string(i) + "\r\n";
    }
    return text;
}

// The defaulted comparison lets one EXPECT_EQ check all three lengths together.
struct Counts {
    std::size_t func, eng, rus;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const FunctionDatabase& db) {
    return {db.func.size(), db.eng.size(), db.rus.size()};
}

TEST(FunctionDatabaseLoading, ListLengths) {
    // Each list gets the keys 000 to 009 and 011; 010 is left out. The expected length is
    // therefore 10: reading stops at the first missing number, and the entry at 011 is not
    // reached.
    std::string gap;
    for (const char* prefix : {"func", "eng", "rus"}) {
        gap += std::string("[") + prefix + "]\n";
        for (int i = 0; i < 12; ++i) {
            if (i != 10) gap += Key(prefix, i) + "=x" + std::to_string(i) + "\n";
        }
    }
    struct Case {
        const char* what;
        std::string bytes;
        Counts counts;
        bool match;
    };
    // The lengths are counted after loading, so 300 entries in each section give 255, and the
    // three lists still match. A single list that differs, such as 5, 5, 4, is enough for
    // FunctionCountsMatch to be false.
    const Case cases[] = {
        {"300 entries load 255", Sections(300, 300, 300), {255, 255, 255}, true},
        {"one Rus entry fewer", Sections(5, 5, 4), {5, 5, 4}, false},
        {"one Eng entry fewer", Sections(5, 4, 5), {5, 4, 5}, false},
        {"a gap ends each list", gap, {10, 10, 10}, true},
        {"empty value ends the list",
         Sections(5, 0, 5) + "[Eng]\neng000=a\neng001=b\neng002=c\neng003=\neng004=e\n",
         {5, 0, 5},
         false},
        {"nothing", "", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        const FunctionDatabase db = ParseFunctionDatabase(c.bytes);
        EXPECT_EQ(CountsOf(db), c.counts) << c.what;
        EXPECT_EQ(FunctionCountsMatch(db), c.match) << c.what;
    }
}

TEST(FunctionDatabaseLoading, EmptyValueEndsTheListEvenIfLaterKeysFollow) {
    // The keys 000 to 002 have values, 003 is present but empty, and 004 has a value again. An
    // empty value ends the list just as a missing key does, so the result has three names and "e"
    // is left out.
    const FunctionDatabase db =
        ParseFunctionDatabase("[Eng]\neng000=a\neng001=b\neng002=c\neng003=\neng004=e\n");
    EXPECT_EQ(db.eng, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FunctionDatabaseLoading, TheLastEntryReadIsKey254) {
    const FunctionDatabase db = ParseFunctionDatabase(Sections(300, 300, 300));
    // The keys count from 0, so 255 entries end at key 254. The size is asserted first because
    // back() must not be called on an empty vector.
    ASSERT_EQ(db.func.size(), kMaxFunctionEntries);
    EXPECT_EQ(db.func.back(), "ID_254");
    EXPECT_EQ(db.eng.back(), "Name 254");
}

TEST(FunctionDatabaseLoading, IniRulesApply) {
    const std::string longName(300, 'n');
    // The database follows the ini rules: section and key names match in either case, blanks
    // around keys and values are dropped, and one matching pair of quotes is taken off. The
    // 300-letter name is cut to 255.
    const FunctionDatabase db = ParseFunctionDatabase(
        "[FUNC]\nFUNC000=CNCT_PREFRDBOOK\n  Func001 =  \"MESG_MESSGEMENU\"  \n"
        "[eng]\nENG000='Phonebook'\neng001=" +
        longName +
        "\n"
        "[Rus]\nrus000=\xD2\xE5\xEB\xE5\xF4\xEE\xED\nrus001=\xC0\n");
    EXPECT_EQ(db.func, (std::vector<std::string>{"CNCT_PREFRDBOOK", "MESG_MESSGEMENU"}));
    EXPECT_EQ(db.eng, (std::vector<std::string>{"Phonebook", std::string(255, 'n')}));
    // The conversion changes the byte count: the single byte \xC0 becomes a two-byte Cyrillic
    // letter in UTF-8.
    EXPECT_EQ(db.rus, (std::vector<std::string>{"Телефон", "А"}));  // Windows-1251 to UTF-8
}

TEST(FunctionDatabaseLoading, MissingFileGivesEmptyLists) {
    // The folder does not exist, so the load has nothing to read. The result is still a usable
    // database: three lengths of 0 match, a translation gives back the text it was asked about,
    // and the combo box has no entries.
    const FunctionDatabase db =
        LoadFunctionDatabase(std::filesystem::temp_directory_path() / "zelkor-no-such-dir/x.dbf");
    EXPECT_EQ(CountsOf(db), (Counts{0, 0, 0}));
    EXPECT_TRUE(FunctionCountsMatch(db));
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::English, "CNCT_PREFRDBOOK"), "CNCT_PREFRDBOOK");
    EXPECT_EQ(DisplayNameToFunctionId(db, Language::English, "Phonebook"), "Phonebook");
    EXPECT_TRUE(FunctionComboEntries(db, Language::Russian).empty());
}

TEST(FunctionDatabaseLoading, ReadsAFile) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("zelkor-test-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".dbf");
    {
        // Binary mode keeps the CR LF pairs and the 8-bit bytes as they are. The enclosing block
        // closes the stream, so the bytes are in the file before it is loaded.
        std::ofstream out(path, std::ios::binary);
        out << Sections(3, 3, 3);
    }
    const FunctionDatabase db = LoadFunctionDatabase(path);
    std::filesystem::remove(path);
    EXPECT_EQ(CountsOf(db), (Counts{3, 3, 3}));
    EXPECT_EQ(db.rus[2], "Имя 2");
}

// GoogleTest builds a new fixture for each TEST_F, so no test sees another's db. An entry is tied
// together by its index alone: at 1 stand CAM_ALT, "Camera" and "Фото".
class FunctionTranslation : public ::testing::Test {
protected:
    // Two functions share the English name "Camera"; the Russian names differ.
    FunctionDatabase db = ParseFunctionDatabase(
        "[Func]\nfunc000=ELSE_INTRCAMERA\nfunc001=CAM_ALT\nfunc002=MESG_MESSGEMENU\n"
        "[Eng]\neng000=Camera\neng001=Camera\neng002=Messages\n"
        "[Rus]\nrus000=\xCA\xE0\xEC\xE5\xF0\xE0\nrus001=\xD4\xEE\xF2\xEE\nrus002=\xD1\xEC\xF1\n");
};

TEST_F(FunctionTranslation, IdToDisplayName) {
    struct Case {
        Language language;
        std::string_view text;
        std::string_view expected;
    };
    // An id is matched byte for byte, without folding case or trimming. A text that is no listed
    // id comes back unchanged, which also covers the empty text.
    const Case cases[] = {
        {Language::English, "ELSE_INTRCAMERA", "Camera"},
        {Language::Russian, "ELSE_INTRCAMERA", "Камера"},
        {Language::Russian, "CAM_ALT", "Фото"},
        {Language::English, "else_intrcamera", "else_intrcamera"},    // case counts
        {Language::English, " ELSE_INTRCAMERA", " ELSE_INTRCAMERA"},  // no trimming
        {Language::English, "UNKNOWN_ID", "UNKNOWN_ID"},
        {Language::English, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FunctionIdToDisplayName(db, c.language, c.text), c.expected) << c.text;
    }
    // The result is the zero-based position in func. The whole id has to match: "MESG" is only the
    // start of one and gives nullopt.
    EXPECT_EQ(FindFunctionId(db, "MESG_MESSGEMENU"), 2u);
    EXPECT_EQ(FindFunctionId(db, "MESG"), std::nullopt);
}

TEST_F(FunctionTranslation, DisplayNameToId) {
    struct Case {
        Language language;
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {Language::English, "Camera", "ELSE_INTRCAMERA"},  // the first of two equal names
        {Language::English, "Messages", "MESG_MESSGEMENU"},
        {Language::Russian, "Фото", "CAM_ALT"},
        {Language::Russian, "Camera", "Camera"},  // English names are not looked up in Russian
        {Language::English, "Камера", "Камера"},
        {Language::English, "camera", "camera"},
        {Language::English, "Camera ", "Camera "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayNameToFunctionId(db, c.language, c.text), c.expected) << c.text;
    }
    // A file that used the second id comes back with the first.
    const std::string shown = FunctionIdToDisplayName(db, Language::English, "CAM_ALT");
    EXPECT_EQ(DisplayNameToFunctionId(db, Language::English, shown), "ELSE_INTRCAMERA");
}

TEST_F(FunctionTranslation, ComboEntriesInDatabaseOrder) {
    // Equal names are not merged, so an entry's position in the list is also its index in the
    // database.
    EXPECT_EQ(FunctionComboEntries(db, Language::English),
              (std::vector<std::string>{"Camera", "Camera", "Messages"}));
    EXPECT_EQ(FunctionComboEntries(db, Language::Russian),
              (std::vector<std::string>{"Камера", "Фото", "Смс"}));
}

TEST_F(FunctionTranslation, ChoicesGiveEachEntrysNameAndId) {
    struct Case {
        Language language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {Language::English, {"Camera", "Camera", "Messages"}},
        {Language::Russian, {"Камера", "Фото", "Смс"}},
    };
    for (const Case& c : cases) {
        const std::vector<FunctionChoice> choices = FunctionChoices(db, c.language);
        // The lengths must agree before the loop, which uses one index for choices, c.names and
        // db.func.
        ASSERT_EQ(choices.size(), c.names.size());
        for (std::size_t i = 0; i < choices.size(); ++i) {
            EXPECT_EQ(choices[i].name, c.names[i]) << i;
            EXPECT_EQ(choices[i].id, db.func[i]) << i;  // equal names still give their own ids
        }
    }
}

TEST_F(FunctionTranslation, WhetherATextIsAFunctionsDisplayName) {
    // idOfName depends on the name alone, while isDisplayName is about the pair of id and name.
    struct Case {
        std::string_view id;
        std::string_view name;
        std::optional<std::string> idOfName;  // in English
        bool isDisplayName;                   // in either language
    };
    // Unlike DisplayNameToFunctionId, which falls back to the text itself, FunctionIdOfDisplayName
    // gives nullopt for a name the language does not list.
    const Case cases[] = {
        {"ELSE_INTRCAMERA", "Camera", "ELSE_INTRCAMERA", true},
        {"CAM_ALT", "Camera", "ELSE_INTRCAMERA", true},  // shared: the first id has the name
        {"CAM_ALT", "Фото", std::nullopt, true},         // Russian only
        {"ELSE_INTRCAMERA", "Фото", std::nullopt, false},
        {"MESG_MESSGEMENU", "MESG_MESSGEMENU", std::nullopt, false},
        {"UNKNOWN_ID", "UNKNOWN_ID", std::nullopt, true},  // an unlisted id shows itself
        {"UNKNOWN_ID", "Camera", "ELSE_INTRCAMERA", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FunctionIdOfDisplayName(db, Language::English, c.name), c.idOfName)
            << c.id << " / " << c.name;
        EXPECT_EQ(IsFunctionDisplayName(db, c.id, c.name), c.isDisplayName)
            << c.id << " / " << c.name;
    }
}

TEST(FunctionDatabaseLoading, TranslationsLookAtTheEntriesBothListsHave) {
    // Five ids, three English names, four Russian names.
    const FunctionDatabase db = ParseFunctionDatabase(Sections(5, 3, 4));
    // The usable count is the shorter of the id list and the language's name list: min(5, 3) is 3
    // for English and min(5, 4) is 4 for Russian.
    EXPECT_EQ(UsableFunctionCount(db, Language::English), 3u);
    EXPECT_EQ(UsableFunctionCount(db, Language::Russian), 4u);
    EXPECT_EQ(FunctionComboEntries(db, Language::English).size(), 3u);
    EXPECT_EQ(FunctionChoices(db, Language::Russian).size(), 4u);
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::English, "ID_2"), "Name 2");
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::English, "ID_3"), "ID_3");  // no English name
    EXPECT_EQ(FunctionIdToDisplayName(db, Language::Russian, "ID_3"), "Имя 3");
    EXPECT_EQ(DisplayNameToFunctionId(db, Language::Russian, "Имя 3"), "ID_3");
    // The English list ends at "Name 2", so this name belongs to no entry although func has an
    // ID_4.
    EXPECT_EQ(FunctionIdOfDisplayName(db, Language::English, "Name 4"), std::nullopt);
}

}  // namespace
}  // namespace zelkor
