#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace zelkor {

// Drop-down lists that keep their entries in alphabetical order without regard
// to case ("sorted") or in the order added.

// Adds `text` to `combo`: at its alphabetical place when `sorted`, else at the
// end. Returns its position.
int AddComboEntry(QComboBox* combo, const QString& text, bool sorted);

// Empties `combo`, adds `texts` (sorted or in order) and selects position 0.
void FillCombo(QComboBox* combo, const QStringList& texts, bool sorted);

// Selects the entry equal to `text` without regard to case; when there is none
// the text is added (at its place when `sorted`) and selected. Returns its position.
int SelectComboText(QComboBox* combo, const QString& text, bool sorted);

}  // namespace zelkor
