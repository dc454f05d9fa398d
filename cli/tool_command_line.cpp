/*
 * Turns the program's arguments into one ToolCommandLine and composes the usage and help texts,
 * printing nothing itself. Parsing locates the command first, since options may precede it, then
 * answers help and version requests, and then checks the options and files against that command's
 * row in a constant table. A wrong command line is an ordinary result too, with action UsageError
 * and a message. The help for a single command is put together from the same table's option bits,
 * so it lists the option groups the parser accepts. No state is kept between calls.
 */
#include "cli/tool_command_line.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zelkor {

namespace {

using Action = ToolCommandLine::Action;

// Which options a command takes: the language (--lang), the database
// (--db), the save options (--save-name, --save-url, --strict), --json and
// --root.
enum OptionSet : unsigned {
    // Each set is a bit of its own, so that a command's sets can be joined with | and tested with
    // &. A further set needs the next free power of two.
    kLanguage = 1,
    kDatabase = 2,
    kSaveOptions = 4,
    kJson = 8,
    kRoot = 16,
    // The options of find listed in kQueryOptions.
    kQuery = 32,
};

// The options of find, each a query with its value.
constexpr std::string_view kQueryOptions[] = {"--text", "--function", "--icon", "--link",
                                              "--bookmark"};

// The set an option belongs to, or 0 for no option of the tool.
unsigned OptionSetOf(std::string_view name) {
    // Names are compared whole and with their dashes, so the caller must cut off "=value" first.
    // An abbreviation such as "--sav" belongs to no set.
    if (name == "--lang") return kLanguage;
    if (name == "--db") return kDatabase;
    if (name == "--root") return kRoot;
    if (name == "--json") return kJson;
    // The query options are looked up in the array, so one added there is accepted by find without
    // a change here. The usage and help texts are written out separately and need it too.
    if (std::find(std::begin(kQueryOptions), std::end(kQueryOptions), name) !=
        std::end(kQueryOptions))
        return kQuery;
    if (name == "--save-name" || name == "--save-url" || name == "--strict") return kSaveOptions;
    // "-h", "--help" and "--version" end here as well. ParseToolCommandLine answers them in a scan
    // of their own, before it judges any option.
    return 0;
}

// The largest std::size_t. As no count exceeds it, the "too many files" test is false for a
// command with this maximum.
constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// What the parser needs to know of one command: the sets it takes and how many files, both bounds
// included.
struct CommandRule {
    std::string_view name;
    Action action;
    // OptionSet bits joined with |. An option whose bit is missing here is refused for this
    // command, even though the tool knows it.
    unsigned options;
    std::size_t minFiles;
    std::size_t maxFiles;
    std::string_view files;  // as the usage error names them
};

// The commands the parser accepts. For example, check has only kJson (8), so "check --lang en
// a.fs" fails: kLanguage is 1, and 8 & 1 is 0. "help" has no row, because it is handled before the
// lookup. A new command also needs an entry in kCommandHelp and a place in the written-out
// synopsis and general help.
constexpr CommandRule kCommands[] = {
    {"dump", Action::Dump, kLanguage | kDatabase, 1, 1, "FILE.fs"},
    {"build", Action::Build, kLanguage | kDatabase | kSaveOptions, 2, 2, "IN.json and OUT.fs"},
    {"check", Action::Check, kJson, 1, kAnyNumber, "FILE.fs..."},
    {"lint", Action::Lint, kLanguage | kDatabase | kJson | kRoot, 1, kAnyNumber, "FILE.fs..."},
    {"diff", Action::Diff, kLanguage | kDatabase | kJson, 2, 2, "A.fs and B.fs"},
    {"find", Action::Find, kLanguage | kDatabase | kJson | kQuery, 1, kAnyNumber, "DIR..."},
};

// Builds a fresh line, so nothing parsed before the error reaches the caller along with it.
ToolCommandLine UsageError(std::string error) {
    ToolCommandLine line;
    line.action = Action::UsageError;
    line.error = std::move(error);
    return line;
}

// Splits "--name=value" into the name and the value.
struct Option {
    // Both views point into the argument that was split, so an Option must not outlive that string
    // or be used after it changes.
    std::string_view name;
    // Without a "=" there is no value, whereas "--db=" has one that is empty. The parser takes the
    // next argument in the first case and reports an empty file name in the second.
    std::optional<std::string_view> value;
};

// Cuts at the first "=", so a value may contain more of them: "--text=a=b" gives "--text" and
// "a=b".
Option SplitOption(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Matches the whole name, letter case included. The result points into the constant table, so it
// stays valid for the life of the program; it is null for an unknown or empty name.
const CommandRule* FindCommand(std::string_view name) {
    for (const CommandRule& candidate : kCommands) {
        if (name == candidate.name) return &candidate;
    }
    return nullptr;
}

// Where the command stands among the arguments: the first one that is no
// option and no option's value (options may come before it), or none.
std::optional<std::size_t> CommandPosition(const std::vector<std::string>& arguments) {
    // With "--lang ru dump a.fs", i is 0 at "--lang", moves to 1 to pass over "ru", and the loop
    // goes on to 2, the position of "dump". With "--lang=ru dump a.fs" the result is 1.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" the next argument is the command, even if it starts with a dash.
        if (argument == "--") return i + 1 < arguments.size() ? std::optional(i + 1) : std::nullopt;
        // An empty argument and a lone "-" are no options, so they stand as the command here and
        // are later reported as unknown.
        if (argument.size() < 2 || argument[0] != '-') return i;
        const Option option = SplitOption(argument);
        const unsigned set = OptionSetOf(option.name);
        // These are the sets whose options take a value, and the list must agree with `flag` in
        // ParseToolCommandLine, which names the others. If the two differed, an option's value
        // could be mistaken for the command. An option the tool does not know counts as having no
        // value; the parser refuses it later.
        const bool valued = set == kLanguage || set == kDatabase || set == kRoot || set == kQuery;
        // When the option is the last argument, this moves i past the end and the loop finishes
        // with no command found.
        if (valued && !option.value) ++i;  // the value follows
    }
    return std::nullopt;
}

// An empty helpCommand stands for help on no particular command.
ToolCommandLine Help(std::string command = {}) {
    ToolCommandLine line;
    line.action = Action::Help;
    line.helpCommand = std::move(command);
    return line;
}

}  // namespace

