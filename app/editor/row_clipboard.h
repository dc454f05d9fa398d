#pragma once

// Softkeys and items on the clipboard: the rows as JSON, each in the shape
// that zelkor-fs dump gives it, so that rows copied in one editor window
// paste into another one (or into a text editor and back) unchanged.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/json/json_errors.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The clipboard's type for rows (their text is UTF-8 JSON).
inline constexpr const char* kRowsMimeType = "application/x-zelkor-rows+json";

// The rows as one JSON object {"format": kJsonFormat, "documentKind": ..., "softkeys":
// [...], "items": [...]}, each list only when it has rows, every row as
// DocumentToJson writes it (shown texts in `language`, stored forms beside
// them). `kindOfSource` is the kind of document the items come from: icons
// of kind 1 of a menu show standard menus and give their ids.
std::string RowsToJson(const std::vector<SoftkeyRow>& softkeys, const std::vector<ItemRow>& items,
                       DocumentKind kindOfSource, const FunctionDatabase& db, Language language);

struct ClipboardRows {
    std::vector<SoftkeyRow> softkeys;
    std::vector<ItemRow> items;
    // The kind of document the items were read for: the text's own
    // "documentKind" where it has one, else the target's.
    DocumentKind itemsKind = DocumentKind::List;
    friend bool operator==(const ClipboardRows&, const ClipboardRows&) = default;
};

using ClipboardRowsResult = std::variant<ClipboardRows, JsonDocumentError>;

// The rows of a JSON text, to go into a document of `kindOfTarget`:
//  - an object with a "softkeys" and/or an "items" array, or with another
//    member that only a document has ("format", "documentKind", ...): what
//    RowsToJson writes, or a whole dump, whose header members are ignored
//    (a "format" DocumentFromJson does not read is refused as it refuses
//    it; a clipboard of format 1, with the switches as cell texts, pastes);
//  - an array of row objects ("[2].name" in a message);
//  - one row object ("name").
// A row outside "softkeys" and "items" is an item when it has a member that
// only items have (the icons and switches, stored forms and kinds
// included), else a softkey. Rows are read and refused as DocumentFromJson
// reads and refuses them, with the same codes and paths; at most kMaxRows
// softkeys and kMaxRows items. Unknown members are ignored. Never throws.
ClipboardRowsResult RowsFromJson(std::string_view text, DocumentKind kindOfTarget,
                                 const FunctionDatabase& db, Language language);

// True when `text` may hold rows: it is JSON and its top is an object or
// an array, so that RowsFromJson reads rows from it or refuses them for a
// reason worth a message. Plain text is no rows.
bool TextHoldsRows(std::string_view text);

}  // namespace zelkor
