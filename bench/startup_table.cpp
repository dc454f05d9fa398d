// startup_table [--painted]: the floor of the editor's start-up, a plain Qt
// Widgets program that shows what the editor's window shows with the largest
// menu, control by control: a menu bar; a group of two radio buttons, a
// drop-down list of 255 entries and a line edit; a group with a check box, a
// drop-down list of 65 entries with pictures and a picture; two groups with
// four picture buttons each (one with a check box) above tables of 255 rows
// of 2 and of 8 long Cyrillic cells with row numbers; a status line and a
// button. It quits once it is shown (with --painted: once it has been
// painted). No file is read and no document kept: what is left of the
// editor's start-up over this is its own work. With --label it shows a
// dialog with one label instead.

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bench/finish_when_ready.h"

namespace {

constexpr int kRows = 255;
constexpr int kIcons = 65;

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

// A picture of `size` pixels in one colour: the editor draws its own.
QPixmap Picture(int size, QColor colour) {
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

// A group with four picture buttons (and `check`, when given) above a table.
QGroupBox* ListGroup(QWidget* parent, const char* title, int columns, const char* check) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* column = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    for (QColor colour : {Qt::darkGreen, Qt::red, Qt::blue, Qt::darkBlue}) {
        auto* button = new QPushButton(group);
        button->setIcon(Picture(16, colour));
        buttons->addWidget(button);
    }
    if (check != nullptr) {
        auto* box = new QCheckBox(QString::fromUtf8(check), group);
        box->setChecked(true);
        buttons->addWidget(box);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    column->addWidget(Table(group, columns));
    return group;
}

void FillWindow(QDialog& dialog, QVBoxLayout* layout) {
    auto* bar = new QMenuBar(&dialog);
    for (const char* menu : {"Файл", "Правка", "Вид", "Опции", "?"}) {
        QMenu* entries = bar->addMenu(QString::fromUtf8(menu));
        for (int i = 0; i < 6; ++i) entries->addAction(QString::fromUtf8("Команда меню"));
    }
    layout->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    auto* name = new QGroupBox(QString::fromUtf8("Название меню"), &dialog);
    auto* nameColumn = new QVBoxLayout(name);
    nameColumn->addWidget(new QRadioButton(QString::fromUtf8("Стандартное"), name));
    auto* functions = new QComboBox(name);
    for (int i = 0; i < kRows; ++i) functions->addItem(QString::fromUtf8("Телефонная книга"));
    functions->setEnabled(false);
    nameColumn->addWidget(functions);
    auto* other = new QRadioButton(QString::fromUtf8("Другое"), name);
    other->setChecked(true);
    nameColumn->addWidget(other);
    nameColumn->addWidget(
        new QLineEdit(QString::fromUtf8("ЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖЩЖ"), name));
    top->addWidget(name);

    auto* icon = new QGroupBox(QString::fromUtf8("Иконка меню"), &dialog);
    auto* iconGrid = new QGridLayout(icon);
    auto* enabled = new QCheckBox(QString::fromUtf8("Включить иконку меню"), icon);
    enabled->setChecked(true);
    iconGrid->addWidget(enabled, 0, 0);
    auto* icons = new QComboBox(icon);
    const QIcon entryPicture(Picture(16, Qt::gray));
    for (int i = 0; i < kIcons; ++i) icons->addItem(entryPicture, QStringLiteral("I_HL_Setup"));
    iconGrid->addWidget(icons, 1, 0);
    auto* picture = new QLabel(icon);
    picture->setFrameShape(QFrame::Box);
    picture->setPixmap(Picture(24, Qt::darkGray));
    iconGrid->addWidget(picture, 0, 1, 2, 1);
    top->addWidget(icon);
    layout->addLayout(top);

    layout->addWidget(ListGroup(&dialog, "Софт-клавиши", 2, nullptr));
    layout->addWidget(ListGroup(&dialog, "Пункты меню", 8, "Подписи под иконками"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        new QLabel(QString::fromUtf8("/tmp/largest.fs · 255 софт-клавиш, 255 пунктов"), &dialog),
        1);
    bottom->addWidget(new QPushButton(QString::fromUtf8("Выход"), &dialog));
    layout->addLayout(bottom);
    dialog.resize(740, 620);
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
        FillWindow(dialog, layout);
    }
    const zelkor::FinishWhenShown finish(
        end, [&dialog]() -> QWidget* { return &dialog; }, [](QWidget*) { return true; },
        [&dialog](QWidget*) { dialog.reject(); });
    dialog.exec();
    return 0;
}
