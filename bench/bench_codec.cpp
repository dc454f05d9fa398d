// Speed of the menu file codec: read, save and round trip (read, then save)
// of the bundled examples and of the largest menu that fits, each measured
// in turns with a copy of the same bytes (memcpy), so that the cost per byte
// is seen against the cheapest thing a program can do with them.
//
// Besides Google Benchmark's own table the program ends with the figures
// that matter, medians of the runs: per document and operation the time, the
// bytes, the rate, the time of the copy and the ratio, and the budgets:
// round trip of an example under 50 us; of the largest menu within 10 times
// a copy of its two files' bytes; reading the largest menu with keys of
// another form within 2 times reading it with standard keys.

#include <algorithm>
#include <chrono>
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

#include <benchmark/benchmark.h>

#include "bench/largest_menu.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"

namespace zelkor {
namespace {

constexpr double kExampleRoundTripBudget = 50e-6;  // seconds
constexpr double kLargestRoundTripCopies = 10;     // times a copy of both files' bytes
constexpr double kOtherKeysReadRatio = 2;          // times the read with standard keys

// One document of the benchmarks: its files, how it is saved in the round
// trip, and the document as read, which the save benchmarks start from.
struct BenchDocument {
    std::string name;  // in the benchmark names: "main.fs", "largest_cyrillic"
    bool largest = false;
    std::vector<std::uint8_t> image;
    std::string properties;  // its properties file; empty: none
    std::string propertiesPath;
    FsBuildOptions options;  // of the save in the round trip (see Prepare)

