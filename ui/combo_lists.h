#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// Drop-down lists that keep their entries in alphabetical order without regard
// to case ("sorted") or in the order added. Entries that compare equal without
// regard to case keep the order in which they were added.

// Adds `text` to `combo`: at its alphabetical place when `sorted`, else at the
// end. Returns its position.
int AddComboEntry(QComboBox* combo, const QString& text, bool sorted);

// Empties `combo`, adds `texts` (sorted or in order) and selects position 0.
void FillCombo(QComboBox* combo, const QStringList& texts, bool sorted);

// Selects the entry equal to `text` without regard to case; when there is none
// the text is added (at its place when `sorted`) and selected. Returns its position.
int SelectComboText(QComboBox* combo, const QString& text, bool sorted);

// Selects the first entry that begins with `prefix` without regard to case,
// searching from position 1 to the last and then position 0. Without a match
// nothing is selected. Returns the position selected, or -1.
int SelectComboPrefix(QComboBox* combo, const QString& prefix);

// The function list of a window or dialog: the display names of `language`,
// sorted, position 0 selected; an empty database leaves it empty.
void FillFunctionCombo(QComboBox* combo, const FunctionDatabase& db, Language language);

// The 65 built-in icon names in table order, position 0 selected.
void FillBuiltinIconNames(QComboBox* combo);

// The 27 standard menu names of `language` in that language's order,
// position 0 selected.
void FillStandardMenuNames(QComboBox* combo, Language language);

}  // namespace zelkor
