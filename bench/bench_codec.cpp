// Speed of the menu file codec: read, save and round trip (read, then save)
// of the bundled examples and of the largest menu that fits, each beside a
// copy of the same bytes (memcpy), so that the cost per byte is seen against
// the cheapest thing a program can do with them.
//
// Besides Google Benchmark's own table the program ends with the figures
// that matter, medians of the runs: per document and operation the time, the
// bytes, the rate, the time of the copy and the ratio, and the budgets:
// round trip of an example under 50 us; of the largest menu within 20 times
// the copy of its bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bench/largest_menu.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/kind_word.h"
#include "model/row_list.h"
#include "vocab/function_database.h"

namespace zelkor {
namespace {

constexpr double kExampleRoundTripBudget = 50e-6;  // seconds
constexpr double kLargestRoundTripCopies = 20;     // times the copy of its bytes

// One document of the benchmarks: its files, how it is saved in the round
// trip, and the rows as read, which the save benchmarks start from.
struct BenchDocument {
    std::string name;  // in the benchmark names: "main.fs", "largest_cyrillic"
    bool largest = false;
    FunctionDatabase database;
    std::vector<std::uint8_t> image;
    std::string properties;  // its properties file; empty: none
    std::string propertiesPath;
    FsBuildOptions options;  // of the save in the round trip (see Prepare)

    DocumentHeader header;
    RowList softkeys{kSoftkeyColumns};
    RowList items{kItemColumns};
    std::size_t savedImageBytes = 0;
    std::size_t savedPropertiesBytes = 0;
    bool sameBytes = false;  // the save gives the file back byte for byte

    std::size_t ReadBytes() const { return image.size() + properties.size(); }
    std::size_t SaveBytes() const { return savedImageBytes + savedPropertiesBytes; }
};

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

FsReadResult ReadDocument(const BenchDocument& doc, PropertiesStore& store, RowList& softkeys,
                          RowList& items) {
    store.SetInput(doc.properties, doc.propertiesPath);
    return ReadFsMenu(doc.image, {doc.database, Language::English, store, {}}, softkeys, items);
}

FsBuildResult SaveDocument(const BenchDocument& doc, const DocumentHeader& header, const RowList& softkeys,
                           const RowList& items, PropertiesStore& store) {
    return BuildFsMenu(header, softkeys, items, doc.options, doc.database, Language::English, store);
}

// Reads the document once and saves it with each pair of options until one
// gives the file back unchanged (the options it was written with); when none
// does, `doc.options` stay as the caller set them. Returns false when the
// document does not read or does not save.
bool Prepare(BenchDocument& doc) {
    PropertiesStore store;
    const FsReadResult read = ReadDocument(doc, store, doc.softkeys, doc.items);
    if (const auto* error = std::get_if<FsReadError>(&read)) {
        std::fprintf(stderr, "%s: %s\n", doc.name.c_str(), error->Describe().c_str());
        return false;
    }
    doc.header = std::get<DocumentHeader>(read);
    const FsBuildOptions choices[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const FsBuildOptions& options : choices) {
        PropertiesStore saveStore;
        const FsBuildResult saved = BuildFsMenu(doc.header, doc.softkeys, doc.items, options, doc.database,
                                                Language::English, saveStore);
        const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&saved);
        if (bytes != nullptr && *bytes == doc.image) {
            doc.options = options;
            doc.sameBytes = true;
            break;
        }
    }
    PropertiesStore saveStore;
    const FsBuildResult saved = SaveDocument(doc, doc.header, doc.softkeys, doc.items, saveStore);
    if (const auto* error = std::get_if<FsBuildError>(&saved)) {
        std::fprintf(stderr, "%s: the save is refused: %s\n", doc.name.c_str(), error->message.c_str());
        return false;
    }
    doc.savedImageBytes = std::get<std::vector<std::uint8_t>>(saved).size();
    doc.savedPropertiesBytes = saveStore.PropertiesFileBytes().size();
    return true;
}

// The largest menu, saved with names and addresses inline: its 511 names
// are more than one save may store as properties.
std::unique_ptr<BenchDocument> LargestDocument(bool cyrillic) {
    auto doc = std::make_unique<BenchDocument>();
    LargestMenu menu = MakeLargestMenu(cyrillic);
    doc->name = cyrillic ? "largest_cyrillic" : "largest_ascii";
    doc->largest = true;
    doc->database = LargestMenuDatabase();
    doc->image = std::move(menu.image);
    doc->properties = std::move(menu.properties);
    doc->propertiesPath = "largest.properties";
    doc->options = {true, true};
    if (!Prepare(*doc)) return nullptr;
    return doc;
}

std::vector<std::unique_ptr<BenchDocument>> Examples() {
    std::vector<std::unique_ptr<BenchDocument>> docs;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ZELKOR_EXAMPLES_DIR, error)) {
        if (entry.path().extension() == ".fs") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const FunctionDatabase database = LoadFunctionDatabase(ZELKOR_STARTER_DATABASE);
    for (const auto& file : files) {
        auto doc = std::make_unique<BenchDocument>();
        doc->name = file.filename().string();
        doc->database = database;
        doc->image = FileBytes(file);
        doc->propertiesPath = PropertiesPathFor(file.string());
        const std::vector<std::uint8_t> properties = FileBytes(doc->propertiesPath);
        doc->properties.assign(properties.begin(), properties.end());
        if (Prepare(*doc)) docs.push_back(std::move(doc));
    }
    return docs;
}

