#include "cli/tool_command_line.h"

#include <cstddef>
#include <string_view>

namespace zelkor {

namespace {

using Action = ToolCommandLine::Action;

struct CommandRule {
    std::string_view name;
    Action action;
    bool takesLanguageAndDatabase;
    bool takesSaveOptions;
    std::size_t fileCount;
    std::string_view files;  // as the usage error names them
};

constexpr CommandRule kCommands[] = {
    {"dump", Action::Dump, true, false, 1, "FILE.fs"},
    {"build", Action::Build, true, true, 2, "IN.json and OUT.fs"},
    {"check", Action::Check, false, false, 1, "FILE.fs"},
};

ToolCommandLine UsageError(std::string error) {
    ToolCommandLine line;
    line.action = Action::UsageError;
    line.error = std::move(error);
    return line;
}

// Splits "--name=value" into the name and the value.
struct Option {
    std::string_view name;
    std::optional<std::string_view> value;
};

Option SplitOption(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

}  // namespace

ToolCommandLine ParseToolCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help") {
            ToolCommandLine line;
            line.action = Action::Help;
            return line;
        }
        if (argument == "--version") {
            ToolCommandLine line;
            line.action = Action::Version;
            return line;
        }
    }
    if (arguments.empty()) return UsageError("no command given");

    const CommandRule* rule = nullptr;
    for (const CommandRule& candidate : kCommands) {
        if (arguments[0] == candidate.name) rule = &candidate;
    }
    if (!rule) return UsageError("unknown command " + arguments[0]);

    ToolCommandLine line;
    line.action = rule->action;
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (!options || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        const Option option = SplitOption(argument);
        const bool valued = option.name == "--lang" || option.name == "--db";
        const bool flag = option.name == "--save-name" || option.name == "--save-url";
        const bool allowed = (valued && rule->takesLanguageAndDatabase) ||
                             (flag && rule->takesSaveOptions && !option.value);
        if (!allowed) {
            return UsageError("unknown option " + argument + " for " + std::string(rule->name));
        }
        if (flag) {
            (option.name == "--save-name" ? line.saveName : line.saveUrl) = true;
            continue;
        }
        std::string value;
        if (option.value) {
            value = *option.value;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError(std::string(option.name) + " needs a value");
        }
        if (option.name == "--lang") {
            if (value == "en") {
                line.language = Language::English;
            } else if (value == "ru") {
                line.language = Language::Russian;
            } else {
                return UsageError("--lang takes en or ru, not \"" + value + "\"");
            }
        } else {
            if (value.empty()) return UsageError("--db needs a file name");
            line.database = value;
        }
    }
    if (line.files.size() != rule->fileCount) {
        return UsageError(std::string(rule->name) + " takes " + std::string(rule->files) +
                          (line.files.size() < rule->fileCount ? "" : ", nothing more"));
    }
    return line;
}

std::string ToolSynopsis() {
    return "Usage: zelkor-fs dump [--lang en|ru] [--db FILE] FILE.fs\n"
           "       zelkor-fs build [--lang en|ru] [--db FILE] [--save-name] [--save-url] IN.json OUT.fs\n"
           "       zelkor-fs check FILE.fs\n";
}

std::string ToolHelpText() {
    return ToolSynopsis() +
           "Reads, writes and checks the menu and list files (.fs) of Siemens x65-x75 phones.\n"
           "\n"
           "  dump    print FILE.fs, with the texts of its .properties file, as one JSON object\n"
           "  build   write OUT.fs from IN.json, and OUT.properties when texts go there\n"
           "  check   print one line: the kind of FILE.fs and its counts, or its format error\n"
           "\n"
           "  --lang en|ru   language of function names, standard menu names and messages\n"
           "                 (default en)\n"
           "  --db FILE      function database (default: zelkor.dbf beside the program, then in\n"
           "                 ~/.config/zelkor/, then in ../share/zelkor/ beside the program)\n"
           "  --save-name    keep names inside OUT.fs instead of its .properties file\n"
           "  --save-url     keep bookmark addresses inside OUT.fs instead of its .properties file\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Exit status: 0 done; 1 a file cannot be read or written, has a format error, or\n"
           "the document cannot be saved; 2 wrong command line.\n";
}

}  // namespace zelkor
