#include "ui/combo_lists.h"

#include <algorithm>

#include "vocab/builtin_icons.h"
#include "vocab/standard_menus.h"

namespace zelkor {

namespace {

bool SortsBefore(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int FindEqualText(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i) {
        if (QString::compare(combo->itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace

int AddComboEntry(QComboBox* combo, const QString& text, bool sorted) {
    int position = combo->count();
    if (sorted) {
        // After every entry that does not sort after the new one.
        position = 0;
        while (position < combo->count() && !SortsBefore(text, combo->itemText(position))) {
            ++position;
        }
    }
    combo->insertItem(position, text);
    return position;
}

void FillCombo(QComboBox* combo, const QStringList& texts, bool sorted) {
    QStringList entries = texts;
    if (sorted) std::stable_sort(entries.begin(), entries.end(), SortsBefore);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

int SelectComboText(QComboBox* combo, const QString& text, bool sorted) {
    int position = FindEqualText(combo, text);
    if (position < 0) position = AddComboEntry(combo, text, sorted);
    combo->setCurrentIndex(position);
    return position;
}

int SelectComboPrefix(QComboBox* combo, const QString& prefix) {
    const int count = combo->count();
    for (int step = 1; step <= count; ++step) {
        const int i = step % count;
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    combo->setCurrentIndex(-1);
    return -1;
}

void FillFunctionCombo(QComboBox* combo, const FunctionDatabase& db, Language language) {
    QStringList names;
    for (const std::string& name : FunctionComboEntries(db, language)) names << FromUtf8(name);
    FillCombo(combo, names, true);
}

void FillBuiltinIconNames(QComboBox* combo) {
    QStringList names;
    for (std::string_view name : kBuiltinIconTable) names << FromUtf8(name);
    FillCombo(combo, names, false);
}

void FillStandardMenuNames(QComboBox* combo, Language language) {
    QStringList names;
    for (std::string_view name : StandardMenuNames(language)) names << FromUtf8(name);
    FillCombo(combo, names, false);
}

}  // namespace zelkor
