#pragma once

#include <cstdint>
#include <string>

namespace zelkor {

// What distinguishes one version of a file from another without reading it: the
// file (device and inode), its size and its modification time. A program
// that replaces the file changes the inode; one that writes into it the size
// or the time.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (through symbolic links); `exists` is
// false when there is none.
FileStamp StampOf(const std::string& path);

}  // namespace zelkor
