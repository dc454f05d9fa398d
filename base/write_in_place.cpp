#include "base/write_in_place.h"

#include <cerrno>
#include <cstdio>

namespace zelkor {

Status<FileError> WriteFileInPlace(const std::string& path, std::string_view bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return FileErrorOf(path, errno != 0 ? errno : EIO);
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    // A close can report what the write left for later (a full disk on NFS).
    const bool closed = std::fclose(file) == 0;
    if (!written) return FileErrorOf(path, writeError != 0 ? writeError : EIO);
    if (!closed) return FileErrorOf(path, errno != 0 ? errno : EIO);
    return Done{};
}

}  // namespace zelkor
