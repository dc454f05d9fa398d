// zelkor-fs: dumps a menu file as JSON, builds one from JSON, checks one.
// Exit codes: 0 done, 1 a file or document problem, 2 a wrong command line.
// A file named "-" is standard input (FILE.fs, IN.json) or standard output
// (OUT.fs). Data goes to stdout, messages to stderr; only check prints its
// one line on stdout whatever happens.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "app/file_locations.h"
#include "app/ui_text_set.h"
#include "cli/json_document.h"
#include "cli/replace_files.h"
#include "cli/tool_command_line.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "vocab/function_database.h"
#include "vocab/read_file.h"

namespace {

using namespace zelkor;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kStandardStreamName = "-";

bool English(Language language) { return language == Language::English; }

void PrintLine(std::FILE* stream, const std::string& line) {
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
}

std::string CannotRead(const std::string& path, int errorNumber, Language language) {
    return path + (English(language) ? ": cannot read: " : ": не удаётся прочитать: ") +
           std::strerror(errorNumber);
}

std::string CannotWrite(const std::string& path, int errorNumber, Language language) {
    return path + (English(language) ? ": cannot write: " : ": не удаётся записать: ") +
           std::strerror(errorNumber);
}

// The file name that stands for standard input or standard output.
bool IsStandardStream(const std::string& path) { return path == kStandardStreamName; }

// The first `limit` bytes of `stream`, or none with `errorNumber` set.
std::optional<std::string> ReadStreamStart(std::FILE* stream, std::size_t limit, int& errorNumber) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, stream);
        bytes.append(chunk, got);
        if (got < wanted) break;
    }
    if (std::ferror(stream) != 0) {
        errorNumber = errno;
        return std::nullopt;
    }
    return bytes;
}

// The first `limit` bytes of the file, or of standard input for "-" (all of
// it when no limit), or none with `errorNumber` set.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit,
                                         int& errorNumber) {
    if (IsStandardStream(path)) return ReadStreamStart(stdin, limit, errorNumber);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        errorNumber = errno;
        return std::nullopt;
    }
    auto bytes = ReadStreamStart(file, limit, errorNumber);
    std::fclose(file);
    return bytes;
}

// Writes `bytes` to standard output and flushes it; false with `errorNumber`
// set when that fails (a full disk, for one).
bool WriteStandardOutput(std::string_view bytes, int& errorNumber) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                         std::fflush(stdout) == 0;
    if (!written) errorNumber = errno != 0 ? errno : EIO;
    return written;
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    const std::filesystem::path given = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return error ? std::filesystem::path() : given.parent_path();
}

// The function database: the --db file, or the one found beside the program.
// A --db file that cannot be read gives empty lists and a warning; lists of
// different lengths are refused as the editor refuses them.
std::optional<FunctionDatabase> LoadDatabase(const ToolCommandLine& line, const char* argv0) {
    FunctionDatabase database;
    if (line.database) {
        if (const auto bytes = ReadWholeFile(*line.database)) {
            database = ParseFunctionDatabase(*bytes);
        } else {
            PrintLine(stderr, English(line.language)
                                  ? "warning: cannot read the function database \"" +
                                        *line.database + "\"; the function lists are empty."
                                  : "предупреждение: не удаётся прочитать базу функций \"" +
                                        *line.database + "\"; списки функций пусты.");
        }
    } else if (const auto path = FindFunctionDatabase(ExecutableDir(argv0)); !path.empty()) {
        database = LoadFunctionDatabase(path);
    }
    if (!FunctionCountsMatch(database)) {
        PrintLine(stderr, std::string(BadDatabaseMessage(line.language)));
        return std::nullopt;
    }
    return database;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string InvalidFormatLine(const std::string& path, const FsReadError& error,
                              Language language) {
    return path + ": " + std::string(UiTexts(language).invalidFormat) + " " + error.Describe();
}

int Dump(const ToolCommandLine& line, const char* argv0) {
    const std::string& path = line.files[0];
    const Language language = line.language;
    const auto database = LoadDatabase(line, argv0);
    if (!database) return kFailed;
    int errorNumber = 0;
    const auto image = ReadFileStart(path, kMaxImageSize, errorNumber);
    if (!image) {
        PrintLine(stderr, CannotRead(path, errorNumber, language));
        return kFailed;
    }

    // Standard input has no properties file: the store stays empty, keys are
    // shown as they are, and instead of the properties notice, which would
    // name a file that does not exist, one line says so when a key was met.
    // A bare file name gets its folder, so that the notice names the
    // properties file also then.
    const bool standardInput = IsStandardStream(path);
    PropertiesStore properties;
    PropertiesNotice notice;
    if (!standardInput) {
        LoadProperties(properties, path.find('/') == std::string::npos ? "./" + path : path);
        notice = [language](const std::string& fileName) {
            PrintLine(stderr, PropertiesNoticeText(language, fileName));
        };
    }
    const FsReadContext context{*database, language, properties, notice};
    MenuDocument document;
    const FsReadResult result = ReadFsMenu(Bytes(*image), context, document.softkeys, document.items);
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        PrintLine(stderr, InvalidFormatLine(path, *error, language));
        return kFailed;
    }
    if (standardInput && properties.NoticeShown()) {
        PrintLine(stderr, path + (English(language)
                                      ? ": standard input has no properties file; property keys "
                                        "are shown as they are."
                                      : ": у стандартного ввода нет файла свойств; ключи свойств "
                                        "показаны как есть."));
    }
    document.header = std::get<DocumentHeader>(result);
    if (!WriteStandardOutput(DocumentToJson(document), errorNumber)) {
        PrintLine(stderr, CannotWrite(std::string(kStandardStreamName), errorNumber, language));
        return kFailed;
    }
    return kDone;
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One line on stdout whatever happens.
int Check(const ToolCommandLine& line) {
    const std::string& path = line.files[0];
    int errorNumber = 0;
    const auto image = ReadFileStart(path, kMaxImageSize, errorNumber);
    if (!image) {
        PrintLine(stdout, CannotRead(path, errorNumber, Language::English));
        return kFailed;
    }
    const FunctionDatabase database;
    PropertiesStore properties;  // keys stay keys; nothing is resolved
    const FsReadContext context{database, Language::English, properties, {}};
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    const FsReadResult result = ReadFsMenu(Bytes(*image), context, softkeys, items);
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        PrintLine(stdout, InvalidFormatLine(path, *error, Language::English));
        return kFailed;
    }
    const bool menu = std::get<DocumentHeader>(result).documentKind == DocumentKind::Menu;
    PrintLine(stdout, path + ": " + (menu ? "menu" : "list") + ", " +
                          Counted(softkeys.Count(), "softkey", "softkeys") + ", " +
                          Counted(items.Count(), "item", "items"));
    return kDone;
}

