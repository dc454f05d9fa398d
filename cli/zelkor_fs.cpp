// zelkor-fs: dumps a menu file as JSON, builds one from JSON, checks one.
// Exit codes: 0 done, 1 a file or document problem, 2 a wrong command line.
// A file named "-" is standard input (FILE.fs, IN.json) or standard output
// (OUT.fs). Data goes to stdout, messages to stderr; only check prints its
// one line on stdout whatever happens. Every sentence comes from
// app/messages, in the --lang language.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "app/file_locations.h"
#include "app/messages.h"
#include "app/ui_text_set.h"
#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/version.h"
#include "cli/json_document.h"
#include "cli/tool_command_line.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "vocab/function_database.h"

namespace {

using namespace zelkor;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kStandardStreamName = "-";
constexpr int kStandardInput = 0;

void PrintLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

// The file name that stands for standard input or standard output.
bool IsStandardStream(const std::string& path) { return path == kStandardStreamName; }

// The first `limit` bytes of the file, or of standard input for "-".
FileRead ReadInput(const std::string& path, std::size_t limit) {
    return IsStandardStream(path) ? ReadDescriptorStart(kStandardInput, limit)
                                  : ReadFileStart(path, limit);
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
        int errorNumber = 0;
        database = LoadFunctionDatabase(*line.database, &errorNumber);
        if (errorNumber != 0) {
            PrintLine(stderr, DatabaseUnreadableText(*line.database, errorNumber, line.language));
        }
    } else if (const auto path = FindFunctionDatabase(ExecutableDir(argv0)); !path.empty()) {
        database = LoadFunctionDatabase(path);
    }
    if (!FunctionCountsMatch(database)) {
        PrintLine(stderr, BadDatabaseMessage(line.language));
        return std::nullopt;
    }
    return database;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int Dump(const ToolCommandLine& line, const char* argv0) {
    const std::string& path = line.files[0];
    const Language language = line.language;
    const auto database = LoadDatabase(line, argv0);
    if (!database) return kFailed;
    const FileRead image = ReadInput(path, kMaxImageSize);
    if (!image.ok()) {
        PrintLine(stderr, CannotReadText(path, image.errorNumber, language));
        return kFailed;
    }

    // Standard input has no properties file: the store stays empty, keys are
    // shown as they are, and instead of the properties notice, which would
    // name a file that does not exist, one line says so when a key was met.
    // A bare file name gets its folder, so that the notice names the
    // properties file also then.
    const bool standardInput = IsStandardStream(path);
    PropertiesStore properties;
    if (!standardInput) {
        LoadProperties(properties, path.find('/') == std::string::npos ? "./" + path : path);
    }
    const FsReadResult result = ReadFsMenu(Bytes(image.bytes), properties);
    const auto* error = std::get_if<FsReadError>(&result);
    const FsRead* read = std::get_if<FsRead>(&result);
    // A file that does not read has its error alone: the properties notice
    // would speak of texts that are never shown.
    if (error) {
        PrintLine(stderr, InvalidFormatText(path, *error, language));
        return kFailed;
    }
    if (read->propertiesMissing && !standardInput) {
        if (const std::string name = PropertiesNoticeFileName(properties); !name.empty()) {
            PrintLine(stderr, PropertiesNoticeText(language, name));
        }
    }
    if (read->propertiesMissing && standardInput) {
        PrintLine(stderr, StandardInputHasNoPropertiesText(path, language));
    }
    int errorNumber = 0;
    if (!WriteStandardOutput(DocumentToJson(read->document, *database, language), errorNumber)) {
        PrintLine(stderr, CannotWriteText(kStandardStreamName, errorNumber, language));
        return kFailed;
    }
    return kDone;
}

// One line on stdout whatever happens, in English. Nothing is looked up:
// property keys stay keys, function ids stay ids.
int Check(const ToolCommandLine& line) {
    const std::string& path = line.files[0];
    const FileRead image = ReadInput(path, kMaxImageSize);
    if (!image.ok()) {
        PrintLine(stdout, CannotReadText(path, image.errorNumber, Language::English));
        return kFailed;
    }
    const FsReadResult result = ReadFsMenu(Bytes(image.bytes), PropertiesStore());
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        PrintLine(stdout, InvalidFormatText(path, *error, Language::English));
        return kFailed;
    }
    const MenuDocument& document = std::get<FsRead>(result).document;
    PrintLine(stdout, CheckSummaryText(path, document.header.documentKind, document.softkeys.size(),
                                       document.items.size()));
    return kDone;
}

