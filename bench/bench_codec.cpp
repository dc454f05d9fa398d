// Opening and saving the largest menu that fits: 255 softkeys and 255 items
// with long texts, every name a property key, and a properties file of the
// full 327,680 bytes whose entries lie behind a long comment.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/kind_word.h"
#include "model/row_list.h"
#include "vocab/function_database.h"

namespace zelkor {
namespace {

constexpr int kRows = 255;
constexpr std::size_t kLongText = 255;
constexpr int kValueLetters = 20;  // property values: 20 Cyrillic letters, 40 bytes

std::string Key(int number) {
    char key[20];
    std::snprintf(key, sizeof key, "PropertiesStr%03d", number);
    return key;
}

std::string Value(int number) {
    std::string value;
    for (int i = 0; i < kValueLetters; ++i) value += (i + number) % 2 ? "Ж" : "Щ";
    return value;
}

// Appends the bytes of an FS image.
struct ImageBytes {
    std::vector<std::uint8_t> bytes;
    void Byte(int b) { bytes.push_back(static_cast<std::uint8_t>(b)); }
    void Text(const std::string& t) { bytes.insert(bytes.end(), t.begin(), t.end()); }
    void Field(int lead, int type, const std::string& t) {
        Byte(lead);
        Byte(type);
        Byte(0);
        Byte(static_cast<int>(t.size()));
        Text(t);
    }
};

// The menu with every name a key (511 keys: the menu name, 255 softkeys, 255
// items); icon names `iconLength` bytes long. With `cyrillic` the icon names
// and paths are Windows-1251 letters, else ASCII.
std::vector<std::uint8_t> MenuImage(std::size_t iconLength, bool cyrillic) {
    const char letter = cyrillic ? '\xE8' : 'i';  // Windows-1251 "и"
    const std::string url = "http://" + std::string(kLongText - 7, 'u');
    const std::string path = std::string(kLongText - 3, letter) + ".fs";
    const std::string icon(iconLength, letter);
    ImageBytes image;
    image.Byte(0x09);
    image.Byte(0x02);
    image.Field(0x00, kPropertyKey, Key(0));
    image.Byte(0x00); image.Byte(0x03); image.Text("1.5");
    image.Byte(0x01); image.Byte(0x00); image.Byte(10); image.Text("I_HL_Setup"); image.Byte(0xFF); image.Byte(0x00);
    image.Byte(0xFF); image.Byte(0xFF); image.Byte(0x00);
    for (int i = 0; i < kRows; ++i) {
        image.Field(i == 0 ? kRows : 0, kPropertyKey, Key(1 + i));
        image.Byte(0); image.Byte(i); image.Byte(0); image.Byte(0);
        image.Field(5, kFunctionTextInline, url);
        image.Byte(0);
    }
    image.Byte(0); image.Byte(0);
    image.Byte(kRows);
    for (int i = 0; i < kRows; ++i) {
        image.Field(0, kPropertyKey, Key(1 + kRows + i));
        image.Field(0xFF, kOtherIcon, icon); image.Byte(0x01); image.Byte(0x00);
        image.Field(0xFF, kOtherIcon, icon); image.Byte(0x00); image.Byte(0x00);
        image.Field(0xFF, kStandardIcon, icon); image.Byte(0xFF); image.Byte(0x00);
        image.Byte(0xFF);
        image.Field(2, kFunctionTextInline, path);
        image.Byte(1); image.Byte(0); image.Byte(20); image.Text("OperatorPortalActive"); image.Byte(1); image.Byte(1);
        image.Byte(0); image.Byte(static_cast<int>(path.size())); image.Text(path);
    }
    return image.bytes;
}

// 327,680 bytes: a comment line first, then the 511 entries, last key first.
std::string PropertiesFile() {
    std::string entries;
    for (int k = 2 * kRows; k >= 0; --k) entries += Key(k) + "=" + Value(k) + "\r\n";
    std::string file = "#" + std::string(kMaxPropertiesSize - entries.size() - 3, 'c') + "\r\n";
    return file + entries;
}

// The document of the benchmarks, with ASCII (0) or Cyrillic (1) 8-bit fields.
struct Fixture {
    FunctionDatabase database = ParseFunctionDatabase("[Func]\nfunc000=MESG_NEWMESSAGE\n[Eng]\neng000=New message\n"
                                                      "[Rus]\nrus000=New message\n");
    std::string properties = PropertiesFile();
    std::vector<std::uint8_t> image;
    DocumentHeader header;
    RowList softkeys{kSoftkeyColumns};
    RowList items{kItemColumns};
    std::size_t savedSize = 0;

