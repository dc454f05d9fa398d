#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QtTest>

#include <string>

#include "model/kind_word.h"
#include "ui/dialog_builder.h"
#include "vocab/function_database.h"

namespace zelkor::testing {

// Database order differs from the sorted order: the lists sort without regard
// to case, so "alarm clock" and "Будильник" come first.
inline FunctionDatabase SampleDatabase() {
    FunctionDatabase db;
    db.func = {"F_ZED", "F_CALC", "F_ALARM"};
    db.eng = {"Zed", "Calculator", "alarm clock"};
    db.rus = {"Яблоко", "калькулятор", "Будильник"};
    return db;
}

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The control `id` of a dialog; a missing control ends the test run.
template <class W>
W* Find(QWidget* dialog, int id) {
    W* widget = Control<W>(dialog, id);
    if (widget == nullptr) qFatal("control %d missing", id);
    return widget;
}

inline void Click(QWidget* dialog, int id) {
    QTest::mouseClick(Find<QWidget>(dialog, id), Qt::LeftButton);
}

// Types `text` into edit `id` key by key, after emptying it.
inline void Type(QWidget* dialog, int id, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(dialog, id);
    edit->clear();
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
}

inline void Choose(QWidget* dialog, int id, int position) {
    Find<QComboBox>(dialog, id)->setCurrentIndex(position);
}

// Texts of values for the failure messages of CASE_COMPARE.
inline QString Show(const QStringList& list) { return "[" + list.join('|') + "]"; }
inline QString Show(const QString& text) { return text; }
inline QString Show(KindWord kind) { return "0x" + QString::number(kind, 16); }

}  // namespace zelkor::testing

// A comparison inside a table of cases that names the case when it fails.
#define CASE_COMPARE(actual, expected, what)                                              \
    QVERIFY2((actual) == (expected), qPrintable(QString("%1: got %2, expected %3")         \
                                                    .arg(what, Show(actual), Show(expected))))
