#include "cli/replace_files.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkor {

namespace {

// The folder part of `path` with its trailing "/", or empty for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Permissions for the target: those of the file it replaces, else those a
// newly created file gets under the current umask.
mode_t TargetMode(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes `file` into a new temporary file beside its target; returns the
// temporary path, or empty with `error` set.
std::string WriteTemporary(const FileContent& file, FileError& error) {
    std::string temporary = FolderOf(file.path) + "." + NameOf(file.path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = {file.path, errno};
        return {};
    }
    const bool written = ::fchmod(fd, TargetMode(file.path)) == 0 && WriteAll(fd, file.bytes) &&
                         ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = {file.path, written ? errno : writeError};
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

}  // namespace

bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error) {
    std::vector<std::string> temporaries;
    const auto removeTemporaries = [&temporaries](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    };
    for (const FileContent& file : files) {
        std::string temporary = WriteTemporary(file, error);
        if (temporary.empty()) {
            removeTemporaries(0);
            return false;
        }
        temporaries.push_back(std::move(temporary));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            error = {files[i].path, errno};
            removeTemporaries(i);
            return false;
        }
    }
    return true;
}

}  // namespace zelkor
