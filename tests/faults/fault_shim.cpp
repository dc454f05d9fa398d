// A preload library that makes one call of the file system fail, for the
// tests of saving under faults. Loaded with LD_PRELOAD into a program that
// saves; it counts only the calls that concern files in one folder, so that
// the loader, Qt and fontconfig, which open files of their own elsewhere, do
// not shift the count.
//
// Environment:
//   ZELKOR_FAULT_DIR     the folder whose files count (without it, nothing counts)
//   ZELKOR_FAULT_AT      the number (from 1) of the counted call that fails, or
//                        several separated by commas (at most 8); 0 or unset:
//                        none fails, the calls are only counted
//   ZELKOR_FAULT_ERRNO   the error of the failing call: ENOSPC, EIO, EACCES,
//                        or a number (default EIO)
//   ZELKOR_FAULT_COUNT   a file that receives, at exit, the number of calls counted
//   ZELKOR_FAULT_TRACE   a file that receives one line per counted call:
//                        "<n> <call> <path>[ -> <path>] <ok|FAILED>"
//   ZELKOR_FAULT_ARMED   "0": counting starts only when the program calls
//                        zelkor_fault_arm(1) (found with dlsym), so that a
//                        driver can open its document first
//   ZELKOR_FAULT_CALLS   the families that count, separated by commas (default
//                        open,mkstemp,write,fsync,rename,link,close; unlink
//                        may be added)
//   ZELKOR_FAULT_ACTION  "kill": the chosen call is not made, the process
//                        kills itself with SIGKILL instead (as a crash or a
//                        power loss would end it there); default "fail"
//   ZELKOR_FAULT_DELAY_US  each counted call waits this many microseconds
//                        first, so that a SIGKILL sent from outside at a
//                        random moment lands between the calls of a save
//
// The calls: open, open64, openat, openat64 and their fortified forms, creat;
// mkstemp, mkstemp64, mkostemp, mkostemp64 (glibc opens inside mkstemp
// without going through the PLT, so it is caught by itself); write; fsync,
// fdatasync; rename, renameat, renameat2; link, linkat; close; unlink,
// unlinkat. A call on a descriptor counts when the descriptor was opened
// under the folder (by open or mkstemp). A failing close closes the
// descriptor all the same, as the system does; the other failing calls do
// nothing.
//
// The library allocates nothing and takes no lock, so that it can sit in any
// program, instrumented or not.

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {

enum Family : unsigned {
    kOpen = 1u << 0,
    kMkstemp = 1u << 1,
    kWrite = 1u << 2,
    kFsync = 1u << 3,
    kRename = 1u << 4,
    kLink = 1u << 5,
    kClose = 1u << 6,
    kUnlink = 1u << 7,
};
constexpr unsigned kDefaultFamilies = kOpen | kMkstemp | kWrite | kFsync | kRename | kLink | kClose;

constexpr int kMaxTrackedFd = 4096;
constexpr int kPathRoom = 512;

struct State {
    bool ready = false;
    char folder[kPathRoom] = {};      // as given, without a trailing "/"
    char realFolder[kPathRoom] = {};  // the same resolved, when it differs
    long failAt[8] = {};
    int errorNumber = EIO;
    bool kill = false;
    long delayMicroseconds = 0;
    unsigned families = kDefaultFamilies;
    char countFile[kPathRoom] = {};
    int traceFd = -1;
    std::atomic<bool> armed{true};
    std::atomic<long> counted{0};
    std::atomic<bool> tracked[kMaxTrackedFd] = {};
    char fdPath[kMaxTrackedFd][160] = {};  // for the trace only
};

State state;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

#define NEXT(name, type)                         \
    static type real_##name = Next<type>(#name); \
    if (real_##name == nullptr) {                \
        errno = ENOSYS;                          \
        return -1;                               \
    }

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using Open2Fn = int (*)(const char*, int);
using Openat2Fn = int (*)(int, const char*, int);
using CreatFn = int (*)(const char*, mode_t);
using MkstempFn = int (*)(char*);
using MkostempFn = int (*)(char*, int);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using FdFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameatFn = int (*)(int, const char*, int, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned);
using LinkatFn = int (*)(int, const char*, int, const char*, int);
using UnlinkFn = int (*)(const char*);
using UnlinkatFn = int (*)(int, const char*, int);

int ErrorNumberOf(const char* text) {
    if (text == nullptr || *text == '\0') return EIO;
    if (std::strcmp(text, "ENOSPC") == 0) return ENOSPC;
    if (std::strcmp(text, "EIO") == 0) return EIO;
    if (std::strcmp(text, "EACCES") == 0) return EACCES;
    if (std::strcmp(text, "EPERM") == 0) return EPERM;
    if (std::strcmp(text, "EROFS") == 0) return EROFS;
    if (std::strcmp(text, "EDQUOT") == 0) return EDQUOT;
    const int number = std::atoi(text);
    return number > 0 ? number : EIO;
}

unsigned FamiliesOf(const char* text) {
    if (text == nullptr || *text == '\0') return kDefaultFamilies;
    static const struct {
        const char* name;
        unsigned bit;
    } names[] = {{"open", kOpen},   {"mkstemp", kMkstemp}, {"write", kWrite},
                 {"fsync", kFsync}, {"rename", kRename},   {"link", kLink},
                 {"close", kClose}, {"unlink", kUnlink}};
    unsigned families = 0;
    const char* p = text;
    while (*p != '\0') {
        const char* end = std::strchr(p, ',');
        const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        for (const auto& entry : names) {
            if (std::strlen(entry.name) == length && std::strncmp(entry.name, p, length) == 0) {
                families |= entry.bit;
            }
        }
        p += length;
        if (*p == ',') ++p;
    }
    return families;
}

// Copies `in` into `out` of `room` bytes, cut short when longer.
void CopyCut(char* out, size_t room, const char* in) {
    const size_t length = strnlen(in, room - 1);
    std::memcpy(out, in, length);
    out[length] = '\0';
}

void CopyPath(char* out, const char* in) { CopyCut(out, kPathRoom, in); }

void StripTrailingSlashes(char* path) {
    size_t length = std::strlen(path);
    while (length > 1 && path[length - 1] == '/') path[--length] = '\0';
}

// Reads the environment once, before the program's own code runs (and again
// lazily, should a call come before the constructor).
void Initialise() {
    if (state.ready) return;
    state.ready = true;
    const char* folder = std::getenv("ZELKOR_FAULT_DIR");
    if (folder == nullptr || *folder == '\0') return;
    CopyPath(state.folder, folder);
    StripTrailingSlashes(state.folder);
    char resolved[PATH_MAX];
    if (realpath(state.folder, resolved) != nullptr && std::strcmp(resolved, state.folder) != 0) {
        CopyPath(state.realFolder, resolved);
    }
    if (const char* at = std::getenv("ZELKOR_FAULT_AT")) {
        for (long& n : state.failAt) {
            char* end = nullptr;
            n = std::strtol(at, &end, 10);
            if (end == at || *end != ',') break;
            at = end + 1;
        }
    }
    state.errorNumber = ErrorNumberOf(std::getenv("ZELKOR_FAULT_ERRNO"));
    state.families = FamiliesOf(std::getenv("ZELKOR_FAULT_CALLS"));
    if (const char* action = std::getenv("ZELKOR_FAULT_ACTION")) {
        state.kill = std::strcmp(action, "kill") == 0;
    }
    if (const char* delay = std::getenv("ZELKOR_FAULT_DELAY_US")) {
        state.delayMicroseconds = std::strtol(delay, nullptr, 10);
    }
    if (const char* count = std::getenv("ZELKOR_FAULT_COUNT")) CopyPath(state.countFile, count);
    if (const char* armed = std::getenv("ZELKOR_FAULT_ARMED")) {
        state.armed = std::strcmp(armed, "0") != 0;
    }
    if (const char* trace = std::getenv("ZELKOR_FAULT_TRACE")) {
        static OpenFn realOpen = Next<OpenFn>("open");
        if (realOpen)
            state.traceFd = realOpen(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

__attribute__((constructor)) void Start() { Initialise(); }

void WriteWhole(int fd, const char* text, size_t length) {
    static WriteFn realWrite = Next<WriteFn>("write");
    if (realWrite == nullptr) return;
    while (length > 0) {
        const ssize_t done = realWrite(fd, text, length);
        if (done <= 0) return;
        text += done;
        length -= static_cast<size_t>(done);
    }
}

__attribute__((destructor)) void Finish() {
    if (state.countFile[0] == '\0') return;
    static OpenFn realOpen = Next<OpenFn>("open");
    static FdFn realClose = Next<FdFn>("close");
    if (realOpen == nullptr || realClose == nullptr) return;
    const int fd = realOpen(state.countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%ld\n", state.counted.load());
    WriteWhole(fd, line, static_cast<size_t>(length));
    realClose(fd);
}

bool UnderFolder(const char* absolute, const char* folder) {
    if (folder[0] == '\0') return false;
    const size_t length = std::strlen(folder);
    return std::strncmp(absolute, folder, length) == 0 && absolute[length] == '/';
}

// The absolute form of `path` relative to `dirfd`, in `out`; false when it
// cannot be determined.
bool AbsolutePath(int dirfd, const char* path, char* out) {
    if (path == nullptr) return false;
    if (path[0] == '/') {
        CopyPath(out, path);
        return true;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (getcwd(base, sizeof base) == nullptr) return false;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t length = readlink(link, base, sizeof base - 1);
        if (length <= 0) return false;
        base[length] = '\0';
    }
    // A path too long for the room does not count.
    const size_t baseLength = std::strlen(base);
    const size_t pathLength = std::strlen(path);
    if (baseLength + 1 + pathLength >= static_cast<size_t>(kPathRoom)) return false;
    std::memcpy(out, base, baseLength);
    out[baseLength] = '/';
    std::memcpy(out + baseLength + 1, path, pathLength + 1);
    return true;
}

// Whether a call on `path` (seen from `dirfd`) concerns the folder; its
// absolute form goes to `out`.
bool Concerns(int dirfd, const char* path, char* out) {
    Initialise();
    if (state.folder[0] == '\0' || !AbsolutePath(dirfd, path, out)) return false;
    return UnderFolder(out, state.folder) || UnderFolder(out, state.realFolder);
}

bool TrackedFd(int fd) { return fd >= 0 && fd < kMaxTrackedFd && state.tracked[fd].load(); }

void Track(int fd, const char* path) {
    if (fd < 0 || fd >= kMaxTrackedFd) return;
    CopyCut(state.fdPath[fd], sizeof state.fdPath[fd], path);
    state.tracked[fd] = true;
}

void Untrack(int fd) {
    if (fd >= 0 && fd < kMaxTrackedFd) state.tracked[fd] = false;
}

void Trace(long n, const char* call, const char* path, const char* second, bool failed) {
    if (state.traceFd < 0) return;
    char line[2 * kPathRoom + 64];
    const int length =
        std::snprintf(line, sizeof line, "%ld %s %s%s%s %s\n", n, call, path ? path : "?",
                      second ? " -> " : "", second ? second : "", failed ? "FAILED" : "ok");
    if (length > 0) WriteWhole(state.traceFd, line, std::min<size_t>(length, sizeof line - 1));
}

// Counts a call of `family` that concerns the folder, after the delay; true
// when it is the one to fail (errno is set then). The one to fail kills the
// process instead when the action is "kill".
bool CountAndFail(unsigned family, const char* call, const char* path,
                  const char* second = nullptr) {
    if ((state.families & family) == 0 || !state.armed.load()) return false;
    if (state.delayMicroseconds > 0) {
        const timespec pause{state.delayMicroseconds / 1000000,
                             (state.delayMicroseconds % 1000000) * 1000};
        nanosleep(&pause, nullptr);
    }
    const long n = ++state.counted;
    bool fail = false;
    for (const long at : state.failAt) fail = fail || (at > 0 && n == at);
    Trace(n, call, path, second, fail);
    if (fail && state.kill) ::kill(getpid(), SIGKILL);
    if (fail) errno = state.errorNumber;
    return fail;
}

bool CountFdCall(unsigned family, const char* call, int fd) {
    Initialise();
    if (!TrackedFd(fd)) return false;
    return CountAndFail(family, call, state.fdPath[fd]);
}

// open and its kin: counted when the path is in the folder; the descriptor
// of a file opened there is tracked.
template <typename Open>
int OpenCounted(const char* call, int dirfd, const char* path, Open open) {
    char absolute[kPathRoom];
    const bool concerns = Concerns(dirfd, path, absolute);
    if (concerns && CountAndFail(kOpen, call, absolute)) return -1;
    const int fd = open();
    if (concerns) {
        Track(fd, absolute);
    } else {
        Untrack(fd);  // a number given back by a close we did not see
    }
    return fd;
}

bool NeedsMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

template <typename Make>
int MkstempCounted(const char* call, char* pattern, Make make) {
    char absolute[kPathRoom];
    const bool concerns = Concerns(AT_FDCWD, pattern, absolute);
    if (concerns && CountAndFail(kMkstemp, call, absolute)) return -1;
    const int fd = make();
    if (concerns && fd >= 0) {
        // mkstemp has filled in the name: the trace shows the file created.
        Concerns(AT_FDCWD, pattern, absolute);
        Track(fd, absolute);
    } else {
        Untrack(fd);
    }
    return fd;
}

template <typename Rename>
int TwoPathCounted(unsigned family, const char* call, int olddirfd, const char* oldpath,
                   int newdirfd, const char* newpath, Rename rename) {
    char from[kPathRoom];
    char to[kPathRoom];
    const bool first = Concerns(olddirfd, oldpath, from);
    const bool second = Concerns(newdirfd, newpath, to);
    if ((first || second) && CountAndFail(family, call, from, to)) return -1;
    return rename();
}

}  // namespace

extern "C" {

// Starts (1) or stops (0) counting; see ZELKOR_FAULT_ARMED.
__attribute__((visibility("default"))) void zelkor_fault_arm(int on) {
    Initialise();
    state.armed = on != 0;
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    NEXT(open, OpenFn);
    return OpenCounted("open", AT_FDCWD, path, [&] { return real_open(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    NEXT(open64, OpenFn);
    return OpenCounted("open64", AT_FDCWD, path, [&] { return real_open64(path, flags, mode); });
}

int __open_2(const char* path, int flags) {
    NEXT(__open_2, Open2Fn);
    return OpenCounted("open", AT_FDCWD, path, [&] { return real___open_2(path, flags); });
}

int __open64_2(const char* path, int flags) {
    NEXT(__open64_2, Open2Fn);
    return OpenCounted("open64", AT_FDCWD, path, [&] { return real___open64_2(path, flags); });
}

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    NEXT(openat, OpenatFn);
    return OpenCounted("openat", dirfd, path,
                       [&] { return real_openat(dirfd, path, flags, mode); });
}

int openat64(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    NEXT(openat64, OpenatFn);
    return OpenCounted("openat64", dirfd, path,
                       [&] { return real_openat64(dirfd, path, flags, mode); });
}

int __openat_2(int dirfd, const char* path, int flags) {
    NEXT(__openat_2, Openat2Fn);
    return OpenCounted("openat", dirfd, path, [&] { return real___openat_2(dirfd, path, flags); });
}

int __openat64_2(int dirfd, const char* path, int flags) {
    NEXT(__openat64_2, Openat2Fn);
    return OpenCounted("openat64", dirfd, path,
                       [&] { return real___openat64_2(dirfd, path, flags); });
}

int creat(const char* path, mode_t mode) {
    NEXT(creat, CreatFn);
    return OpenCounted("creat", AT_FDCWD, path, [&] { return real_creat(path, mode); });
}

int creat64(const char* path, mode_t mode) {
    NEXT(creat64, CreatFn);
    return OpenCounted("creat64", AT_FDCWD, path, [&] { return real_creat64(path, mode); });
}

int mkstemp(char* pattern) {
    NEXT(mkstemp, MkstempFn);
    return MkstempCounted("mkstemp", pattern, [&] { return real_mkstemp(pattern); });
}

int mkstemp64(char* pattern) {
    NEXT(mkstemp64, MkstempFn);
    return MkstempCounted("mkstemp64", pattern, [&] { return real_mkstemp64(pattern); });
}

int mkostemp(char* pattern, int flags) {
    NEXT(mkostemp, MkostempFn);
    return MkstempCounted("mkostemp", pattern, [&] { return real_mkostemp(pattern, flags); });
}

int mkostemp64(char* pattern, int flags) {
    NEXT(mkostemp64, MkostempFn);
    return MkstempCounted("mkostemp64", pattern, [&] { return real_mkostemp64(pattern, flags); });
}

ssize_t write(int fd, const void* buffer, size_t count) {
    NEXT(write, WriteFn);
    if (CountFdCall(kWrite, "write", fd)) return -1;
    return real_write(fd, buffer, count);
}

int fsync(int fd) {
    NEXT(fsync, FdFn);
    if (CountFdCall(kFsync, "fsync", fd)) return -1;
    return real_fsync(fd);
}

int fdatasync(int fd) {
    NEXT(fdatasync, FdFn);
    if (CountFdCall(kFsync, "fdatasync", fd)) return -1;
    return real_fdatasync(fd);
}

int close(int fd) {
    NEXT(close, FdFn);
    const bool fail = CountFdCall(kClose, "close", fd);
    const int saved = errno;
    Untrack(fd);
    const int result = real_close(fd);
    if (fail) {
        errno = saved;
        return -1;
    }
    return result;
}

int rename(const char* oldpath, const char* newpath) {
    NEXT(rename, RenameFn);
    return TwoPathCounted(kRename, "rename", AT_FDCWD, oldpath, AT_FDCWD, newpath,
                          [&] { return real_rename(oldpath, newpath); });
}

int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    NEXT(renameat, RenameatFn);
    return TwoPathCounted(kRename, "renameat", olddirfd, oldpath, newdirfd, newpath,
                          [&] { return real_renameat(olddirfd, oldpath, newdirfd, newpath); });
}

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
              unsigned flags) {
    NEXT(renameat2, Renameat2Fn);
    return TwoPathCounted(kRename, "renameat2", olddirfd, oldpath, newdirfd, newpath, [&] {
        return real_renameat2(olddirfd, oldpath, newdirfd, newpath, flags);
    });
}

int link(const char* oldpath, const char* newpath) {
    NEXT(link, RenameFn);
    return TwoPathCounted(kLink, "link", AT_FDCWD, oldpath, AT_FDCWD, newpath,
                          [&] { return real_link(oldpath, newpath); });
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
    NEXT(linkat, LinkatFn);
    return TwoPathCounted(kLink, "linkat", olddirfd, oldpath, newdirfd, newpath,
                          [&] { return real_linkat(olddirfd, oldpath, newdirfd, newpath, flags); });
}

int unlink(const char* path) {
    NEXT(unlink, UnlinkFn);
    char absolute[kPathRoom];
    if (Concerns(AT_FDCWD, path, absolute) && CountAndFail(kUnlink, "unlink", absolute)) return -1;
    return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    NEXT(unlinkat, UnlinkatFn);
    char absolute[kPathRoom];
    if (Concerns(dirfd, path, absolute) && CountAndFail(kUnlink, "unlinkat", absolute)) return -1;
    return real_unlinkat(dirfd, path, flags);
}

}  // extern "C"
