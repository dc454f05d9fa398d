/*
 * Builds the inverse of an edit and applies edits to a document, so an undo is ApplyEdit on what
 * Inverse returns.
 */
#include "model/document_edit.h"

namespace zelkor {
namespace {

template <typename Row>
void Reverse(std::optional<RowSplice<Row>>& splice) {
    if (!splice) return;
    // The position stays, as both runs start there: 1 row replaced by 3 at position 4 becomes 3
    // replaced by 1 at position 4.
    std::swap(splice->removed, splice->inserted);
    std::swap(splice->focusAfter, splice->focusBefore);
    std::swap(splice->selectedAfter, splice->selectedBefore);
}

}  // namespace

DocumentEdit Inverse(DocumentEdit edit) {
    if (edit.header) std::swap(edit.header->before, edit.header->after);
    Reverse(edit.softkeys);
    Reverse(edit.items);
    return edit;
}

bool ApplyEdit(MenuDocument& document, const DocumentEdit& edit) {
    // Both lists are tried on copies first: an edit applies whole or not at all.
    std::vector<SoftkeyRow> softkeys;
    std::vector<ItemRow> items;
    if (edit.softkeys) {
        softkeys = document.softkeys;
        if (!ApplySplice(softkeys, *edit.softkeys)) return false;
    }
    if (edit.items) {
        items = document.items;
        if (!ApplySplice(items, *edit.items)) return false;
    }
    // Both splices have fitted by now, so no refusal can follow the first write to the document.
    if (edit.softkeys) document.softkeys = std::move(softkeys);
    if (edit.items) document.items = std::move(items);
    if (edit.header) document.header = edit.header->after;
    return true;
}

}  // namespace zelkor
