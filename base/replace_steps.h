#pragma once

// The steps of ReplaceFiles that each system takes its own way
// (replace_files_posix.cpp, replace_files_windows.cpp); ReplaceFiles itself,
// the order of the steps and the putting back, is one (replace_files.cpp).
// Used by those files only. Errors are errno values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/replace_files.h"

namespace zelkor::replace_steps {

// Held while files are replaced: the lock of their folder (another writer
// there waits for it), and, from HoldSignals on, the signals that end a
// process, which take effect once the files are in place or put back.
class Guard {
public:
    explicit Guard(const std::string& folder);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    // Another writer holds the folder's lock.
    bool Busy() const;
    // The lock is held (not so for a folder that cannot be opened, where a
    // replacement goes on without it).
    bool Locked() const;
    void HoldSignals();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The folder part of `path` with its trailing separator, or empty for a bare name.
std::string FolderOf(const std::string& path);

// What is at a target now: nothing, a regular file, or something that is
// never replaced (a folder, a device, a FIFO, a socket, a read-only
// file; `problem` says why).
struct TargetState {
    bool exists = false;
    int problem = 0;
};
TargetState StateOf(const std::string& target);

// Writes `bytes` into a new temporary file beside `target`, not yet
// flushed; the temporary path, or the error (naming `shownPath`), when
// nothing is left behind.
Result<std::string, FileError> WriteTemporary(const std::string& target,
                                              const std::string& shownPath, std::string_view bytes,
                                              const ReplaceFault& fault);

// Flushes the file at `path` to the disk: 0, or the error number.
int FlushFile(const std::string& path);

// Flushes the entries of `folder` (empty: the current folder), so that the
// renames and new files in it last: 0, or the error number. A folder that
// cannot be opened, or a file system that flushes no folders, counts as
// flushed.
int FlushFolder(const std::string& folder);

// Creates or overwrites the file `path` with `bytes`, flushed: 0, or the
// error number (then the file may be there in part).
int WriteWholeFile(const std::string& path, std::string_view bytes);

// True when anything is at `path` (a link is not followed).
bool Exists(const std::string& path);

// The names of the entries of `folder` (empty: the current folder); none when
// it cannot be read.
std::vector<std::string> NamesIn(const std::string& folder);

// A second name for the old content of the file at `target`, kept while the
// others are renamed into place so that it can be put back: a hard link, or
// on a file system without them (FAT, as on memory cards) a flushed copy.
// The error (naming `shownPath`) when neither could be made.
Result<std::string, FileError> KeepOldFile(const std::string& target, const std::string& shownPath,
                                           const ReplaceFault& fault);

// Renames `from` over `to`: 0, or the error number.
int MoveOver(const std::string& from, const std::string& to);

// Removes the file `path`; false, with errno set, when it is still there.
bool RemoveFile(const std::string& path);

// Runs the test seam for one step: 0 when the step may go on, else the error.
inline int StepFault(const ReplaceFault& fault, const std::string& path, ReplaceStep step) {
    return fault ? fault(path, step) : 0;
}

inline FileError Failure(const std::string& path, int errorNumber) {
    FileError error;
    error.path = path;
    error.errorNumber = errorNumber;
    return error;
}

}  // namespace zelkor::replace_steps
