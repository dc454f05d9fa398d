// bench_preview: the phone preview redrawn after an edit of the largest menu
// (255 items), at scale 2 on the offscreen platform. Each redraw renames the
// focused item, lays the screen out and paints it: `redraw/...` into a
// picture as the export does, `pane/...` through the preview pane as the
// window does (ShowDocument with its copy of the document, then the pane's
// paint into a picture). The floor, `text_floor/...`, paints the same texts
// with the same fonts into a picture of the screen's size and does nothing
// else. Budget: a redraw's median within 2 ms and within 1.5 times the floor.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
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
constexpr double kFloorRatio = 1.5;  // times the text floor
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

// One text of the screen as the floor paints it: its place in device
// pixels, its font's size in phone pixels and weight, its alignment.
struct FloorText {
    QRect rect;
    std::string text;
    int fontSize = 0;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
};

// The texts the painter draws for the screen of the edit of `turn`: the
// title, the visible cells' names and the softkeys, with the painter's font
// sizes (title 11 bold, names 8 in a grid and 11 in a list, softkeys 10 bold).
std::vector<FloorText> ScreenTexts(MenuDocument& document, long long turn) {
    Rename(document, turn);
    const FunctionDatabase db;
    PhoneFiles files(PictureFolder());
    const PreviewLayout layout =
        LayoutPreview(document, {db, Language::Russian, kFocus, 0, &files});
    const auto device = [](const PreviewRect& r) {
        return QRect(r.x * kScale, r.y * kScale, r.width * kScale, r.height * kScale);
    };
    const auto align = [](TextAlign a) {
        return a == TextAlign::Center  ? Qt::AlignHCenter
               : a == TextAlign::Right ? Qt::AlignRight
                                       : Qt::AlignLeft;
    };
    const bool grid = layout.documentKind == DocumentKind::Menu;
    std::vector<FloorText> texts;
    const auto add = [&](const PreviewText& t, int size, bool bold) {
        if (!t.text.empty()) texts.push_back({device(t.rect), t.text, size, bold, align(t.align)});
    };
    add(layout.title, 11, true);
    for (const PreviewCell& cell : layout.cells) add(cell.name, grid ? 8 : 11, false);
    add(layout.leftSoftkey, 10, true);
    add(layout.rightSoftkey, 10, true);
    return texts;
}

// The floor of a redraw: the same texts painted with the same fonts into a
// picture of the screen's size, each cut to its place as the painter cuts
// it, and nothing else (no document, no layout, no pictures, no marks).
void TextFloor(benchmark::State& state, DocumentKind kind) {
    MenuDocument document = LargestDocument(kind);
    const std::vector<FloorText> screens[] = {ScreenTexts(document, 0), ScreenTexts(document, 1)};
    long long turn = 0;
    for (auto _ : state) {
        QImage image(PreviewPixelSize(kScale), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), Qt::white);
        for (const FloorText& text : screens[++turn % 2]) {
            QFont font = QGuiApplication::font();
            font.setPixelSize(text.fontSize * kScale);
            font.setBold(text.bold);
            const QFontMetrics metrics(font);
            const QString shown = metrics.elidedText(
                QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())),
                Qt::ElideRight, text.rect.width());
            painter.setFont(font);
            painter.drawText(text.rect, text.align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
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

bool PrintFigures(const MedianKeeper& figures) {
    std::printf(
        "\nPreview redraw after an edit, 255 items, scale %d (medians), against the\n"
        "text floor (the same texts painted with the same fonts, nothing else):\n",
        kScale);
    bool allMet = true;
    struct Row {
        const char* name;
        const char* floor;
    };
    for (const Row& row : {Row{"redraw/largest_menu", "text_floor/largest_menu"},
                           Row{"redraw/largest_list", "text_floor/largest_list"},
                           Row{"pane/largest_menu", "text_floor/largest_menu"},
                           Row{"pane/largest_list", "text_floor/largest_list"}}) {
        const double seconds = figures.Median(row.name);
        const double floor = figures.Median(row.floor);
        if (seconds < 0 || floor <= 0) continue;
        const double ratio = seconds / floor;
        const bool met = seconds <= kBudgetSeconds && ratio <= kFloorRatio;
        allMet = allMet && met;
        std::printf("  %-20s %7.3f ms  %-24s %7.3f ms  %5.2fx  within 1.5x and 2 ms: %s\n",
                    row.name, seconds * 1e3, row.floor, floor * 1e3, ratio, met ? "met" : "MISSED");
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("redraw/largest_menu", Redraw, DocumentKind::Menu)->Unit(unit);
    benchmark::RegisterBenchmark("redraw/largest_list", Redraw, DocumentKind::List)->Unit(unit);
    benchmark::RegisterBenchmark("pane/largest_menu", Pane, DocumentKind::Menu)->Unit(unit);
    benchmark::RegisterBenchmark("pane/largest_list", Pane, DocumentKind::List)->Unit(unit);
    benchmark::RegisterBenchmark("text_floor/largest_menu", TextFloor, DocumentKind::Menu)
        ->Unit(unit);
    benchmark::RegisterBenchmark("text_floor/largest_list", TextFloor, DocumentKind::List)
        ->Unit(unit);

    MedianKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const bool met = PrintFigures(figures);
    benchmark::Shutdown();
    std::filesystem::remove_all(PictureFolder());
    return met ? 0 : 1;
}