void Read(benchmark::State& state, const BenchDocument* doc) {
    PropertiesStore store;
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    for (auto _ : state) {
        FsReadResult result = ReadDocument(*doc, store, softkeys, items);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc->ReadBytes()));
}

void Save(benchmark::State& state, const BenchDocument* doc) {
    PropertiesStore store;
    for (auto _ : state) {
        FsBuildResult result = SaveDocument(*doc, doc->header, doc->softkeys, doc->items, store);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc->SaveBytes()));
}

void RoundTrip(benchmark::State& state, const BenchDocument* doc) {
    PropertiesStore store;
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    for (auto _ : state) {
        FsReadResult read = ReadDocument(*doc, store, softkeys, items);
        FsBuildResult saved = SaveDocument(*doc, std::get<DocumentHeader>(read), softkeys, items, store);
        benchmark::DoNotOptimize(saved);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (doc->ReadBytes() + doc->SaveBytes())));
}

// The baseline: copying `bytes` bytes from one buffer to another.
void Copy(benchmark::State& state, std::size_t bytes) {
    std::vector<char> from(bytes, 'x');
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// A save that stores 255 item names in the properties file, the most one save
// may store (the softkeys and the menu take their names from a function).
void SaveWithProperties(benchmark::State& state, const BenchDocument* doc) {
    RowList softkeys(kSoftkeyColumns);
    for (int i = 0; i < doc->softkeys.Count(); ++i) {
        softkeys.Insert(i, "New message", SetKindField(doc->softkeys.Kind(i), kFunctionId, kNameKindShift));
        softkeys.SetCell(i, 1, doc->softkeys.Cell(i, 1));
    }
    DocumentHeader header = doc->header;
    header.nameFromFunction = true;
    header.name = "New message";
    PropertiesStore store;
    std::size_t size = 0;
    for (auto _ : state) {
        FsBuildResult result =
            BuildFsMenu(header, softkeys, doc->items, {false, true}, doc->database, Language::English, store);
        if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&result)) {
            size = bytes->size() + store.PropertiesFileBytes().size();
        }
        benchmark::DoNotOptimize(result);
    }
    if (size == 0) state.SkipWithError("the save was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Keeps the real time per iteration of every benchmark (the median when the
// runs are repeated) while the console shows the usual table.
class FigureKeeper : public benchmark::ConsoleReporter {
public:
    FigureKeeper() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medians_[name] = seconds;
            } else {
                samples_[name].push_back(seconds);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of benchmark `name`; negative when it did not run.
    double Seconds(const std::string& name) const {
        if (auto median = medians_.find(name); median != medians_.end()) return median->second;
        auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty()) return -1;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
};

std::string TimeText(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    }
    return text;
}