    MenuDocument document;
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

// An open: the properties file taken (its key index built), then the image read.
FsReadResult ReadDocument(const BenchDocument& doc, PropertiesStore& store) {
    store.SetInput(doc.properties, doc.propertiesPath);
    return ReadFsMenu(doc.image, store);
}

FsBuildResult SaveDocument(const BenchDocument& doc, const MenuDocument& document) {
    return BuildFsMenu(document, doc.options);
}

// Reads the document once and saves it with each pair of options until one
// gives the file back unchanged (the options it was written with); when none
// does, `doc.options` stay as the caller set them. Returns false when the
// document does not read or does not save.
bool Prepare(BenchDocument& doc) {
    PropertiesStore store;
    const FsReadResult read = ReadDocument(doc, store);
    if (!read.ok()) {
        const FsReadError& error = read.error();
        std::fprintf(stderr, "%s: format error at offset 0x%zx (code %u)\n", doc.name.c_str(),
                     error.offset, static_cast<unsigned>(error.code));
        return false;
    }
    doc.document = read.value().document;
    const FsBuildOptions choices[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const FsBuildOptions& options : choices) {
        const FsBuildResult saved = BuildFsMenu(doc.document, options);
        if (saved.ok() && saved->image == doc.image) {
            doc.options = options;
            doc.sameBytes = true;
            break;
        }
    }
    const FsBuildResult saved = SaveDocument(doc, doc.document);
    if (!saved.ok()) {
        const FsBuildError& error = saved.error();
        std::fprintf(stderr, "%s: the save is refused (code %u)\n", doc.name.c_str(),
                     static_cast<unsigned>(error.code));
        return false;
    }
    doc.savedImageBytes = saved.value().image.size();
    doc.savedPropertiesBytes = saved.value().properties.size();
    return true;
}

// The largest menu, saved with names and addresses inline: its 511 names
// are more than one save may store as properties.
std::unique_ptr<BenchDocument> LargestDocument(bool cyrillic, KeyForm keys) {
    auto doc = std::make_unique<BenchDocument>();
    LargestMenu menu = MakeLargestMenu(cyrillic, keys);
    doc->name = keys == KeyForm::Other ? "largest_other_keys"
                : cyrillic             ? "largest_cyrillic"
                                       : "largest_ascii";
    doc->largest = true;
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
    for (const auto& file : files) {
        auto doc = std::make_unique<BenchDocument>();
        doc->name = file.filename().string();
        doc->image = FileBytes(file);
        doc->propertiesPath = PropertiesPathFor(file.string());
        const std::vector<std::uint8_t> properties = FileBytes(doc->propertiesPath);
        doc->properties.assign(properties.begin(), properties.end());
        if (Prepare(*doc)) docs.push_back(std::move(doc));
    }
    return docs;
}

// The baseline: two buffers of `bytes` bytes, copied one to the other.
class Copy {
public:
    explicit Copy(std::size_t bytes) : from_(bytes, 'x'), to_(bytes) {}
    void Run() {
        std::memcpy(to_.data(), from_.data(), from_.size());
        benchmark::DoNotOptimize(to_.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<char> from_;
    std::vector<char> to_;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Runs `operation`, which handles `bytes` bytes, and right after it a copy
// of as many bytes, in turns: so both run under the same machine load (a shared host
// slows both alike). The copy is timed on its second run, with its buffers
// as warm as the operation's input, which each iteration reads again: timed
// on its first run after the operation it would meet cold buffers and flatter
// the operation. The benchmark's time is that of the operation; the counter
// copy_us holds the warm copy's per iteration.
template <typename Operation>
void WithCopy(benchmark::State& state, std::size_t bytes, Operation operation) {
    Copy copy(bytes);
    double copySeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        operation();
        const Clock::time_point done = Clock::now();
        copy.Run();  // brings the copy's buffers into the caches, as the operation's input is
        const Clock::time_point warm = Clock::now();
        copy.Run();
        copySeconds += Seconds(warm, Clock::now());
        state.SetIterationTime(Seconds(start, done));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["copy_us"] =
        benchmark::Counter(copySeconds * 1e6, benchmark::Counter::kAvgIterations);
}

// The copy on its own, repeated back to back: its buffers stay as warm as
// the caches allow, the cheapest the copy gets.
void CopyAlone(benchmark::State& state, std::size_t bytes) {
    Copy copy(bytes);
    for (auto _ : state) copy.Run();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void Read(benchmark::State& state, const BenchDocument* doc) {
    PropertiesStore store;
    WithCopy(state, doc->ReadBytes(), [&] {
        FsReadResult result = ReadDocument(*doc, store);
        benchmark::DoNotOptimize(result);
    });
}

void Save(benchmark::State& state, const BenchDocument* doc) {
    WithCopy(state, doc->SaveBytes(), [&] {
        FsBuildResult result = SaveDocument(*doc, doc->document);
        benchmark::DoNotOptimize(result);
    });
}

// Against a copy of the two files' bytes: what opening and saving them
// costs per byte of the menu.
void RoundTrip(benchmark::State& state, const BenchDocument* doc) {
    PropertiesStore store;
    WithCopy(state, doc->ReadBytes(), [&] {
        FsReadResult read = ReadDocument(*doc, store);
        FsBuildResult saved = SaveDocument(*doc, read.value().document);
        benchmark::DoNotOptimize(saved);
    });
}

// A save that stores 255 item names in the properties file, the most one save
// may store (the softkeys and the menu take their names from a function).
void SaveWithProperties(benchmark::State& state, const BenchDocument* doc) {
    MenuDocument document = doc->document;
    for (SoftkeyRow& softkey : document.softkeys)
        softkey.name = {NameKind::FunctionId, "MESG_NEWMESSAGE"};
    document.header.nameFromFunction = true;
    document.header.name = "MESG_NEWMESSAGE";
    std::size_t size = 0;
    for (auto _ : state) {
        FsBuildResult result = BuildFsMenu(document, {.saveName = false, .saveUrl = true});
        if (result.ok()) size = result->image.size() + result->properties.size();
        benchmark::DoNotOptimize(result);
    }
    if (size == 0) state.SkipWithError("the save was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Keeps, for every benchmark, the time per iteration and the copy_us
// counter of each of its runs (one per repetition), or their medians when
// only the aggregates are reported, while the console shows the usual table.
class FigureKeeper : public benchmark::ConsoleReporter {
public:
    FigureKeeper() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Sample sample;
            sample.seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (auto copy = run.counters.find("copy_us"); copy != run.counters.end()) {
                sample.copySeconds = copy->second.value / 1e6;
            }
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                samples_[name].push_back(sample);
            } else if (run.aggregate_name == "median") {
                medians_[name] = sample;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Medians over the runs of benchmark `name`: the time, the copy's time
    // and the ratio of the two (taken run by run when the runs are known).
    // Times negative when it did not run.
    struct Figure {
        double seconds = -1;
        double copySeconds = -1;
        double ratio = 0;
    };
    Figure Median(const std::string& name) const {
        Figure figure;
        if (const auto found = samples_.find(name);
            found != samples_.end() && !found->second.empty()) {
            std::vector<double> seconds, copies, ratios;
            for (const Sample& sample : found->second) {
                seconds.push_back(sample.seconds);
                copies.push_back(sample.copySeconds);
                ratios.push_back(sample.copySeconds > 0 ? sample.seconds / sample.copySeconds : 0);
            }
            figure.seconds = MedianOf(seconds);
            figure.copySeconds = MedianOf(copies);
            figure.ratio = MedianOf(ratios);
        } else if (const auto median = medians_.find(name); median != medians_.end()) {
            figure.seconds = median->second.seconds;
            figure.copySeconds = median->second.copySeconds;
            figure.ratio = figure.copySeconds > 0 ? figure.seconds / figure.copySeconds : 0;
        }
        return figure;
    }

private:
    struct Sample {
        double seconds = 0;
        double copySeconds = 0;
    };
    static double MedianOf(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    std::map<std::string, std::vector<Sample>> samples_;
    std::map<std::string, Sample> medians_;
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

bool PrintFigures(const FigureKeeper& figures,
                  const std::vector<std::unique_ptr<BenchDocument>>& docs) {
    std::printf(
        "\nMedians over the runs. \"copy\": a copy of as many bytes (memcpy) taken in turns with "
        "the\n"
        "operation, \"x\" the ratio to it; \"alone\": the copy repeated on its own, warmer.\n");
    std::printf("%-17s %-10s %8s %10s %6s %9s %6s %9s %6s  %s\n", "document", "operation", "bytes",
                "time", "MB/s", "copy", "x", "alone", "x", "budget");
    bool allMet = true;
    for (const auto& doc : docs) {
        struct Operation {
            const char* name;
            std::size_t bytes;
        };
        const Operation operations[] = {{"read", doc->ReadBytes()},
                                        {"save", doc->SaveBytes()},
                                        {"round_trip", doc->ReadBytes()}};
        for (const Operation& op : operations) {
            const FigureKeeper::Figure figure =
                figures.Median(std::string(op.name) + "/" + doc->name);
            if (figure.seconds < 0) continue;
            const bool roundTrip = std::strcmp(op.name, "round_trip") == 0;
            std::string budget;
            std::string alone = "-";
            std::string aloneRatio = "-";
            if (roundTrip) {
                const FigureKeeper::Figure copy = figures.Median("copy_alone/" + doc->name);
                if (copy.seconds > 0) {
                    alone = TimeText(copy.seconds);
                    char text[16];
                    std::snprintf(text, sizeof text, "%.1fx", figure.seconds / copy.seconds);
                    aloneRatio = text;
                }
                const bool met =
                    doc->largest ? figure.copySeconds > 0 && figure.ratio <= kLargestRoundTripCopies
                                 : figure.seconds < kExampleRoundTripBudget;
                budget = std::string(doc->largest ? "within 10x the copy: " : "under 50 us: ") +
                         (met ? "met" : "MISSED");
                allMet = allMet && met;
            }
            // Keys of another form: one search for all of them.
            if (doc->name == "largest_other_keys" && std::strcmp(op.name, "read") == 0) {
                const FigureKeeper::Figure standard = figures.Median("read/largest_ascii");
                if (standard.seconds > 0) {
                    const double ratio = figure.seconds / standard.seconds;
                    const bool met = ratio <= kOtherKeysReadRatio;
                    char text[96];
                    std::snprintf(text, sizeof text,
                                  "%.2fx the read of largest_ascii, within 2x: %s", ratio,
                                  met ? "met" : "MISSED");
                    budget = text;
                    allMet = allMet && met;
                }
            }
            std::printf("%-17s %-10s %8zu %10s %6.0f %9s %5.1fx %9s %6s  %s\n", doc->name.c_str(),
                        op.name, op.bytes, TimeText(figure.seconds).c_str(),
                        static_cast<double>(op.bytes) / figure.seconds / 1e6,
                        figure.copySeconds > 0 ? TimeText(figure.copySeconds).c_str() : "-",
                        figure.ratio, alone.c_str(), aloneRatio.c_str(), budget.c_str());
        }
        if (!doc->sameBytes && !doc->largest) {
            std::printf("%-17s (no pair of save options gives this file back byte for byte)\n",
                        doc->name.c_str());
        }
    }
    std::printf("%s\n", allMet ? "All budgets met." : "Some budgets were MISSED.");
    return allMet;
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
        if (auto doc = LargestDocument(cyrillic, KeyForm::Standard)) docs.push_back(std::move(doc));
    }
    if (auto doc = LargestDocument(false, KeyForm::Other)) docs.push_back(std::move(doc));
    for (const auto& doc : docs) {
        const BenchDocument* d = doc.get();
        const auto unit = d->largest ? benchmark::kMicrosecond : benchmark::kNanosecond;
        benchmark::RegisterBenchmark(("read/" + d->name).c_str(), Read, d)
            ->UseManualTime()
            ->Unit(unit);
        benchmark::RegisterBenchmark(("save/" + d->name).c_str(), Save, d)
            ->UseManualTime()
            ->Unit(unit);
        benchmark::RegisterBenchmark(("round_trip/" + d->name).c_str(), RoundTrip, d)
            ->UseManualTime()
            ->Unit(unit);
        benchmark::RegisterBenchmark(("copy_alone/" + d->name).c_str(), CopyAlone, d->ReadBytes())
            ->Unit(unit);
        if (d->largest) {
            benchmark::RegisterBenchmark(("save_255_properties/" + d->name).c_str(),
                                         SaveWithProperties, d)
                ->Unit(unit);
        }
    }

    FigureKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const bool met = PrintFigures(figures, docs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