// Why "build IN.json -" refuses a document that stores texts as properties,
// naming the options that would keep them inside the menu file.
std::string StandardOutputNeedsInlineTexts(const ToolCommandLine& line) {
    std::string options;
    if (!line.saveName) options += "--save-name";
    if (!line.saveUrl) options += std::string(options.empty() ? "" : " ") + "--save-url";
    return English(line.language)
               ? "-: standard output cannot take the properties file that these texts need; "
                 "give " + options + ", or an OUT.fs file name."
               : "-: стандартный вывод не может принять файл свойств для этих текстов; "
                 "укажите " + options + " или имя файла OUT.fs.";
}

int Build(const ToolCommandLine& line, const char* argv0) {
    const std::string& jsonPath = line.files[0];
    const std::string& fsPath = line.files[1];
    const Language language = line.language;
    const auto database = LoadDatabase(line, argv0);
    if (!database) return kFailed;
    int errorNumber = 0;
    const auto json = ReadFileStart(jsonPath, std::string().max_size(), errorNumber);
    if (!json) {
        PrintLine(stderr, CannotRead(jsonPath, errorNumber, language));
        return kFailed;
    }
    JsonDocumentResult parsed = DocumentFromJson(*json, language);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        PrintLine(stderr, jsonPath + ": " + error->message);
        return kFailed;
    }
    const MenuDocument& document = std::get<MenuDocument>(parsed);

    // The checks of the editor's save command come first.
    const DocumentHeader& header = document.header;
    if (header.name.empty()) {
        PrintLine(stderr, std::string(UiTexts(language).needMenuName));
        return kFailed;
    }
    if (header.iconEnabled && header.iconName.empty()) {
        PrintLine(stderr, std::string(UiTexts(language).needMenuIcon));
        return kFailed;
    }

    PropertiesStore properties;
    const FsBuildOptions options{line.saveName, line.saveUrl};
    const FsBuildResult built = BuildFsMenu(header, document.softkeys, document.items, options,
                                            *database, language, properties);
    if (const auto* error = std::get_if<FsBuildError>(&built)) {
        PrintLine(stderr, error->message);
        return kFailed;
    }
    const auto& image = std::get<std::vector<std::uint8_t>>(built);
    const std::string imageBytes(image.begin(), image.end());
    const std::string propertiesBytes = properties.PropertiesFileBytes();

    // Standard output takes the menu file alone: texts that would go to a
    // properties file have nowhere to go, so the options that keep them
    // inside the menu file are named.
    if (IsStandardStream(fsPath)) {
        if (properties.PropertyCount() > 0) {
            PrintLine(stderr, StandardOutputNeedsInlineTexts(line));
            return kFailed;
        }
        if (!WriteStandardOutput(imageBytes, errorNumber)) {
            PrintLine(stderr, CannotWrite(fsPath, errorNumber, language));
            return kFailed;
        }
        return kDone;
    }

    std::vector<FileContent> files{{fsPath, imageBytes}};
    // With no property stored an existing properties file stays as it is.
    if (properties.PropertyCount() > 0) {
        const std::string propertiesPath = PropertiesPathFor(fsPath);
        if (propertiesPath == fsPath) {
            PrintLine(stderr, fsPath + (English(language)
                                            ? ": the menu file cannot be its own properties file."
                                            : ": файл меню не может быть собственным файлом свойств."));
            return kFailed;
        }
        files.push_back({propertiesPath, propertiesBytes});
    }
    FileError error;
    if (!ReplaceFiles(files, error)) {
        PrintLine(stderr, CannotWrite(error.path, error.errorNumber, language));
        return kFailed;
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ToolCommandLine line = ParseToolCommandLine(arguments);
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    switch (line.action) {
        case ToolCommandLine::Action::Help:
            std::fputs(ToolHelpText().c_str(), stdout);
            return kDone;
        case ToolCommandLine::Action::Version:
            std::puts("zelkor-fs " ZELKOR_VERSION);
            return kDone;
        case ToolCommandLine::Action::UsageError:
            std::fprintf(stderr, "zelkor-fs: %s\n%sTry \"zelkor-fs --help\" for more.\n",
                         line.error.c_str(), ToolSynopsis().c_str());
            return kUsageError;
        case ToolCommandLine::Action::Dump:
            return Dump(line, argv0);
        case ToolCommandLine::Action::Build:
            return Build(line, argv0);
        case ToolCommandLine::Action::Check:
            return Check(line);
    }
    return kUsageError;
}
