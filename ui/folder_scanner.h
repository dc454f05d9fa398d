#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <thread>

#include <QObject>

#include "app/workspace/folder_scan.h"
#include "vocab/function_database.h"

namespace zelkor {

// Scans a firmware folder (ScanFolder) on a thread of its own, so that the
// window stays responsive; progress and the result come back as queued
// signals on the interface thread. A new scan stops the one running, whose
// result is dropped; so does destroying the scanner.
class FolderScanner : public QObject {
    Q_OBJECT

public:
    // `db` (not owned) must outlive the scanner.
    FolderScanner(const FunctionDatabase& db, QObject* parent = nullptr);
    ~FolderScanner() override;

    void Start(const std::filesystem::path& root);

signals:
    // `done` of `total` menu files read (total 0 while the folder is listed).
    void progress(int done, int total);
    void finished(std::shared_ptr<const Workspace> workspace);

private:
    void Stop();

    const FunctionDatabase& db_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
    unsigned generation_ = 0;  // of the scan whose result counts
};

}  // namespace zelkor
