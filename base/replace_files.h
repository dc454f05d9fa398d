#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error_number.h"
#include "base/file_error.h"
#include "base/result.h"

namespace zelkor {

// One file to be written whole.
struct FileContent {
    std::string path;
    std::string_view bytes;
};

// The steps of a replacement, as a test seam sees them. LinkOld is the hard
// link that keeps an old file's content (when it fails a copy is made);
// Record the writing of the intent record (two or more files); PutBack the
// rename that puts an old file back after a later rename failed.
enum class ReplaceStep { Create, Write, Flush, LinkOld, Record, Rename, PutBack };

// Called before each step of each file with the target's path; a result other
// than 0 makes that step fail with this error number.
using ReplaceFault = std::function<int(const std::string& path, ReplaceStep step)>;

// Writes the files all or none, none ever seen half-written: each goes first
// into a temporary file in its target's folder, and only when all of them are
// written and flushed, and (for two or more files) an intent record naming
// them is flushed beside the first target, are they renamed over their
// targets, in the given order, the folders flushed and the record removed;
// a replacement cut short by a crash is completed or undone from its record
// by the next RecoverReplacement or ReplaceFiles of the same first target;
// should a rename fail, the files renamed before it are put back as they were
// (their old content keeps a second name meanwhile: a hard link, or a copy
// where the file system has no links; when neither can be made, nothing is
// replaced). A target that is a
// folder (EISDIR) or another kind of file than a regular one
// (kNotReplaceable) is refused before anything is written, and so is a file
// that is read-only (EACCES: no write permission for the process, or no write
// bit at all, which would not stop root) and a file named twice (kSameFile). A target that is a
// symbolic link is written through it: the file it points to is replaced and
// the link stays. A replaced file keeps its permissions; a new one gets those
// of a new file. Temporary names never make a long file name too long.
// Saves of the same files never mix: the folder of the first target is locked
// (flock) for the whole replacement; a lock held by another process for
// longer than kLockWaitMilliseconds fails the call with EWOULDBLOCK. SIGINT,
// SIGTERM and SIGHUP are held back meanwhile and take their course once the
// replacement has finished or been undone, so that they leave no temporary or kept
// file behind. With the lock held, side files that an earlier replacement
// left beside the targets (ReplaceFiles' own temporary, kept and record
// files) are removed first. Not for two threads of one process at once.
// On failure gives the error of the target that failed; no target has changed
// and no temporary or kept file is left behind.
Status<FileError> ReplaceFiles(const std::vector<FileContent>& files,
                               const ReplaceFault& fault = {});

inline constexpr int kLockWaitMilliseconds = 10000;

// True when both paths lead to one existing file (the same device and inode).
bool IsSameFile(const std::string& first, const std::string& second);

// The path that writing to `path` replaces: `path` itself, or, for a symbolic
// link, the file at the end of its chain of links (which may not exist yet).
std::string ReplacedPath(const std::string& path);

}  // namespace zelkor
