#pragma once

// Where the companion properties file of a menu file lies, and whether a
// symbolic link found there may be followed.

#include <string>

namespace zelkor {

struct CompanionFile {
    std::string path;          // beside the menu's real file
    bool linkOutside = false;  // a symbolic link to a file outside the menu's folder
    std::string linkTarget;    // that link's target as stored in it
};

// The companion of the menu file `menuPath`: the properties path of the file
// at the end of its chain of links (of `menuPath` itself when it is no link),
// so that a menu reached through a link keeps the companion of its real file.
// A companion that is itself a link is outside when the file it leads to
// (which may not exist) is not in the folder of the menu's real file.
CompanionFile CompanionFileOf(const std::string& menuPath);

}  // namespace zelkor
