// zelkor-fs: dumps a menu file as JSON, builds one from JSON, checks one,
// compares two, finds a text in the menus of a folder.
// Exit codes: 0 done, 1 a file or document problem, 2 a wrong command line
// (diff and find: 2 also when a file cannot be read).
// A file named "-" is standard input (FILE.fs, IN.json) or standard output
// (OUT.fs). Data goes to stdout, messages to stderr; only check prints its
// one line on stdout whatever happens. Every sentence comes from
// app/texts, in the --lang language, or without it in the locale's (LC_ALL,
// LC_MESSAGES, LANG); JSON output differs by language in "message" only.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/checks/menu_diff.h"
#include "app/checks/menu_lint.h"
#include "app/files/open_menu_file.h"
#include "app/files/phone_files.h"
#include "app/files/save_menu_file.h"
#include "app/json/json_document.h"
#include "app/settings/file_locations.h"
#include "app/settings/settings.h"
#include "app/texts/build_messages.h"
#include "app/texts/diff_messages.h"
#include "app/texts/file_messages.h"
#include "app/texts/json_messages.h"
#include "app/texts/lint_messages.h"
#include "app/texts/menu_file_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/read_messages.h"
#include "app/texts/tool_messages.h"
#include "app/texts/ui_text_set.h"
#include "app/texts/workspace_texts.h"
#include "app/workspace/folder_find.h"
#include "app/workspace/folder_scan.h"
#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/result.h"
#include "base/utf8_path.h"
#include "base/utf8_process.h"
#include "base/version.h"
#include "cli/tool_command_line.h"
#include "cli/tool_json_lines.h"
#include "vocab/function_database.h"

namespace {

using namespace zelkor;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr int kStandardInput = 0;

// The error of the first write to standard output that failed, or 0.
int standardOutputError = 0;

void NoteStandardOutputError() {
    if (standardOutputError == 0) standardOutputError = errno != 0 ? errno : EIO;
}

// A line of data on standard output, or a message on standard error, which
// begins with the program's name as the messages of other tools do.
void PrintLine(std::FILE* stream, std::string_view line) {
    errno = 0;
    constexpr std::string_view kProgram = "zelkor-fs: ";
    const bool message = stream == stderr;
    const bool written =
        (!message || std::fwrite(kProgram.data(), 1, kProgram.size(), stream) == kProgram.size()) &&
        std::fwrite(line.data(), 1, line.size(), stream) == line.size() &&
        std::fputc('\n', stream) != EOF;
    if (!written && stream == stdout) NoteStandardOutputError();
}

// OpenMenuFile, and the warning of an interrupted save of the menu that the
// open completed or undid.
OpenResult OpenMenu(const std::string& path, OpenOptions options, Language language) {
    // No command writes back a menu it opened: the stamps would go unused.
    options.stamps = false;
    OpenResult opened = OpenMenuFile(path, options);
    if (opened.ok() && !opened->recoveryNotice.empty()) {
        PrintLine(stderr, RecoveryWarningText(opened->recoveryNotice, opened->recovery,
                                              opened->recoveryError, language));
    }
    return opened;
}

// The file name that stands for standard input or standard output.
bool IsStandardStream(const std::string& path) { return path == kStandardStreamName; }

// The first `limit` bytes of the file, or of standard input for "-".
FileBytes ReadInput(const std::string& path, std::size_t limit) {
    return IsStandardStream(path) ? ReadDescriptorStart(kStandardInput, limit, path)
                                  : ReadFileStart(PathFromUtf8(path), limit);
}

// Writes `bytes` to standard output and flushes it; false with `errorNumber`
// set when that fails (a full disk, for one).
// Set once a failed write to standard output has been reported.
bool standardOutputFailureShown = false;

bool WriteStandardOutput(std::string_view bytes, int& errorNumber) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                         std::fflush(stdout) == 0;
    if (!written) {
        errorNumber = errno != 0 ? errno : EIO;
        standardOutputFailureShown = true;
    }
    return written;
}

// Text for standard output that no other message follows (help, version):
// a failure is reported once the command is done.
void WriteText(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) NoteStandardOutputError();
}

std::filesystem::path ExecutableDir(const std::string& argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    const std::filesystem::path given = std::filesystem::absolute(PathFromUtf8(argv0), error);
    return error ? std::filesystem::path() : given.parent_path();
}

// A function database as loaded, with why a --db file gave empty lists.
struct LoadedDatabase {
    FunctionDatabase database;
    int unreadableError = 0;  // the --db file could not be read (errno), or 0
    std::string path;         // the file named or found (empty: none)
};

// Why no function database can be used.
enum class DatabaseRefusal { ListLengthsDiffer };

using DatabaseResult = Result<LoadedDatabase, DatabaseRefusal>;

