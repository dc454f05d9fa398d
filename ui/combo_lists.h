#pragma once

#include <vector>

#include <QComboBox>
#include <QString>
#include <QStringList>

#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// Drop-down lists that keep their entries in alphabetical order without regard
// to case ("sorted") or in the order added. Entries that compare equal without
// regard to case keep the order in which they were added.
//
// The lists of things a file stores (functions, standard menus, built-in
// icons) give each entry, besides the text it shows, the id it stands for
// (kEntryIdRole): a function id, a standard-menu id, an icon name. Two
// entries may show the same text and stand for different ids; what a list
// gives is always the id of the entry picked.

inline constexpr int kEntryIdRole = Qt::UserRole;

// One entry: what it shows and the id it stands for.
struct ComboEntry {
    QString text;
    QString id;
};

// Adds `text` to `combo`: at its alphabetical place when `sorted`, else at the
// end. Returns its position.
int AddComboEntry(QComboBox* combo, const QString& text, bool sorted);
// The same for an entry with an id.
int AddComboEntry(QComboBox* combo, const ComboEntry& entry, bool sorted);

// Empties `combo`, adds `texts` (sorted or in order) and selects position 0.
void FillCombo(QComboBox* combo, const QStringList& texts, bool sorted);
// The same with entries that stand for ids.
void FillComboEntries(QComboBox* combo, const std::vector<ComboEntry>& entries, bool sorted);

// Selects the entry equal to `text` without regard to case; when there is none
// the text is added (at its place when `sorted`) and selected. Returns its position.
int SelectComboText(QComboBox* combo, const QString& text, bool sorted);

// Selects the entry whose id is `entry.id` (in `idCase`: the icon lists find
// an icon name without regard to case, so the entry keeps the table's
// spelling); when none has it, `entry` is added (at its place when `sorted`)
// and selected. Returns its position.
int SelectComboId(QComboBox* combo, const ComboEntry& entry, bool sorted,
                  Qt::CaseSensitivity idCase = Qt::CaseSensitive);

// The id of the selected entry; empty when nothing is selected.
QString SelectedComboId(const QComboBox* combo);

// Selects the first entry that begins with `prefix` without regard to case,
// searching from position 1 to the last and then position 0. Without a match
// nothing is selected. Returns the position selected, or -1.
int SelectComboPrefix(QComboBox* combo, const QString& prefix);

// The function list of a window or dialog: the display names of `language`,
// sorted, each standing for its function id, position 0 selected; an empty
// database leaves it empty.
void FillFunctionCombo(QComboBox* combo, const FunctionDatabase& db, Language language);
// The id of the entry that FillFunctionCombo puts first; empty for an empty database.
QString FirstFunctionId(const FunctionDatabase& db, Language language);

// The 65 built-in icon names in table order, each standing for itself and
// showing its picture, position 0 selected.
void FillBuiltinIconNames(QComboBox* combo);

// Which id of a standard menu its entry stands for: the animated icon's or
// the static icon's.
enum class StandardMenuId { Animated, Static };

// The 27 standard menu names of `language` in that language's order, each
// standing for its animated or static id and showing its picture, position 0
// selected.
void FillStandardMenuNames(QComboBox* combo, Language language, StandardMenuId ids);

}  // namespace zelkor
