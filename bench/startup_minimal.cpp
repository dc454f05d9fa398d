// startup_minimal [--painted]: the yardstick of the editor's start-up, a Qt
// Widgets program that shows one empty dialog and quits once it is shown
// (with --painted: once it has been painted).

#include <QApplication>
#include <QDialog>

#include "bench/finish_when_ready.h"

int main(int argc, char** argv) {
    const zelkor::StartupEnd end = zelkor::TakeStartupEnd(argc, argv);
    QApplication app(argc, argv);
    QDialog dialog;
    const zelkor::FinishWhenShown finish(
        end, [&dialog]() -> QWidget* { return &dialog; }, [](QWidget*) { return true; },
        [&dialog](QWidget*) { dialog.reject(); });
    dialog.exec();
    return 0;
}