void PrintFigures(const FigureKeeper& figures, const std::vector<std::unique_ptr<BenchDocument>>& docs) {
    std::printf("\nMedian real time per operation; the copy moves the same bytes with memcpy.\n");
    std::printf("%-18s %-10s %9s %11s %10s %10s %7s  %s\n", "document", "operation", "bytes", "time",
                "MB/s", "copy", "ratio", "budget");
    bool allMet = true;
    for (const auto& doc : docs) {
        struct Operation {
            const char* name;
            std::size_t bytes;
        };
        const Operation operations[] = {{"read", doc->ReadBytes()},
                                        {"save", doc->SaveBytes()},
                                        {"round_trip", doc->ReadBytes() + doc->SaveBytes()}};
        for (const Operation& op : operations) {
            const double seconds = figures.Seconds(std::string(op.name) + "/" + doc->name);
            const double copy = figures.Seconds(std::string("copy_") + op.name + "/" + doc->name);
            if (seconds < 0) continue;
            const bool roundTrip = std::strcmp(op.name, "round_trip") == 0;
            const double ratio = copy > 0 ? seconds / copy : 0;
            std::string budget;
            if (roundTrip && doc->largest) {
                const bool met = copy > 0 && ratio <= kLargestRoundTripCopies;
                budget = met ? "within 20x the copy: met" : "within 20x the copy: MISSED";
                allMet = allMet && met;
            } else if (roundTrip) {
                const bool met = seconds < kExampleRoundTripBudget;
                budget = met ? "under 50 us: met" : "under 50 us: MISSED";
                allMet = allMet && met;
            }
            std::printf("%-18s %-10s %9zu %11s %10.0f %10s %6.1fx  %s\n", doc->name.c_str(), op.name, op.bytes,
                        TimeText(seconds).c_str(), static_cast<double>(op.bytes) / seconds / 1e6,
                        copy > 0 ? TimeText(copy).c_str() : "-", ratio, budget.c_str());
        }
        if (!doc->sameBytes && !doc->largest) {
            std::printf("%-18s (no pair of save options gives this file back byte for byte)\n", doc->name.c_str());
        }
    }
    std::printf("%s\n", allMet ? "All budgets met." : "Some budgets were MISSED.");
}

}  // namespace
}  // namespace zelkor

int main(int argc, char** argv) {
    using namespace zelkor;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<std::unique_ptr<BenchDocument>> docs = Examples();
    if (docs.empty()) std::fprintf(stderr, "no examples found in %s\n", ZELKOR_EXAMPLES_DIR);
    for (bool cyrillic : {false, true}) {
        if (auto doc = LargestDocument(cyrillic)) docs.push_back(std::move(doc));
    }
    for (const auto& doc : docs) {
        const BenchDocument* d = doc.get();
        const auto unit = d->largest ? benchmark::kMicrosecond : benchmark::kNanosecond;
        benchmark::RegisterBenchmark(("read/" + d->name).c_str(), Read, d)->Unit(unit);
        benchmark::RegisterBenchmark(("copy_read/" + d->name).c_str(), Copy, d->ReadBytes())->Unit(unit);
        benchmark::RegisterBenchmark(("save/" + d->name).c_str(), Save, d)->Unit(unit);
        benchmark::RegisterBenchmark(("copy_save/" + d->name).c_str(), Copy, d->SaveBytes())->Unit(unit);
        benchmark::RegisterBenchmark(("round_trip/" + d->name).c_str(), RoundTrip, d)->Unit(unit);
        benchmark::RegisterBenchmark(("copy_round_trip/" + d->name).c_str(), Copy,
                                     d->ReadBytes() + d->SaveBytes())->Unit(unit);
        if (d->largest) {
            benchmark::RegisterBenchmark(("save_255_properties/" + d->name).c_str(), SaveWithProperties, d)
                ->Unit(unit);
        }
    }

    FigureKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    PrintFigures(figures, docs);
    benchmark::Shutdown();
    return 0;
}
