/*
 * Checks the list of recently opened files, both in memory and in the [Recent] section of the
 * settings file. The list is ordered from the newest to the oldest, and key File1 holds the
 * newest. One group of tests changes the list through AddRecentFile and RemoveRecentFile, another
 * parses INI text, and the last writes a real file, then compares its bytes or reads the list
 * back.
 */
#include "app/settings/recent_files.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

TEST(RecentFilesList, AddAndRemove) {
    struct Case {
        const char* what;
        RecentFiles before;
        bool add;  // else remove
        std::string path;
        RecentFiles after;
    };
    // A full list: adding a new path drops "/8", the oldest, while adding "/8" itself only moves
    // it to the front.
    const RecentFiles eight = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
    const Case cases[] = {
        {"first entry", {}, true, "/a.fs", {"/a.fs"}},
        {"newest first", {"/a.fs"}, true, "/b.fs", {"/b.fs", "/a.fs"}},
        {"a known path moves to the front", {"/a", "/b", "/c"}, true, "/c", {"/c", "/a", "/b"}},
        {"already in front", {"/a", "/b"}, true, "/a", {"/a", "/b"}},
        {"the oldest drops off beyond eight",
         eight,
         true,
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"a known path among eight drops nothing",
         eight,
         true,
         "/8",
         {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"an empty path is not added", {"/a"}, true, "", {"/a"}},
        {"letter case counts", {"/a.fs"}, true, "/A.fs", {"/A.fs", "/a.fs"}},
        {"remove from the middle", {"/a", "/b", "/c"}, false, "/b", {"/a", "/c"}},
        {"remove the last one", {"/a"}, false, "/a", {}},
        {"remove an unknown path", {"/a"}, false, "/b", {"/a"}},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the list before the change is still needed to tell whether
        // removal had an effect.
        RecentFiles files = c.before;
        if (c.add) {
            AddRecentFile(files, c.path);
        } else {
            // The return value tells whether the list changed, so removing an unknown path gives
            // false.
            EXPECT_EQ(RemoveRecentFile(files, c.path), c.before != c.after) << c.what;
        }
        EXPECT_EQ(files, c.after) << c.what;
    }
}

// Reading accepts what a person may have edited by hand: keys in any order, gaps, repeats and odd
// spacing. The key's number decides the position, and gaps close up, so File3 and File8 alone give
// a list of two.
TEST(RecentFilesList, ReadFromTheSettings) {
    struct Case {
        const char* what;
        std::string ini;
        RecentFiles files;
    };
    // clang-format off
    const Case cases[] = {
        {"no section", "[Main]\nLanguage=1\n", {}},
        {"in key order, not line order", "[Recent]\nFile2=/b.fs\nFile1=/a.fs\n",
         {"/a.fs", "/b.fs"}},
        {"gaps and empty values are skipped", "[Recent]\nFile1=\nFile3=/c.fs\nFile8=/h.fs\n",
         {"/c.fs", "/h.fs"}},
        {"a repeated path counts once", "[Recent]\nFile1=/a.fs\nFile2=/a.fs\nFile3=/b.fs\n",
         {"/a.fs", "/b.fs"}},
        {"keys beyond File8 are ignored", "[Recent]\nFile9=/i.fs\nFile0=/z.fs\n", {}},
        {"INI rules: case, blanks, quotes", "[RECENT]\r\n file1 = \" /a b.fs \" \r\n", {" /a b.fs "}},
        {"another section's keys", "[Other]\nFile1=/a.fs\n", {}},
        {"bytes as they are (UTF-8)", "[Recent]\nFile1=/home/меню/главное.fs\n",
         {"/home/меню/главное.fs"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(RecentFilesFromIni(IniFile::Parse(c.ini)), c.files) << c.what;
    }
}

class RecentFilesFile : public testing::TempFolderTest {
protected:
    // Only names the path. The file does not exist until a test or WriteRecentFiles creates it.
    std::filesystem::path Ini() const { return root / "zelkor.ini"; }
};

// The INI reader drops blanks around a value and a pair of quotes enclosing it, so paths that
// begin or end with those need protection when written. The other characters with a meaning in INI
// files must come back unchanged as well.
TEST_F(RecentFilesFile, PathsReadBackAsWritten) {
    const RecentFiles files = {
        "/home/user/меню/главное.fs", " /leading blank.fs",     "/trailing blank.fs\t",
        "\"/in quotes.fs\"",          "'/in single quotes.fs'", "/a=b;c#d[e].fs",
        "/" + std::string(254, 'x'),  // 255 bytes
    };
    ASSERT_TRUE(WriteRecentFiles(files, Ini()).ok());
    EXPECT_EQ(ReadRecentFiles(Ini()), files);
}

TEST_F(RecentFilesFile, PathsThatCannotBeReadBackAreLeftOut) {
    // A line break would split the value over two lines, and the long path has 256 bytes, one more
    // than the longest path that the previous test reads back.
    const RecentFiles files = {"/a.fs", "/two\nlines.fs", "/" + std::string(255, 'x'), "/b.fs"};
    ASSERT_TRUE(WriteRecentFiles(files, Ini()).ok());
    EXPECT_EQ(ReadRecentFiles(Ini()), (RecentFiles{"/a.fs", "/b.fs"}));
    // Numbering skips the paths left out, so "/b.fs" becomes File2 and no gap remains.
    EXPECT_EQ(ReadFile(Ini()), "[Recent]\nFile1=/a.fs\nFile2=/b.fs\n");
}

// Writing edits the existing text instead of building it anew: comments, foreign keys, other
// sections, line ends and even the quoting of an unchanged value survive. Keys beyond a shorter
// list are kept with an empty value, which reading skips.
TEST_F(RecentFilesFile, TheRestOfTheFileStays) {
    struct Case {
        const char* what;
        std::string before;
        RecentFiles files;
        std::string after;
    };
    const Case cases[] = {
        {"a section of its own after the others",
         "; settings\r\n[Main]\r\nLanguage=1\r\n",
         {"/a.fs", "/b.fs"},
         "; settings\r\n[Main]\r\nLanguage=1\r\n[Recent]\r\nFile1=/a.fs\r\nFile2=/b.fs\r\n"},
        {"values replaced in place, other keys kept",
         "[Recent]\nFile1=/old.fs\nKeep=me\nFile2=/b.fs\n[Main]\nSaveName=1\n",
         {"/new.fs", "/b.fs"},
         "[Recent]\nFile1=/new.fs\nKeep=me\nFile2=/b.fs\n[Main]\nSaveName=1\n"},
        {"keys beyond a shorter list are emptied",
         "[Recent]\nFile1=/a.fs\nFile2=/b.fs\nFile3=/c.fs\n",
         {"/c.fs"},
         "[Recent]\nFile1=/c.fs\nFile2=\nFile3=\n"},
        {"a key already reading as its value is not rewritten",
         "[Recent]\nFile1 = '/a.fs'\n",
         {"/a.fs", "/b.fs"},
         "[Recent]\nFile1 = '/a.fs'\nFile2=/b.fs\n"},
        {"an empty list in a file without the section",
         "[Main]\nLanguage=0\n",
         {},
         "[Main]\nLanguage=0\n"},
    };
    for (const Case& c : cases) {
        WriteFile(Ini(), c.before);
        EXPECT_TRUE(WriteRecentFiles(c.files, Ini()).ok()) << c.what;
        EXPECT_EQ(ReadFile(Ini()), c.after) << c.what;
        // Reading back shows that the emptied keys and the value left in its old quotes still give
        // exactly the list that was written.
        EXPECT_EQ(ReadRecentFiles(Ini()), c.files) << c.what;
    }
}

// Writing an empty list succeeds without creating a settings file that would have nothing to say.
TEST_F(RecentFilesFile, NoListNoFile) {
    EXPECT_TRUE(WriteRecentFiles({}, Ini()).ok());
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

TEST_F(RecentFilesFile, AFileThatCannotBeWrittenIsReported) {
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    WriteFile(root / "blocker", "a file where a folder should be");
    EXPECT_FALSE(WriteRecentFiles({"/a.fs"}, root / "blocker" / "zelkor.ini").ok());
}

}  // namespace
}  // namespace zelkor
