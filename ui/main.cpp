// The editor's entry: the command line, the function database beside the
// executable (or in the per-user folder), the settings, the main window.

#include <QApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/file_locations.h"
#include "base/version.h"
#include "ui/command_line.h"
#include "ui/document_files.h"
#include "ui/editor_startup.h"
#include "vocab/function_database.h"

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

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
        break;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before any display is opened.
    const zelkor::CommandLine early = zelkor::ParseCommandLine(ArgumentsOf(argc, argv));
    if (early.action == zelkor::CommandLine::Action::Help ||
        early.action == zelkor::CommandLine::Action::Version) {
        return AnswerWithoutWindow(early);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelkor"));
    QApplication::setApplicationVersion(QStringLiteral(ZELKOR_VERSION));
    // The id of the installed desktop entry, so that the desktop shows the
    // window under the editor's own name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));

    // The platform's own options are gone from argv now.
    const zelkor::CommandLine line = zelkor::ParseCommandLine(ArgumentsOf(argc, argv));
    if (const int code = AnswerWithoutWindow(line); code >= 0) return code;

    const std::filesystem::path executableDir =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    const std::filesystem::path databasePath = zelkor::FindFunctionDatabase(executableDir);
    int databaseError = 0;
    const zelkor::FunctionDatabase db = zelkor::LoadFunctionDatabase(databasePath, &databaseError);
    std::optional<zelkor::FileError> unreadable;
    if (databaseError != 0 && databaseError != ENOENT) {
        unreadable.emplace();
        unreadable->path = databasePath.string();
        unreadable->errorNumber = databaseError;
    }
    // The file name as the system gave it, bytes that are no UTF-8 included.
    return zelkor::RunEditor(db, zelkor::SettingsPath(executableDir),
                             zelkor::FromLocalPath(line.file), unreadable);
}
