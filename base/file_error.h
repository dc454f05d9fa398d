#pragma once

#include <string>
#include <utility>

namespace zelkor {

// Why a file could not be read or written: its path and the system's error
// number (or one of base/error_number.h). When a rename of ReplaceFiles
// failed after earlier files of the same call were in place, `putBack` says
// that they were put back as they were, and `leftReplaced` names one that
// could not be (then it holds its new content, and its old content stays in
// the file `oldContentKept` beside it).
struct FileError {
    std::string path;
    int errorNumber = 0;
    bool putBack = false;
    std::string leftReplaced;
    std::string oldContentKept;
};

// The error of `path` with `errorNumber`, nothing put back.
inline FileError FileErrorOf(std::string path, int errorNumber) {
    FileError error;
    error.path = std::move(path);
    error.errorNumber = errorNumber;
    return error;
}

}  // namespace zelkor
