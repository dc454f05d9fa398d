#include "ui/folder_scanner.h"

#include <chrono>
#include <utility>

#include <QMetaObject>

namespace zelkor {

FolderScanner::FolderScanner(const FunctionDatabase& db, QObject* parent)
    : QObject(parent), db_(db) {}

FolderScanner::~FolderScanner() { Stop(); }

void FolderScanner::Stop() {
    if (stop_) *stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void FolderScanner::Start(const std::filesystem::path& root) {
    Stop();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = ++generation_;
    // The posted calls run on the interface thread, and not at all once the
    // scanner is gone (its destructor waits for the thread first).
    thread_ = std::thread([this, root, generation, stop = stop_] {
        // Progress is posted at most every 50 ms: a signal per file would
        // flood the interface thread.
        using Clock = std::chrono::steady_clock;
        auto shown = Clock::now();
        const auto report = [&](std::size_t done, std::size_t total) {
            if (*stop) return false;
            if (Clock::now() - shown >= std::chrono::milliseconds(50)) {
                shown = Clock::now();
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, done, total] {
                        if (generation_ == generation)
                            emit progress(static_cast<int>(done), static_cast<int>(total));
                    },
                    Qt::QueuedConnection);
            }
            return true;
        };
        auto workspace = std::make_shared<const Workspace>(ScanFolder(root, db_, report));
        if (*stop) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, workspace] {
                if (generation_ == generation) emit finished(workspace);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace zelkor
