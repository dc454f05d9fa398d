#pragma once

#include <string>
#include <vector>

namespace zelkor {

// What the editor's command line asks for: "zelkor [FILE.fs]", or --help, or
// --version. The shell has already split and unquoted the arguments.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::string file;   // Run: the FS menu file to open, or empty
    std::string error;  // UsageError: what is wrong
};

// Reads the arguments after the program name. --help (-h) and --version win
// over everything else; "--" ends the options; an unknown option or a second
// file is a usage error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// "Usage: zelkor [FILE.fs]" with a line per option.
std::string UsageText();
// "zelkor " and the version number, e.g. "zelkor 0.4.2"
std::string VersionText();

}  // namespace zelkor
