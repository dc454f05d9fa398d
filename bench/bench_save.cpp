// bench_save [FOLDER]: the save of the largest menu (Cyrillic, its 255 item
// names stored as properties, the most one save may store) as the editor and
// the tool save it (SaveMenuFile: the build with its read-back and the
// replacement of the pair), in turns with the floor: a program that writes
// the same two files' bytes with the same durability steps and nothing else
// (two temporary files, both flushed, the intent record flushed, the folder
// flushed, the two renames, the folder flushed, the record removed). The
// files go into new folders under FOLDER (default: the current folder), on
// the disk whose flushes are measured. Prints the medians and the ratio
// against the budget.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/files/save_menu_file.h"
#include "bench/largest_menu.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"

namespace {

using namespace zelkor;
using Clock = std::chrono::steady_clock;

constexpr int kTurns = 101;
constexpr double kBudget = 1.2;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file in `folder` with `bytes`, not flushed; its path, or empty.
std::string Temporary(const std::string& folder, const std::string& name, std::string_view bytes,
                      int& fd) {
    std::string path = folder + "/." + name + ".XXXXXX";
    fd = ::mkstemp(path.data());
    if (fd < 0 || !WriteAll(fd, bytes)) return {};
    return path;
}

bool FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return flushed;
}

// The floor: the two files written as durably as the save writes them.
bool WritePairDurably(const std::string& folder, std::string_view menu,
                      std::string_view properties) {
    int menuFd = -1, propertiesFd = -1;
    const std::string menuTemporary = Temporary(folder, "largest.fs", menu, menuFd);
    const std::string propertiesTemporary =
        Temporary(folder, "largest.properties", properties, propertiesFd);
    bool ok = !menuTemporary.empty() && !propertiesTemporary.empty() && ::fsync(menuFd) == 0 &&
              ::fsync(propertiesFd) == 0;
    ::close(menuFd);
    ::close(propertiesFd);
    const std::string record = folder + "/.largest.fs.zelkor-save";
    const std::string recordText = menuTemporary + '\0' + propertiesTemporary + '\0';
    const int recordFd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ok = ok && recordFd >= 0 && WriteAll(recordFd, recordText) && ::fsync(recordFd) == 0;
    if (recordFd >= 0) ::close(recordFd);
    ok = ok && FlushFolder(folder) &&
         std::rename(menuTemporary.c_str(), (folder + "/largest.fs").c_str()) == 0 &&
         std::rename(propertiesTemporary.c_str(), (folder + "/largest.properties").c_str()) == 0 &&
         FlushFolder(folder) && ::unlink(record.c_str()) == 0;
    return ok;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Step>
double Milliseconds(Step step) {
    const Clock::time_point start = Clock::now();
    if (!step()) {
        std::fprintf(stderr, "bench_save: a save failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path base = argc > 1 ? argv[1] : ".";
    std::string pattern = (base / "bench-save.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "bench_save: cannot make a folder under %s\n", base.c_str());
        return 1;
    }
    const std::string job = pattern + "/job";
    const std::string floor = pattern + "/floor";
    std::filesystem::create_directories(job);
    std::filesystem::create_directories(floor);

    const LargestMenu largest = MakeLargestMenu(true);
    PropertiesStore store;
    store.SetInput(largest.properties, "largest.properties");
    FsReadResult read = ReadFsMenu(largest.image, store);
    if (!read.ok()) return 1;
    MenuDocument document = std::move(read.value().document);
    for (SoftkeyRow& softkey : document.softkeys) {
        softkey.name = {NameKind::FunctionId, "MESG_NEWMESSAGE"};
    }
    document.header.nameFromFunction = true;
    document.header.name = "MESG_NEWMESSAGE";
    SaveOptions options;
    options.build = {.saveName = false, .saveUrl = true};
    const FsBuildResult built = BuildFsMenu(document, options.build);
    if (!built.ok() || built->propertyCount == 0) {
        std::fprintf(stderr, "bench_save: the save is refused or stores no properties\n");
        return 1;
    }
    const std::string_view menuBytes = built->Bytes();
    const std::string_view propertiesBytes = built->properties;

    std::vector<double> jobTimes, floorTimes;
    for (int turn = 0; turn < kTurns; ++turn) {
        jobTimes.push_back(Milliseconds(
            [&] { return SaveMenuFile(document, options, job + "/largest.fs").ok(); }));
        floorTimes.push_back(
            Milliseconds([&] { return WritePairDurably(floor, menuBytes, propertiesBytes); }));
    }
    std::filesystem::remove_all(pattern);
    const double jobMedian = Median(jobTimes);
    const double floorMedian = Median(floorTimes);
    const double ratio = jobMedian / floorMedian;
    std::printf(
        "| save of the largest menu (%zu + %zu bytes, %d turns) | %.2f ms | %.2f ms | "
        "%.2fx | %.1fx: %s |\n",
        menuBytes.size(), propertiesBytes.size(), kTurns, jobMedian, floorMedian, ratio, kBudget,
        ratio <= kBudget ? "met" : "MISSED");
    return ratio <= kBudget ? 0 : 1;
}
