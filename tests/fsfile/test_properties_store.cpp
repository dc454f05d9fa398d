/*
 * Tests how properties texts are loaded, looked up by key and written out again. For reading, a
 * `PropertiesStore` is given text directly or through `LoadProperties`, and keys are then resolved
 * against it; a key without a value comes back as text. For writing, `BeginPropertiesOutput`
 * starts a save and must come before the first `StoreAsProperty`, which hands out numbered keys
 * until the store is full. Random data from fixed seeds is used to hold the faster searches to the
 * answers of simpler ones. Tests that need real files use a fixture with a temporary folder.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "fs_test_support.h"
#include "fsfile/key_search.h"
#include "fsfile/properties_store.h"

namespace zelkor::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PropertiesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name together keep the folders apart, also when
        // several tests run at the same time in separate processes.
        dir_ = fs::temp_directory_path() /
               ("zelkor-properties-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static void WriteFile(const std::string& path, std::string_view bytes) {
        // The stream is a temporary, so the file is written and closed when the statement ends and
        // can be loaded right after. Binary mode keeps CR LF as it is.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

// A dot counts as the start of an extension only behind the last separator, and both slashes are
// separators on every platform. So "menus.old/main" gets the extension added, while "a.b.fs" loses
// just its last part.
TEST(PropertiesPathFor, ReplacesTheExtensionOfTheFileNameOnly) {
    struct Case {
        const char* fsPath;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"menu.fs", "menu.properties"},
        {"/phone/menus/main.fs", "/phone/menus/main.properties"},
        {"D:\\menus\\main.fs", "D:\\menus\\main.properties"},
        {"menus.old/main", "menus.old/main.properties"},
        {"D:\\menus.old\\main", "D:\\menus.old\\main.properties"},
        {"menus.old\\sub/main", "menus.old\\sub/main.properties"},
        {"main", "main.properties"},
        {"a.b.fs", "a.b.properties"},
        {"dir/main.", "dir/main.properties"},
    };
    for (const Case& c : cases) EXPECT_EQ(PropertiesPathFor(c.fsPath), c.expected) << c.fsPath;
}

// The first occurrence of the key anywhere in the data decides, and it must be followed directly
// by =. In "PropertiesStr000=see PropertiesStr001" the second key is found inside the value with a
// CR behind it, so the search ends there and the proper entry on the next line is not used.
TEST(ResolvePropertyKey, FollowsTheLookupRulesOfTheFile) {
    struct Case {
        const char* what;
        std::string data;
        std::string key;
        // The key itself where the lookup fails or the value is empty. Keys are cut at their first
        // NUL, so one that starts with NUL gives empty text, and an 8-bit key comes back converted
        // to UTF-8.
        std::string expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"plain entry", "PropertiesStr000=Menu\r\n", "PropertiesStr000", "Menu"},
        {"second entry", "PropertiesStr000=A\r\nPropertiesStr001=B\r\n", "PropertiesStr001", "B"},
        {"not at a line start", "xPropertiesStr001=A\r\n", "PropertiesStr001", "A"},
        {"first occurrence not followed by =", "PropertiesStr001 =A\r\nPropertiesStr001=B\r\n",
         "PropertiesStr001", "PropertiesStr001"},
        {"first occurrence inside a value", "PropertiesStr000=see PropertiesStr001\r\nPropertiesStr001=B\r\n",
         "PropertiesStr001", "PropertiesStr001"},
        {"a longer key does not count as the key", "PropertiesStr0012=X\r\nPropertiesStr001=B\r\n",
         "PropertiesStr001", "PropertiesStr001"},
        {"last entry without CR", "PropertiesStr000=A\r\nPropertiesStr001=tail", "PropertiesStr001", "tail"},
        {"LF alone does not end a value", "PropertiesStr000=one\ntwo\r\n", "PropertiesStr000", "one\ntwo"},
        {"empty value", "PropertiesStr002=\r\n", "PropertiesStr002", "PropertiesStr002"},
        {"key ends the data", "PropertiesStr002", "PropertiesStr002", "PropertiesStr002"},
        {"missing key", "PropertiesStr000=A\r\n", "PropertiesStr009", "PropertiesStr009"},
        {"case counts", "propertiesstr000=A\r\n", "PropertiesStr000", "PropertiesStr000"},
        {"byte order mark before the first key", "\xEF\xBB\xBFPropertiesStr000=A\r\n", "PropertiesStr000", "A"},
        {"backslash escapes stay", "PropertiesStr000=\\u0410\r\n", "PropertiesStr000", "\\u0410"},
        {"nothing trimmed, signs kept", "PropertiesStr000= a=b#c: \r\n", "PropertiesStr000", " a=b#c: "},
        {"UTF-8 value passes unchanged", "PropertiesStr000=Другое\r\n", "PropertiesStr000", "Другое"},
        {"any key text", "Title=Hello\r\n", "Title", "Hello"},
        {"key cut at its first NUL", "Abc=1\r\n", std::string("Abc\0def", 7), "1"},
        {"empty key", "=x\r\n", std::string("\0PropertiesStr000", 17), ""},
        {"8-bit key kept as Windows-1251 text", "x=1\r\n", "\xC0", "А"},
    };
    // clang-format on
    for (const Case& c : cases) {
        PropertiesStore store;
        store.SetInput(c.data, "dir/menu.properties");
        EXPECT_EQ(ResolvePropertyKey(store, c.key), c.expected) << c.what;
    }
}

// The index must find exactly what a plain search from the start finds.
TEST(ResolvePropertyKey, IndexAgreesWithAPlainSearch) {
    // Joined at random, these give whole keys, keys that break off early and keys inside other
    // text: "PropertiesStr00", "1", "=", "x", "\r" makes an entry with the value x. The = is
    // listed twice so that entries with a value come up more often.
    const std::vector<std::string> pieces = {
        "PropertiesStr",  "PropertiesSt", "0", "1", "7", "=", "=", "\r\n", "\r", "x", " ",
        "PropertiesStr00"};
    // A fixed seed gives the same data on every run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::string data;
        const int length = 5 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) data += pieces[random() % pieces.size()];
        PropertiesStore store;
        // Taken over or copied, the data gives the same answers.
        if (round % 2 == 0) {
            store.SetInput(data, "dir/m.properties");
        } else {
            store.TakeInput(data, "dir/m.properties");
        }
        // The last three are not of the form with three digits, so lookups of other texts are
        // compared as well. For "x=" a second = has to follow: "x==7" gives 7.
        for (const char* key : {"PropertiesStr000", "PropertiesStr001", "PropertiesStr017",
                                "PropertiesStr710", "PropertiesStr0", "Str00", "x="}) {
            std::string expected = key;
            const std::size_t at = data.find(key);
            // Both conditions are needed: a key at the very end of the data has no byte behind it
            // to look at.
            if (at != std::string::npos && at + std::strlen(key) < data.size() &&
                data[at + std::strlen(key)] == '=') {
                const std::size_t start = at + std::strlen(key) + 1;
                // Without a CR `find` returns the largest possible number, and the minimum then
                // picks the end of the data. For "PropertiesStr001=x\r" the start is 17 and the
                // end 18, which gives x.
                const std::size_t end = std::min(data.find('\r', start), data.size());
                if (end > start) expected = data.substr(start, end - start);
            }
            ASSERT_EQ(ResolvePropertyKey(store, key), expected)
                << "data: " << data << " key: " << key;
        }
    }
}

TEST(ResolvePropertyKey, WithoutDataKeysStayAndTheNoticeNamesTheFile) {
    struct Case {
        const char* what;
        std::string propertiesPath;
        // The notice shows the file name without its folder, whichever slash the path uses. A path
        // without a folder gives no notice.
        std::string noticeFileName;  // empty: no notice
    };
    const std::vector<Case> cases = {
        {"slash path", "/phone/menus/main.properties", "main.properties"},
        {"backslash path", "D:\\menus\\main.properties", "main.properties"},
        {"mixed separators", "menus.old\\sub/main.properties", "main.properties"},
        {"bare file name: no notice", "main.properties", ""},
    };
    for (const Case& c : cases) {
        PropertiesStore store;
        store.SetInput("", c.propertiesPath);
        for (const char* key : {"PropertiesStr000", "PropertiesStr001", "PropertiesStr002"}) {
            EXPECT_EQ(ResolvePropertyKey(store, key), key) << c.what;
        }
        EXPECT_EQ(PropertiesNoticeFileName(store), c.noticeFileName) << c.what;
    }

    // The reader reports whether a key was read while the properties data was
    // missing: with data present, a missing key does not trigger the notice.
    const Image keyed =
        Hex(std::string(kListHead) +
            " 00 00 01 00 01 00 10 'PropertiesStr005' FF FF FF FF 03 64 00 01 '1' 00 00");
    const Image plain =
        Hex(std::string(kListHead) + " 00 00 01 00 00 00 01 'A' FF FF FF FF 03 64 00 01 '1' 00 00");
    // The flag needs both a key and absent data: the file without keys does not set it, and
    // neither does the keyed file once there is data, even though its key 005 is not in it.
    EXPECT_TRUE(ReadOrFail(keyed).propertiesMissing);
    EXPECT_FALSE(ReadOrFail(plain).propertiesMissing);
    const FsRead withData = ReadOrFail(keyed, "PropertiesStr000=A\r\n");
    EXPECT_FALSE(withData.propertiesMissing);
    EXPECT_EQ(withData.document.items.at(0).name, PropertyName("PropertiesStr005"));
}

TEST(StoreAsProperty, NumbersKeysFromZeroEverySave) {
    PropertiesStore store;
    // The second pass must give the same keys and leave just its own three entries, which shows
    // that `BeginPropertiesOutput` drops the previous save.
    for (int save = 0; save < 2; ++save) {
        BeginPropertiesOutput(store);
        EXPECT_EQ(StoreAsProperty(store, Repeat("x", 255)), "PropertiesStr000");
        // An empty text still uses up a number and gets a line. When such a file is read, the
        // lookup rules above give the key instead of the empty value.
        EXPECT_EQ(StoreAsProperty(store, ""), "PropertiesStr001");
        EXPECT_EQ(StoreAsProperty(store, "a=b\\c"), "PropertiesStr002");
        EXPECT_EQ(store.PropertyCount(), 3u);
    }
    EXPECT_EQ(store.PropertiesFileBytes(),
              "PropertiesStr000=" + Repeat("x", 255) +
                  "\r\nPropertiesStr001=\r\nPropertiesStr002=a=b\\c\r\n");
}

TEST(StoreAsProperty, RefusesThe256thEntryAndTextsOver255Bytes) {
    PropertiesStore store;
    BeginPropertiesOutput(store);
    // 128 letters of two bytes are one byte over the limit. The refused text takes no number, as
    // the 255 entries that follow still fit.
    EXPECT_EQ(StoreAsProperty(store, Repeat("Ж", 128)), std::nullopt);  // 256 bytes
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(StoreAsProperty(store, "t").has_value());
    // Kept to show that a refused entry leaves neither a partial line nor a changed count behind.
    const std::string before = store.PropertiesFileBytes();
    EXPECT_EQ(StoreAsProperty(store, "t"), std::nullopt);
    EXPECT_EQ(store.PropertyCount(), 255u);
    EXPECT_EQ(store.PropertiesFileBytes(), before);
    EXPECT_TRUE(before.ends_with("PropertiesStr254=t\r\n"));
}

TEST(StoreAsProperty, FileBeginsWithTheDocumentedBytes) {
    PropertiesStore store;
    BeginPropertiesOutput(store);
    StoreAsProperty(store, "Другое");
    StoreAsProperty(store, "Address book");
    const Image expected =
        Hex("50 72 6F 70 65 72 74 69 65 73 53 74 72 30 30 30 3D"
            " D0 94 D1 80 D1 83 D0 B3 D0 BE D0 B5 0D 0A"
            " 50 72 6F 70 65 72 74 69 65 73 53 74 72 30 30 31 3D"
            " 41 64 64 72 65 73 73 20 62 6F 6F 6B 0D 0A");
    // Two entries of 31 bytes: 16 for the key, one for the sign, 12 for the text and two for CR
    // LF. The six Cyrillic letters take as many bytes as the twelve Latin ones.
    ASSERT_EQ(expected.size(), 62u);
    EXPECT_EQ(HexText(BytesOf(store.PropertiesFileBytes())), HexText(expected));
}

TEST_F(PropertiesFiles, LoadReadsTheCompanionFileUpToTheBound) {
    const std::string fsPath = Path("main.fs");
    std::string data = "PropertiesStr000=near\r\n";
    // The first entry has 23 bytes, and the filler runs to 19 bytes before the bound. The next key
    // and its = take 17 of them, so two bytes of its value are left.
    data += std::string(kMaxPropertiesSize - data.size() - 19, '#');  // 19 bytes left
    data += "PropertiesStr001=far\r\n";  // starts inside the bound, ends outside it
    data += "PropertiesStr002=beyond\r\n";
    WriteFile(Path("main.properties"), data);

    PropertiesStore store;
    EXPECT_TRUE(LoadProperties(store, fsPath).ok());
    EXPECT_EQ(store.InputSize(), kMaxPropertiesSize);
    EXPECT_EQ(store.PropertiesPath(), Path("main.properties"));
    EXPECT_EQ(ResolvePropertyKey(store, "PropertiesStr000"), "near");
    // The value is cut after "fa" by the bound and ends there, since the end of the data ends a
    // value just as a CR does.
    EXPECT_EQ(ResolvePropertyKey(store, "PropertiesStr001"), "fa");
    EXPECT_EQ(ResolvePropertyKey(store, "PropertiesStr002"), "PropertiesStr002");
}

TEST_F(PropertiesFiles, LoadWithoutAReadableFileGivesNoData) {
    PropertiesStore store;
    // Old data is put in first, so the checks below show that a failed load clears it and does not
    // leave the entries of another menu in use.
    store.SetInput("PropertiesStr000=old\r\n", "old.properties");
    const Status<FileError> missing = LoadProperties(store, Path("missing.fs"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().errorNumber, ENOENT);
    // The error names the properties file, not the menu file that was passed in. The store takes
    // over the same path although the load failed.
    EXPECT_EQ(missing.error().path, Path("missing.properties"));
    EXPECT_EQ(store.InputSize(), 0u);
    EXPECT_EQ(ResolvePropertyKey(store, "PropertiesStr000"), "PropertiesStr000");
    EXPECT_EQ(store.PropertiesPath(), Path("missing.properties"));

    fs::create_directories(Path("folder.properties"));
    const Status<FileError> folder = LoadProperties(store, Path("folder.fs"));
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().errorNumber, EISDIR);
    EXPECT_EQ(store.InputSize(), 0u);

    WriteFile(Path("empty.properties"), "");
    // An empty file loads successfully, yet leaves the store with as little data as a missing one.
    // Only the returned status tells the two apart.
    EXPECT_TRUE(LoadProperties(store, Path("empty.fs")).ok());
    EXPECT_EQ(store.InputSize(), 0u);
}

TEST(StoreAsProperty, TheEntriesAreTakenOverOrCopied) {
    PropertiesStore store;
    BeginPropertiesOutput(store);
    EXPECT_EQ(store.PropertyCount(), 0u);
    EXPECT_EQ(store.PropertiesFileBytes(), "");
    StoreAsProperty(store, "Menu");
    EXPECT_EQ(store.PropertiesFileBytes(), "PropertiesStr000=Menu\r\n");
    EXPECT_EQ(store.TakePropertiesFileBytes(), "PropertiesStr000=Menu\r\n");
    // Starts the next save after the bytes were taken; numbering begins at 000 again.
    BeginPropertiesOutput(store);
    EXPECT_EQ(store.PropertiesFileBytes(), "");
    EXPECT_EQ(StoreAsProperty(store, "Next"), "PropertiesStr000");
}

// All keys at once (one search for the keys of other forms) give what each
// key alone gives, on data and keys of a small alphabet, where keys overlap,
// repeat, run to the end of the data and share their ends.
TEST(FindValues, AgreesWithFindValueForEveryKey) {
    std::mt19937 random(20261222);
    // So few letters make short keys occur often, and having = and CR among them produces entries
    // and line ends by chance.
    const std::string alphabet = "ab=\rP";
    const auto text = [&](std::size_t length) {
        std::string t;
        for (std::size_t i = 0; i < length; ++i) t += alphabet[random() % alphabet.size()];
        return t;
    };
    for (int round = 0; round < 400; ++round) {
        PropertiesStore store;
        store.SetInput(text(random() % 200), "x.properties");
        std::vector<std::string> keys;
        // The first six keys have 0 to 3 letters, the others 0 to 19, so empty keys and keys
        // longer than the whole data both occur.
        for (int k = 0; k < 12; ++k) keys.push_back(text(random() % (k < 6 ? 4 : 20)));
        keys.push_back("PropertiesStr001");
        // A repeated key has to get its answer in both places.
        keys.push_back(keys.front());
        // The views are made after the last key is added, because growing the vector moves the
        // strings and would leave earlier views pointing at old memory.
        const std::vector<std::string_view> views(keys.begin(), keys.end());
        const auto values = store.FindValues(views);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(values[k], store.FindValue(keys[k])) << "round " << round << ", key " << k;
        }
    }
}

// The place of each key's first occurrence, the shortest key deciding the
// window: a longer key is not missed where a shorter one's ending block is.
TEST(FirstOccurrences, FindsEachKeyWhereAPlainSearchDoes) {
    // "menu.item.2" stands at 3 and again at 44, and 3 must be reported for both of its places in
    // the key list. "menu.item.10" is at 20, "b" at 39 inside "ab", and "ain" at 58 inside the
    // last word.
    const std::string data = "xx menu.item.2=Two\r\nmenu.item.10=Ten\r\nab=x\r\nmenu.item.2=again";
    const std::vector<std::string_view> keys = {
        "menu.item.2", "menu.item.10", "ab", "b", "", "missing", "again", "ain", "menu.item.2"};
    const std::vector<std::size_t> found = FirstOccurrences(data, keys);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // An empty key counts as not found here, whereas `find` would report it at position 0.
        const std::size_t expected = keys[k].empty() ? std::string_view::npos : data.find(keys[k]);
        EXPECT_EQ(found[k], expected) << keys[k];
    }
}

}  // namespace
}  // namespace zelkor::test
