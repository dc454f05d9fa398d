/*
 * Moves rows between a RowBuffer and the cells and kind word of a RowList, and keeps row indexes
 * in step with positions. Writes go through CommitRowHead, which settles the position, cell 0 and
 * kind before the other cells are filled; reads take the same cells back. The caller sets
 * buffer.rowIndex first.
 */
#include "model/row_operations.h"

namespace zelkor {

namespace {

// Steps shared by the item and the softkey write: the row index goes into the
// kind word, then the row at rowIndex is replaced (cell 0 and kind) or a new
// row is inserted there. Returns the row's position, or -1 when no row was
// written (no row index, nothing to replace, or a full list).
int CommitRowHead(RowList& list, RowBuffer& buffer) {
    if (buffer.rowIndex < 0) return -1;
    buffer.kind = WithRowIndex(buffer.kind, buffer.rowIndex);
    if (buffer.replaceRow) {
        // Cleared before the bounds check, so a replace that finds no row uses up the request as
        // well.
        buffer.replaceRow = false;
        if (buffer.rowIndex >= list.Count()) return -1;
        list.SetCell(buffer.rowIndex, 0, buffer.name);
        list.SetKind(buffer.rowIndex, buffer.kind);
        return buffer.rowIndex;
    }
    const int countBefore = list.Count();
    // An index past the end appends: 9 in a list of 4 rows inserts at 4.
    const int position = buffer.rowIndex < countBefore ? buffer.rowIndex : countBefore;
    list.Insert(position, buffer.name, buffer.kind);
    // Insert returns nothing, so an unchanged count is how a full list shows.
    return list.Count() > countBefore ? position : -1;
}

}  // namespace

void WriteItemRow(RowList& items, RowBuffer& buffer) {
    const int row = CommitRowHead(items, buffer);
    // Done before the early return, so the buffer is normalized even when no row is written.
    if (!buffer.hide.empty()) buffer.hide = kHideYes;
    if (row < 0) return;
    items.SetCell(row, 1, buffer.function);
    items.SetCell(row, 2, buffer.animIcon);
    items.SetCell(row, 3, buffer.staticIcon);
    // The cell text alone carries the flag: ReadItemRow takes an empty cell as no submenu icon, so
    // a set flag with empty text reads back as false.
    items.SetCell(row, 4, buffer.hasSubmenuIcon ? std::string_view(buffer.submenuIcon) : "");
    if (buffer.portalControl) {
        items.SetCell(row, 5, kPortalEnable);
        items.SetCell(row, 6, buffer.activeIfPortal ? kPortalTrue : kPortalFalse);
    } else {
        items.SetCell(row, 5, kPortalDisable);
        items.SetCell(row, 6, "");
    }
    items.SetCell(row, 7, buffer.hide);
}

void ReadItemRow(const RowList& items, RowBuffer& buffer) {
    const int row = buffer.rowIndex;
    buffer.name = items.Cell(row, 0);
    buffer.function = items.Cell(row, 1);
    buffer.animIcon = items.Cell(row, 2);
    buffer.staticIcon = items.Cell(row, 3);
    buffer.submenuIcon = items.Cell(row, 4);
    buffer.hasSubmenuIcon = !buffer.submenuIcon.empty();
    const std::string& portal = items.Cell(row, 5);
    // The first letter decides: 'E' from "Enable" turns portal control on, while "Disable" or an
    // empty cell turns it off.
    if (!portal.empty() && portal.front() == 'E') {
        buffer.portalControl = true;
        const std::string& active = items.Cell(row, 6);
        // Anything but a leading 'F' counts as true, an empty cell included.
        buffer.activeIfPortal = active.empty() || active.front() != 'F';
    } else {
        buffer.portalControl = false;
        buffer.activeIfPortal = false;
    }
    buffer.hide = items.Cell(row, 7);
    // Without a row the texts come back empty, but kind keeps its former value.
    if (row >= 0 && row < items.Count()) buffer.kind = items.Kind(row);
}

void WriteSoftkeyRow(RowList& softkeys, RowBuffer& buffer) {
    const int row = CommitRowHead(softkeys, buffer);
    if (row < 0) return;
    softkeys.SetCell(row, 1, buffer.function);
}

void ReadSoftkeyRow(const RowList& softkeys, RowBuffer& buffer) {
    const int row = buffer.rowIndex;
    buffer.name = softkeys.Cell(row, 0);
    buffer.function = softkeys.Cell(row, 1);
    if (row >= 0 && row < softkeys.Count()) buffer.kind = softkeys.Kind(row);
}

void MoveRow(RowList& list, MoveDirection direction) {
    if (list.Count() < 2) return;
    const int focused = list.Focused();
    if (focused >= 0) {
        const int neighbour = direction == MoveDirection::Up ? focused - 1 : focused + 1;
        if (neighbour >= 0 && neighbour < list.Count()) list.Swap(focused, neighbour);
    }
    // Swap carries the kind words along with the rows, so after exchanging rows 1 and 2 their low
    // bytes read 2 and 1 until this resets them.
    RenumberRows(list);
}

void RenumberRows(RowList& list) {
    for (int row = 0; row < list.Count(); ++row) {
        // SetKind ignores an equal value, so rows already numbered correctly report no change.
        list.SetKind(row, WithRowIndex(list.Kind(row), row));
    }
}

}  // namespace zelkor
