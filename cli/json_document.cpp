#include "cli/json_document.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fsfile/text_encoding.h"
#include "model/row_buffer.h"
#include "model/row_operations.h"

namespace zelkor {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// Item cells.
constexpr int kNameCell = 0;
constexpr int kFunctionCell = 1;
constexpr int kAnimIconCell = 2;
constexpr int kStaticIconCell = 3;
constexpr int kSubmenuIconCell = 4;
constexpr int kPortalCell = 5;
constexpr int kActiveCell = 6;
constexpr int kHideCell = 7;

// A value as a message shows it: strings and numbers as JSON, shortened to
// 40 characters; anything else by its type.
std::string Shown(const Json& value) {
    if (!value.is_string() && !value.is_number()) return value.type_name();
    const std::string text = value.dump();
    const std::string_view head = Utf8Prefix(text, 40);
    return head.size() == text.size() ? text : std::string(head) + "...";
}

std::string_view DocumentKindText(DocumentKind kind) {
    return kind == DocumentKind::Menu ? "menu" : "list";
}

OrderedJson SoftkeyToJson(const RowList& softkeys, int row) {
    const KindWord kind = softkeys.Kind(row);
    OrderedJson out = OrderedJson::object();
    out["name"] = softkeys.Cell(row, kNameCell);
    out["nameKind"] = GetKindField(kind, kNameKindShift);
    out["function"] = softkeys.Cell(row, kFunctionCell);
    out["functionKind"] = GetKindField(kind, kFunctionKindShift);
    return out;
}

OrderedJson ItemToJson(const RowList& items, int row) {
    const KindWord kind = items.Kind(row);
    OrderedJson out = OrderedJson::object();
    out["name"] = items.Cell(row, kNameCell);
    out["nameKind"] = GetKindField(kind, kNameKindShift);
    out["function"] = items.Cell(row, kFunctionCell);
    out["functionKind"] = GetKindField(kind, kFunctionKindShift);
    out["animIcon"] = items.Cell(row, kAnimIconCell);
    out["animIconKind"] = GetKindField(kind, kAnimIconKindShift);
    out["staticIcon"] = items.Cell(row, kStaticIconCell);
    out["staticIconKind"] = GetKindField(kind, kStaticIconKindShift);
    out["submenuIcon"] = items.Cell(row, kSubmenuIconCell);
    out["submenuIconKind"] = GetKindField(kind, kSubmenuIconKindShift);
    out["portalControl"] = items.Cell(row, kPortalCell);
    out["activeIfPortal"] = items.Cell(row, kActiveCell);
    out["hide"] = items.Cell(row, kHideCell);
    return out;
}

// The messages of DocumentFromJson in both languages.
struct Messages {
    bool en;

    std::string NotJson(std::string_view detail) const {
        return std::string(en ? "not JSON: " : "это не JSON: ") + std::string(detail);
    }
    std::string NotObjectDocument() const {
        return en ? "the document must be a JSON object" : "документ должен быть объектом JSON";
    }
    std::string Expected(const std::string& path, std::string_view english,
                         std::string_view russian) const {
        return path + (en ? ": expected " : ": ожидается ") + std::string(en ? english : russian);
    }
    std::string ExpectedFound(const std::string& path, std::string_view english,
                              std::string_view russian, const std::string& found) const {
        return Expected(path, english, russian) + (en ? ", found " : ", найдено ") + found;
    }
    std::string TooLong(const std::string& path, std::size_t characters) const {
        const std::string count = std::to_string(characters);
        return en ? path + ": the text has " + count + " characters; at most 255 fit."
                  : path + ": в тексте " + count + " символов; помещается не более 255.";
    }
    std::string TooManyRows(const std::string& path, std::size_t rows) const {
        const std::string count = std::to_string(rows);
        return en ? path + ": " + count + " rows; at most 255 fit."
                  : path + ": " + count + " строк; помещается не более 255.";
    }
};

// Reads the members of one JSON object; the first problem is kept and every
// later read gives its default.
class MemberReader {
public:
    MemberReader(const Json& object, std::string path, const Messages& messages,
                 std::optional<std::string>& error)
        : object_(object), path_(std::move(path)), messages_(messages), error_(error) {}

    std::string Path(std::string_view member) const {
        return path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    }

    // The member, or null when it is missing (or an error is pending).
    const Json* Find(std::string_view member) const {
        if (error_) return nullptr;
        const auto it = object_.find(member);
        return it == object_.end() ? nullptr : &*it;
    }