// The function database: the --db file, or the one found beside the program.
// A --db file that cannot be read gives empty lists (and unreadableError);
// lists of different lengths are refused as the editor refuses them.
DatabaseResult LoadDatabase(const ToolCommandLine& line, const std::string& argv0) {
    LoadedDatabase loaded;
    if (line.database) {
        loaded.path = *line.database;
        Result<FunctionDatabase, FileError> read =
            ReadFunctionDatabase(PathFromUtf8(*line.database));
        if (read.ok()) {
            loaded.database = std::move(read).value();
        } else {
            loaded.unreadableError = read.error().errorNumber;
        }
    } else if (const auto path = FindFunctionDatabase(ExecutableDir(argv0)); !path.empty()) {
        loaded.database = LoadFunctionDatabase(path);
        loaded.path = Utf8FromPath(path);
    }
    if (!FunctionCountsMatch(loaded.database)) return DatabaseRefusal::ListLengthsDiffer;
    return loaded;
}

// Prints the warning of a database loaded with empty lists, or the refusal;
// true when the database can be used.
bool ShowDatabaseLoad(const DatabaseResult& database, const ToolCommandLine& line) {
    if (!database.ok()) {
        PrintLine(stderr, BadDatabaseMessage(line.language));
        return false;
    }
    if (line.database && database->unreadableError != 0) {
        PrintLine(stderr,
                  DatabaseUnreadableText(*line.database, database->unreadableError, line.language));
    }
    return true;
}

int Dump(const ToolCommandLine& line, const std::string& argv0) {
    const std::string& path = line.files[0];
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kFailed;
    // A file that does not read prints its error alone: the properties notice
    // would be about texts that are never shown.
    const OpenResult opened = OpenMenu(path, {.standardInput = true}, language);
    if (!opened.ok()) {
        PrintLine(stderr, MenuFileErrorText(opened.error(), language));
        return kFailed;
    }
    // Standard input has no properties file: keys are shown as they are, and
    // instead of the properties notice, which would name a file that does
    // not exist, one line reports that a key was read.
    if (!opened->propertiesNotice.empty()) {
        PrintLine(stderr, PropertiesNoticeText(language, opened->propertiesNotice));
    }
    if (opened->keysFromStandardInput) {
        PrintLine(stderr, StandardInputHasNoPropertiesText(path, language));
    }
    int errorNumber = 0;
    if (!WriteStandardOutput(DocumentToJson(opened->read.document, database->database, language),
                             errorNumber)) {
        PrintLine(stderr, CannotWriteText(kStandardStreamName, errorNumber, language));
        return kFailed;
    }
    return kDone;
}

// The line of one file that check prints: `ok` or not, as text or as a
// compact JSON object.
std::string CheckLine(const std::string& path, bool json, bool& ok) {
    const OpenResult opened =
        OpenMenu(path, {.standardInput = true, .readProperties = false}, Language::English);
    if (!opened.ok()) {
        ok = false;
        const MenuFileError& failure = opened.error();
        if (!json) return MenuFileErrorText(failure, Language::English);
        const std::string message =
            failure.code == MenuFileErrorCode::CannotRead
                ? "cannot read: " + ReadErrorText(failure.errorNumber, Language::English)
                : DescribeReadError(failure.format, Language::English);
        return CheckErrorJson(path, failure, message);
    }
    ok = true;
    const MenuDocument& document = opened->read.document;
    if (json) return CheckReadJson(path, document);
    return CheckSummaryText(path, document.header.documentKind, document.softkeys.size(),
                            document.items.size());
}

// One line on stdout for each file whatever happens, in English. Nothing is
// looked up: property keys stay keys, function ids stay ids.
int Check(const ToolCommandLine& line) {
    bool allOk = true;
    for (const std::string& path : line.files) {
        bool ok = false;
        PrintLine(stdout, CheckLine(path, line.json, ok));
        allOk = allOk && ok;
    }
    return allOk ? kDone : kFailed;
}

