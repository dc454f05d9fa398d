#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "fsfile/document_header.h"
#include "model/row_list.h"
#include "vocab/language.h"

namespace zelkor {

// A whole menu document as the editor holds it: the header and the rows of
// the softkey list and of the item list.
struct MenuDocument {
    DocumentHeader header;
    RowList softkeys{kSoftkeyColumns};
    RowList items{kItemColumns};
};

// The document as one JSON object, members in this order:
//   documentKind ("menu" or "list"), itemsNameUnderIcon, disableIcons,
//   nameFromFunction, name, iconEnabled, iconName,
//   softkeys: [{name, nameKind, function, functionKind}],
//   items: [{name, nameKind, function, functionKind, animIcon, animIconKind,
//            staticIcon, staticIconKind, submenuIcon, submenuIconKind,
//            portalControl, activeIfPortal, hide}].
// Texts are the cells as the lists hold them ("Enable"/"Disable",
// "TRUE"/"FALSE"/"", "Yes"/""), kinds are integers, switches booleans.
// Indented by two blanks and ended by a line feed; bytes that are not UTF-8
// come out as U+FFFD.
std::string DocumentToJson(const MenuDocument& document);

// Why a JSON text does not describe a document; the message names the member,
// e.g. "items[2].animIconKind: expected 0 or 1, found 7".
struct JsonDocumentError {
    std::string message;
};

using JsonDocumentResult = std::variant<MenuDocument, JsonDocumentError>;

// Reads a document from the JSON that DocumentToJson writes. Missing members
// are empty, 0 or false (a missing documentKind is a list); unknown members
// are ignored. Rows go into the lists through the row buffer, as the edit
// dialogs commit them: a submenu icon exists when its text is not empty,
// portalControl "Enable" (or true) switches the portal condition on,
// activeIfPortal is true unless it is "FALSE" (or false), a hide of "Yes" (or
// true) hides the item. Refused: text that is not JSON or not UTF-8, a member
// of the wrong type, a kind out of its range (nameKind 0-3, functionKind 0-15,
// icon kinds 0-1), a cell text the lists cannot hold (more than 255
// characters), more than 255 softkeys or items. Messages are in `language`.
// Never throws.
JsonDocumentResult DocumentFromJson(std::string_view jsonText, Language language);

}  // namespace zelkor
