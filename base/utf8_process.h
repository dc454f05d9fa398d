#pragma once

#include <string>
#include <vector>

namespace zelkor {

// argv as UTF-8, the program's name first. On Windows it is taken from the
// wide command line, so that a name in any script arrives whole whatever the
// system's code page; elsewhere it is argv as it is.
std::vector<std::string> Utf8Argv(int argc, char** argv);

// The value of the environment variable `name` in UTF-8 (read as wide
// characters on Windows); empty when it is unset.
std::string Utf8EnvironmentValue(const char* name);

}  // namespace zelkor
