#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor {

// Why a file could not be written: its path and the system's error number.
struct FileError {
    std::string path;
    int errorNumber = 0;
};

// One file to be written whole.
struct FileContent {
    std::string path;
    std::string_view bytes;
};

// The steps of a replacement, as a test seam sees them.
enum class ReplaceStep { Create, Write, Flush, Rename };

// Called before each step of each file with the target's path; a result other
// than 0 makes that step fail with this error number.
using ReplaceFault = std::function<int(const std::string& path, ReplaceStep step)>;

// The error of a target that is neither a regular file nor a folder (a
// device, a FIFO, a socket), which is never replaced. No system error has
// this number.
inline constexpr int kNotReplaceable = -2;

// Writes the files all or none, none ever seen half-written: each goes first
// into a temporary file in its target's folder, and only when all of them are
// written and flushed are they renamed over their targets, in the given order;
// should a rename fail, the files renamed before it are put back as they were
// (their old content keeps a second name meanwhile). A target that is a
// folder (EISDIR) or another kind of file than a regular one
// (kNotReplaceable) is refused before anything is written. A target that is a
// symbolic link is written through it: the file it points to is replaced and
// the link stays. A replaced file keeps its permissions; a new one gets those
// of a new file. Temporary names never make a long file name too long.
// On failure returns false and sets `error` to the target that failed; no
// target has changed and no file of ours is left behind.
bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error,
                  const ReplaceFault& fault = {});

// The path that writing to `path` replaces: `path` itself, or, for a symbolic
// link, the file at the end of its chain of links (which may not exist yet).
std::string ReplacedPath(const std::string& path);

}  // namespace zelkor