    std::string Text(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return {};
        if (!value->is_string()) {
            Fail(messages_.Expected(Path(member), "a string", "строка"));
            return {};
        }
        return value->get<std::string>();
    }

    // A text that becomes a cell: the lists hold at most 255 characters.
    std::string CellText(std::string_view member) {
        std::string text = Text(member);
        const std::size_t characters = Utf8Length(text);
        if (characters > RowList::kMaxCellChars) Fail(messages_.TooLong(Path(member), characters));
        return text;
    }

    bool Flag(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return false;
        if (!value->is_boolean()) {
            Fail(messages_.Expected(Path(member), "true or false", "true или false"));
            return false;
        }
        return value->get<bool>();
    }

    unsigned Kind(std::string_view member, unsigned highest) {
        const Json* value = Find(member);
        if (!value) return 0;
        const std::string range = "0 to " + std::to_string(highest);
        const std::string rangeRu = "от 0 до " + std::to_string(highest);
        const bool inRange = value->is_number_unsigned() && value->get<std::uint64_t>() <= highest;
        if (!inRange) {
            Fail(messages_.ExpectedFound(Path(member), range, rangeRu, Shown(*value)));
            return 0;
        }
        return static_cast<unsigned>(value->get<std::uint64_t>());
    }

    // A cell that shows a switch: `onText`, `offText`, empty, or a boolean.
    // Returns whether it is on; a missing or empty member gives `empty`.
    bool Switch(std::string_view member, std::string_view onText, std::string_view offText,
                bool empty) {
        const Json* value = Find(member);
        if (!value) return empty;
        if (value->is_boolean()) return value->get<bool>();
        if (value->is_string()) {
            const std::string& text = value->get_ref<const std::string&>();
            if (text.empty()) return empty;
            if (text == onText) return true;
            if (!offText.empty() && text == offText) return false;
        }
        std::string choices = "\"" + std::string(onText) + "\", ";
        if (!offText.empty()) choices += "\"" + std::string(offText) + "\", ";
        choices += "\"\", true ";
        Fail(messages_.ExpectedFound(Path(member), choices + "or false", choices + "или false",
                                     Shown(*value)));
        return false;
    }

    // The member as an array of objects, at most RowList::kMaxRows of them;
    // null when missing or refused.
    const Json* Rows(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Fail(messages_.Expected(Path(member), "an array", "массив"));
            return nullptr;
        }
        if (value->size() > RowList::kMaxRows) {
            Fail(messages_.TooManyRows(Path(member), value->size()));
            return nullptr;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_object()) {
                Fail(messages_.Expected(Path(member) + "[" + std::to_string(i) + "]", "an object",
                                        "объект"));
                return nullptr;
            }
        }
        return value;
    }

    void Fail(std::string message) {
        if (!error_) error_ = std::move(message);
    }

private:
    const Json& object_;
    std::string path_;
    const Messages& messages_;
    std::optional<std::string>& error_;
};

