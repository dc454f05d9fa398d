#pragma once

#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QtTest>

#include "model/menu_document.h"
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

// Two functions with the same display name in both languages: only the ids
// distinguish them. Sorted, "Calculator" F_CALC comes before F_CALC_2.
inline FunctionDatabase TwinNameDatabase() {
    FunctionDatabase db;
    db.func = {"F_ZED", "F_CALC", "F_CALC_2"};
    db.eng = {"Zed", "Calculator", "Calculator"};
    db.rus = {"Яблоко", "калькулятор", "калькулятор"};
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

// Clicks control `id` where a user clicks a check box or radio button: on
// its mark at the left. (The middle of a control laid out wider than its
// text is no part of it in every style and font.)
inline void Click(QWidget* dialog, int id) {
    QWidget* control = Find<QWidget>(dialog, id);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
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

// The kinds of a row's fields as "name/function" (softkeys) or
// "name/function/animated/static/submenu" (items), for comparing tables.
inline QString KindsOf(const SoftkeyRow& row) {
    return QStringLiteral("%1/%2")
        .arg(static_cast<unsigned>(row.name.kind))
        .arg(static_cast<unsigned>(row.function.kind));
}
inline QString KindsOf(const ItemRow& row) {
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(static_cast<unsigned>(row.name.kind))
        .arg(static_cast<unsigned>(row.function.kind))
        .arg(static_cast<unsigned>(row.animIcon.kind))
        .arg(static_cast<unsigned>(row.staticIcon.kind))
        .arg(static_cast<unsigned>(row.submenuIcon.kind));
}

// Texts of values for the failure messages of CASE_COMPARE.
inline QString Show(const QStringList& list) { return "[" + list.join('|') + "]"; }
inline QString Show(const QString& text) { return text; }

}  // namespace zelkor::testing

// A comparison inside a table of cases that names the case when it fails.
#define CASE_COMPARE(actual, expected, what) \
    QVERIFY2(                                \
        (actual) == (expected),              \
        qPrintable(QString("%1: got %2, expected %3").arg(what, Show(actual), Show(expected))))
