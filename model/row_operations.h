#pragma once

#include "model/row_buffer.h"
#include "model/row_list.h"

namespace zelkor {

// Item cells 5-7 hold these texts.
inline constexpr const char* kPortalEnable = "Enable";
inline constexpr const char* kPortalDisable = "Disable";
inline constexpr const char* kPortalTrue = "TRUE";
inline constexpr const char* kPortalFalse = "FALSE";
inline constexpr const char* kHideYes = "Yes";

// Commits `buffer` as an item row at buffer.rowIndex: the low byte of kind
// becomes rowIndex; with replaceRow (then cleared) the row there gets cell 0
// and the kind, otherwise a new row is inserted; then cells 1-7 are rendered
// ("Enable"/"Disable", "TRUE"/"FALSE"/"", "Yes"/""). A non-empty hide becomes "Yes".
void WriteItemRow(RowList& items, RowBuffer& buffer);

// Loads the item row at buffer.rowIndex into `buffer`.
void ReadItemRow(const RowList& items, RowBuffer& buffer);

// Commits name, function and kind as a softkey row at buffer.rowIndex.
void WriteSoftkeyRow(RowList& softkeys, RowBuffer& buffer);

// Loads the softkey row at buffer.rowIndex: name, function and kind.
void ReadSoftkeyRow(const RowList& softkeys, RowBuffer& buffer);

enum class MoveDirection { Up, Down };

// Exchanges the focused row with its upper or lower neighbour (nothing moves
// on the first row up, the last row down, or with no focused row); the focus
// stays with the moved row; then the list is renumbered.
void MoveRow(RowList& list, MoveDirection direction);

// Sets every row's index (low byte of its kind) to its position.
void RenumberRows(RowList& list);

}  // namespace zelkor
