// ReplaceFiles, the same on every system: the steps it takes are in
// replace_steps.h, its intent record in replace_record.h.

#include "base/replace_files.h"

#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "base/recover_replacement.h"
#include "base/replace_record.h"
#include "base/replace_steps.h"

namespace zelkor {

using namespace replace_steps;

namespace {

// Flushes each folder of `targets` once: 0, or the first error number.
int FlushFolders(const std::vector<std::string>& targets) {
    std::set<std::string> folders;
    int errorNumber = 0;
    for (const std::string& target : targets) {
        if (folders.insert(FolderOf(target)).second && errorNumber == 0) {
            errorNumber = FlushFolder(FolderOf(target));
        }
    }
    return errorNumber;
}

}  // namespace

Status<FileError> ReplaceFiles(const std::vector<FileContent>& files, const ReplaceFault& fault) {
    if (files.empty()) return Done{};
    std::vector<std::string> targets;
    for (const FileContent& file : files) targets.push_back(ReplacedPath(file.path));
    Guard guard(FolderOf(targets.front()));
    if (guard.Busy()) return Failure(files.front().path, EWOULDBLOCK);
    // With the lock held no other replacement runs here: one cut short
    // before is finished or undone, and what is left of any goes.
    if (guard.Locked()) {
        RecoverReplacementHeld(targets.front());
        RemoveSideFiles(targets);
    }
    std::vector<bool> existed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TargetState state = StateOf(targets[i]);
        int problem = state.problem;
        for (std::size_t j = 0; j < i && problem == 0; ++j) {
            if (targets[j] == targets[i] || IsSameFile(targets[j], targets[i])) problem = kSameFile;
        }
        if (problem != 0) return Failure(files[i].path, problem);
        existed.push_back(state.exists);
    }
    guard.HoldSignals();
    std::vector<std::string> temporaries;
    const auto removeTemporaries = [&temporaries](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i) RemoveFile(temporaries[i]);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        Result<std::string, FileError> temporary =
            WriteTemporary(targets[i], files[i].path, files[i].bytes, fault);
        if (!temporary.ok()) {
            removeTemporaries(0);
            return temporary.error();
        }
        temporaries.push_back(std::move(temporary).value());
    }
    // All are written before any is flushed, so that one commit of the file
    // system's journal may take them all.
    for (std::size_t i = 0; i < files.size(); ++i) {
        int errorNumber = StepFault(fault, files[i].path, ReplaceStep::Flush);
        if (errorNumber == 0) errorNumber = FlushFile(temporaries[i]);
        if (errorNumber != 0) {
            removeTemporaries(0);
            return Failure(files[i].path, errorNumber);
        }
    }
    // Each old file but the last keeps a second name until all are in place,
    // so that a failed rename can put the earlier ones back.
    std::vector<std::string> kept(files.size());
    const auto dropKept = [&kept] {
        for (const std::string& name : kept) {
            // Once more should the first try fail: a name left would be a stray file.
            if (!name.empty() && !RemoveFile(name)) RemoveFile(name);
        }
    };
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        if (!existed[i]) continue;
        Result<std::string, FileError> keptName = KeepOldFile(targets[i], files[i].path, fault);
        if (!keptName.ok()) {
            removeTemporaries(0);
            dropKept();
            return keptName.error();
        }
        kept[i] = std::move(keptName).value();
    }
    // Before the first rename, the record of what is about to happen lasts
    // on the disk: a replacement cut short between two renames is finished
    // or undone from it (RecoverReplacement). One file needs none: its
    // rename is whole or not done.
    const std::string record =
        files.size() > 1 ? replace_record::RecordPathFor(targets.front()) : std::string();
    if (!record.empty()) {
        std::vector<replace_record::Entry> entries;
        for (std::size_t i = 0; i < files.size(); ++i) {
            entries.push_back({targets[i], temporaries[i], kept[i]});
        }
        int errorNumber = StepFault(fault, files.front().path, ReplaceStep::Record);
        if (errorNumber == 0) {
            errorNumber = WriteWholeFile(record, replace_record::RecordText(record, entries));
        }
        if (errorNumber == 0) errorNumber = FlushFolders(targets);
        if (errorNumber != 0) {
            RemoveFile(record);
            removeTemporaries(0);
            dropKept();
            return Failure(files.front().path, errorNumber);
        }
    }
    const auto removeRecord = [&record] {
        if (!record.empty() && !RemoveFile(record)) RemoveFile(record);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        int errorNumber = StepFault(fault, files[i].path, ReplaceStep::Rename);
        if (errorNumber == 0) errorNumber = MoveOver(temporaries[i], targets[i]);
        if (errorNumber == 0) continue;
        FileError error = Failure(files[i].path, errorNumber);
        // Put back what was replaced already (a file that was new goes), and
        // only then remove the temporary files: until then the record tells
        // a recovery which files were renamed.
        for (std::size_t j = 0; j < i; ++j) {
            const bool undone =
                StepFault(fault, files[j].path, ReplaceStep::PutBack) == 0 &&
                (existed[j] ? MoveOver(kept[j], targets[j]) == 0 : RemoveFile(targets[j]));
            if (undone) {
                kept[j].clear();
                error.putBack = true;
            } else if (error.leftReplaced.empty()) {
                // The old content is all that is left of that file: it stays.
                error.leftReplaced = files[j].path;
                error.oldContentKept = kept[j];
                kept[j].clear();
            }
        }
        if (!record.empty()) FlushFolders(targets);
        removeTemporaries(i);
        dropKept();
        removeRecord();
        return error;
    }
    // The renames last before the record goes (a failed flush now changes
    // nothing: every file is in place). A single file has no record to
    // outlast; its rename is whole or not done.
    if (!record.empty()) FlushFolders(targets);
    dropKept();
    removeRecord();
    return Done{};
}

}  // namespace zelkor