ToolCommandLine ParseToolCommandLine(const std::vector<std::string>& arguments_,
                                     Language defaultLanguage) {
    // A copy, because the command is moved to the front further down.
    std::vector<std::string> arguments = arguments_;
    const std::optional<std::size_t> position = CommandPosition(arguments);
    // Copied out of the vector as well: a reference would show another argument once the erase has
    // shifted the elements.
    const std::string command = position ? arguments[*position] : std::string();
    // "help" and "help COMMAND".
    if (command == "help") {
        // Only the argument directly after "help" is looked at. If it names no command, the result
        // is an error and not the general help.
        const std::size_t next = *position + 1;
        if (next >= arguments.size()) return Help();
        if (!FindCommand(arguments[next])) return UsageError("no help for " + arguments[next]);
        return Help(arguments[next]);
    }
    // This runs before the command and its options are checked, so "dump --bogus --help" still
    // gives the help for dump. It stops at "--", which lets a file be called "--help" or
    // "--version". If both requests are present, the first one counts.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        // "--help" with an unknown command, or with none, asks for the general help and is no
        // error.
        if (argument == "-h" || argument == "--help")
            return Help(FindCommand(command) ? command : "");
        if (argument == "--version") {
            ToolCommandLine line;
            line.action = Action::Version;
            return line;
        }
    }
    // Checked only now, because "--help" and "--version" are valid without a command.
    if (!position) return UsageError("no command given");

    const CommandRule* rule = FindCommand(command);
    if (!rule) return UsageError("unknown command " + command);
    // The command's own arguments, its options wherever they stand.
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(*position));
    // "--lang ru dump a.fs" becomes "dump --lang ru a.fs", so the loop below can start at 1 and
    // meet just options and files. A "--" that stood before the command stays in the list, and
    // everything after it is then read as files.
    arguments.insert(arguments.begin(), command);

    ToolCommandLine line;
    line.action = rule->action;
    // Stands unless a --lang replaces it.
    line.language = defaultLanguage;
    // Turns false at the first "--"; a second "--" is then taken as a file name.
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // A lone "-" is shorter than two characters and so counts as a file, which is how standard
        // input or output is named.
        if (!options || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        const Option option = SplitOption(argument);
        const unsigned needs = OptionSetOf(option.name);
        // The options that take no value; all other sets need one.
        const bool flag = needs == kSaveOptions || needs == kJson;
        // Three cases share one message: an option the tool does not know, one this command does
        // not take, and a switch given a value, such as "--json=1". The message quotes the
        // argument whole, with its value.
        if (needs == 0 || (rule->options & needs) == 0 || (flag && option.value)) {
            return UsageError("unknown option " + argument + " for " + std::string(rule->name));
        }
        // The conditional selects the member itself, and that member is set to true. What is left
        // at the end is --strict, so a new switch needs a branch of its own or it would set
        // strict.
        if (flag) {
            (option.name == "--save-name"  ? line.saveName
             : option.name == "--save-url" ? line.saveUrl
             : option.name == "--json"     ? line.json
                                           : line.strict) = true;
            continue;
        }
        std::string value;
        if (option.value) {
            value = *option.value;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as it is, even if it starts with a dash, just as
            // CommandPosition passes over it. `argument` and `option` still refer to the option
            // after i has moved on.
            value = arguments[++i];
        } else {
            return UsageError(std::string(option.name) + " needs a value");
        }
        if (needs == kQuery) {
            if (value.empty()) return UsageError(std::string(option.name) + " needs a text");
            // Queries add up in the order given, and each keeps its option name, dashes included.
            // A repeated --lang, --db or --root instead replaces the earlier value.
            line.queries.emplace_back(option.name, std::move(value));
        } else if (option.name == "--lang") {
            // Letter case counts: "EN" is refused.
            if (value == "en") {
                line.language = Language::English;
            } else if (value == "ru") {
                line.language = Language::Russian;
            } else {
                return UsageError("--lang takes en or ru, not \"" + value + "\"");
            }
        } else if (option.name == "--root") {
            if (value.empty()) return UsageError("--root needs a folder");
            line.root = value;
        } else {
            // Only --db can arrive here, the other options with a value having been dealt with
            // above. A new one without its own branch would be taken for the database.
            if (value.empty()) return UsageError("--db needs a file name");
            // Standard input may carry the menu file or the JSON; the
            // database must be a file (a file named "-" is "./-").
            if (value == "-") return UsageError("--db takes a file, not standard input");
            line.database = value;
        }
    }
    // The message tells the two cases apart: build with one file gives "build takes IN.json and
    // OUT.fs", and with three the same followed by ", nothing more".
    if (line.files.size() < rule->minFiles || line.files.size() > rule->maxFiles) {
        return UsageError(std::string(rule->name) + " takes " + std::string(rule->files) +
                          (line.files.size() < rule->minFiles ? "" : ", nothing more"));
    }
    // Comes after the count of files, so a bare "find" is told about the missing DIR first.
    if (line.action == Action::Find && line.queries.empty()) {
        return UsageError("find needs --text, --function, --icon, --link or --bookmark");
    }
    // Standard input can be read once (build's second "-" is standard output).
    if (line.action != Action::Build && std::count(line.files.begin(), line.files.end(), "-") > 1) {
        return UsageError(std::string(rule->name) + " reads standard input (\"-\") once only");
    }
    return line;
}