int Build(const ToolCommandLine& line, const std::string& argv0) {
    const std::string& jsonPath = line.files[0];
    const std::string& fsPath = line.files[1];
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kFailed;
    // Reading one byte beyond the bound detects an input that is too long.
    const FileBytes json = ReadInput(jsonPath, kMaxJsonSize + 1);
    if (!json.ok()) {
        PrintLine(stderr, CannotReadText(jsonPath, json.error().errorNumber, language));
        return kFailed;
    }
    if (json->size() > kMaxJsonSize) {
        PrintLine(stderr, InputTooLargeText(jsonPath, kMaxJsonSize, language));
        return kFailed;
    }
    std::vector<std::string> unknown;
    const JsonDocumentResult parsed =
        DocumentFromJson(*json, database->database, language, &unknown);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        PrintLine(stderr, ShownFileName(jsonPath) + ": " + DescribeJsonError(*error, language));
        return kFailed;
    }
    // Each unknown member gets a warning: a misspelt one would otherwise be
    // dropped silently.
    for (const std::string& member : unknown) {
        PrintLine(stderr, UnknownMemberText(jsonPath, member, line.strict, language));
    }
    if (line.strict && !unknown.empty()) return kFailed;
    const MenuDocument& document = std::get<MenuDocument>(parsed);

    // The checks of the editor's save come first; an output that is an input,
    // the JSON or the database (by another name, or through a link), would
    // lose the input it was built from.
    SaveOptions options;
    options.build = FsBuildOptions{line.saveName, line.saveUrl};
    options.standardOutput = true;
    if (!IsStandardStream(jsonPath)) options.inputs.push_back(jsonPath);
    if (!database->path.empty()) options.inputs.push_back(database->path);
    const BuildFilesResult files = BuildMenuFiles(document, options, fsPath);
    if (!files.ok()) {
        PrintLine(stderr, MenuFileErrorText(files.error(), language));
        return kFailed;
    }
    // Standard output takes the menu file alone.
    if (files->ToStandardOutput()) {
        int errorNumber = 0;
        if (!WriteStandardOutput(files->image.Bytes(), errorNumber)) {
            PrintLine(stderr, CannotWriteText(fsPath, errorNumber, language));
            return kFailed;
        }
        return kDone;
    }
    if (const SaveResult saved = WriteMenuFiles(files.value()); !saved.ok()) {
        PrintLine(stderr, MenuFileErrorText(saved.error(), language));
        return kFailed;
    }
    return kDone;
}

// One finding as lint prints it: a line of text, or a compact JSON object.
std::string FindingLine(const std::string& path, const LintFinding& finding, bool json,
                        Language language) {
    if (!json) return LintFindingText(path, finding, language);
    return LintFindingJson(path, finding, LintFindingMessage(finding, language));
}

// A file lint could not look at: its own line, as check words it.
std::string UnreadableLine(const std::string& path, const std::string& message, bool json) {
    if (!json) return message;
    return LintUnreadableJson(path, message.substr(ShownFileName(path).size() + 2));
}

int Lint(const ToolCommandLine& line, const std::string& argv0) {
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kFailed;
    bool found = false;
    std::set<FileIdentity> followed;
    std::map<std::filesystem::path, PhoneFiles> roots;
    for (const std::string& path : line.files) {
        const OpenResult opened = OpenMenu(path, {.standardInput = true}, language);
        if (!opened.ok()) {
            PrintLine(stdout,
                      UnreadableLine(path, MenuFileErrorText(opened.error(), language), line.json));
            found = true;
            continue;
        }
        const FsRead& read = opened->read;
        const std::filesystem::path root =
            line.root ? PathFromUtf8(*line.root) : PhoneRootOf(PathFromUtf8(path));
        // The folders under one root are listed once for all its menus.
        PhoneFiles& files = roots.try_emplace(root, root).first->second;
        const LintSubject subject{read,
                                  opened->imageSize,
                                  opened->properties,
                                  opened->propertiesError,
                                  database->database,
                                  files};
        std::vector<LintFinding> findings = LintMenu(subject);
        for (const LintFinding& finding : findings) {
            PrintLine(stdout, FindingLine(path, finding, line.json, language));
        }
        found = found || !findings.empty();
        if (IsStandardStream(path)) continue;
        for (const LinkedFinding& loop :
             FindLinkLoops(PathFromUtf8(path), read.document, files, followed)) {
            PrintLine(stdout,
                      FindingLine(Utf8FromPath(loop.file), loop.finding, line.json, language));
            found = true;
        }
    }
    return found ? kFailed : kDone;
}

// diff's exit codes, as diff(1) has them.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// One side of diff, read with its properties.
OpenResult OpenDiffSide(const std::string& path, Language language) {
    return OpenMenu(path, {.standardInput = true}, language);
}

int Diff(const ToolCommandLine& line, const std::string& argv0) {
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kTrouble;
    const OpenResult sideA = OpenDiffSide(line.files[0], language);
    if (!sideA.ok()) PrintLine(stderr, MenuFileErrorText(sideA.error(), language));
    const OpenResult sideB = OpenDiffSide(line.files[1], language);
    if (!sideB.ok()) PrintLine(stderr, MenuFileErrorText(sideB.error(), language));
    if (!sideA.ok() || !sideB.ok()) return kTrouble;
    const MenuDocument& a = sideA->read.document;
    const MenuDocument& b = sideB->read.document;
    const FunctionDatabase& db = database->database;
    const MenuDiff diff = DiffMenus(a, b);
    const std::vector<std::string> texts = DiffLineTexts(diff, a, b, db, language);
    for (const std::string& text : line.json ? DiffJsonLines(diff, a, b, texts) : texts) {
        PrintLine(stdout, text);
    }
    return diff.Same() ? kSame : kDifferent;
}

