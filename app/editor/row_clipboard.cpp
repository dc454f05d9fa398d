/*
 * Turns softkeys and items into clipboard text and reads them back from JSON of several shapes.
 * RowsToJson writes one object through a JsonWriter. RowsFromJson parses the text, picks a way of
 * reading by the shape of the root value and hands each row to the readers of app/json. Those
 * readers share one optional error: once it is set, the caller gets that error in place of the
 * rows, not the part read so far. TextHoldsRows only asks whether the text parses to an object or
 * an array.
 */
#include "app/editor/row_clipboard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

#include "app/json/json_document.h"
#include "app/json/json_parse.h"
#include "app/json/json_rows.h"
#include "app/json/json_writer.h"
#include "app/texts/row_cells.h"

namespace zelkor {

namespace {

constexpr std::string_view kSoftkeysMember = "softkeys";
constexpr std::string_view kItemsMember = "items";

// The members of a whole document (or of RowsToJson's object) that no row has.
constexpr std::string_view kDocumentOnlyMembers[] = {
    "format",      "documentKind", "itemsNameUnderIcon", "disableIcons",  "nameFromFunction",
    "iconEnabled", "iconName",     "iconNameBytes",      kSoftkeysMember, kItemsMember};

// One such member is enough, whatever else the object holds. An empty object has none, so it goes
// on to be read as a single row and, as LooksLikeItem finds no item member in it either, as a
// softkey.
bool IsRowList(const JsonValue& object) {
    for (const JsonMember& member : object.members) {
        if (std::find(std::begin(kDocumentOnlyMembers), std::end(kDocumentOnlyMembers),
                      member.key) != std::end(kDocumentOnlyMembers)) {
            return true;
        }
    }
    return false;
}

// A row object outside the lists: an item when it has a member of items only.
bool LooksLikeItem(const JsonValue& row) {
    for (const JsonMember& member : row.members) {
        if (IsItemOnlyMember(member.key)) return true;
    }
    return false;
}

// The rows of an array of row objects, each softkey or item by its members.
void ReadRowArray(const JsonValue& rows, DocumentKind kindOfTarget,
                  const JsonVocabulary& vocabulary, std::optional<JsonDocumentError>& error,
                  ClipboardRows& result) {
    // Two passes: the first checks and sorts the elements and counts both kinds, the second reads
    // the rows. So a wrong type or too many rows is refused before a single row is converted.
    const std::size_t count = rows.members.size();
    std::vector<bool> isItem(count);
    std::size_t itemCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const JsonValue& row = rows.members[i].value;
        if (!row.Is(JsonValueType::Object)) {
            error = JsonDocumentError{.code = JsonErrorCode::WrongType,
                                      .path = RowPath("", i),
                                      .expected = JsonType::Object};
            return;
        }
        isItem[i] = LooksLikeItem(row);
        if (isItem[i]) ++itemCount;
    }
    const std::size_t softkeyCount = count - itemCount;
    // The limit holds for each list on its own, so an array may have up to twice kMaxRows elements
    // when they divide evenly. If both lists are too long, the softkeys are reported.
    for (const auto& [list, listCount] :
         {std::pair{kSoftkeysMember, softkeyCount}, std::pair{kItemsMember, itemCount}}) {
        if (listCount > kMaxRows) {
            error = JsonDocumentError{
                .code = JsonErrorCode::TooManyRows, .path = std::string(list), .count = listCount};
            return;
        }
    }
    // Stops at the first row that fails. Rows read before it stay in `result`, which ReadRows then
    // drops in favour of the error. The index in the path counts within the whole array, not among
    // the rows of one kind.
    for (std::size_t i = 0; i < count && !error; ++i) {
        const JsonValue& row = rows.members[i].value;
        if (isItem[i]) {
            ItemRow item = ReadItem(row, RowPath("", i), kindOfTarget, vocabulary, error);
            if (!error) result.items.push_back(std::move(item));
        } else {
            SoftkeyRow softkey = ReadSoftkey(row, RowPath("", i), vocabulary, error);
            if (!error) result.softkeys.push_back(std::move(softkey));
        }
    }
}

ClipboardRowsResult ReadRows(std::string_view text, DocumentKind kindOfTarget,
                             const JsonVocabulary& vocabulary) {
    ParsedJson parsed = ParseJson(text);
    if (parsed.error) return std::move(*parsed.error);
    const JsonValue& root = parsed.root;
    std::optional<JsonDocumentError> error;
    ClipboardRows rows;
    rows.itemsKind = kindOfTarget;
    if (root.Is(JsonValueType::Array)) {
        ReadRowArray(root, kindOfTarget, vocabulary, error, rows);
    } else if (!root.Is(JsonValueType::Object)) {
        return JsonDocumentError{.code = JsonErrorCode::NotAnObject};
    } else if (IsRowList(root)) {
        // `top` reports into the same `error` as the row readers, so a refused format or kind is
        // caught by the check at the end.
        MemberReader top(root, "", error);
        ReadFormat(top);
        if (const JsonValue* softkeys = top.Rows(kSoftkeysMember)) {
            ReadSoftkeys(*softkeys, kSoftkeysMember, vocabulary, error, rows.softkeys);
        }
        // Rows of another kind of document are read as that kind stores them.
        if (const auto kind = top.Text("documentKind")) {
            // Has to be settled before the items are read, since ReadItems takes the kind from
            // rows.itemsKind: with "list" here, items pasted into a menu are still read as a
            // list's. An empty text leaves the target's kind in place; another word is an error.
            if (*kind == "menu" || *kind == "list") {
                rows.itemsKind = *kind == "menu" ? DocumentKind::Menu : DocumentKind::List;
            } else if (!kind->empty()) {
                top.Fail({.code = JsonErrorCode::DocumentKindValue,
                          .path = "documentKind",
                          .found = ShownText(*kind)});
            }
        }
        if (const JsonValue* items = top.Rows(kItemsMember)) {
            ReadItems(*items, kItemsMember, rows.itemsKind, vocabulary, error, rows.items);
        }
    } else if (LooksLikeItem(root)) {
        ItemRow item = ReadItem(root, "", kindOfTarget, vocabulary, error);
        if (!error) rows.items.push_back(std::move(item));
    } else {
        SoftkeyRow softkey = ReadSoftkey(root, "", vocabulary, error);
        if (!error) rows.softkeys.push_back(std::move(softkey));
    }
    if (error) return std::move(*error);
    return rows;
}

}  // namespace

