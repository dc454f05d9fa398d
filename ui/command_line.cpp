#include "ui/command_line.h"

#include "base/version.h"

namespace zelkor {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") return {CommandLine::Action::Help, {}, {}};
        if (argument == "--version") return {CommandLine::Action::Version, {}, {}};
    }
    bool options = true;
    bool haveFile = false;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && argument.size() > 1 && argument[0] == '-') {
            if (result.action == CommandLine::Action::Run) {
                result.action = CommandLine::Action::UsageError;
                result.error = "unknown option " + argument;
            }
            continue;
        }
        if (haveFile) {
            if (result.action == CommandLine::Action::Run) {
                result.action = CommandLine::Action::UsageError;
                result.error = "only one file can be opened";
            }
            continue;
        }
        haveFile = true;
        result.file = argument;
    }
    if (result.action == CommandLine::Action::UsageError) result.file.clear();
    return result;
}

std::string UsageText() {
    return "Usage: zelkor [FILE.fs]\n"
           "Edits the menu and list files of Siemens x65-x75 phones; opens FILE.fs when given.\n"
           "  -h, --help  show this help and exit\n"
           "  --version   show the version and exit\n";
}

std::string VersionText() {
    return std::string("zelkor ") + kVersion;
}

}  // namespace zelkor
