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

// Writes the files so that none is ever seen half-written: each goes first
// into a temporary file in its target's folder, and only when all of them are
// written and flushed are they renamed over their targets, in the given order.
// A target that is a symbolic link is written through it: the file it points
// to is replaced and the link stays. A replaced file keeps its permissions; a
// new one gets those of a new file.
// On failure returns false and sets `error` to the target that failed;
// temporary files are removed, and no target has changed unless a rename
// itself failed (then the earlier ones are in place).
bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error,
                  const ReplaceFault& fault = {});

// The path that writing to `path` replaces: `path` itself, or, for a symbolic
// link, the file at the end of its chain of links (which may not exist yet).
std::string ReplacedPath(const std::string& path);

}  // namespace zelkor
