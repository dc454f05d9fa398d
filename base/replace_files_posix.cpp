// The steps of ReplaceFiles on POSIX systems: mkstemp, fsync, rename; a
// folder lock with flock; SIGINT, SIGTERM and SIGHUP held back.

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "base/replace_record.h"
#include "base/replace_steps.h"

namespace zelkor {

namespace replace_steps {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace replace_steps

namespace {

using replace_steps::Failure;
using replace_steps::FolderOf;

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
// (SideNameStem, so that even a name of 255 bytes leaves room), a dot,
// `kind` and six characters for mkstemp.
std::string SideName(const std::string& target, std::string_view kind) {
    return FolderOf(target) + "." + replace_record::SideNameStem(NameOf(target)) + "." +
           std::string(kind) + "XXXXXX";
}

}  // namespace

Result<std::string, FileError> replace_steps::WriteTemporary(const std::string& target,
                                                             const std::string& shownPath,
                                                             std::string_view bytes,
                                                             const ReplaceFault& fault) {
    std::string temporary = SideName(target, "");
    const int fd =
        StepAllowed(fault, shownPath, ReplaceStep::Create) ? ::mkstemp(temporary.data()) : -1;
    if (fd < 0) return Failure(shownPath, errno);
    const bool written = ::fchmod(fd, TargetMode(target)) == 0 &&
                         StepAllowed(fault, shownPath, ReplaceStep::Write) && WriteAll(fd, bytes);
    const int writeError = errno;
#ifdef __linux__
    // The flush comes later, once every file is written: the disk may start
    // on this one meanwhile.
    if (written) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const FileError error = Failure(shownPath, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return error;
    }
    return temporary;
}

int replace_steps::FlushFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int replace_steps::FlushFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

int replace_steps::WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

bool replace_steps::Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> replace_steps::NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

namespace {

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
    struct sigaction previous_[std::size(kSignals)]{};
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
        locked_ = true;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process held the lock for the whole wait.
    bool Busy() const { return busy_; }
    bool Locked() const { return locked_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    bool locked_ = false;
};

// EACCES when the regular file at `path` has no write bit at all (root
// included) or is not writable by this process, else 0.
int WriteProtection(const std::string& path, const struct stat& status) {
    if ((status.st_mode & 0222) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) return errno;
    return 0;
}

}  // namespace

bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {
    }, b{};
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

// KeepOldFile, with errno set when it gives no name. The copy gets the
// file's permissions.
std::string KeepOld(const std::string& target, const std::string& shownPath,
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

}  // namespace

Result<std::string, FileError> replace_steps::KeepOldFile(const std::string& target,
                                                          const std::string& shownPath,
                                                          const ReplaceFault& fault) {
    std::string kept = KeepOld(target, shownPath, fault);
    if (kept.empty()) return Failure(shownPath, errno);
    return kept;
}

replace_steps::TargetState replace_steps::StateOf(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return {};  // a new file
    if (S_ISDIR(status.st_mode)) return {true, EISDIR};
    if (!S_ISREG(status.st_mode)) return {true, kNotReplaceable};
    return {true, WriteProtection(target, status)};
}

int replace_steps::MoveOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool replace_steps::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// The folder's lock, and the signals held back once HoldSignals is called.
struct replace_steps::Guard::State {
    explicit State(const std::string& folder) : lock(folder) {}
    FolderLock lock;
    std::optional<HeldSignals> held;
};

replace_steps::Guard::Guard(const std::string& folder) : state_(std::make_unique<State>(folder)) {}

replace_steps::Guard::~Guard() = default;

bool replace_steps::Guard::Busy() const { return state_->lock.Busy(); }

bool replace_steps::Guard::Locked() const { return state_->lock.Locked(); }

void replace_steps::Guard::HoldSignals() { state_->held.emplace(); }

}  // namespace zelkor
