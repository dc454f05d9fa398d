// The steps of ReplaceFiles on Windows, with the contract of replace_files.h
// in Windows terms: paths are UTF-8 and opened through their UTF-16 form; a file is
// flushed with FlushFileBuffers and renamed over its target with
// MoveFileExW (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); a file
// that may not be written is one with the read-only attribute; the folder lock is a named mutex of
// the folder's full path; Ctrl+C and Ctrl+Break are what is held back.
// Windows errors are given as the errno values of the same meaning.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cwctype>
#include <memory>
#include <optional>
#include <windows.h>

#include "base/replace_files.h"
#include "base/replace_record.h"
#include "base/replace_steps.h"

namespace zelkor {

std::string replace_steps::FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

using replace_steps::Failure;
using replace_steps::FolderOf;
using replace_steps::StepFault;

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

// The errno value of the same meaning as a Windows error code.
int ErrorNumberOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

int LastErrorNumber() { return ErrorNumberOf(::GetLastError()); }

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a handle when the scope ends.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A handle that reads no content: enough for the file's information.
HANDLE OpenForInformation(const std::string& path) {
    return ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Six characters for a new name, different at each call.
std::string UniqueSuffix() {
    static std::atomic<unsigned long long> counter{0};
    unsigned long long value = ::GetTickCount64() * 1000003ULL ^ ::GetCurrentProcessId() * 7919ULL ^
                               (counter++ * 104729ULL);
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += kDigits[value % 36];
        value /= 36;
    }
    return suffix;
}

// Creates a new file of our own beside `target` ("." and the target's name,
// SideNameStem of it, a dot, `kind` and six characters); returns its handle
// and sets `name`, or an invalid handle with `errorNumber` set.
HANDLE CreateSideFile(const std::string& target, std::string_view kind, std::string& name,
                      int& errorNumber) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = FolderOf(target) + "." + replace_record::SideNameStem(NameOf(target)) + "." +
               std::string(kind) + UniqueSuffix();
        const HANDLE file = ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    errorNumber = LastErrorNumber();
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

Result<std::string, FileError> replace_steps::WriteTemporary(const std::string& target,
                                                             const std::string& shownPath,
                                                             std::string_view bytes,
                                                             const ReplaceFault& fault) {
    int errorNumber = StepFault(fault, shownPath, ReplaceStep::Create);
    if (errorNumber != 0) return Failure(shownPath, errorNumber);
    std::string temporary;
    const HANDLE file = CreateSideFile(target, "", temporary, errorNumber);
    if (file == INVALID_HANDLE_VALUE) return Failure(shownPath, errorNumber);
    errorNumber = StepFault(fault, shownPath, ReplaceStep::Write);
    if (errorNumber == 0 && !WriteAll(file, bytes)) errorNumber = LastErrorNumber();
    if (!::CloseHandle(file) && errorNumber == 0) errorNumber = LastErrorNumber();
    if (errorNumber != 0) {
        replace_steps::RemoveFile(temporary);
        return Failure(shownPath, errorNumber);
    }
    return temporary;
}

namespace {

// Holds back Ctrl+C and Ctrl+Break for its lifetime: the handler only notes
// the event, and the destructor, once the files are in place or put back,
// removes the handler and lets a noted interruption take its course.
class HeldSignals {
public:
    HeldSignals() {
        pending_ = false;
        ::SetConsoleCtrlHandler(&Hold, TRUE);
    }
    ~HeldSignals() {
        ::SetConsoleCtrlHandler(&Hold, FALSE);
        if (pending_) std::raise(SIGINT);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    static BOOL WINAPI Hold(DWORD event) {
        if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
        pending_ = true;
        return TRUE;
    }
    static inline std::atomic<bool> pending_{false};
};

// An exclusive lock on a folder, waited for at most kLockWaitMilliseconds: a
// mutex named after the folder's full path (letter case aside, as the file
// system sees it). A folder whose full path cannot be had is not locked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        const std::wstring relative = Wide(folder.empty() ? "." : folder);
        wchar_t full[MAX_PATH * 4];
        const DWORD length = ::GetFullPathNameW(relative.c_str(), std::size(full), full, nullptr);
        if (length == 0 || length >= std::size(full)) return;
        std::wstring name = L"Local\\zelkor-folder-";
        for (DWORD i = 0; i < length; ++i) {
            const wchar_t c = full[i];
            // A mutex name cannot hold a backslash; both separators are one.
            name += (c == L'\\' || c == L'/') ? L'|' : static_cast<wchar_t>(std::towlower(c));
        }
        if (name.back() == L'|') name.pop_back();
        mutex_ = ::CreateMutexW(nullptr, FALSE, name.c_str());
        if (mutex_ == nullptr) return;
        const DWORD waited = ::WaitForSingleObject(mutex_, kLockWaitMilliseconds);
        owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        busy_ = waited == WAIT_TIMEOUT;
    }
    ~FolderLock() {
        if (owned_) ::ReleaseMutex(mutex_);
        if (mutex_ != nullptr) ::CloseHandle(mutex_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process held the lock for the whole wait.
    bool Busy() const { return busy_; }
    bool Locked() const { return owned_; }

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
    bool busy_ = false;
};

}  // namespace

// A file with the read-only attribute is one that may not be written.
replace_steps::TargetState replace_steps::StateOf(const std::string& target) {
    const Handle file(OpenForInformation(target));
    if (!file.valid()) return {};  // a new file
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return {true, kNotReplaceable};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) return {true, LastErrorNumber()};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {true, EISDIR};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return {true, EACCES};
    return {true, 0};
}

int replace_steps::FlushFile(const std::string& path) {
    const Handle file(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return LastErrorNumber();
    return ::FlushFileBuffers(file.get()) ? 0 : LastErrorNumber();
}

// A folder's entries last by the renames themselves (MOVEFILE_WRITE_THROUGH).
int replace_steps::FlushFolder(const std::string&) { return 0; }

int replace_steps::WriteWholeFile(const std::string& path, std::string_view bytes) {
    const Handle file(::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return LastErrorNumber();
    return WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) ? 0 : LastErrorNumber();
}

bool replace_steps::Exists(const std::string& path) {
    return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> replace_steps::NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(
        Wide((folder.empty() ? std::string(".\\") : folder) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(Utf8(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

Result<std::string, FileError> replace_steps::KeepOldFile(const std::string& target,
                                                          const std::string& shownPath,
                                                          const ReplaceFault& fault) {
    std::string kept;
    int errorNumber = 0;
    const HANDLE reserved = CreateSideFile(target, "old", kept, errorNumber);
    if (reserved == INVALID_HANDLE_VALUE) return Failure(shownPath, errorNumber);
    ::CloseHandle(reserved);
    // The name is ours: the old file takes it, or a copy goes into it.
    replace_steps::RemoveFile(kept);
    if (StepFault(fault, shownPath, ReplaceStep::LinkOld) == 0 &&
        ::CreateHardLinkW(Wide(kept).c_str(), Wide(target).c_str(), nullptr)) {
        return kept;
    }
    if (::CopyFileW(Wide(target).c_str(), Wide(kept).c_str(), TRUE) &&
        replace_steps::FlushFile(kept) == 0) {
        return kept;
    }
    errorNumber = LastErrorNumber();
    replace_steps::RemoveFile(kept);
    return Failure(shownPath, errorNumber);
}

int replace_steps::MoveOver(const std::string& from, const std::string& to) {
    return ::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : LastErrorNumber();
}

bool replace_steps::RemoveFile(const std::string& path) {
    if (::DeleteFileW(Wide(path).c_str())) return true;
    errno = LastErrorNumber();
    return false;
}

// The folder's lock, and the interruptions held back once HoldSignals is called.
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

bool IsSameFile(const std::string& first, const std::string& second) {
    const Handle a(OpenForInformation(first));
    const Handle b(OpenForInformation(second));
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return a.valid() && b.valid() && ::GetFileInformationByHandle(a.get(), &x) &&
           ::GetFileInformationByHandle(b.get(), &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

std::string ReplacedPath(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return path;
    }
    // A symbolic link: the file at the end of it, as the system names it.
    const Handle file(OpenForInformation(path));
    if (!file.valid()) return path;
    wchar_t final[MAX_PATH * 4];
    const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final, std::size(final),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= std::size(final)) return path;
    std::wstring resolved(final, length);
    if (resolved.rfind(L"\\\\?\\", 0) == 0) resolved.erase(0, 4);
    return Utf8(resolved);
}

}  // namespace zelkor
