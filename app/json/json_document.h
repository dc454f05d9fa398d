#pragma once

// The JSON form of a menu document that zelkor-fs dumps and builds: the
// texts as the editor's lists show them, and beside every text shown
// translated the form the file stores, so that a dump builds back to the
// same file whatever the languages and the database.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/json/json_errors.h"
#include "app/json/json_format.h"
#include "base/read_file.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The most JSON text that build reads: the largest document (255 softkeys and
// 255 items, every text at its longest and escaped) takes about half of it.
inline constexpr std::size_t kMaxJsonSize = kMaxTextFileSize;

// The document as one JSON object, members in this order:
//   format (kJsonFormat), documentKind ("menu" or "list"), itemsNameUnderIcon, disableIcons,
//   nameFromFunction, name, [nameId], iconEnabled, iconName,
//   softkeys: [{name, [nameId], nameKind, function, [functionId], functionKind}],
//   items: [{name, [nameId], nameKind, function, [functionId], functionKind,
//            animIcon, [animIconId], animIconKind, staticIcon, [staticIconId],
//            staticIconKind, submenuIcon, submenuIconKind,
//            portalControl, activeIfPortal, hide}].
// Texts are the cells as the lists show them in `language` (function names
// and standard menu names by `db` and the standard-menu table), kinds are
// integers, switches booleans (activeIfPortal is false without
// portalControl). The members in brackets hold the stored form of the text before
// them and are there only where that text is shown translated: nameId for a
// name of kind 2 (and for the menu name with nameFromFunction), functionId
// for a function of kind 0, animIconId and staticIconId for standard icons
// (kind 1) of a menu. A text the document stores as it is (a name, a
// function, an icon, a stored form in brackets) that is not UTF-8 shows
// U+FFFD in place of what is not, and a member named after it with "Bytes"
// (nameBytes, functionIdBytes, iconNameBytes, ...) follows it with its bytes
// as lower-case hex digits. Indented by two blanks and ended by a line feed.
std::string DocumentToJson(const MenuDocument& document, const FunctionDatabase& db,
                           Language language);

using JsonDocumentResult = std::variant<MenuDocument, JsonDocumentError>;

// Reads a document from the JSON that DocumentToJson writes, in any format
// from kOldestJsonFormat to kJsonFormat (a missing format is 1). Missing members
// are empty, 0 or false (a missing documentKind is a list); unknown members
// are ignored. A "...Bytes" member, where given, stands for the text of the
// member it is named after; that one, where given too, must be the bytes'
// shown form. A stored form, where given, is what the document keeps; the
// shown text beside it, where given too, must be a name of that stored form
// in either language (by `db` or the standard-menu table) or the stored form
// itself. Without a stored form the shown text is taken as the lists take
// it: a function name of `language` gives the first function of that name,
// a standard menu name of `language` (standard icons of menus) its id, any
// other text stays as it is. A submenu icon exists when its text is not
// empty; portalControl "Enable" (or true) switches the portal condition on;
// activeIfPortal, with the portal condition, is true unless it is "FALSE"
// (or false); a hide of "Yes" (or true) hides the item.
// Refused, naming the member: text that is not JSON or not UTF-8 (a NUL byte
// anywhere included), a member given twice in one object, a member of
// the wrong type (a stored form must be a string), a kind out of its range
// (nameKind 0-3, functionKind 0-15, icon kinds 0-1), a text of more than 255
// characters, more than 255 softkeys or items, a stored form where the text
// has none, a shown text that contradicts its stored form, a "...Bytes"
// member that is no hex digits in pairs or that disagrees with the text it
// is named after. Never throws.
// Members the document has no use for are ignored; their paths
// ("items[0].nmae") go to `unknownMembers` when given.
JsonDocumentResult DocumentFromJson(std::string_view jsonText, const FunctionDatabase& db,
                                    Language language,
                                    std::vector<std::string>* unknownMembers = nullptr);

}  // namespace zelkor