std::string RowsToJson(const std::vector<SoftkeyRow>& softkeys, const std::vector<ItemRow>& items,
                       DocumentKind kindOfSource, const FunctionDatabase& db, Language language) {
    const DisplayContext context{db, language, kindOfSource};
    JsonWriter out;
    out.BeginObject();
    out.Key("format");
    out.Unsigned(kJsonFormat);
    out.Key("documentKind");
    out.String(kindOfSource == DocumentKind::Menu ? "menu" : "list");
    if (!softkeys.empty()) {
        out.Key(kSoftkeysMember);
        out.BeginArray();
        for (const SoftkeyRow& softkey : softkeys) PutSoftkey(out, softkey, context);
        out.EndArray();
    }
    if (!items.empty()) {
        out.Key(kItemsMember);
        out.BeginArray();
        for (const ItemRow& item : items) PutItem(out, item, context);
        out.EndArray();
    }
    out.EndObject();
    std::string text = out.Take();
    text += '\n';
    return text;
}

ClipboardRowsResult RowsFromJson(std::string_view text, DocumentKind kindOfTarget,
                                 const FunctionDatabase& db, Language language) {
    try {
        return ReadRows(text, kindOfTarget, JsonVocabulary{db, language});
    } catch (const std::exception&) {
        // Only running out of memory is left to end up here.
        return JsonDocumentError{.code = JsonErrorCode::OutOfMemory};
    }
}

bool TextHoldsRows(std::string_view text) {
    try {
        const ParsedJson parsed = ParseJson(text);
        // An empty object or array passes too, a bare number or string does not. The text is
        // parsed in full, so an object cut off in the middle gives false as well.
        return !parsed.error &&
               (parsed.root.Is(JsonValueType::Object) || parsed.root.Is(JsonValueType::Array));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zelkor
