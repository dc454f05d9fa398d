// ReplaceFiles, the same on every system: the steps it takes are in
// replace_steps.h.

#include "base/replace_files.h"

#include <cerrno>
#include <utility>
#include <vector>

#include "base/replace_steps.h"

namespace zelkor {

using namespace replace_steps;

Status<FileError> ReplaceFiles(const std::vector<FileContent>& files, const ReplaceFault& fault) {
    if (files.empty()) return Done{};
    std::vector<std::string> targets;
    for (const FileContent& file : files) targets.push_back(ReplacedPath(file.path));
    Guard guard(FolderOf(targets.front()));
    if (guard.Busy()) return Failure(files.front().path, EWOULDBLOCK);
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
    for (std::size_t i = 0; i < files.size(); ++i) {
        int errorNumber = StepFault(fault, files[i].path, ReplaceStep::Rename);
        if (errorNumber == 0) errorNumber = MoveOver(temporaries[i], targets[i]);
        if (errorNumber == 0) continue;
        FileError error = Failure(files[i].path, errorNumber);
        removeTemporaries(i);
        // Put back what was replaced already; a file that was new goes.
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
        dropKept();
        return error;
    }
    dropKept();
    return Done{};
}

}  // namespace zelkor
