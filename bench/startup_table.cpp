// startup_table [--painted]: the floor of the editor's start-up, a plain Qt
// Widgets program that shows what the editor shows with the largest menu: a
// dialog with a menu bar, a drop-down list and a table of 255 rows of 8 long
// Cyrillic cells (and one of 255 rows of 2), and quits once it is shown (with
// --painted: once it has been painted). No file is read and no document
// kept: what is left of the editor's start-up over this is its own work.
// With --label it shows a dialog with one label instead.

#include <cstring>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bench/finish_when_ready.h"

namespace {

constexpr int kRows = 255;

QTableWidget* Table(QWidget* parent, int columns) {
    auto* table = new QTableWidget(kRows, columns, parent);
    const QString text = QString::fromUtf8("Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж Щ Ж");
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            table->setItem(row, column, new QTableWidgetItem(text));
        }
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    const zelkor::StartupEnd end = zelkor::TakeStartupEnd(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    if (label) {
        layout->addWidget(new QLabel(QStringLiteral("Zelkor"), &dialog));
    } else {
        auto* bar = new QMenuBar(&dialog);
        for (const char* menu : {"Файл", "Опции", "?"}) {
            QMenu* entries = bar->addMenu(QString::fromUtf8(menu));
            for (int i = 0; i < 6; ++i) entries->addAction(QString::fromUtf8("Команда меню"));
        }
        layout->setMenuBar(bar);
        auto* combo = new QComboBox(&dialog);
        for (int i = 0; i < kRows; ++i) combo->addItem(QString::fromUtf8("Телефонная книга"));
        layout->addWidget(combo);
        layout->addWidget(Table(&dialog, 2));
        layout->addWidget(Table(&dialog, 8));
        dialog.resize(740, 620);
    }
    const zelkor::FinishWhenShown finish(
        end, [&dialog]() -> QWidget* { return &dialog; }, [](QWidget*) { return true; },
        [&dialog](QWidget*) { dialog.reject(); });
    dialog.exec();
    return 0;
}