// Shared by the general help and the usage error, which both append text directly and so rely on
// the line feed at the end. It repeats the usage lines of kCommandHelp, and a change to a
// command's options belongs in both.
std::string ToolSynopsis() {
    return "Usage: zelkor-fs dump [--lang en|ru] [--db FILE] FILE.fs\n"
           "       zelkor-fs build [--lang en|ru] [--db FILE] [--save-name] [--save-url]\n"
           "                       [--strict] IN.json OUT.fs\n"
           "       zelkor-fs check [--json] FILE.fs...\n"
           "       zelkor-fs lint [--lang en|ru] [--db FILE] [--root DIR] [--json]\n"
           "                      FILE.fs...\n"
           "       zelkor-fs diff [--lang en|ru] [--db FILE] [--json] A.fs B.fs\n"
           "       zelkor-fs find [--lang en|ru] [--db FILE] [--json] [--text TEXT]\n"
           "                      [--function ID] [--icon NAME] [--link PATH]\n"
           "                      [--bookmark URL] DIR...\n";
}

namespace {

// The lines of --help that describe each option.
struct OptionHelp {
    // A single OptionSet bit. The text covers all options of that set, since a command takes a set
    // as a whole.
    unsigned set;
    std::string_view text;
};
// The order here is the order in which a command's help shows them. A set without an entry would
// still be parsed but left out of that help without notice.
constexpr OptionHelp kOptionHelp[] = {
    {kLanguage,
     "  --lang en|ru  language of function names, standard menu names and\n"
     "                messages (default: the locale's, else en)\n"},
    {kDatabase,
     "  --db FILE     function database (default: zelkor.dbf beside the program,\n"
     "                then in ~/.config/zelkor/, then in ../share/zelkor/ beside\n"
     "                the program)\n"},
    {kSaveOptions,
     "  --save-name   keep names inside OUT.fs, not in its .properties file\n"
     "  --save-url    keep bookmark addresses inside OUT.fs, not in its .properties\n"
     "                file\n"
     "  --strict      refuse IN.json with a member build does not know\n"},
    {kJson, "  --json        one JSON object a line instead of text\n"},
    {kRoot,
     "  --root DIR    the folder that holds the phone's files (default: the\n"
     "                folder of each FILE.fs)\n"},
    {kQuery,
     "  --text TEXT   a field that holds TEXT, as shown or as stored\n"
     "  --function ID a phone function by its id, or by a part of its name in\n"
     "                either language\n"
     "  --icon NAME   an icon or picture whose name holds NAME\n"
     "  --link PATH   an FS-file or JAR-file link whose path holds PATH (\"/\"\n"
     "                counts as \"\\\")\n"
     "  --bookmark URL  a bookmark whose address holds URL\n"},
};

// The texts are whole lines ending in a line feed, because they are joined with nothing between
// them.
struct CommandHelp {
    std::string_view name;
    std::string_view usage;
    std::string_view description;
};
// Tied to kCommands by name alone. A command without an entry here gets the general help instead
// of its own.
constexpr CommandHelp kCommandHelp[] = {
    {"dump", "Usage: zelkor-fs dump [--lang en|ru] [--db FILE] FILE.fs\n",
     "Prints FILE.fs, with the texts of its .properties file, as one JSON object.\n"},
    {"build",
     "Usage: zelkor-fs build [--lang en|ru] [--db FILE] [--save-name] [--save-url]\n"
     "                       [--strict] IN.json OUT.fs\n",
     "Writes OUT.fs from IN.json, and OUT.properties when texts go there, all or\n"
     "nothing.\n"},
    {"check", "Usage: zelkor-fs check [--json] FILE.fs...\n",
     "Prints one line for each FILE.fs: its kind and counts, or its format error.\n"
     "Exit 0 when every file reads, 1 when any does not.\n"},
    {"lint",
     "Usage: zelkor-fs lint [--lang en|ru] [--db FILE] [--root DIR] [--json]\n"
     "                      FILE.fs...\n",
     "Prints what the phone would show wrongly or what is missing beside each\n"
     "FILE.fs, one finding a line. Exit 0 when nothing is found, 1 when\n"
     "something is.\n"},
    {"diff", "Usage: zelkor-fs diff [--lang en|ru] [--db FILE] [--json] A.fs B.fs\n",
     "Prints the differences of A.fs and B.fs. Exit 0 when they are the same, 1\n"
     "when they differ, 2 when one cannot be read.\n"},
    {"find",
     "Usage: zelkor-fs find [--lang en|ru] [--db FILE] [--json] [--text TEXT]\n"
     "                      [--function ID] [--icon NAME] [--link PATH]\n"
     "                      [--bookmark URL] DIR...\n",
     "Prints every field of the menu files below each DIR (found by their first\n"
     "bytes, whatever their names) that any of the queries matches, one a line;\n"
     "letter case is not regarded. Exit 0 when something is found, 1 when\n"
     "nothing is, 2 when a DIR or a menu file in it cannot be read.\n"},
};

}  // namespace

