/*
 * These tests cover reading and changing ini files at three levels. IniFile::Parse turns bytes
 * into lookups by section and key, SetIniValue changes one value in a text and leaves the rest of
 * its bytes alone, and IniFile::Load and WriteIniValues do the same work on files. The first two
 * are driven by tables of cases. The disk tests use a folder per test and also check which error
 * number comes back when a file cannot be used.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "base/read_file.h"
#include "vocab/ini_file.h"

namespace zelkor {
namespace {

TEST(IniRead, Rules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string_view section, key;
        std::string expected;
        // Value gives an empty string both for an empty value and for a missing key; Has tells
        // them apart. "k=" reads as "" with true, a key that is not there as "" with false.
        bool has;
    };
    // clang-format off
    const Case cases[] = {
        {"plain", "[Main]\nLanguage=1\n", "Main", "Language", "1", true},
        {"section and key case", "[MAIN]\nlanguage=1\n", "main", "LANGUAGE", "1", true},
        {"blanks around key and value", "[Main]\n \t Language \t= \t a b \t\n", "Main", "Language",
         "a b", true},
        {"blanks around the section name", " [ Main ] \nk=1\n", "Main", "k", "1", true},
        {"double quotes", "[S]\nk=\"a b\"\n", "S", "k", "a b", true},
        {"single quotes", "[S]\nk='a b'\n", "S", "k", "a b", true},
        {"blanks inside quotes stay", "[S]\nk= \" a \" \n", "S", "k", " a ", true},
        {"unmatched quotes stay", "[S]\nk=\"a'\n", "S", "k", "\"a'", true},
        {"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\"", true},
        {"empty quotes", "[S]\nk=\"\"\n", "S", "k", "", true},
        {"255 cut", "[S]\nk=" + std::string(300, 'v') + "\n", "S", "k", std::string(255, 'v'), true},
        {"255 kept", "[S]\nk=" + std::string(255, 'v') + "\n", "S", "k", std::string(255, 'v'), true},
        {"first key counts", "[S]\nk=1\nK=2\n", "S", "k", "1", true},
        {"first section counts", "[S]\nk=1\n[T]\nj=0\n[s]\nk=2\nm=3\n", "S", "k", "1", true},
        {"repeated section is ignored", "[S]\nk=1\n[s]\nm=3\n", "S", "m", "", false},
        {"key before any section", "k=1\n[S]\n", "S", "k", "", false},
        {"key of another section", "[T]\nk=1\n[S]\n", "S", "k", "", false},
        {"other lines ignored", "[S]\n; note\njunk line\n\nk=1\n", "S", "k", "1", true},
        {"value holds '='", "[S]\nk=a=b\n", "S", "k", "a=b", true},
        {"CR LF", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2", true},
        {"last line unterminated", "[S]\nk=1", "S", "k", "1", true},
        {"empty value", "[S]\nk=\n", "S", "k", "", true},
        {"missing key", "[S]\nk=1\n", "S", "j", "", false},
        {"missing section", "[S]\nk=1\n", "T", "k", "", false},
        {"8-bit bytes pass through", "[S]\nk=\xC0\xFF\n", "S", "k", "\xC0\xFF", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Value and Has are checked on the same parse, so a row fails if the two disagree about
        // which section or key counts.
        const IniFile ini = IniFile::Parse(c.bytes);
        EXPECT_EQ(ini.Value(c.section, c.key), c.expected) << c.what;
        EXPECT_EQ(ini.Has(c.section, c.key), c.has) << c.what;
    }
}

TEST(IniRead, MissingFileReadsEmpty) {
    const IniLoad load =
        IniFile::Load(std::filesystem::temp_directory_path() / "zelkor-none/x.ini");
    // The error number reports the missing file, yet load.ini can still be queried and acts like
    // an empty file.
    EXPECT_EQ(load.errorNumber, ENOENT);
    EXPECT_EQ(load.ini.Value("Main", "Language"), "");
    EXPECT_FALSE(load.ini.Has("Main", "Language"));
}

// A filter keeps what it names and nothing else; the first occurrence of a
// kept key still counts.
TEST(IniRead, AFilterKeepsOnlyTheKeysItNames) {
    // The filter compares with lower-case names while the file spells them "Main" and "Language".
    // It therefore relies on the parser folding case before it asks; with the spelling of the file
    // nothing would be kept.
    const IniKeyFilter keep = [](std::string_view section, std::string_view key) {
        return section == "main" && (key.empty() || key == "language");
    };
    const IniFile ini =
        IniFile::Parse("[Main]\nLanguage=1\nSaveName=1\nlanguage=0\n[Other]\nLanguage=2\n", keep);
    // Language is kept with its first value, 1, and the later "language=0" does not replace it.
    // SaveName fails the key test and [Other] the section test, so both read as absent.
    EXPECT_EQ(ini.Value("Main", "Language"), "1");
    EXPECT_FALSE(ini.Has("Main", "SaveName"));
    EXPECT_FALSE(ini.Has("Other", "Language"));
}

TEST(IniWrite, KeepsEveryOtherByte) {
    struct Case {
        const char* what;
        std::string before;
        std::string_view section, key, value;
        std::string after;
    };
    // A replacement covers the value and its quotes but not the blanks around it: "  LANGUAGE = 0
    // " becomes "  LANGUAGE = 1  ". A new key goes after the last line of its section that is not
    // blank, so C=3 lands before the empty line that precedes [Other]. Added lines take the line
    // ending the text already uses. After an unterminated last line a line break is put in first;
    // a new key then stays unterminated itself, while a new section ends with a line break.
    const Case cases[] = {
        {"new file", "", "Main", "Language", "1", "[Main]\nLanguage=1\n"},
        {"replace, CR LF kept", "[Main]\r\nLanguage=0\r\nSaveName=1\r\n", "Main", "Language", "1",
         "[Main]\r\nLanguage=1\r\nSaveName=1\r\n"},
        {"replace keeps key spelling and blanks", "[MAIN]\n  LANGUAGE = 0  \nx=1\n", "Main",
         "Language", "1", "[MAIN]\n  LANGUAGE = 1  \nx=1\n"},
        {"replace a quoted value", "[Main]\nk=\"0\"\n", "Main", "k", "1", "[Main]\nk=1\n"},
        {"replace an empty value", "[Main]\nk=\nj=2\n", "Main", "k", "1", "[Main]\nk=1\nj=2\n"},
        {"only the first key", "[Main]\nk=0\nk=5\n", "Main", "k", "1", "[Main]\nk=1\nk=5\n"},
        {"add key at the end of its section", "[Main]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n", "Main",
         "C", "3", "[Main]\r\nA=1\r\nC=3\r\n\r\n[Other]\r\nB=2\r\n"},
        {"add key to the first of two sections", "[Main]\nA=1\n[Main]\nB=2\n", "Main", "B", "9",
         "[Main]\nA=1\nB=9\n[Main]\nB=2\n"},
        {"add key after an unterminated last line", "[Main]\nA=1", "Main", "B", "2",
         "[Main]\nA=1\nB=2"},
        {"add key to a bare section header", "[Main]\n", "Main", "B", "2", "[Main]\nB=2\n"},
        {"same key elsewhere is not touched", "[X]\nLanguage=0\n[Main]\nk=1\n", "Main", "Language",
         "1", "[X]\nLanguage=0\n[Main]\nk=1\nLanguage=1\n"},
        {"add section at the end", "[Other]\r\nB=2\r\n", "Main", "SaveUrl", "0",
         "[Other]\r\nB=2\r\n[Main]\r\nSaveUrl=0\r\n"},
        {"add section after an unterminated line", "[Other]\nB=2", "Main", "k", "1",
         "[Other]\nB=2\n[Main]\nk=1\n"},
        {"comments, junk and mixed endings stay", "; settings\r\n[Main]\njunk\r\nLanguage=0\n\n",
         "Main", "Language", "1", "; settings\r\n[Main]\njunk\r\nLanguage=1\n\n"},
    };
    for (const Case& c : cases) {
        const std::string after = SetIniValue(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.what;
        // Reading the result back shows that writer and reader agree on which occurrence counts.
        // With "k=0" and "k=5" the writer changes the first, and the first is also the one Value
        // returns.
        EXPECT_EQ(IniFile::Parse(after).Value(c.section, c.key), c.value) << c.what;
    }
}

// Gives each test its own folder path below the system's temporary folder and removes the folder
// before and after the test.
class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, which keeps the tests of this fixture apart. The
        // folder is only cleared here, not created: WriteCreatesFolderAndFile needs it absent, and
        // the other tests create it themselves.
        dir = std::filesystem::temp_directory_path() /
              ("zelkor-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    // remove_all on a path that does not exist is no error, so this also works when a test never
    // created the folder.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode lets the tests compare line endings exactly. A file that cannot be opened reads
    // as an empty string, so it fails the comparison with the expected text.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

TEST_F(IniFileOnDisk, WriteCreatesFolderAndFile) {
    const auto path = dir / "a" / "b" / "zelkor.ini";
    ASSERT_TRUE(WriteIniValues(path, {{"Main", "Language", "1"}}).ok());
    EXPECT_EQ(Read(path), "[Main]\nLanguage=1\n");
    // Both changes go through one call and build on what the file holds by then: SaveName joins
    // the existing [Main], and [Recent] is added at the end.
    ASSERT_TRUE(
        WriteIniValues(path, {{"Main", "SaveName", "0"}, {"Recent", "File1", "/a.fs"}}).ok());
    EXPECT_EQ(Read(path), "[Main]\nLanguage=1\nSaveName=0\n[Recent]\nFile1=/a.fs\n");
    EXPECT_EQ(IniFile::Load(path).ini.Value("main", "savename"), "0");
}

TEST_F(IniFileOnDisk, WriteKeepsTheRestOfAnExistingFile) {
    std::filesystem::create_directories(dir);
    const auto path = dir / "zelkor.ini";
    {
        std::ofstream out(path, std::ios::binary);
        // The comment, the CR LF endings, and the blanks and quotes of Extra are the parts a
        // rewrite from parsed values would lose.
        out << "; mine\r\n[Main]\r\nLanguage=0\r\nExtra = \"kept\"\r\n";
    }
    ASSERT_TRUE(WriteIniValues(path, {{"Main", "Language", "1"}}).ok());
    EXPECT_EQ(Read(path), "; mine\r\n[Main]\r\nLanguage=1\r\nExtra = \"kept\"\r\n");
}

TEST_F(IniFileOnDisk, WriteFailsWhenThePathIsAFolder) {
    // A folder takes the place of the file, so the path exists but cannot be read or written as a
    // file.
    std::filesystem::create_directories(dir / "zelkor.ini");
    const Status<FileError> folder =
        WriteIniValues(dir / "zelkor.ini", {{"Main", "Language", "1"}});
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().errorNumber, EISDIR);
    EXPECT_EQ(folder.error().path, (dir / "zelkor.ini").string());
}

// A file beyond the limit is neither parsed nor written over.
TEST_F(IniFileOnDisk, AFileLargerThanTheLimitIsRefused) {
    std::filesystem::create_directories(dir);
    const auto path = dir / "zelkor.ini";
    {
        std::ofstream out(path, std::ios::binary);
        // The two lines take 7 + 11 = 18 bytes, so the file is 18 bytes over the limit. The key
        // stands at the very start, so Has would find it if even the first part of the file were
        // parsed.
        out << "[Main]\nLanguage=1\n" << std::string(kMaxTextFileSize, '\n');
    }
    const IniLoad load = IniFile::Load(path);
    // The field holds either a system error number, such as ENOENT above, or this value for a file
    // that is over the limit.
    EXPECT_EQ(load.errorNumber, kFileTooLarge);
    EXPECT_FALSE(load.ini.Has("Main", "Language"));
    const Status<FileError> large = WriteIniValues(path, {{"Main", "Language", "0"}});
    ASSERT_FALSE(large.ok());
    EXPECT_EQ(large.error().errorNumber, kFileTooLarge);
    // The unchanged size shows that the refused write neither cut the file short nor replaced it.
    EXPECT_EQ(std::filesystem::file_size(path), kMaxTextFileSize + 18);
}

}  // namespace
}  // namespace zelkor
