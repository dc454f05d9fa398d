#pragma once

// The error numbers of our own, which stand beside the system's errno values
// wherever a file operation reports why it failed (FileError, the INI
// writer). All are negative: no system error has these numbers.

namespace zelkor {

enum class OwnErrorNumber : int {
    // A file that is neither a regular file nor a folder (a FIFO, a device, a
    // socket): it is not read, so that a read never waits for a writer or
    // reads on without end.
    NotRegularFile = -1,
    // A target that is neither a regular file nor a folder, which is never
    // replaced.
    NotReplaceable = -2,
    // A call that names one file twice (two paths, or links, that lead to the
    // same file), which would write one content over the other.
    SameFile = -3,
    // A text file (JSON, an INI file) larger than kMaxTextFileSize, which is
    // not read: no menu needs so much, and reading on would only cost memory.
    FileTooLarge = -4,
    // A companion properties file that is a symbolic link to a file in
    // another folder than its menu file's: it is neither read nor written.
    LinkOutsideFolder = -5,
};

// The same as the error numbers that the file operations report.
inline constexpr int kNotRegularFile = static_cast<int>(OwnErrorNumber::NotRegularFile);
inline constexpr int kNotReplaceable = static_cast<int>(OwnErrorNumber::NotReplaceable);
inline constexpr int kSameFile = static_cast<int>(OwnErrorNumber::SameFile);
inline constexpr int kFileTooLarge = static_cast<int>(OwnErrorNumber::FileTooLarge);
inline constexpr int kLinkOutsideFolder = static_cast<int>(OwnErrorNumber::LinkOutsideFolder);

}  // namespace zelkor