// For check, whose options are 8, the loop adds just the --json text; for dump, with 1 | 2 = 3, it
// adds --lang and --db. An unknown or empty name passes through all entries and falls back to the
// general help.
std::string ToolCommandHelpText(std::string_view command) {
    const CommandRule* rule = FindCommand(command);
    for (const CommandHelp& help : kCommandHelp) {
        // Also ensures that `rule` is not null where it is used below.
        if (help.name != command || rule == nullptr) continue;
        std::string text = std::string(help.usage) + std::string(help.description);
        if (rule->options != 0) text += "\nOptions:\n";
        for (const OptionHelp& option : kOptionHelp) {
            if ((rule->options & option.set) != 0) text += option.text;
        }
        return text + "\nSee zelkor-fs(1) for the details.\n";
    }
    return ToolHelpText();
}

// Expects `error` as UsageError holds it, without the program's name or a final line feed, as both
// are added here.
std::string ToolUsageErrorText(const std::string& error) {
    return "zelkor-fs: " + error + "\n" + ToolSynopsis() + "Try \"zelkor-fs --help\" for more.\n";
}

// Written out by hand and not drawn from the tables. Its option descriptions repeat those of
// kOptionHelp, some in more detail, so a changed option or default must be edited in both places.
std::string ToolHelpText() {
    return ToolSynopsis() +
           "Reads, writes and checks the menu and list files (.fs) of Siemens x65-x75\n"
           "phones.\n"
           "\n"
           "Commands:\n"
           "  dump   print FILE.fs, with the texts of its .properties file, as one JSON\n"
           "         object\n"
           "  build  write OUT.fs from IN.json, and OUT.properties when texts go there\n"
           "  check  print one line for each FILE.fs: its kind and counts, or its format\n"
           "         error\n"
           "  lint   print what the phone would show wrongly or what is missing beside\n"
           "         each FILE.fs, one finding a line: keys the properties file lacks,\n"
           "         properties no field uses, functions the database does not list,\n"
           "         linked menus, applications and pictures not found under the root,\n"
           "         icon names that are none of the built-in ones, bytes after the last\n"
           "         item, and links that lead back to a menu on the way\n"
           "  diff   print the differences of A.fs and B.fs: header fields, rows added,\n"
           "         removed, moved and changed with both values\n"
           "  find   print every field of the menu files below each DIR that a query\n"
           "         matches: any text, a function by id or name, an icon name, a\n"
           "         link target, a bookmark address\n"
           "\n"
           "Options:\n"
           "  --lang en|ru  language of function names, standard menu names and\n"
           "                messages (default: the locale's, else en)\n"
           "  --db FILE     function database (default: zelkor.dbf beside the program,\n"
           "                then in ~/.config/zelkor/, then in ../share/zelkor/ beside\n"
           "                the program)\n"
           "  --save-name   keep names inside OUT.fs, not in its .properties file\n"
           "  --save-url    keep bookmark addresses inside OUT.fs, not in its .properties\n"
           "                file\n"
           "  --strict      refuse IN.json with a member build does not know (without\n"
           "                it, each such member is named in a warning and ignored)\n"
           "  --json        check, lint, diff, find: one JSON object a line instead of\n"
           "                text\n"
           "  --root DIR    lint: the folder that holds the phone's files (default: the\n"
           "                folder of each FILE.fs); a phone path \"4:\\A\\b.jar\" is\n"
           "                looked for as DIR/A/b.jar, names matched without regard to\n"
           "                letter case; a link to \"menu.xml\" finds menu.fs first\n"
           "  --text TEXT, --function ID, --icon NAME, --link PATH, --bookmark URL\n"
           "                find: what to match (any of them, each as often as\n"
           "                needed; ASCII and Cyrillic letters in either case)\n"
           "  -h, --help    show this help and exit; with a command (or\n"
           "                \"zelkor-fs help COMMAND\") that command's help\n"
           "  --version     show the version and exit\n"
           "  --            end of the options: what follows are file names\n"
           "Options may come before the command as well as after it.\n"
           "\n"
           "Files:\n"
           "  FILE.fs keeps the texts it refers to by key in FILE.properties beside it.\n"
           "  build writes OUT.properties only when it stores texts there; otherwise an\n"
           "  existing one stays as it is.\n"
           "  \"-\" as FILE.fs or IN.json reads standard input; as OUT.fs it writes\n"
           "  standard output. Standard input has no properties file: dump shows the\n"
           "  keys and says so once on standard error. Standard output takes no\n"
           "  properties file: build refuses a document that would need one; give\n"
           "  --save-name --save-url or an OUT.fs file name.\n"
           "  Data goes to standard output, messages to standard error; check prints\n"
           "  its one line on standard output, also for a file it cannot read.\n"
           "\n"
           "JSON (dump writes every member that applies; build takes a missing one as\n"
           "\"\", 0 or false):\n"
           "  format 2 (the shape of the JSON; build reads 1 and 2, a missing one as 1),\n"
           "  documentKind \"menu\"|\"list\", itemsNameUnderIcon, disableIcons,\n"
           "  nameFromFunction, name, nameId, iconEnabled, iconName,\n"
           "  softkeys: [{name, nameId, nameKind 0-3, function, functionId,\n"
           "              functionKind 0-15}],\n"
           "  items: [{name, nameId, nameKind, function, functionId, functionKind,\n"
           "           animIcon, animIconId, animIconKind 0-1,\n"
           "           staticIcon, staticIconId, staticIconKind 0-1,\n"
           "           submenuIcon, submenuIconKind 0-1,\n"
           "           portalControl, activeIfPortal, hide}]\n"
           "  Switches are booleans, kinds integers, the rest strings; build also takes\n"
           "  format 1's cells for the switches (\"Enable\"|\"Disable\", \"TRUE\"|\"FALSE\",\n"
           "  \"Yes\", \"\"). Schemas: share/zelkor/schema/*.schema.json.\n"
           "  Function names and standard menu names are shown in the --lang language;\n"
           "  beside each such text its stored form follows: nameId (a name of kind 2,\n"
           "  the menu name with nameFromFunction), functionId (a function of kind 0),\n"
           "  animIconId and staticIconId (a standard icon, kind 1, of a menu).\n"
           "  build writes a given stored form as it is; a shown text beside it must be\n"
           "  one of its names, in either language, or the stored form itself, else\n"
           "  the document is refused. Without a stored form, the shown text is looked\n"
           "  up in the --lang language (the first function of that name); a text\n"
           "  that names nothing is stored as it is.\n"
           "  A text that is not UTF-8 is shown with U+FFFD, and its bytes follow in\n"
           "  hex in a member named after it with Bytes (\"nameBytes\": \"41ff42\");\n"
           "  build writes those bytes, and refuses a text beside them that differs.\n"
           "\n"
           "Exit status:\n"
           "  0  done; check: every file read; lint: nothing found; diff: the same;\n"
           "     find: something found\n"
           "  1  a file cannot be read or written (standard output included), has a\n"
           "     format error, or the document was refused (nothing is written then);\n"
           "     lint: something found; diff: different; find: nothing found\n"
           "  2  wrong command line (the usage goes to standard error); diff: a file\n"
           "     cannot be read; find: a DIR or a menu file in it cannot be read\n"
           "\n"
           "See zelkor-fs(1) for the details.\n";
}

}  // namespace zelkor
