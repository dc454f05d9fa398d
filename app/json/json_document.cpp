/*
 * Writes a menu document as one JSON object and reads such an object back. Reading parses the
 * whole text into a tree, collects unknown members if asked, then takes the header, the softkeys
 * and the items in turn. These steps share one error slot, looked at only after the last of them,
 * so a refused text never yields a half-filled document. The order matters: the document kind must
 * be known before the items are read, and nameFromFunction before the name is interpreted.
 */
#include "app/json/json_document.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/json/json_rows.h"
#include "app/json/json_writer.h"
#include "app/texts/row_cells.h"

namespace zelkor {

namespace {

// A kind other than Menu is written as "list".
std::string_view DocumentKindText(DocumentKind kind) {
    return kind == DocumentKind::Menu ? "menu" : "list";
}

// The members of each object that a document has; any other is unknown.
constexpr std::string_view kTopMembers[] = {
    "format",           "documentKind", "itemsNameUnderIcon", "disableIcons",
    "nameFromFunction", "name",         "nameBytes",          "nameId",
    "nameIdBytes",      "iconEnabled",  "iconName",           "iconNameBytes",
    "softkeys",         "items"};
// These tables must keep in step with the row readers: a member that is read but not listed here
// would be reported as unknown.
constexpr std::string_view kSoftkeyMembers[] = {
    "name",     "nameBytes",     "nameId",     "nameIdBytes",     "nameKind",
    "function", "functionBytes", "functionId", "functionIdBytes", "functionKind"};
// The submenu icon has no "Id" member, unlike the other two icons, so "submenuIconId" counts as
// unknown.
constexpr std::string_view kItemMembers[] = {
    "name",        "nameBytes",        "nameId",          "nameIdBytes",       "nameKind",
    "function",    "functionBytes",    "functionId",      "functionIdBytes",   "functionKind",
    "animIcon",    "animIconBytes",    "animIconId",      "animIconIdBytes",   "animIconKind",
    "staticIcon",  "staticIconBytes",  "staticIconId",    "staticIconIdBytes", "staticIconKind",
    "submenuIcon", "submenuIconBytes", "submenuIconKind", "portalControl",     "activeIfPortal",
    "hide"};

// The table's length is deduced from the argument, so tables of different sizes share this code. A
// value that is not an object adds nothing here.
template <std::size_t N>
void AddUnknown(const JsonValue& object, const std::string& path,
                const std::string_view (&known)[N], std::vector<std::string>& unknown) {
    if (!object.Is(JsonValueType::Object)) return;
    std::vector<std::string_view> members;
    for (const JsonMember& member : object.members) {
        if (std::find(std::begin(known), std::end(known), member.key) == std::end(known)) {
            members.push_back(member.key);
        }
    }
    // In the order of their keys' bytes.
    std::sort(members.begin(), members.end());
    for (const std::string_view member : members) {
        // At the top level the path is empty and the key stands alone; within a row a dot joins
        // them, as in "items[2].nmae".
        unknown.push_back(path.empty() ? std::string(member) : path + "." + std::string(member));
    }
}

// The paths of the members DocumentFromJson does not read, in the order of their
// names within each object ("itmes", "items[2].nmae").
void FindUnknownMembers(const JsonValue& root, std::vector<std::string>& unknown) {
    AddUnknown(root, "", kTopMembers, unknown);
    // The two member tables are arrays of different lengths, hence of different types, so the pair
    // carries a flag and the loop below picks the table by it.
    for (const auto& [list, known] : {std::pair{"softkeys", false}, std::pair{"items", true}}) {
        const JsonValue* rows = root.Find(list);
        // A list that is missing or not an array has no rows to search and is passed over without
        // an error.
        if (rows == nullptr || !rows->Is(JsonValueType::Array)) continue;
        for (std::size_t i = 0; i < rows->members.size(); ++i) {
            const std::string path = RowPath(list, i);
            if (known) {
                AddUnknown(rows->members[i].value, path, kItemMembers, unknown);
            } else {
                AddUnknown(rows->members[i].value, path, kSoftkeyMembers, unknown);
            }
        }
    }
}

JsonDocumentResult ReadDocument(std::string_view jsonText, const JsonVocabulary& vocabulary,
                                std::vector<std::string>* unknownMembers) {
    ParsedJson parsed = ParseJson(jsonText);
    if (parsed.error) return std::move(*parsed.error);
    const JsonValue& root = parsed.root;
    if (!root.Is(JsonValueType::Object))
        return JsonDocumentError{.code = JsonErrorCode::NotAnObject};

    // This runs before any member is checked, so the caller gets the unknown members even when the
    // document is refused further down. Text that does not parse, or is not an object, leaves the
    // list untouched.
    if (unknownMembers != nullptr) FindUnknownMembers(root, *unknownMembers);

    // One slot for the top-level reader and both row readers. Reading goes on after a failure, and
    // what was read by then is dropped at the end.
    std::optional<JsonDocumentError> error;
    MemberReader top(root, "", error);
    MenuDocument document;
    DocumentHeader& header = document.header;
    ReadFormat(top);
    // A missing kind, "list" and an empty string all leave the header's default in place; any
    // other text except "menu" is an error.
    if (const auto kind = top.Text("documentKind")) {
        if (*kind == "menu") {
            header.documentKind = DocumentKind::Menu;
        } else if (*kind != "list" && !kind->empty()) {
            top.Fail({.code = JsonErrorCode::DocumentKindValue,
                      .path = "documentKind",
                      .found = ShownText(*kind)});
        }
    }
    header.itemsNameUnderIcon = top.Flag("itemsNameUnderIcon");
    header.disableIcons = top.Flag("disableIcons");
    header.nameFromFunction = top.Flag("nameFromFunction");
    // Both members are read before the branch, because whether nameId is used or refused depends
    // on nameFromFunction.
    const auto name = top.StoredText("name");
    const auto nameId = top.StoredText("nameId");
    if (header.nameFromFunction) {
        // Here the header's name holds a function id, so the shown name and the stored id are
        // resolved together, with the vocabulary to match names.
        header.name =
            top.FunctionIdOf("name", name, nameId, JsonStoredForm::MenuNameId, vocabulary);
    } else {
        // A plain name is stored as it is shown. A nameId beside it would have no effect, so it is
        // reported instead of being silently lost.
        if (nameId) top.Misplaced("nameId", JsonStoredForm::MenuNameId);
        header.name = name.value_or(std::string());
    }
    header.iconEnabled = top.Flag("iconEnabled");
    header.iconName = top.StoredText("iconName").value_or(std::string());
    // Without rows to read, the document's list stays empty.
    if (const JsonValue* softkeys = top.Rows("softkeys")) {
        ReadSoftkeys(*softkeys, "softkeys", vocabulary, error, document.softkeys);
    }
    if (const JsonValue* items = top.Rows("items")) {
        ReadItems(*items, "items", header.documentKind, vocabulary, error, document.items);
    }
    if (error) return std::move(*error);
    return document;
}

}  // namespace

std::string DocumentToJson(const MenuDocument& document, const FunctionDatabase& db,
                           Language language) {
    const DocumentHeader& header = document.header;
    // The document kind goes along with the language, as the display of a row's cells can depend
    // on it.
    const DisplayContext context{db, language, header.documentKind};
    JsonWriter out;
    // Every row takes its members' names and layout, about 400 bytes, and
    // its texts, shown at most twice as long as stored (escapes, Cyrillic).
    std::size_t texts = 0;
    // Only row texts are summed; the header's name and icon name are left to the fixed 1024 bytes
    // below. For 12 rows holding 300 bytes of text the reservation is 1024 + 400 * 12 + 2 * 300 =
    // 6424 bytes.
    for (const SoftkeyRow& softkey : document.softkeys) {
        texts += softkey.name.text.size() + softkey.function.text.size();
    }
    for (const ItemRow& item : document.items) {
        texts += item.name.text.size() + item.function.text.size() + item.animIcon.text.size() +
                 item.staticIcon.text.size() + item.submenuIcon.text.size();
    }
    out.Reserve(1024 + 400 * (document.softkeys.size() + document.items.size()) + 2 * texts);
    out.BeginObject();
    out.Key("format");
    out.Unsigned(kJsonFormat);
    out.Key("documentKind");
    out.String(DocumentKindText(header.documentKind));
    out.Key("itemsNameUnderIcon");
    out.Bool(header.itemsNameUnderIcon);
    out.Key("disableIcons");
    out.Bool(header.disableIcons);
    out.Key("nameFromFunction");
    out.Bool(header.nameFromFunction);
    // With nameFromFunction the header stores an id, so the text shown for it is passed beside the
    // stored one. Otherwise nullopt tells that the name has no translated form.
    PutShownText(
        out, "name",
        header.nameFromFunction ? std::optional(HeaderNameText(header, context)) : std::nullopt,
        header.name);
    out.Key("iconEnabled");
    out.Bool(header.iconEnabled);
    PutStoredText(out, "iconName", header.iconName);
    out.Key("softkeys");
    out.BeginArray();
    for (const SoftkeyRow& softkey : document.softkeys) PutSoftkey(out, softkey, context);
    out.EndArray();
    out.Key("items");
    out.BeginArray();
    for (const ItemRow& item : document.items) PutItem(out, item, context);
    out.EndArray();
    out.EndObject();
    std::string text = out.Take();
    text += '\n';
    return text;
}

JsonDocumentResult DocumentFromJson(std::string_view jsonText, const FunctionDatabase& db,
                                    Language language, std::vector<std::string>* unknownMembers) {
    // An exception may come after unknown members were collected, so the caller's list can already
    // hold entries when OutOfMemory is returned.
    try {
        return ReadDocument(jsonText, JsonVocabulary{db, language}, unknownMembers);
    } catch (const std::exception&) {
        // Only running out of memory is left to end up here.
        return JsonDocumentError{.code = JsonErrorCode::OutOfMemory};
    }
}

}  // namespace zelkor
