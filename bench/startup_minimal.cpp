// startup_minimal: the yardstick of the editor's start-up, a Qt Widgets
// program that shows one empty dialog, paints it and quits.

#include <QApplication>
#include <QDialog>

#include "bench/finish_when_ready.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    zelkor::FinishWhenReady([&dialog] { return dialog.isVisible(); },
                            [&dialog] {
                                dialog.repaint();
                                dialog.reject();
                            });
    dialog.exec();
    return 0;
}
