#pragma once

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

// Writes the files so that none is ever seen half-written: each goes first
// into a temporary file in its target's folder, and only when all of them are
// written and flushed are they renamed over their targets, in the given order.
// A replaced file keeps its permissions; a new one gets those of a new file.
// On failure returns false and sets `error` to the target that failed;
// temporary files are removed, and no target has changed unless a rename
// itself failed (then the earlier ones are in place).
bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error);

}  // namespace zelkor
