#include "base/recover_replacement.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/replace_record.h"
#include "base/replace_steps.h"
#include "base/utf8_path.h"

namespace zelkor {

using namespace replace_steps;
using replace_record::Entry;

namespace {

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

// Removes what is left of the files `paths` (those that are not there are fine).
void RemoveLeftovers(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!path.empty() && Exists(path)) RemoveFile(path);
    }
}

// Puts every file of `entries` in its new place; `renamed` of them are there
// already.
int Complete(const std::vector<Entry>& entries, std::size_t renamed, RecoveredFiles& result) {
    int errorNumber = 0;
    for (std::size_t i = renamed; i < entries.size(); ++i) {
        if (errorNumber == 0) errorNumber = MoveOver(entries[i].temporary, entries[i].target);
        if (errorNumber != 0) result.elsewhere.push_back({entries[i].target, entries[i].temporary});
    }
    return errorNumber;
}

// Puts the old content of the first `renamed` files of `entries` back (a
// file that was new goes).
int Undo(const std::vector<Entry>& entries, std::size_t renamed, RecoveredFiles& result) {
    int errorNumber = 0;
    for (std::size_t i = 0; i < renamed; ++i) {
        const Entry& entry = entries[i];
        if (!entry.kept.empty() && !Exists(entry.kept)) continue;   // put back already
        if (entry.kept.empty() && !Exists(entry.target)) continue;  // removed already
        if (errorNumber == 0) {
            errorNumber = entry.kept.empty() ? (RemoveFile(entry.target) ? 0 : errno)
                                             : MoveOver(entry.kept, entry.target);
        }
        if (errorNumber != 0) result.elsewhere.push_back({entry.target, entry.kept});
    }
    return errorNumber;
}

}  // namespace

std::string RecoveredFiles::ContentPathOf(const std::string& target) const {
    for (const Content& content : elsewhere) {
        if (NameOf(content.target) == NameOf(target)) return content.path;
    }
    return target;
}

RecoveredFiles RecoverReplacementHeld(const std::string& target) {
    RecoveredFiles result;
    const std::string recordPath = replace_record::RecordPathFor(target);
    if (!Exists(recordPath)) return result;
    const FileBytes text = ReadTextFile(PathFromUtf8(recordPath));
    if (!text.ok()) {
        result.errorNumber = text.error().errorNumber;
        return result;
    }
    const std::optional<std::vector<Entry>> entries =
        replace_record::ParseRecord(recordPath, *text);
    if (!entries) {
        // Cut short while it was written: no file had been renamed, and the
        // temporary files it might have named go with the next save.
        result.recovery = Recovery::Undone;
        if (!RemoveFile(recordPath)) result.errorNumber = errno;
        return result;
    }
    // The renames go in order, so those done are the first ones: their
    // temporary files are gone.
    std::size_t renamed = 0;
    while (renamed < entries->size() && !Exists((*entries)[renamed].temporary)) ++renamed;
    // A renamed file holds its new content while its old one keeps a second
    // name (or, for a file that was new, while it is there); after a failed
    // rename the files before it were being put back.
    bool newInPlace = true;
    for (std::size_t i = 0; i < renamed && renamed < entries->size(); ++i) {
        const Entry& entry = (*entries)[i];
        newInPlace = newInPlace && Exists(entry.kept.empty() ? entry.target : entry.kept);
    }
    const bool complete = renamed == entries->size() || (renamed > 0 && newInPlace);
    result.recovery = complete ? Recovery::Completed : Recovery::Undone;
    result.errorNumber =
        complete ? Complete(*entries, renamed, result) : Undo(*entries, renamed, result);
    // On failure the record stays for a later try; meanwhile the outcome's
    // content is read where it lies.
    if (result.errorNumber != 0) return result;
    FlushFolder(FolderOf(target));
    std::vector<std::string> leftovers;
    for (const Entry& entry : *entries) {
        leftovers.push_back(entry.temporary);
        leftovers.push_back(entry.kept);
    }
    RemoveLeftovers(leftovers);
    if (!RemoveFile(recordPath)) result.errorNumber = errno;
    return result;
}

RecoveredFiles RecoverReplacement(const std::string& path) {
    const std::string target = ReplacedPath(path);
    if (!Exists(replace_record::RecordPathFor(target))) return {};
    Guard guard(FolderOf(target));
    if (guard.Busy()) {
        RecoveredFiles busy;
        busy.errorNumber = EWOULDBLOCK;
        return busy;
    }
    guard.HoldSignals();
    return RecoverReplacementHeld(target);
}

void RemoveSideFiles(const std::vector<std::string>& targets) {
    std::vector<std::string> listed;  // each folder is read once
    for (const std::string& target : targets) {
        const std::string folder = FolderOf(target);
        if (std::find(listed.begin(), listed.end(), folder) != listed.end()) continue;
        listed.push_back(folder);
        for (const std::string& entry : NamesIn(folder)) {
            const bool side = std::any_of(targets.begin(), targets.end(), [&](const auto& other) {
                return FolderOf(other) == folder &&
                       replace_record::IsSideFileOf(entry, NameOf(other));
            });
            if (side) RemoveFile(folder + entry);
        }
    }
}

}  // namespace zelkor
