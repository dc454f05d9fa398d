#include "base/replace_files.h"

#include <cerrno>
#include <climits>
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

// Runs the test seam for one step; true when the step may go on, else errno is set.
bool StepAllowed(const ReplaceFault& fault, const std::string& path, ReplaceStep step) {
    if (!fault) return true;
    const int injected = fault(path, step);
    if (injected == 0) return true;
    errno = injected;
    return false;
}

// A name beside `target` for a file of our own: "." and the target's name
// (its first 200 bytes, so that even a name of 255 bytes leaves room), a
// dot, `kind` and six characters for mkstemp.
std::string SideName(const std::string& target, std::string_view kind) {
    return FolderOf(target) + "." + NameOf(target).substr(0, 200) + "." + std::string(kind) +
           "XXXXXX";
}

// Writes `bytes` into a new temporary file beside `target`; returns the
// temporary path, or empty with `error` set (naming `shownPath`).
std::string WriteTemporary(const std::string& target, const std::string& shownPath,
                           std::string_view bytes, const ReplaceFault& fault, FileError& error) {
    std::string temporary = SideName(target, "");
    const int fd =
        StepAllowed(fault, shownPath, ReplaceStep::Create) ? ::mkstemp(temporary.data()) : -1;
    if (fd < 0) {
        error = {shownPath, errno};
        return {};
    }
    const bool written = ::fchmod(fd, TargetMode(target)) == 0 &&
                         StepAllowed(fault, shownPath, ReplaceStep::Write) && WriteAll(fd, bytes) &&
                         StepAllowed(fault, shownPath, ReplaceStep::Flush) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = {shownPath, written ? errno : writeError};
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

}  // namespace

std::string ReplacedPath(const std::string& path) {
    std::string current = path;
    // As the system does, give up after this many links (a loop, say).
    for (int links = 0; links < 40; ++links) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0) return current;
        const std::string next(target, static_cast<std::size_t>(length));
        current = next.front() == '/' ? next : FolderOf(current) + next;
    }
    return current;
}

// A second name for the file at `target`, kept while the others are renamed
// into place so that it can be put back; empty when the file system takes no
// second name.
std::string KeepOldFile(const std::string& target) {
    std::string kept = SideName(target, "old");
    const int fd = ::mkstemp(kept.data());
    if (fd < 0) return {};
    ::close(fd);
    // The name is ours now; the old file takes it.
    if (::unlink(kept.c_str()) != 0 || ::link(target.c_str(), kept.c_str()) != 0) return {};
    return kept;
}

// What is at a target now: nothing, a regular file, or something that is
// never replaced (a folder, a device, a FIFO, a socket; `problem` says why).
struct TargetState {
    bool exists = false;
    int problem = 0;
};

TargetState StateOf(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return {};  // a new file
    if (S_ISDIR(status.st_mode)) return {true, EISDIR};
    if (!S_ISREG(status.st_mode)) return {true, kNotReplaceable};
    return {true, 0};
}

bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error,
                  const ReplaceFault& fault) {
    std::vector<std::string> targets;
    std::vector<bool> existed;
    for (const FileContent& file : files) {
        targets.push_back(ReplacedPath(file.path));
        const TargetState state = StateOf(targets.back());
        if (state.problem != 0) {
            error = {file.path, state.problem};
            return false;
        }
        existed.push_back(state.exists);
    }
    std::vector<std::string> temporaries;
    const auto removeTemporaries = [&temporaries](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string temporary =
            WriteTemporary(targets[i], files[i].path, files[i].bytes, fault, error);
        if (temporary.empty()) {
            removeTemporaries(0);
            return false;
        }
        temporaries.push_back(std::move(temporary));
    }
    // With more than one file, each old file keeps a second name until all
    // are in place, so that a failed rename can put the earlier ones back.
    std::vector<std::string> kept(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files.size() > 1 && existed[i]) kept[i] = KeepOldFile(targets[i]);
    }
    const auto dropKept = [&kept] {
        for (const std::string& name : kept) {
            if (!name.empty()) ::unlink(name.c_str());
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!StepAllowed(fault, files[i].path, ReplaceStep::Rename) ||
            std::rename(temporaries[i].c_str(), targets[i].c_str()) != 0) {
            error = {files[i].path, errno};
            removeTemporaries(i);
            // Put back what was replaced already; a file that was new goes. (A
            // file system without second names leaves the new file there.)
            for (std::size_t j = 0; j < i; ++j) {
                if (!kept[j].empty()) {
                    if (std::rename(kept[j].c_str(), targets[j].c_str()) == 0) kept[j].clear();
                } else if (!existed[j]) {
                    ::unlink(targets[j].c_str());
                }
            }
            dropKept();
            return false;
        }
    }
    dropKept();
    return true;
}

}  // namespace zelkor
