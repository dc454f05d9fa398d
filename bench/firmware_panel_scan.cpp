// firmware_panel_scan DIR: the firmware panel as the editor shows it (the
// function database found beside the program, as zelkor-fs finds it),
// opening DIR and ended as soon as the tree of its menus is shown; prints
// the count of menus and the time from the open to the tree.

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include "app/settings/file_locations.h"
#include "ui/firmware_panel.h"
#include "ui/firmware_tree_model.h"
#include "vocab/function_database.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: firmware_panel_scan DIR\n");
        return 2;
    }
    const std::filesystem::path executableDir =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    zelkor::FunctionDatabase db;
    if (const auto path = zelkor::FindFunctionDatabase(executableDir); !path.empty())
        db = zelkor::LoadFunctionDatabase(path);
    zelkor::FirmwarePanel panel(nullptr, db, zelkor::Language::English);
    panel.resize(300, 600);
    panel.show();
    QElapsedTimer clock;
    QObject::connect(&panel, &zelkor::FirmwarePanel::shown, &app, [&] {
        std::printf("%zu menus, %lld ms\n", panel.Shown()->menus.size(),
                    static_cast<long long>(clock.elapsed()));
        QApplication::quit();
    });
    clock.start();
    panel.OpenFolder(QString::fromLocal8Bit(argv[1]));
    return QApplication::exec();
}
