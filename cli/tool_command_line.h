#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocab/language.h"

namespace zelkor {

// What the zelkor-fs command line asks for.
struct ToolCommandLine {
    enum class Action { Help, Version, Dump, Build, Check, Lint, Diff, Find, UsageError };
    Action action = Action::UsageError;
    Language language = Language::English;  // --lang en|ru, else the parser's default
    std::optional<std::string> database;    // --db FILE
    bool saveName = false;                  // --save-name
    bool saveUrl = false;                   // --save-url
    bool strict = false;                    // --strict: build refuses unknown JSON members
    bool json = false;                      // --json: check, lint and diff print JSON
    std::optional<std::string> root;        // --root DIR: where lint finds linked files
    // find: each --text, --function, --icon, --link and --bookmark with its
    // value, in the order given ("--icon", "I_HL_Games").
    std::vector<std::pair<std::string, std::string>> queries;
    std::vector<std::string> files;  // dump: FILE.fs; build: IN.json, OUT.fs;
                                     // check, lint: FILE.fs...; diff: A.fs, B.fs;
                                     // find: DIR...
    std::string error;               // with UsageError: what is wrong
    std::string helpCommand;         // with Help: the command asked about, or empty
};

// Parses the arguments after the program name: a command (dump, build,
// check, lint, diff, find), and its options and files in any order, options also
// before the command; "--" ends the options;
// --lang, --db, --root and find's queries take their value as the next argument or after "=";
// "-" is a file name (standard input or output), but not a --db value.
// -h/--help and --version anywhere take precedence over everything else; "help COMMAND"
// and "COMMAND --help" ask for that command's help.
// Without --lang the language is `defaultLanguage`.
ToolCommandLine ParseToolCommandLine(const std::vector<std::string>& arguments,
                                     Language defaultLanguage = Language::English);

// The usage of the three commands, each line ended by a line feed.
std::string ToolSynopsis();

// What a wrong command line prints on standard error: "zelkor-fs: " and
// `error`, the synopsis, and where to find more.
std::string ToolUsageErrorText(const std::string& error);

// The synopsis followed by what the commands and options do, the files and
// "-", the JSON members and the exit codes: enough to stand in for the
// manual page.
std::string ToolHelpText();

// The help of one command: its usage, what it does and its options.
std::string ToolCommandHelpText(std::string_view command);

}  // namespace zelkor
