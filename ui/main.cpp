// The editor's entry: the command line, the function database beside the
// executable (or in the per-user folder), the settings, the main window; or,
// with --export-preview, the preview picture of a menu without any window.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>

#include "app/settings/file_locations.h"
#include "app/settings/settings.h"
#include "base/utf8_path.h"
#include "base/utf8_process.h"
#include "base/version.h"
#include "ui/command_line.h"
#include "ui/document_files.h"
#include "ui/editor_startup.h"
#include "ui/preview_export.h"
#include "vocab/function_database.h"

namespace {

// The program's arguments in UTF-8 (without its name). argv as the program
// was started is kept, so that after Qt has taken its own options out of argv
// every remaining entry is found by its place in the original one.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv)
        : original_(argv, argv + argc), utf8_(zelkor::Utf8Argv(argc, argv)) {}

    std::vector<std::string> Of(int argc, char** argv) const {
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) {
            const auto at = std::find(original_.begin(), original_.end(), argv[i]);
            arguments.push_back(at == original_.end() ? std::string(argv[i])
                                                      : utf8_[at - original_.begin()]);
        }
        return arguments;
    }

private:
    std::vector<char*> original_;
    std::vector<std::string> utf8_;
};

// Help, version and usage errors need no window; returns -1 to go on.
int AnswerWithoutWindow(const zelkor::CommandLine& line) {
    using Action = zelkor::CommandLine::Action;
    switch (line.action) {
        case Action::Help:
            std::fputs(zelkor::UsageText().c_str(), stdout);
            return 0;
        case Action::Version:
            std::printf("%s\n", zelkor::VersionText().c_str());
            return 0;
        case Action::UsageError:
            std::fprintf(stderr, "zelkor: %s\n%s", line.error.c_str(), zelkor::UsageText().c_str());
            return 2;
        case Action::Run:
        case Action::ExportPreview:
            break;
    }
    return -1;
}

// True when --export-preview is among the options (before any "--"),
// whether or not the other arguments are valid; Qt's own options may be
// present too.
bool AsksForPreviewExport(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument.starts_with("--export-preview")) return true;
    }
    return false;
}

std::filesystem::path ExecutableDir() {
    return zelkor::PathFromUtf8(zelkor::LocalPath(QCoreApplication::applicationDirPath()));
}

// The picture of the menu, in the language asked for or the settings' one.
int RunExport(const zelkor::CommandLine& line) {
    const std::filesystem::path executableDir = ExecutableDir();
    const std::filesystem::path databasePath = zelkor::FindFunctionDatabase(executableDir);
    const zelkor::FunctionDatabase db = zelkor::LoadFunctionDatabase(databasePath);
    const zelkor::Language language =
        zelkor::ReadSettings(zelkor::SettingsPath(executableDir), nullptr, zelkor::LocaleLanguage())
            .language.current;
    return zelkor::RunPreviewExport(line, db, language, zelkor::Utf8FromPath(databasePath));
}

// The picture drawn on the offscreen platform: no display is needed, and
// none is opened.
int ExportPreview(int argc, char** argv, const Utf8Arguments& utf8) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const zelkor::CommandLine line = zelkor::ParseCommandLine(utf8.Of(argc, argv));
    if (const int code = AnswerWithoutWindow(line); code >= 0) return code;
    return RunExport(line);
}

}  // namespace

int main(int argc, char** argv) {
    // --help, --version and a wrong command line answer before any display
    // is opened; a usage error waits for QApplication only where Qt may take
    // some of the arguments away first.
    const Utf8Arguments utf8(argc, argv);
    const std::vector<std::string> arguments = utf8.Of(argc, argv);
    const zelkor::CommandLine early = zelkor::ParseCommandLine(arguments);
    using Action = zelkor::CommandLine::Action;
    if (early.action == Action::Help || early.action == Action::Version ||
        (early.action == Action::UsageError &&
         std::none_of(arguments.begin(), arguments.end(), zelkor::MayBeQtOption))) {
        return AnswerWithoutWindow(early);
    }
    // The export needs no display, nor does its usage error.
    if (AsksForPreviewExport(arguments)) return ExportPreview(argc, argv, utf8);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelkor"));
    QApplication::setApplicationVersion(QStringLiteral(ZELKOR_VERSION));
    // The id of the installed desktop entry, so that the desktop shows the
    // window under the editor's own name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));

    // QApplication has removed the platform's own options from argv.
    const zelkor::CommandLine line = zelkor::ParseCommandLine(utf8.Of(argc, argv));
    if (const int code = AnswerWithoutWindow(line); code >= 0) return code;

    const std::filesystem::path executableDir = ExecutableDir();
    const std::filesystem::path databasePath = zelkor::FindFunctionDatabase(executableDir);
    zelkor::Result<zelkor::FunctionDatabase, zelkor::FileError> read =
        zelkor::ReadFunctionDatabase(databasePath);
    const zelkor::FunctionDatabase db =
        read.ok() ? std::move(read).value() : zelkor::FunctionDatabase{};
    // A missing database is no error: the lists are empty.
    std::optional<zelkor::FileError> unreadable;
    if (!read.ok() && read.error().errorNumber != ENOENT) unreadable = read.error();
    // The file name as the system gave it, bytes that are no UTF-8 included.
    return zelkor::RunEditor(db, zelkor::SettingsPath(executableDir),
                             zelkor::FromLocalPath(line.file), unreadable, databasePath);
}
