/*
 * Runs ReadSettings and WriteChangedSettings against an INI file in a temporary folder, and
 * LocaleLanguage against the process's environment. The settings tests put a file in place or
 * remove it, read it, alter only the `current` side of a setting, write, and compare the file byte
 * for byte. What gets written depends on how `current` differs from what was read, so a test must
 * start from ReadSettings before it changes anything. Several tests go through a table whose
 * `what` text names the failing case.
 */
#include <cstdlib>
#include <utility>

#include "app/settings/settings.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

// Ini() only names the path. A test starts without the file, and both "no file" and "file there"
// are states the tests set up themselves.
class SettingsFile : public testing::TempFolderTest {
protected:
    std::filesystem::path Ini() const { return root / "zelkor.ini"; }
};

// ReadSettings gets the path alone here, so the Russian of the first case is its answer when
// neither a file nor a language is given.
TEST_F(SettingsFile, ValuesRead) {
    struct Case {
        const char* what;
        // Because empty means no file, this table cannot express a file of zero bytes;
        // AFirstStartSpeaksTheLanguageGiven covers that one.
        std::string content;  // empty: no file
        Language language;
        bool saveName;
        bool saveUrl;
    };
    // A value is judged by its first character after blanks and quotes are stripped: "10" is
    // English and "1x" is true because both start with 1, while "yes" and "on" are false. Section
    // and key names match in any case, so [MAIN] and saveurl are found.
    const Case cases[] = {
        {"no file", "", Language::Russian, false, false},
        {"Language 1", "[Main]\nLanguage=1\n", Language::English, false, false},
        {"Language 2", "[Main]\nLanguage=2\n", Language::Russian, false, false},
        {"Language empty", "[Main]\nLanguage=\n", Language::Russian, false, false},
        {"Language missing", "[Main]\nSaveName=0\n", Language::Russian, false, false},
        {"Language 0", "[Main]\nLanguage=0\n", Language::Russian, false, false},
        {"only the first character counts", "[Main]\nLanguage=10\nSaveUrl=1x\n", Language::English,
         false, true},
        {"SaveName 1", "[Main]\nSaveName=1\n", Language::Russian, true, false},
        {"SaveName yes", "[Main]\nSaveName=yes\nSaveUrl=on\n", Language::Russian, false, false},
        {"INI rules: case, blanks, quotes", "[MAIN]\r\n language = '1' \r\nsaveurl= \"1\"\r\n",
         Language::English, false, true},
        {"keys of another section", "[Other]\nLanguage=1\nSaveName=1\n", Language::Russian, false,
         false},
    };
    for (const Case& c : cases) {
        // Takes away the previous case's file, so that a case without content really reads a
        // missing one. Removing a file that is not there is no error.
        std::filesystem::remove(Ini());
        if (!c.content.empty()) WriteFile(Ini(), c.content);
        const Settings s = ReadSettings(Ini());
        EXPECT_EQ(s.language.current, c.language) << c.what;
        EXPECT_EQ(s.saveName.current, c.saveName) << c.what;
        EXPECT_EQ(s.saveUrl.current, c.saveUrl) << c.what;
        // Reading alone must never count as a change, not even for a missing key or a value such
        // as "yes"; otherwise the next write would rewrite lines the user never touched.
        EXPECT_FALSE(s.language.Changed() || s.saveName.Changed() || s.saveUrl.Changed()) << c.what;
    }
}

// Without a settings file (a first start) the language is the one given, the
// locale's; a file without a Language key reads as Russian, and a Language
// key, even an empty one, is read as usual ("1" English, anything else Russian).
TEST_F(SettingsFile, AFirstStartSpeaksTheLanguageGiven) {
    std::filesystem::remove(Ini());
    EXPECT_EQ(ReadSettings(Ini(), nullptr, Language::English).language.current, Language::English);
    WriteFile(Ini(), "[Main]\nSaveName=1\n");
    EXPECT_EQ(ReadSettings(Ini(), nullptr, Language::English).language.current, Language::Russian);
    // A file of zero bytes is still a file, so the English given is not used.
    WriteFile(Ini(), "");
    EXPECT_EQ(ReadSettings(Ini(), nullptr, Language::English).language.current, Language::Russian);
    // A file that is there but cannot be read is no first start either.
    std::filesystem::remove(Ini());
    // A folder in the file's place exists but cannot be read as a file, whoever runs the test;
    // taking away the read permission would not stop a superuser.
    std::filesystem::create_directory(Ini());
    int errorNumber = 0;
    EXPECT_EQ(ReadSettings(Ini(), &errorNumber, Language::English).language.current,
              Language::Russian);
    EXPECT_NE(errorNumber, 0);
    // The folder has to go before a file can be written under the same name; remove() deletes a
    // folder only when it is empty.
    std::filesystem::remove(Ini());
    WriteFile(Ini(), "[Main]\nLanguage=\n");
    EXPECT_EQ(ReadSettings(Ini(), nullptr, Language::English).language.current, Language::Russian);
    // The language given is Russian here, so English can only come from the file.
    WriteFile(Ini(), "[Main]\nLanguage=1\n");
    EXPECT_EQ(ReadSettings(Ini(), nullptr, Language::Russian).language.current, Language::English);
}

