#pragma once

#include <filesystem>
#include <string>

#include <QString>

namespace zelkor {

// A path as the plain file layer takes it (the system's bytes), and back.
// Every byte sequence survives the trip: a byte that is not valid UTF-8 is
// held in the QString as a code point no text has (shown as a replacement
// mark), and LocalPath gives the byte back.
std::string LocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

// A path of the file system in the form the window keeps paths in: "/"
// between its names on every system, as Qt's own paths have them (shown
// with the system's separators).
QString FromPath(const std::filesystem::path& path);

// `path` made absolute against the working folder, without "." and ".."
// steps; its bytes travel as LocalPath keeps them.
QString AbsolutePath(const QString& path);

}  // namespace zelkor
