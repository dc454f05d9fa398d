// zelkor-fs: dumps a menu file as JSON, builds one from JSON, checks one.
// Exit codes: 0 done, 1 a file or document problem, 2 a wrong command line.
// A file named "-" is standard input (FILE.fs, IN.json) or standard output
// (OUT.fs). Data goes to stdout, messages to stderr; only check prints its
// one line on stdout whatever happens. Every sentence comes from
// app/texts, in the --lang language.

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
#include "app/json/json_writer.h"
#include "app/settings/file_locations.h"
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
#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/result.h"
#include "base/utf8_path.h"
#include "base/utf8_process.h"
#include "base/version.h"
#include "cli/tool_command_line.h"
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
    const OpenResult opened = OpenMenuFile(path, {.standardInput = true});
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
    JsonWriter out(true);
    out.BeginObject();
    out.Key("file");
    out.String(path);
    const OpenResult opened = OpenMenuFile(path, {.standardInput = true, .readProperties = false});
    if (!opened.ok()) {
        ok = false;
        const MenuFileError& failure = opened.error();
        if (!json) return MenuFileErrorText(failure, Language::English);
        out.Key("ok");
        out.Bool(false);
        out.Key("error");
        if (failure.code == MenuFileErrorCode::CannotRead) {
            out.String("cannot read: " + ReadErrorText(failure.errorNumber, Language::English));
            out.EndObject();
            return out.Take();
        }
        const FsReadError& error = failure.format;
        out.String(DescribeReadError(error, Language::English));
        out.Key("offset");
        out.Unsigned(error.offset);
        out.Key("field");
        out.String(ReadErrorFieldText(error, Language::English));
        out.Key("found");
        out.String(error.offset >= error.fileSize ? "the end of the file"
                                                  : ReadErrorFoundText(error, Language::English));
        out.EndObject();
        return out.Take();
    }
    ok = true;
    const MenuDocument& document = opened->read.document;
    const DocumentKind kind = document.header.documentKind;
    if (!json) {
        return CheckSummaryText(path, kind, document.softkeys.size(), document.items.size());
    }
    out.Key("ok");
    out.Bool(true);
    out.Key("documentKind");
    out.String(kind == DocumentKind::Menu ? "menu" : "list");
    out.Key("softkeys");
    out.Unsigned(document.softkeys.size());
    out.Key("items");
    out.Unsigned(document.items.size());
    out.EndObject();
    return out.Take();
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
    JsonWriter out(true);
    out.BeginObject();
    out.Key("file");
    out.String(path);
    out.Key("code");
    out.String(LintCodeName(finding.code));
    if (finding.place) {
        out.Key("place");
        out.String(FindingPlaceText(*finding.place, language));
    }
    out.Key("message");
    out.String(LintFindingMessage(finding, language));
    out.EndObject();
    return out.Take();
}

// A file lint could not look at: its own line, as check words it.
std::string UnreadableLine(const std::string& path, const std::string& message, bool json) {
    if (!json) return message;
    JsonWriter out(true);
    out.BeginObject();
    out.Key("file");
    out.String(path);
    out.Key("code");
    out.String("unreadable");
    out.Key("message");
    out.String(message.substr(ShownFileName(path).size() + 2));
    out.EndObject();
    return out.Take();
}

int Lint(const ToolCommandLine& line, const std::string& argv0) {
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kFailed;
    bool found = false;
    std::set<FileIdentity> followed;
    std::map<std::filesystem::path, PhoneFiles> roots;
    for (const std::string& path : line.files) {
        const OpenResult opened = OpenMenuFile(path, {.standardInput = true});
        if (!opened.ok()) {
            PrintLine(stdout,
                      UnreadableLine(path, MenuFileErrorText(opened.error(), language), line.json));
            found = true;
            continue;
        }
        const FsRead& read = opened->read;
        std::filesystem::path root =
            line.root ? PathFromUtf8(*line.root) : PathFromUtf8(path).parent_path();
        if (root.empty()) root = ".";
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
OpenResult OpenDiffSide(const std::string& path) {
    return OpenMenuFile(path, {.standardInput = true});
}

void PutSide(JsonWriter& out, std::string_view member, const DiffSide& side) {
    out.Key(member);
    out.String(side.shown);
    if (!side.stored.empty()) {
        out.Key(std::string(member) + "Stored");
        out.String(side.stored);
    }
}

// One field that differs: {"<nameMember>": field, "a": ..., "b": ...}.
void PutValues(JsonWriter& out, std::string_view nameMember, const DiffValues& values) {
    out.BeginObject();
    out.Key(nameMember);
    out.String(values.field);
    PutSide(out, "a", values.a);
    PutSide(out, "b", values.b);
    out.EndObject();
}

// One compact JSON object per difference.
std::vector<std::string> DiffJsonLines(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b, const FunctionDatabase& db,
                                       Language language) {
    std::vector<std::string> lines;
    for (const HeaderField field : diff.header) {
        JsonWriter out(true);
        PutValues(out, "header", HeaderDiffValues(field, a, b, db, language));
        lines.push_back(out.Take());
    }
    for (const RowDifference& row : diff.rows) {
        JsonWriter out(true);
        out.BeginObject();
        out.Key("list");
        out.String(row.role == FsRole::Item ? "items" : "softkeys");
        out.Key("change");
        out.String(RowChangeName(row.change));
        if (row.rowA >= 0) {
            out.Key("rowA");
            out.Unsigned(static_cast<unsigned>(row.rowA + 1));
        }
        if (row.rowB >= 0) {
            out.Key("rowB");
            out.Unsigned(static_cast<unsigned>(row.rowB + 1));
        }
        out.Key("fields");
        out.BeginArray();
        for (const int column : row.columns) {
            PutValues(out, "field", RowDiffValues(row, column, a, b, db, language));
        }
        out.EndArray();
        out.EndObject();
        lines.push_back(out.Take());
    }
    return lines;
}

int Diff(const ToolCommandLine& line, const std::string& argv0) {
    const Language language = line.language;
    const DatabaseResult database = LoadDatabase(line, argv0);
    if (!ShowDatabaseLoad(database, line)) return kTrouble;
    const OpenResult sideA = OpenDiffSide(line.files[0]);
    if (!sideA.ok()) PrintLine(stderr, MenuFileErrorText(sideA.error(), language));
    const OpenResult sideB = OpenDiffSide(line.files[1]);
    if (!sideB.ok()) PrintLine(stderr, MenuFileErrorText(sideB.error(), language));
    if (!sideA.ok() || !sideB.ok()) return kTrouble;
    const MenuDocument& a = sideA->read.document;
    const MenuDocument& b = sideB->read.document;
    const FunctionDatabase& db = database->database;
    const MenuDiff diff = DiffMenus(a, b);
    const std::vector<std::string> lines = line.json ? DiffJsonLines(diff, a, b, db, language)
                                                     : DiffLineTexts(diff, a, b, db, language);
    for (const std::string& text : lines) PrintLine(stdout, text);
    return diff.Same() ? kSame : kDifferent;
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
    const ToolCommandLine line = ParseToolCommandLine(arguments);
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
