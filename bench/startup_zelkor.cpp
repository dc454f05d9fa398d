// startup_zelkor FILE.fs: the editor's start-up as `zelkor FILE.fs` runs it
// (application object, function database, settings, main window, the file
// opened once the window is shown), ended as soon as the file's rows are in
// both lists: the window is painted with them, the counts are printed, and it
// is closed as Exit closes it.

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <cstdio>
#include <string>
#include <vector>

#include "app/file_locations.h"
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

// The open has finished and both views show every row of their list.
bool RowsShown(zelkor::MainWindow* window) {
    return !window->CurrentFile().isEmpty() &&
           window->SoftkeyView()->model()->rowCount() == window->Softkeys().Count() &&
           window->ItemView()->model()->rowCount() == window->Items().Count();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelkor"));
    QApplication::setApplicationVersion(QStringLiteral("0.4.2"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));

    const zelkor::CommandLine line =
        zelkor::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (line.action != zelkor::CommandLine::Action::Run || line.file.empty()) {
        std::fprintf(stderr, "usage: startup_zelkor FILE.fs\n");
        return 2;
    }

    const std::filesystem::path executableDir =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    const zelkor::FunctionDatabase db =
        zelkor::LoadFunctionDatabase(zelkor::FindFunctionDatabase(executableDir));
    zelkor::FinishWhenReady(
        [] {
            zelkor::MainWindow* window = ShownWindow();
            return window != nullptr && RowsShown(window);
        },
        [] {
            zelkor::MainWindow* window = ShownWindow();
            window->repaint();
            std::printf("%d softkeys and %d items shown\n", window->Softkeys().Count(), window->Items().Count());
            window->reject();
        });
    return zelkor::RunEditor(db, zelkor::SettingsPath(executableDir),
                             QFile::decodeName(line.file.c_str()));
}