// The variables are asked in the order LC_ALL, LC_MESSAGES, LANG, and the first one that is set
// and not empty decides alone: "C" in LC_ALL gives English although both others say Russian. The
// language code must be exactly "ru", so "ru_RU@latin" is Russian but "rus" is English. With none
// set the answer is English.
TEST(LocaleLanguage, TheFirstVariableSetDecides) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru", Language::Russian},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, "ru_UA.UTF-8", "en_US.UTF-8", Language::Russian},
        {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::English},
        {"", "", "ru_RU@latin", Language::Russian},
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "rus", Language::English},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
        for (const auto& [name, value] : variables) {
            // A null pointer stands for an unset variable and "" for one that is set but empty;
            // the table needs both. Setting or unsetting all three each time keeps the previous
            // case and the caller's environment out of the result.
            if (value == nullptr) {
                ::unsetenv(name);
            } else {
                ::setenv(name, value, 1);
            }
        }
        EXPECT_EQ(LocaleLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
    }
}

// A change is a difference between the current value and the one read, not the fact of an
// assignment: a setting switched there and back is unchanged, and no file is created for it.
TEST_F(SettingsFile, NothingChangedWritesNothing) {
    Settings s = ReadSettings(Ini());
    s.language.current = Language::English;
    s.language.current = Language::Russian;  // switched there and back
    s.saveUrl.current = !s.saveUrl.current;
    s.saveUrl.current = !s.saveUrl.current;
    EXPECT_TRUE(WriteChangedSettings(s, Ini()).ok());
    EXPECT_FALSE(std::filesystem::exists(Ini()));

    // "yes" reads as false, and the comment and the CRLF line ends are easily lost in a rewrite.
    // The text must come back exactly, so a write without changes may not tidy up any of them.
    const std::string original = "; kept\r\n[Main]\r\nLanguage=2\r\nSaveName=yes\r\n";
    WriteFile(Ini(), original);
    EXPECT_TRUE(WriteChangedSettings(ReadSettings(Ini()), Ini()).ok());
    EXPECT_EQ(ReadFile(Ini()), original);
}