    explicit Fixture(bool cyrillic) {
        // The longest icon names for which the image reads and the rows,
        // saved with their names inline, still fit the image.
        for (std::size_t iconLength = kLongText; iconLength > 0; --iconLength) {
            image = MenuImage(iconLength, cyrillic);
            PropertiesStore store;
            store.SetInput(properties, "bench/menu.properties");
            const FsReadResult read = ReadFsMenu(image, {database, Language::English, store, {}}, softkeys, items);
            if (!std::holds_alternative<DocumentHeader>(read)) continue;  // past the image bound
            header = std::get<DocumentHeader>(read);
            const FsBuildResult saved = BuildFsMenu(header, softkeys, items, {true, true}, database,
                                                    Language::English, store);
            if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&saved)) {
                savedSize = bytes->size();
                return;
            }
        }
        std::fprintf(stderr, "no benchmark menu fits the image\n");
        std::abort();
    }
};

const Fixture& Document(const benchmark::State& state) {
    static const Fixture ascii(false);
    static const Fixture cyrillic(true);
    return state.range(0) ? cyrillic : ascii;
}

void Counters(benchmark::State& state, const Fixture& doc, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["image_bytes"] = static_cast<double>(doc.image.size());
    state.counters["saved_bytes"] = static_cast<double>(doc.savedSize);
}

// Open: take the properties file (index included) and read the image.
void BM_OpenLargestMenu(benchmark::State& state) {
    const Fixture& doc = Document(state);
    PropertiesStore store;
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    for (auto _ : state) {
        store.SetInput(doc.properties, "bench/menu.properties");
        FsReadResult result = ReadFsMenu(doc.image, {doc.database, Language::English, store, {}}, softkeys, items);
        benchmark::DoNotOptimize(result);
    }
    Counters(state, doc, doc.image.size());
}
BENCHMARK(BM_OpenLargestMenu)->ArgName("cyrillic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Save: build the image from the rows, names and addresses inline.
void BM_SaveLargestMenu(benchmark::State& state) {
    const Fixture& doc = Document(state);
    PropertiesStore store;
    for (auto _ : state) {
        FsBuildResult result =
            BuildFsMenu(doc.header, doc.softkeys, doc.items, {true, true}, doc.database, Language::English, store);
        benchmark::DoNotOptimize(result);
    }
    Counters(state, doc, doc.savedSize);
}
BENCHMARK(BM_SaveLargestMenu)->ArgName("cyrillic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Save with the item names in the properties file (255 properties, the most
// one save can store).
void BM_SaveLargestMenuWithProperties(benchmark::State& state) {
    const Fixture& doc = Document(state);
    RowList softkeys(kSoftkeyColumns);
    RowList items = doc.items;
    for (int i = 0; i < doc.softkeys.Count(); ++i) {
        softkeys.Insert(i, "New message", SetKindField(doc.softkeys.Kind(i), kFunctionId, kNameKindShift));
        softkeys.SetCell(i, 1, doc.softkeys.Cell(i, 1));
    }
    DocumentHeader header = doc.header;
    header.nameFromFunction = true;
    header.name = "New message";
    PropertiesStore store;
    std::size_t size = 0;
    for (auto _ : state) {
        FsBuildResult result =
            BuildFsMenu(header, softkeys, items, {false, true}, doc.database, Language::English, store);
        if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&result)) size = bytes->size();
        benchmark::DoNotOptimize(result);
    }
    if (size == 0) state.SkipWithError("the save was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveLargestMenuWithProperties)->ArgName("cyrillic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Open and save in one go, as the editor does for "open, then save".
void BM_OpenAndSaveLargestMenu(benchmark::State& state) {
    const Fixture& doc = Document(state);
    PropertiesStore store;
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    for (auto _ : state) {
        store.SetInput(doc.properties, "bench/menu.properties");
        FsReadResult read = ReadFsMenu(doc.image, {doc.database, Language::English, store, {}}, softkeys, items);
        FsBuildResult saved = BuildFsMenu(std::get<DocumentHeader>(read), softkeys, items, {true, true},
                                          doc.database, Language::English, store);
        benchmark::DoNotOptimize(saved);
    }
    Counters(state, doc, doc.image.size() + doc.savedSize);
}
BENCHMARK(BM_OpenAndSaveLargestMenu)->ArgName("cyrillic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelkor
