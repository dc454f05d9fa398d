// bench_preview: the phone preview redrawn after an edit of the largest menu
// (255 items), at scale 2 on the offscreen platform. Each redraw renames the
// focused item, lays the screen out and paints it: `redraw/...` into a
// picture as the export does, `pane/...` through the preview pane as the
// window does (ShowDocument with its copy of the document, then the pane's
// paint into a picture). The floor, `blank_screen`, is the picture of the
// screen's size made and filled. Budget: a redraw's median within 2 ms.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "app/files/phone_files.h"
#include "app/preview/preview_layout.h"
#include "bench/largest_menu.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "ui/preview_painter.h"
#include "ui/preview_pane.h"
#include "ui/preview_pictures.h"

namespace zelkor {
namespace {

constexpr int kScale = 2;
constexpr double kBudgetSeconds = 2e-3;
// The item the edits rename: in the middle, so the screen is scrolled.
constexpr int kFocus = 128;

MenuDocument LargestDocument(DocumentKind kind) {
    const LargestMenu menu = MakeLargestMenu(false);
    PropertiesStore store;
    store.SetInput(menu.properties, "largest.properties");
    FsReadResult read = ReadFsMenu(menu.image, store);
    MenuDocument document = std::move(read).value().document;
    document.header.documentKind = kind;
    return document;
}

// An empty folder for the picture files, which the largest menu names but
// does not have: every picture is a placeholder.
std::filesystem::path PictureFolder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("zelkor-bench-preview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The edit before each redraw: the focused item's name, one of two.
void Rename(MenuDocument& document, long long turn) {
    document.items[kFocus].name.text = turn % 2 ? "Настройки телефона" : "Phone settings";
}

void Redraw(benchmark::State& state, DocumentKind kind) {
    MenuDocument document = LargestDocument(kind);
    const FunctionDatabase db;
    PreviewPictures pictures;
    int firstRow = 0;
    long long turn = 0;
    const auto redraw = [&] {
        Rename(document, ++turn);
        PhoneFiles files(PictureFolder());
        const PreviewLayout layout =
            LayoutPreview(document, {db, Language::Russian, kFocus, firstRow, &files});
        firstRow = layout.firstRow;
        return RenderPreview(layout, kScale, pictures);
    };
    redraw();  // the pictures drawn once, as a shown pane has them
    for (auto _ : state) {
        QImage image = redraw();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Pane(benchmark::State& state, DocumentKind kind) {
    MenuDocument document = LargestDocument(kind);
    const FunctionDatabase db;
    const std::string menuFile = (PictureFolder() / "largest.fs").string();
    PreviewPane pane;
    pane.SetScale(kScale);
    pane.resize(pane.sizeHint());
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    long long turn = 0;
    const auto redraw = [&] {
        Rename(document, ++turn);
        pane.ShowDocument(document, db, Language::Russian, kFocus, menuFile);
        pane.render(&image);
    };
    redraw();
    for (auto _ : state) {
        redraw();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BlankScreen(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(PreviewPixelSize(kScale), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Keeps the median time of each benchmark while the console shows the usual table.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                samples_[name].push_back(seconds);
            } else if (run.aggregate_name == "median") {
                medians_[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Negative when it did not run.
    double Median(const std::string& name) const {
        if (const auto found = samples_.find(name); found != samples_.end()) {
            std::vector<double> values = found->second;
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        }
        if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
        return -1;
    }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

void PrintFigures(const MedianKeeper& figures) {
    const double floor = figures.Median("blank_screen");
    std::printf("\nPreview redraw after an edit, 255 items, scale %d (medians):\n", kScale);
    bool allMet = true;
    for (const char* name :
         {"redraw/largest_menu", "redraw/largest_list", "pane/largest_menu", "pane/largest_list"}) {
        const double seconds = figures.Median(name);
        if (seconds < 0) continue;
        const bool met = seconds <= kBudgetSeconds;
        allMet = allMet && met;
        std::printf("  %-20s %7.3f ms  %6.1fx the blank screen  budget 2 ms: %s\n", name,
                    seconds * 1e3, floor > 0 ? seconds / floor : 0.0, met ? "met" : "MISSED");
    }
    if (floor > 0) std::printf("  %-20s %7.3f ms\n", "blank_screen", floor * 1e3);
    std::printf("%s\n", allMet ? "All budgets met." : "Some budgets were MISSED.");
}

}  // namespace
}  // namespace zelkor

int main(int argc, char** argv) {
    using namespace zelkor;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("redraw/largest_menu", Redraw, DocumentKind::Menu)->Unit(unit);
    benchmark::RegisterBenchmark("redraw/largest_list", Redraw, DocumentKind::List)->Unit(unit);
    benchmark::RegisterBenchmark("pane/largest_menu", Pane, DocumentKind::Menu)->Unit(unit);
    benchmark::RegisterBenchmark("pane/largest_list", Pane, DocumentKind::List)->Unit(unit);
    benchmark::RegisterBenchmark("blank_screen", BlankScreen)->Unit(unit);

    MedianKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    PrintFigures(figures);
    benchmark::Shutdown();
    std::filesystem::remove_all(PictureFolder());
    return 0;
}