// Each case compares the whole file after the write, then reads it again to show that the written
// text gives the same values.
TEST_F(SettingsFile, OnlyChangedKeysAreWritten) {
    struct Case {
        const char* what;
        std::string before;
        void (*change)(Settings&);
        std::string after;
    };
    // A changed key is replaced in its line, with the file's own line ends kept. A missing key
    // goes to the end of its section, and a missing section to the end of the file. Russian is
    // written as 0, though 2 or an empty value would read the same.
    const Case cases[] = {
        {"SaveName switched on", "", [](Settings& s) { s.saveName.current = true; },
         "[Main]\nSaveName=1\n"},
        {"SaveName switched off", "[Main]\r\nLanguage=2\r\nSaveName=1\r\n",
         [](Settings& s) { s.saveName.current = false; }, "[Main]\r\nLanguage=2\r\nSaveName=0\r\n"},
        {"Language to English keeps the rest", "[Main]\r\nLanguage=2\r\nSaveName=yes\r\n",
         [](Settings& s) { s.language.current = Language::English; },
         "[Main]\r\nLanguage=1\r\nSaveName=yes\r\n"},
        {"Language to Russian", "[Main]\nLanguage=1\n",
         [](Settings& s) { s.language.current = Language::Russian; }, "[Main]\nLanguage=0\n"},
        {"all three, in key order", "[Other]\nx=1\n",
         [](Settings& s) {
             s.language.current = Language::English;
             s.saveName.current = true;
             s.saveUrl.current = true;
         },
         "[Other]\nx=1\n[Main]\nLanguage=1\nSaveName=1\nSaveUrl=1\n"},
        {"the window's size and columns", "[Window]\nWidth=800\nHeight=600\n",
         [](Settings& s) {
             // Width is replaced where it stands, and Height keeps its line because it did not
             // change. The two lists are new to the file and follow as comma-separated numbers.
             s.windowWidth.current = 1200;
             s.softkeyColumns.current = {300, 200};
             s.itemColumns.current = {90, 80, 70, 60, 50, 40, 30, 20};
         },
         "[Window]\nWidth=1200\nHeight=600\nSoftkeyColumns=300,200\n"
         "ItemColumns=90,80,70,60,50,40,30,20\n"},
        {"the last folder", "", [](Settings& s) { s.lastFolder.current = "/home/u/Меню"; },
         "[Main]\nLastFolder=/home/u/Меню\n"},
        {"the firmware panel", "[Firmware]\nPanel=0\n",
         [](Settings& s) {
             // Only Panel is in the file already, so 0 becomes 1 in place; the other three keys
             // are added after it in a fixed order, not in the order of assignment.
             s.firmwarePanel.current = true;
             s.firmwarePanelWidth.current = 320;
             s.firmwareFolder.current = "/home/u/Прошивка";
             s.firmwareByFolders.current = true;
         },
         "[Firmware]\nPanel=1\nWidth=320\nFolder=/home/u/Прошивка\nView=1\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Ini());
        if (!c.before.empty()) WriteFile(Ini(), c.before);
        Settings s = ReadSettings(Ini());
        c.change(s);
        EXPECT_TRUE(WriteChangedSettings(s, Ini()).ok());
        EXPECT_EQ(ReadFile(Ini()), c.after) << c.what;

        const Settings reread = ReadSettings(Ini());
        EXPECT_EQ(reread.language.current, s.language.current) << c.what;
        EXPECT_EQ(reread.saveName.current, s.saveName.current) << c.what;
        EXPECT_EQ(reread.saveUrl.current, s.saveUrl.current) << c.what;
        EXPECT_EQ(reread.lastFolder.current, s.lastFolder.current) << c.what;
        EXPECT_EQ(reread.windowWidth.current, s.windowWidth.current) << c.what;
        EXPECT_EQ(reread.windowHeight.current, s.windowHeight.current) << c.what;
        EXPECT_EQ(reread.softkeyColumns.current, s.softkeyColumns.current) << c.what;
        EXPECT_EQ(reread.itemColumns.current, s.itemColumns.current) << c.what;
        EXPECT_EQ(reread.firmwarePanel.current, s.firmwarePanel.current) << c.what;
        EXPECT_EQ(reread.firmwarePanelWidth.current, s.firmwarePanelWidth.current) << c.what;
        EXPECT_EQ(reread.firmwareFolder.current, s.firmwareFolder.current) << c.what;
        EXPECT_EQ(reread.firmwareByFolders.current, s.firmwareByFolders.current) << c.what;
    }
}

// A size that is not a number from 1 to kMaxPixels reads as 0, the layout's own size.
TEST_F(SettingsFile, UnreadableWindowValuesAreTheLayoutsOwn) {
    // -5 lies below the range and 99999999 above it. One bad entry spoils a whole list: "300,x"
    // does not keep its 300 but comes back empty, as does a list of nothing but a comma.
    WriteFile(Ini(), "[Window]\nWidth=-5\nHeight=99999999\nSoftkeyColumns=300,x\nItemColumns=,\n");
    const Settings s = ReadSettings(Ini());
    EXPECT_EQ(s.windowWidth.current, 0);
    EXPECT_EQ(s.windowHeight.current, 0);
    EXPECT_TRUE(s.softkeyColumns.current.empty());
    EXPECT_TRUE(s.itemColumns.current.empty());
}

// Two levels of folders are missing. Reading must not create them; the first write of a changed
// setting must.
TEST_F(SettingsFile, FirstWriteCreatesTheFolder) {
    const auto ini = root / "config" / "zelkor" / "zelkor.ini";
    Settings s = ReadSettings(ini);
    EXPECT_FALSE(std::filesystem::exists(ini.parent_path()));
    s.saveUrl.current = true;
    EXPECT_TRUE(WriteChangedSettings(s, ini).ok());
    EXPECT_EQ(ReadFile(ini), "[Main]\nSaveUrl=1\n");
}

}  // namespace
}  // namespace zelkor
