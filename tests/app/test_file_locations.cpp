/*
 * Checks where the program looks for its function database and its settings, and in which order.
 * The tests build real folders and files below root and pass the user directories in as values, so
 * each environment is written out in the test itself. The last test compares plain paths and
 * touches no files.
 */
#include "app/settings/file_locations.h"
#include "base/utf8_path.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

// An installed layout: <root>/app.v2/bin/ holds the executable, its data
// folder is <root>/app.v2/share/zelkor/; the folder names hold dots on purpose.
class FileLocations : public testing::TempFolderTest {
protected:
    std::filesystem::path ExeDir() const { return root / "app.v2" / "bin"; }
    std::filesystem::path Share() const { return root / "app.v2" / "share" / "zelkor"; }
    // Neither this folder nor Home() is created by SetUp, so a test can check that merely asking
    // for a path leaves the disk alone.
    std::filesystem::path Xdg() const { return root / "xdg.conf"; }
    std::filesystem::path Home() const { return root / "home"; }
    // Leaves appData empty; the tests that need it set it themselves.
    UserDirectories Dirs() const { return {Xdg().string(), Home().string()}; }

    void SetUp() override {
        // Must come first, because it sets root. ExeDir() would otherwise be the relative path
        // app.v2/bin, created in the current directory.
        TempFolderTest::SetUp();
        std::filesystem::create_directories(ExeDir());
    }
};

