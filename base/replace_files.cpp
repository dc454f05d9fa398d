#include "base/replace_files.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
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

FileError Failure(const std::string& path, int errorNumber) {
    FileError error;
    error.path = path;
    error.errorNumber = errorNumber;
    return error;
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
        error = Failure(shownPath, errno);
        return {};
    }
    const bool written = ::fchmod(fd, TargetMode(target)) == 0 &&
                         StepAllowed(fault, shownPath, ReplaceStep::Write) && WriteAll(fd, bytes) &&
                         StepAllowed(fault, shownPath, ReplaceStep::Flush) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = Failure(shownPath, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// Holds back the signals that end a process for its lifetime: the handler
// only notes the signal, and the destructor, once the files are in place or
// put back, restores the previous handlers and raises the signal noted.
class HeldSignals {
public:
    HeldSignals() {
        pending_ = 0;
        struct sigaction hold {};
        hold.sa_handler = [](int signal) { pending_ = signal; };
        sigemptyset(&hold.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], nullptr, &previous_[i]);
            // An ignored signal stays ignored.
            if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &hold, nullptr);
        }
    }
    ~HeldSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], &previous_[i], nullptr);
        }
        if (pending_ != 0) ::raise(pending_);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    static inline volatile std::sig_atomic_t pending_ = 0;
    struct sigaction previous_[std::size(kSignals)] {};
};

// An exclusive lock on a folder, waited for at most kLockWaitMilliseconds.
// A folder that cannot be opened for reading is not locked (a replacement
// there goes on without the lock rather than fail).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMilliseconds);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) ||
                std::chrono::steady_clock::now() >= deadline) {
                busy_ = errno == EWOULDBLOCK || errno == EINTR;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process held the lock for the whole wait.
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// EACCES when nobody may write the regular file at `path`, else 0.
int WriteProtection(const std::string& path, const struct stat& status) {
    if ((status.st_mode & 0222) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) return errno;
    return 0;
}

}  // namespace

bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {}, b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

namespace {

// Copies the file at `from` into the open file `to` and flushes it.
bool CopyInto(const std::string& from, int to) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(source, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(count)))) {
            ok = false;
            break;
        }
    }
    const int readError = errno;
    ::close(source);
    errno = readError;
    return ok && ::fsync(to) == 0;
}

// A second name for the old content of the file at `target`, kept while the
// others are renamed into place so that it can be put back: a hard link, or
// on a file system without them (FAT, as on memory cards) a copy with the
// file's permissions. Empty, with errno set, when neither could be made.
std::string KeepOldFile(const std::string& target, const std::string& shownPath,
                        const ReplaceFault& fault) {
    std::string kept = SideName(target, "old");
    int fd = ::mkstemp(kept.data());
    if (fd < 0) return {};
    // The name is ours now: the old file takes it, or a copy goes into it.
    if (::unlink(kept.c_str()) == 0) {
        if (StepAllowed(fault, shownPath, ReplaceStep::LinkOld) &&
            ::link(target.c_str(), kept.c_str()) == 0) {
            ::close(fd);
            return kept;
        }
        // The name is free again: the copy takes it.
        const int copyFd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const int openError = errno;
        ::close(fd);
        if (copyFd < 0) {
            errno = openError;
            return {};
        }
        fd = copyFd;
    }
    // (A name that could not be freed keeps its empty file, which the copy fills.)
    const bool copied = ::fchmod(fd, TargetMode(target)) == 0 && CopyInto(target, fd);
    const int copyError = errno;
    if (::close(fd) != 0 || !copied) {
        const int error = copied ? errno : copyError;
        ::unlink(kept.c_str());
        errno = error;
        return {};
    }
    return kept;
}

// What is at a target now: nothing, a regular file, or something that is
// never replaced (a folder, a device, a FIFO, a socket, a file nobody may
// write; `problem` says why).
struct TargetState {
    bool exists = false;
    int problem = 0;
};

TargetState StateOf(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return {};  // a new file
    if (S_ISDIR(status.st_mode)) return {true, EISDIR};
    if (!S_ISREG(status.st_mode)) return {true, kNotReplaceable};
    return {true, WriteProtection(target, status)};
}

}  // namespace

bool ReplaceFiles(const std::vector<FileContent>& files, FileError& error,
                  const ReplaceFault& fault) {
    if (files.empty()) return true;
    std::vector<std::string> targets;
    for (const FileContent& file : files) targets.push_back(ReplacedPath(file.path));
    const FolderLock lock(FolderOf(targets.front()));
    if (lock.Busy()) {
        error = Failure(files.front().path, EWOULDBLOCK);
        return false;
    }
    std::vector<bool> existed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TargetState state = StateOf(targets[i]);
        int problem = state.problem;
        for (std::size_t j = 0; j < i && problem == 0; ++j) {
            if (targets[j] == targets[i] || IsSameFile(targets[j], targets[i])) problem = kSameFile;
        }
        if (problem != 0) {
            error = Failure(files[i].path, problem);
            return false;
        }
        existed.push_back(state.exists);
    }
    const HeldSignals held;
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
    // Each old file but the last keeps a second name until all are in place,
    // so that a failed rename can put the earlier ones back.
    std::vector<std::string> kept(files.size());
    const auto dropKept = [&kept] {
        for (const std::string& name : kept) {
            // Once more should the first try fail: a name left would be a stray file.
            if (!name.empty() && ::unlink(name.c_str()) != 0) ::unlink(name.c_str());
        }
    };
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        if (!existed[i]) continue;
        kept[i] = KeepOldFile(targets[i], files[i].path, fault);
        if (kept[i].empty()) {
            error = Failure(files[i].path, errno);
            removeTemporaries(0);
            dropKept();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!StepAllowed(fault, files[i].path, ReplaceStep::Rename) ||
            std::rename(temporaries[i].c_str(), targets[i].c_str()) != 0) {
            error = Failure(files[i].path, errno);
            removeTemporaries(i);
            // Put back what was replaced already; a file that was new goes.
            for (std::size_t j = 0; j < i; ++j) {
                const bool undone =
                    StepAllowed(fault, files[j].path, ReplaceStep::PutBack) &&
                    (existed[j] ? std::rename(kept[j].c_str(), targets[j].c_str()) == 0
                                : ::unlink(targets[j].c_str()) == 0);
                if (undone) {
                    kept[j].clear();
                    error.putBack = true;
                } else if (error.leftReplaced.empty()) {
                    // The old content is all that is left of that file: it stays.
                    error.leftReplaced = files[j].path;
                    error.oldContentKept = kept[j];
                    kept[j].clear();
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
