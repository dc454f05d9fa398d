// startup_zelkor [--painted] [FILE.fs]: the editor's start-up as `zelkor
// FILE.fs` runs it (application object, function database, settings, main
// window, the file opened once the window is shown), ended as soon as the
// shown window has the file's rows in both lists (with --painted: once it
// has also been painted with them): the counts are printed and the window is
// closed as Exit closes it. Without a file it ends once the empty window is
// shown (painted).

#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTableView>

#include "app/settings/file_locations.h"
#include "base/version.h"
#include "bench/finish_when_ready.h"
#include "ui/command_line.h"
#include "ui/editor_startup.h"
#include "ui/main_window.h"
#include "vocab/function_database.h"

namespace {

zelkor::MainWindow* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<zelkor::MainWindow*>(widget);
        if (window != nullptr && window->isVisible()) return window;
    }
    return nullptr;
}

// The open of `file` (none: nothing to wait for) has finished and both views
// show every row of their list.
bool RowsShown(zelkor::MainWindow* window, bool file) {
    return (!file || !window->CurrentFile().isEmpty()) &&
           window->SoftkeyView()->model()->rowCount() == window->Softkeys().Count() &&
           window->ItemView()->model()->rowCount() == window->Items().Count();
}

}  // namespace

int main(int argc, char** argv) {
    const zelkor::StartupEnd end = zelkor::TakeStartupEnd(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelkor"));
    QApplication::setApplicationVersion(QStringLiteral(ZELKOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));

    const zelkor::CommandLine line =
        zelkor::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (line.action != zelkor::CommandLine::Action::Run) {
        std::fprintf(stderr, "usage: startup_zelkor [--painted] [FILE.fs]\n");
        return 2;
    }

    const std::filesystem::path executableDir =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    const zelkor::FunctionDatabase db =
        zelkor::LoadFunctionDatabase(zelkor::FindFunctionDatabase(executableDir));
    const zelkor::FinishWhenShown finish(
        end, []() -> QWidget* { return ShownWindow(); },
        [file = !line.file.empty()](QWidget* window) {
            return RowsShown(static_cast<zelkor::MainWindow*>(window), file);
        },
        [](QWidget* widget) {
            auto* window = static_cast<zelkor::MainWindow*>(widget);
            std::printf("%d softkeys and %d items shown\n", window->Softkeys().Count(),
                        window->Items().Count());
            window->reject();
        });
    return zelkor::RunEditor(db, zelkor::SettingsPath(executableDir),
                             QFile::decodeName(line.file.c_str()));
}
