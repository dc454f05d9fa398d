/*
 * Builds a FileStamp from one metadata query by path, through a Win32 handle or POSIX stat,
 * without reading the content; any failure, not just a missing file, gives the default stamp, so
 * two failed lookups compare equal.
 */
#include "base/file_stamp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace zelkor {

#ifdef _WIN32

// The volume and file index stand for the device and inode; the time of the
// last write, in 100-nanosecond steps since 1601, for the modification time.
FileStamp StampOf(const std::string& path) {
    // The length is passed explicitly, so the count has no terminating null; an empty path gives 0
    // and ends in the failed open below.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          size);
    // Full sharing lets other programs keep writing, renaming or deleting the file meanwhile; the
    // backup flag lets folders open too.
    const HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(file, &information) != 0;
    ::CloseHandle(file);
    if (!known) return {};
    // Widening before the shift matters: shifting a 32-bit DWORD by 32 is undefined.
    const auto high = [](DWORD upper, DWORD lower) {
        return (static_cast<std::uint64_t>(upper) << 32) | lower;
    };
    const std::uint64_t written =
        high(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    constexpr std::uint64_t kStepsPerSecond = 10'000'000;
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = information.dwVolumeSerialNumber;
    stamp.inode = high(information.nFileIndexHigh, information.nFileIndexLow);
    stamp.size =
        static_cast<std::int64_t>(high(information.nFileSizeHigh, information.nFileSizeLow));
    // For example, 50,000,003 steps give 5 seconds and 300 nanoseconds.
    stamp.modifiedSeconds = static_cast<std::int64_t>(written / kStepsPerSecond);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(written % kStepsPerSecond * 100);
    return stamp;
}

#else

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    // A link whose target is missing fails here too, since stat follows it.
    if (::stat(path.c_str(), &status) != 0) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return stamp;
}

#endif

}  // namespace zelkor
