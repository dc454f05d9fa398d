#pragma once

// The editor's texts beyond the menu bar and the dialog labels: the names of
// the edits that Undo and Redo take back, the tooltips of the header
// sections and the list buttons, the status line, the clipboard's and the
// edit dialogs' messages, in both languages.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/document_edit.h"
#include "vocab/language.h"

namespace zelkor {

// The number of kinds of edit, DuplicateItem being the last.
inline constexpr std::size_t kEditKindCount = static_cast<std::size_t>(EditKind::DuplicateItem) + 1;

struct EditorTextSet {
    std::string_view undo;  // "Undo", before an edit's name
    std::string_view redo;  // "Redo"
    std::string_view untitled;
    // Tooltips of the header sections and the lists.
    std::string_view menuNameTip;
    std::string_view menuIconTip;
    std::string_view namesUnderIconsTip;
    std::string_view disableIconsTip;
    std::string_view softkeysTip;
    std::string_view itemsTip;
    // Tooltips of the eight list buttons.
    std::string_view addSoftkey, deleteSoftkey, softkeyUp, softkeyDown;
    std::string_view addItem, deleteItem, itemUp, itemDown;
    // The status line's storage options.
    std::string_view namesInFs;      // "names in .fs"
    std::string_view bookmarksInFs;  // "bookmarks in .fs"
    // Paste refusals.
    std::string_view tooManyRows;     // a list would hold more than 255 rows
    std::string_view noRowsToPaste;   // the clipboard holds no rows
    std::string_view unreadableRows;  // before the reason the rows do not read
    // The edit dialogs refuse an FS-file link whose target leaves no room for ".xml".
    std::string_view linkTargetTooLong;
    // The status line's counts of rows; {1}: the count.
    std::string_view oneSoftkey, softkeys, oneItem, items;
    std::string_view rowCounts;  // {1}: the softkeys, {2}: the items
    // The names of the edits, in the order of EditKind.
    std::array<std::string_view, kEditKindCount> editNames;
};

const EditorTextSet& EditorTexts(Language language);

// The name of an edit as Undo and Redo show it ("Delete item", "удаление пункта").
std::string_view EditName(EditKind kind, Language language);

// "Undo Delete item" / "Отменить удаление пункта"; the bare word without an edit.
std::string UndoText(const EditKind* kind, Language language);
std::string RedoText(const EditKind* kind, Language language);

// "3 softkeys, 12 items" / "софтклавиш: 3, пунктов: 12".
std::string RowCountsText(int softkeys, int items, Language language);

// "The link target is too long.": an edit dialog refuses the link.
std::string_view LinkTargetTooLongText(Language language);

}  // namespace zelkor