// find's exit codes, as grep(1) has them.
constexpr int kFound = 0;
constexpr int kNotFound = 1;

// What find's query options ask for.
std::vector<FindQuery> FindQueries(const ToolCommandLine& line) {
    std::vector<FindQuery> queries;
    for (const auto& [option, text] : line.queries) {
        const FindTarget target = option == "--function"   ? FindTarget::Function
                                  : option == "--icon"     ? FindTarget::Icon
                                  : option == "--link"     ? FindTarget::Link
                                  : option == "--bookmark" ? FindTarget::Bookmark
                                                           : FindTarget::AnyText;
        queries.push_back({target, text});
    }
    return queries;
}

// One field found as find prints it: a line of text, or a compact JSON object.
std::string FindHitLine(const std::string& file, const FindHit& hit, bool json, Language language) {
    const std::string text = FindHitText(file, hit.place, hit.text, language);
    return json ? FindHitJson(file, hit.place, hit.stored, text) : text;
}

// Every field that a query matches, in the menu files below each folder
// given; a folder or a menu file that cannot be read is named on standard
// error and makes the exit 2, whatever was found.
int Find(const ToolCommandLine& line, const std::string& argv0) {
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kTrouble;
    const std::vector<FindQuery> queries = FindQueries(line);
    bool found = false;
    bool trouble = false;
    for (const std::string& folder : line.files) {
        const Workspace workspace = ScanFolder(PathFromUtf8(folder), database->database);
        if (workspace.problem != ScanProblem::None) {
            PrintLine(stderr, NotAFolderText(folder, workspace.errorNumber, language));
            trouble = true;
            continue;
        }
        for (const WorkspaceMenu& menu : workspace.menus) {
            if (menu.error) {
                PrintLine(stderr, MenuFileErrorText(*menu.error, language));
                trouble = true;
            }
        }
        for (const FindHit& hit :
             FindInWorkspace(workspace, queries, database->database, language)) {
            const WorkspaceMenu& menu = workspace.menus[static_cast<std::size_t>(hit.menu)];
            // The folder as given, then the menu's place below it ("/" between names).
            const bool slash = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
            const std::string file = folder + (slash ? "" : "/") + menu.relative;
            PrintLine(stdout, FindHitLine(file, hit, line.json, language));
            found = true;
        }
    }
    if (trouble) return kTrouble;
    return found ? kFound : kNotFound;
}

int Run(const ToolCommandLine& line, const std::string& argv0) {
    switch (line.action) {
        case ToolCommandLine::Action::Help:
            WriteText(line.helpCommand.empty() ? ToolHelpText()
                                               : ToolCommandHelpText(line.helpCommand));
            return kDone;
        case ToolCommandLine::Action::Version:
            WriteText("zelkor-fs " + std::string(kVersion) + "\n");
            return kDone;
        case ToolCommandLine::Action::UsageError:
            std::fputs(ToolUsageErrorText(line.error).c_str(), stderr);
            return kUsageError;
        case ToolCommandLine::Action::Dump:
            return Dump(line, argv0);
        case ToolCommandLine::Action::Build:
            return Build(line, argv0);
        case ToolCommandLine::Action::Check:
            return Check(line);
        case ToolCommandLine::Action::Lint:
            return Lint(line, argv0);
        case ToolCommandLine::Action::Diff:
            return Diff(line, argv0);
        case ToolCommandLine::Action::Find:
            return Find(line, argv0);
    }
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Menu files and JSON pass standard input and output byte for byte, as
    // elsewhere: no line end translation.
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    std::vector<std::string> arguments = Utf8Argv(argc, argv);
    const std::string program = arguments.empty() ? std::string() : arguments.front();
    if (!arguments.empty()) arguments.erase(arguments.begin());
    // Without --lang, messages follow the locale.
    const ToolCommandLine line = ParseToolCommandLine(arguments, LocaleLanguage());
    const int status = Run(line, program);
    // Whatever the command, output that did not reach standard output is a
    // failure (a full disk, a closed pipe).
    errno = 0;
    if (std::fflush(stdout) != 0) NoteStandardOutputError();
    if (standardOutputError != 0 || std::ferror(stdout)) {
        if (!standardOutputFailureShown) {
            PrintLine(stderr, CannotWriteText(kStandardStreamName,
                                              standardOutputError != 0 ? standardOutputError : EIO,
                                              line.language));
        }
        return status == kUsageError ? status : kFailed;
    }
    return status;
}