int Build(const ToolCommandLine& line, const char* argv0) {
    const std::string& jsonPath = line.files[0];
    const std::string& fsPath = line.files[1];
    const Language language = line.language;
    const auto database = LoadDatabase(line, argv0);
    if (!database) return kFailed;
    // One byte beyond the bound tells a text that is too long.
    const FileRead json = ReadInput(jsonPath, kMaxJsonSize + 1);
    if (!json.ok()) {
        PrintLine(stderr, CannotReadText(jsonPath, json.errorNumber, language));
        return kFailed;
    }
    if (json.bytes.size() > kMaxJsonSize) {
        PrintLine(stderr, InputTooLargeText(jsonPath, kMaxJsonSize, language));
        return kFailed;
    }
    std::vector<std::string> unknown;
    const JsonDocumentResult parsed = DocumentFromJson(json.bytes, *database, language, &unknown);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        PrintLine(stderr, ShownFileName(jsonPath) + ": " + DescribeJsonError(*error, language));
        return kFailed;
    }
    // A misspelt member would be lost without a word.
    for (const std::string& member : unknown) {
        PrintLine(stderr, UnknownMemberText(jsonPath, member, line.strict, language));
    }
    if (line.strict && !unknown.empty()) return kFailed;
    const MenuDocument& document = std::get<MenuDocument>(parsed);

    // The checks of the editor's save command come first.
    const DocumentHeader& header = document.header;
    if (header.name.empty()) {
        PrintLine(stderr, UiTexts(language).needMenuName);
        return kFailed;
    }
    if (header.iconEnabled && header.iconName.empty()) {
        PrintLine(stderr, UiTexts(language).needMenuIcon);
        return kFailed;
    }

    const FsBuildResult built = BuildFsMenu(document, FsBuildOptions{line.saveName, line.saveUrl});
    if (const auto* error = std::get_if<FsBuildError>(&built)) {
        PrintLine(stderr, DescribeBuildError(*error, language));
        return kFailed;
    }
    const FsImage& image = std::get<FsImage>(built);
    const std::string imageBytes(image.image.begin(), image.image.end());

    // Standard output takes the menu file alone: texts that would go to a
    // properties file have nowhere to go, so the options that keep them
    // inside the menu file are named.
    if (IsStandardStream(fsPath)) {
        if (image.propertyCount > 0) {
            PrintLine(stderr, StandardOutputNeedsInlineTextsText(line.saveName, line.saveUrl, language));
            return kFailed;
        }
        int errorNumber = 0;
        if (!WriteStandardOutput(imageBytes, errorNumber)) {
            PrintLine(stderr, CannotWriteText(fsPath, errorNumber, language));
            return kFailed;
        }
        return kDone;
    }

    std::vector<FileContent> files{{fsPath, imageBytes}};
    // With no property stored an existing properties file stays as it is.
    if (image.propertyCount > 0) {
        const std::string propertiesPath = PropertiesPathFor(fsPath);
        if (propertiesPath == fsPath) {
            PrintLine(stderr, MenuFileIsItsOwnPropertiesText(fsPath, language));
            return kFailed;
        }
        files.push_back({propertiesPath, image.properties});
    }
    // An output that is the input (by another name, or through a link) would
    // lose the input it was built from.
    for (const FileContent& file : files) {
        if (!IsStandardStream(jsonPath) && IsSameFile(jsonPath, file.path)) {
            PrintLine(stderr, OutputIsTheInputText(file.path, language));
            return kFailed;
        }
    }
    FileError error;
    if (!ReplaceFiles(files, error)) {
        PrintLine(stderr, CannotWriteText(error, language));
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
            std::printf("zelkor-fs %s\n", kVersion);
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
    }
    return kUsageError;
}