std::string RowPath(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A row composed from scratch: its kind word starts as its index, all kind
// fields 0; the name and function kinds follow.
RowBuffer NewRow(MemberReader& row, int index) {
    RowBuffer buffer;
    buffer.rowIndex = index;
    buffer.name = row.CellText("name");
    buffer.function = row.CellText("function");
    buffer.kind = KindWord(static_cast<unsigned>(index));
    buffer.kind = SetKindField(buffer.kind, row.Kind("nameKind", 3), kNameKindShift);
    buffer.kind = SetKindField(buffer.kind, row.Kind("functionKind", 15), kFunctionKindShift);
    return buffer;
}

void ReadSoftkeys(const Json& rows, const Messages& messages, std::optional<std::string>& error,
                  RowList& softkeys) {
    for (std::size_t i = 0; i < rows.size() && !error; ++i) {
        MemberReader row(rows[i], RowPath("softkeys", i), messages, error);
        RowBuffer buffer = NewRow(row, static_cast<int>(i));
        if (!error) WriteSoftkeyRow(softkeys, buffer);
    }
}

void ReadItems(const Json& rows, const Messages& messages, std::optional<std::string>& error,
               RowList& items) {
    for (std::size_t i = 0; i < rows.size() && !error; ++i) {
        MemberReader row(rows[i], RowPath("items", i), messages, error);
        RowBuffer buffer = NewRow(row, static_cast<int>(i));
        buffer.animIcon = row.CellText("animIcon");
        buffer.staticIcon = row.CellText("staticIcon");
        buffer.submenuIcon = row.CellText("submenuIcon");
        buffer.hasSubmenuIcon = !buffer.submenuIcon.empty();
        buffer.kind = SetKindField(buffer.kind, row.Kind("animIconKind", 1), kAnimIconKindShift);
        buffer.kind = SetKindField(buffer.kind, row.Kind("staticIconKind", 1), kStaticIconKindShift);
        buffer.kind = SetKindField(buffer.kind, row.Kind("submenuIconKind", 1), kSubmenuIconKindShift);
        buffer.portalControl = row.Switch("portalControl", kPortalEnable, kPortalDisable, false);
        buffer.activeIfPortal = row.Switch("activeIfPortal", kPortalTrue, kPortalFalse, true);
        buffer.hide = row.Switch("hide", kHideYes, "", false) ? kHideYes : "";
        if (!error) WriteItemRow(items, buffer);
    }
}

// The parser's own description without its "[json.exception...] " prefix.
// It quotes the input it stopped at; bytes there that are not UTF-8 are
// shown as <XX>, so that the message itself is UTF-8.
std::string ParseDetail(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        const std::size_t end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    std::string detail;
    for (std::size_t i = 0; i < what.size();) {
        const auto lead = static_cast<unsigned char>(what[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length > 0 && i + length <= what.size() && IsValidUtf8(what.substr(i, length))) {
            detail += what.substr(i, length);
            i += length;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", lead);
            detail += hex;
            ++i;
        }
    }
    return detail;
}

JsonDocumentResult ReadDocument(std::string_view jsonText, const Messages& messages) {
    Json root;
    try {
        root = Json::parse(jsonText.begin(), jsonText.end());
    } catch (const std::exception& e) {
        return JsonDocumentError{messages.NotJson(ParseDetail(e.what()))};
    }
    if (!root.is_object()) return JsonDocumentError{messages.NotObjectDocument()};

    std::optional<std::string> error;
    MemberReader top(root, "", messages, error);
    MenuDocument document;
    DocumentHeader& header = document.header;
    const std::string kind = top.Text("documentKind");
    if (kind == "menu") {
        header.documentKind = DocumentKind::Menu;
    } else if (kind == "list" || kind.empty()) {
        header.documentKind = DocumentKind::List;
    } else {
        top.Fail(messages.ExpectedFound("documentKind", "\"menu\" or \"list\"",
                                        "\"menu\" или \"list\"", Shown(Json(kind))));
    }
    header.itemsNameUnderIcon = top.Flag("itemsNameUnderIcon");
    header.disableIcons = top.Flag("disableIcons");
    header.nameFromFunction = top.Flag("nameFromFunction");
    header.name = top.Text("name");
    header.iconEnabled = top.Flag("iconEnabled");
    header.iconName = top.Text("iconName");
    if (const Json* softkeys = top.Rows("softkeys")) {
        ReadSoftkeys(*softkeys, messages, error, document.softkeys);
    }
    if (const Json* items = top.Rows("items")) ReadItems(*items, messages, error, document.items);
    if (error) return JsonDocumentError{std::move(*error)};
    return document;
}

}  // namespace

std::string DocumentToJson(const MenuDocument& document) {
    const DocumentHeader& header = document.header;
    OrderedJson out = OrderedJson::object();
    out["documentKind"] = DocumentKindText(header.documentKind);
    out["itemsNameUnderIcon"] = header.itemsNameUnderIcon;
    out["disableIcons"] = header.disableIcons;
    out["nameFromFunction"] = header.nameFromFunction;
    out["name"] = header.name;
    out["iconEnabled"] = header.iconEnabled;
    out["iconName"] = header.iconName;
    OrderedJson softkeys = OrderedJson::array();
    for (int row = 0; row < document.softkeys.Count(); ++row) {
        softkeys.push_back(SoftkeyToJson(document.softkeys, row));
    }
    out["softkeys"] = std::move(softkeys);
    OrderedJson items = OrderedJson::array();
    for (int row = 0; row < document.items.Count(); ++row) {
        items.push_back(ItemToJson(document.items, row));
    }
    out["items"] = std::move(items);
    return out.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

JsonDocumentResult DocumentFromJson(std::string_view jsonText, Language language) {
    const Messages messages{language == Language::English};
    try {
        return ReadDocument(jsonText, messages);
    } catch (const std::exception& e) {
        // Only running out of memory is left to end up here.
        return JsonDocumentError{e.what()};
    }
}

}  // namespace zelkor
