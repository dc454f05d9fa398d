#pragma once

#include <string>
#include <string_view>

#include "base/file_error.h"
#include "base/result.h"

namespace zelkor {

// Writes `bytes` into the file at `path` itself, created when missing: it is
// emptied and written through, keeping its inode, so that a caller holding
// it open reads the new content through its own descriptor. Unlike
// ReplaceFiles it is not all or nothing: a failure may leave the file
// empty or cut short. The path and the error number on failure.
Status<FileError> WriteFileInPlace(const std::string& path, std::string_view bytes);

}  // namespace zelkor