TEST_F(FileLocations, DatabaseSearchOrder) {
    // The values are separate bits, so that present can name several places at once: Beside |
    // XdgDir | Installed is 1 + 2 + 8 = 11. expected holds a single bit or 0.
    enum Where { Beside = 1, XdgDir = 2, HomeConfig = 4, Installed = 8 };
    // The values serve as indexes into environments below, so both must keep the same order.
    enum Environment { XdgAndHome, HomeOnly, RelativeXdg, NoneKnown };
    struct Case {
        const char* what;
        int present;
        Environment environment;
        int expected;  // 0: none
    };
    const Case cases[] = {
        {"beside wins", Beside | XdgDir | Installed, XdgAndHome, Beside},
        {"then the user folder", XdgDir | HomeConfig | Installed, XdgAndHome, XdgDir},
        {"~/.config when XDG is unset", HomeConfig | Installed, HomeOnly, HomeConfig},
        {"~/.config is not looked at when XDG is set", HomeConfig, XdgAndHome, 0},
        {"a relative XDG is ignored", HomeConfig, RelativeXdg, HomeConfig},
        {"then the installed data folder", Installed, XdgAndHome, Installed},
        {"installed, no user folder known", Installed, NoneKnown, Installed},
        {"none", 0, XdgAndHome, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty tree; a file left by an earlier case could otherwise be
        // found first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(ExeDir());
        const std::pair<Where, std::filesystem::path> places[] = {
            {Beside, ExeDir() / "zelkor.dbf"},
            {XdgDir, Xdg() / "zelkor" / "zelkor.dbf"},
            {HomeConfig, Home() / ".config" / "zelkor" / "zelkor.dbf"},
            {Installed, Share() / "zelkor.dbf"},
        };
        std::filesystem::path expected;
        // With present 11 and expected 1, three files are written and expected becomes the path
        // beside the executable. With expected 0 no place matches and the path stays empty, which
        // the check below reads as nothing to be found.
        for (const auto& [where, path] : places) {
            if (c.present & where) WriteFile(path, "[Func]\n");
            if (c.expected == where) expected = path;
        }
        const UserDirectories environments[] = {
            Dirs(), {"", Home().string()}, {"relative/conf", Home().string()}, {}};
        const std::filesystem::path found =
            FindFunctionDatabase(ExeDir(), environments[c.environment]);
        if (expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << found;
        } else {
            // Compares the files themselves, not the spelling of their paths, so a result that
            // goes through a ".." still counts. The expected file exists, since each case lists
            // its expected place among those present.
            EXPECT_TRUE(std::filesystem::equivalent(found, expected)) << c.what << ": " << found;
        }
    }
}

TEST_F(FileLocations, AFolderNamedLikeTheDatabaseIsSkipped) {
    // The folder stands at the place searched first, so a check for mere existence would stop
    // there and miss the real file.
    std::filesystem::create_directories(ExeDir() / "zelkor.dbf");
    WriteFile(Share() / "zelkor.dbf", "[Func]\n");
    EXPECT_TRUE(std::filesystem::equivalent(FindFunctionDatabase(ExeDir(), Dirs()),
                                            Share() / "zelkor.dbf"));
}

TEST_F(FileLocations, SettingsPath) {
    EXPECT_EQ(SettingsPath(ExeDir(), Dirs()), Xdg() / "zelkor" / "zelkor.ini");
    EXPECT_FALSE(std::filesystem::exists(Xdg()));  // created only when a key is written
    EXPECT_EQ(SettingsPath(ExeDir(), {"", Home().string()}),
              Home() / ".config" / "zelkor" / "zelkor.ini");
    // With no user folder known, the place beside the executable is what remains.
    EXPECT_EQ(SettingsPath(ExeDir(), {}), ExeDir() / "zelkor.ini");

    // The arguments are those of the first check; only the existence of this file changes the
    // answer.
    WriteFile(ExeDir() / "zelkor.ini", "[Main]\n");  // portable use
    EXPECT_EQ(SettingsPath(ExeDir(), Dirs()), ExeDir() / "zelkor.ini");
}

// Settings beside the executable wherever its folder can be written, in
// %APPDATA%\Zelkor only where it cannot; a zelkor.ini beside it always wins.
TEST_F(FileLocations, SettingsPathWithAppData) {
    // The Cyrillic name sends the path through UTF-8 and back, which a conversion by the system's
    // code page could garble.
    const std::filesystem::path appData = root / PathFromUtf8("Данные");
    const UserDirectories dirs{.appData = Utf8FromPath(appData)};
    EXPECT_EQ(SettingsPath(ExeDir(), dirs), ExeDir() / "zelkor.ini");
    // Finding out whether the folder can be written must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(ExeDir() / ".zelkor-write-probe"));
    // A folder that does not exist cannot be written to whatever rights the test runs with, which
    // removing permissions would not ensure for an administrator.
    const std::filesystem::path unwritable = root / "missing" / "bin";
    EXPECT_EQ(SettingsPath(unwritable, dirs), appData / "Zelkor" / "zelkor.ini");
}

// Absolute paths as the system writes them.
#ifdef _WIN32
constexpr const char* kConfigHome = "C:/x/conf";
constexpr const char* kHome = "C:/home/u";
#else
// On Windows std::filesystem does not count such a path as absolute, for want of a drive, hence a
// pair of values for each system.
constexpr const char* kConfigHome = "/x/conf";
constexpr const char* kHome = "/home/u";
#endif

TEST(UserConfigDir, FromTheEnvironmentValues) {
    const std::filesystem::path home(kHome);
    EXPECT_EQ(UserConfigDir({kConfigHome, kHome}), std::filesystem::path(kConfigHome) / "zelkor");
    EXPECT_EQ(UserConfigDir({"", kHome}), home / ".config" / "zelkor");
    // A relative value is passed over as if it were unset, giving the same answer as the line
    // before.
    EXPECT_EQ(UserConfigDir({"conf", kHome}), home / ".config" / "zelkor");
    EXPECT_TRUE(UserConfigDir({"", ""}).empty());
    // The third value goes before the other two, although both are usable here, and its subfolder
    // is spelled Zelkor with a capital.
    EXPECT_EQ(UserConfigDir({kConfigHome, kHome, "C:/Users/Иван/AppData/Roaming"}),
              PathFromUtf8("C:/Users/Иван/AppData/Roaming/Zelkor"));
}

}  // namespace
}  // namespace zelkor
