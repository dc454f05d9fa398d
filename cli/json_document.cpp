#include "cli/json_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/row_cells.h"
#include "cli/json_writer.h"
#include "base/text_encoding.h"
#include "vocab/display_names.h"

namespace zelkor {

namespace {

using Json = nlohmann::json;

// The lists hold at most this many characters per text.
constexpr std::size_t kMaxTextCharacters = 255;

// A value as a message shows it: strings and numbers as JSON, shortened to
// 40 characters; anything else by its type.
// The most of an offending text that a message quotes.
constexpr std::size_t kMaxQuotedBytes = 60;

std::string Shown(const Json& value) {
    if (!value.is_string() && !value.is_number()) return value.type_name();
    const std::string text = value.dump();
    const std::string_view head = Utf8Prefix(text, 40);
    return head.size() == text.size() ? text : std::string(head) + "...";
}

std::string ShownText(std::string_view text) { return Shown(Json(std::string(text))); }

std::string_view DocumentKindText(DocumentKind kind) {
    return kind == DocumentKind::Menu ? "menu" : "list";
}

// The name and the function of a row, each with its stored form where the
// text is shown by a name.
void PutNameAndFunction(JsonWriter& out, const RowName& name, const RowFunction& function,
                        const DisplayContext& context) {
    out.Key("name");
    out.String(NameText(name, context));
    if (name.kind == NameKind::FunctionId) {
        out.Key("nameId");
        out.String(name.text);
    }
    out.Key("nameKind");
    out.Unsigned(static_cast<unsigned>(name.kind));
    out.Key("function");
    out.String(FunctionText(function, context));
    if (function.kind == FunctionKind::PhoneFunction) {
        out.Key("functionId");
        out.String(function.text);
    }
    out.Key("functionKind");
    out.Unsigned(static_cast<unsigned>(function.kind));
}

void PutSoftkey(JsonWriter& out, const SoftkeyRow& softkey, const DisplayContext& context) {
    out.BeginObject();
    PutNameAndFunction(out, softkey.name, softkey.function, context);
    out.EndObject();
}

void PutIcon(JsonWriter& out, const ItemRow& item, const Icon& icon, int column,
             std::string_view member, std::string_view idMember, std::string_view kindMember,
             const DisplayContext& context) {
    out.Key(member);
    out.String(CellText(item, column, context));
    if (!idMember.empty() && ShowsStandardMenuName(icon, context.documentKind)) {
        out.Key(idMember);
        out.String(icon.text);
    }
    out.Key(kindMember);
    out.Unsigned(static_cast<unsigned>(icon.kind));
}

void PutItem(JsonWriter& out, const ItemRow& item, const DisplayContext& context) {
    out.BeginObject();
    PutNameAndFunction(out, item.name, item.function, context);
    PutIcon(out, item, item.animIcon, kItemAnimIconColumn, "animIcon", "animIconId",
            "animIconKind", context);
    PutIcon(out, item, item.staticIcon, kItemStaticIconColumn, "staticIcon", "staticIconId",
            "staticIconKind", context);
    PutIcon(out, item, item.submenuIcon, kItemSubmenuIconColumn, "submenuIcon", "",
            "submenuIconKind", context);
    for (const auto& [member, column] : {std::pair{"portalControl", kItemPortalColumn},
                                         std::pair{"activeIfPortal", kItemActiveColumn},
                                         std::pair{"hide", kItemHideColumn}}) {
        out.Key(member);
        out.String(CellText(item, column, context));
    }
    out.EndObject();
}

// How the shown texts of a document are taken back to stored forms.
struct Vocabulary {
    const FunctionDatabase& db;
    Language language;
};

// Reads the members of one JSON object; the first problem is kept and every
// later read gives its default.
class MemberReader {
public:
    MemberReader(const Json& object, std::string path, std::optional<JsonDocumentError>& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    std::string Path(std::string_view member) const {
        return path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    }

    bool Failed() const { return error_.has_value(); }

    // The member, or null when it is missing (or an error is pending).
    const Json* Find(std::string_view member) const {
        if (error_) return nullptr;
        const auto it = object_.find(member);
        return it == object_.end() ? nullptr : &*it;
    }

    // A string member; none when it is missing or refused.
    std::optional<std::string> Text(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return std::nullopt;
        if (!value->is_string()) {
            WrongType(member, JsonType::String);
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    // A text that goes into a row: the lists hold at most 255 characters.
    std::optional<std::string> RowText(std::string_view member) {
        std::optional<std::string> text = Text(member);
        if (!text) return text;
        const std::size_t characters = Utf8Length(*text);
        if (characters > kMaxTextCharacters) {
            Fail({.code = JsonErrorCode::TextTooLong, .path = Path(member), .count = characters});
            return std::nullopt;
        }
        return text;
    }

    bool Flag(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return false;
        if (!value->is_boolean()) {
            WrongType(member, JsonType::Boolean);
            return false;
        }
        return value->get<bool>();
    }

    unsigned Kind(std::string_view member, unsigned highest) {
        const Json* value = Find(member);
        if (!value) return 0;
        const bool inRange = value->is_number_unsigned() && value->get<std::uint64_t>() <= highest;
        if (!inRange) {
            Fail({.code = JsonErrorCode::KindOutOfRange,
                  .path = Path(member),
                  .found = Shown(*value),
                  .highest = highest});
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
        Fail({.code = JsonErrorCode::SwitchValue,
              .path = Path(member),
              .found = Shown(*value),
              .onText = onText,
              .offText = offText});
        return false;
    }

    // The member as an array of objects, at most kMaxRows of them; null when
    // missing or refused.
    const Json* Rows(std::string_view member) {
        const Json* value = Find(member);
        if (!value) return nullptr;
        if (!value->is_array()) {
            WrongType(member, JsonType::Array);
            return nullptr;
        }
        if (value->size() > kMaxRows) {
            Fail({.code = JsonErrorCode::TooManyRows, .path = Path(member), .count = value->size()});
            return nullptr;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (!(*value)[i].is_object()) {
                Fail({.code = JsonErrorCode::WrongType,
                      .path = Path(member) + "[" + std::to_string(i) + "]",
                      .expected = JsonType::Object});
                return nullptr;
            }
        }
        return value;
    }

    // The text that a stored form stands for. With `stored` given, it is the
    // result, and `shown` (when given) must satisfy `names`; otherwise
    // `fromShown` maps the shown text (or "" when missing).
    template <typename Names, typename FromShown>
    std::string StoredOrShown(std::string_view shownMember, const std::optional<std::string>& shown,
                              const std::optional<std::string>& stored, JsonStoredForm form,
                              Names names, FromShown fromShown) {
        if (!stored) return fromShown(shown.value_or(std::string()));
        if (shown && *shown != *stored && !names(*stored, *shown)) {
            Fail({.code = JsonErrorCode::NotStoredFormName,
                  .path = Path(shownMember),
                  .found = ShownText(*shown),
                  .form = form,
                  .stored = ShownText(*stored)});
        }
        return *stored;
    }

    // Refuses a stored-form member given where its text has no stored form.
    void Misplaced(std::string_view member, JsonStoredForm form) {
        Fail({.code = JsonErrorCode::StoredFormMisplaced, .path = Path(member), .form = form});
    }

    void Fail(JsonDocumentError error) {
        if (!error_) error_ = std::move(error);
    }

private:
    void WrongType(std::string_view member, JsonType expected) {
        Fail({.code = JsonErrorCode::WrongType, .path = Path(member), .expected = expected});
    }

    const Json& object_;
    std::string path_;
    std::optional<JsonDocumentError>& error_;
};

std::string RowPath(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A function id from a stored form or from a shown function name.
std::string FunctionIdOf(MemberReader& reader, std::string_view shownMember,
                         const std::optional<std::string>& shown,
                         const std::optional<std::string>& stored, JsonStoredForm form,
                         const Vocabulary& vocabulary) {
    return reader.StoredOrShown(
        shownMember, shown, stored, form,
        [&](const std::string& id, const std::string& name) {
            return IsFunctionDisplayName(vocabulary.db, id, name);
        },
        [&](const std::string& name) {
            return DisplayNameToFunctionId(vocabulary.db, vocabulary.language, name);
        });
}

RowName ReadRowName(MemberReader& row, const Vocabulary& vocabulary) {
    const auto shown = row.RowText("name");
    const auto stored = row.RowText("nameId");
    RowName name;
    name.kind = static_cast<NameKind>(row.Kind("nameKind", kHighestNameKind));
    if (name.kind == NameKind::FunctionId) {
        name.text = FunctionIdOf(row, "name", shown, stored, JsonStoredForm::NameId, vocabulary);
    } else {
        if (stored) row.Misplaced("nameId", JsonStoredForm::NameId);
        name.text = shown.value_or(std::string());
    }
    return name;
}

RowFunction ReadRowFunction(MemberReader& row, const Vocabulary& vocabulary) {
    const auto shown = row.RowText("function");
    const auto stored = row.RowText("functionId");
    RowFunction function;
    function.kind = static_cast<FunctionKind>(row.Kind("functionKind", kHighestFunctionKind));
    if (function.kind == FunctionKind::PhoneFunction) {
        function.text =
            FunctionIdOf(row, "function", shown, stored, JsonStoredForm::FunctionId, vocabulary);
    } else {
        if (stored) row.Misplaced("functionId", JsonStoredForm::FunctionId);
        function.text = shown.value_or(std::string());
    }
    return function;
}

// The members of one icon slot: its text, its stored form and its kind.
struct IconMembers {
    std::string_view text;
    std::string_view stored;  // empty: the slot never shows a standard menu
    std::string_view kind;
    bool animated;
};

Icon ReadIcon(MemberReader& row, const IconMembers& members, DocumentKind documentKind,
              Language language) {
    const auto shown = row.RowText(members.text);
    const auto stored = members.stored.empty() ? std::nullopt : row.RowText(members.stored);
    Icon icon;
    icon.kind = static_cast<IconKind>(row.Kind(members.kind, kHighestIconKind));
    if (members.stored.empty() || !ShowsStandardMenuName(icon, documentKind)) {
        if (stored) row.Misplaced(members.stored, JsonStoredForm::StandardMenuId);
        icon.text = shown.value_or(std::string());
        return icon;
    }
    const bool animated = members.animated;
    icon.text = row.StoredOrShown(
        members.text, shown, stored, JsonStoredForm::StandardMenuId,
        [animated](const std::string& id, const std::string& name) {
            return IsStandardMenuName(id, animated, name);
        },
        [animated, language](const std::string& name) {
            return animated ? AnimatedIdFromStandardName(language, name)
                            : StaticIdFromStandardName(language, name);
        });
    return icon;
}

constexpr IconMembers kAnimIconMembers{"animIcon", "animIconId", "animIconKind", true};
constexpr IconMembers kStaticIconMembers{"staticIcon", "staticIconId", "staticIconKind", false};
constexpr IconMembers kSubmenuIconMembers{"submenuIcon", "", "submenuIconKind", false};

void ReadSoftkeys(const Json& rows, const Vocabulary& vocabulary,
                  std::optional<JsonDocumentError>& error, std::vector<SoftkeyRow>& softkeys) {
    for (std::size_t i = 0; i < rows.size() && !error; ++i) {
        MemberReader row(rows[i], RowPath("softkeys", i), error);
        SoftkeyRow softkey;
        softkey.name = ReadRowName(row, vocabulary);
        softkey.function = ReadRowFunction(row, vocabulary);
        if (!error) softkeys.push_back(std::move(softkey));
    }
}

void ReadItems(const Json& rows, DocumentKind documentKind, const Vocabulary& vocabulary,
               std::optional<JsonDocumentError>& error, std::vector<ItemRow>& items) {
    for (std::size_t i = 0; i < rows.size() && !error; ++i) {
        MemberReader row(rows[i], RowPath("items", i), error);
        ItemRow item;
        item.name = ReadRowName(row, vocabulary);
        item.function = ReadRowFunction(row, vocabulary);
        item.animIcon = ReadIcon(row, kAnimIconMembers, documentKind, vocabulary.language);
        item.staticIcon = ReadIcon(row, kStaticIconMembers, documentKind, vocabulary.language);
        item.submenuIcon = ReadIcon(row, kSubmenuIconMembers, documentKind, vocabulary.language);
        item.hasSubmenuIcon = !item.submenuIcon.text.empty();
        item.portalControl = row.Switch("portalControl", kPortalEnable, kPortalDisable, false);
        // The value the condition asks for exists only with the condition.
        const bool active = row.Switch("activeIfPortal", kPortalTrue, kPortalFalse, true);
        item.activeIfPortal = item.portalControl && active;
        item.hide = row.Switch("hide", kHideYes, "", false);
        if (!error) items.push_back(std::move(item));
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
    // The parser quotes all it read of the token, which may be a string of
    // megabytes: its last kMaxQuotedBytes bytes are what tells.
    std::string shortened;
    constexpr std::string_view kLastRead = "last read: '";
    if (const std::size_t quote = what.find(kLastRead); quote != std::string_view::npos) {
        const std::size_t begin = quote + kLastRead.size();
        const std::size_t close = what.rfind('\'');
        if (close != std::string_view::npos && close > begin && close - begin > kMaxQuotedBytes) {
            std::size_t cut = close - kMaxQuotedBytes;
            // Not inside a character.
            while (cut < close && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) ++cut;
            shortened = std::string(what.substr(0, begin)) + "..." +
                        std::string(what.substr(cut));
            what = shortened;
        }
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

// Watches a parse for a member given twice in one object, which the parser
// would quietly take the last of. Its Event() is the parser's callback and
// keeps every value.
class RepeatedMemberWatch {
public:
    // The path of the first repeated member, e.g. "items[2].name", or none.
    const std::optional<std::string>& Repeated() const { return repeated_; }

    bool Event(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: {
                std::string path = ElementPath();
                frames_.push_back({event == Event::array_start, 0, std::move(path), {}, {}});
                break;
            }
            case Event::key: {
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second && !repeated_) {
                    repeated_ = frame.path.empty() ? frame.key : frame.path + "." + frame.key;
                }
                break;
            }
            case Event::value:
                ElementPath();  // a value in an array counts as its element
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t next = 0;  // arrays: the index of the next element
        std::string path;      // of the object or array itself
        std::string key;       // objects: the member being read
        std::set<std::string> keys;
    };

    // The path of the value that begins now; counts it in an array.
    std::string ElementPath() {
        if (frames_.empty()) return {};
        Frame& frame = frames_.back();
        if (frame.array) return frame.path + "[" + std::to_string(frame.next++) + "]";
        return frame.path.empty() ? frame.key : frame.path + "." + frame.key;
    }

    std::vector<Frame> frames_;
    std::optional<std::string> repeated_;
};

// The members of each object that a document has; any other is unknown.
constexpr std::string_view kTopMembers[] = {"format", "documentKind", "itemsNameUnderIcon", "disableIcons",
                                            "nameFromFunction", "name", "nameId", "iconEnabled",
                                            "iconName", "softkeys", "items"};
constexpr std::string_view kSoftkeyMembers[] = {"name", "nameId", "nameKind",
                                                "function", "functionId", "functionKind"};
constexpr std::string_view kItemMembers[] = {
    "name",           "nameId",       "nameKind",       "function",     "functionId",
    "functionKind",   "animIcon",     "animIconId",     "animIconKind", "staticIcon",
    "staticIconId",   "staticIconKind", "submenuIcon",  "submenuIconKind", "portalControl",
    "activeIfPortal", "hide"};

template <std::size_t N>
void AddUnknown(const Json& object, const std::string& path, const std::string_view (&known)[N],
                std::vector<std::string>& unknown) {
    if (!object.is_object()) return;
    for (const auto& [member, value] : object.items()) {
        if (std::find(std::begin(known), std::end(known), member) == std::end(known)) {
            unknown.push_back(path.empty() ? member : path + "." + member);
        }
    }
}

// The paths of the members the reader does not know, in the text's order
// within each object ("itmes", "items[2].nmae").
void FindUnknownMembers(const Json& root, std::vector<std::string>& unknown) {
    AddUnknown(root, "", kTopMembers, unknown);
    for (const auto& [list, known] : {std::pair{"softkeys", false}, std::pair{"items", true}}) {
        const auto rows = root.find(list);
        if (rows == root.end() || !rows->is_array()) continue;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const std::string path = RowPath(list, i);
            if (known) {
                AddUnknown((*rows)[i], path, kItemMembers, unknown);
            } else {
                AddUnknown((*rows)[i], path, kSoftkeyMembers, unknown);
            }
        }
    }
}

JsonDocumentResult ReadDocument(std::string_view jsonText, const Vocabulary& vocabulary,
                                std::vector<std::string>* unknownMembers) {
    // The parser would end the text at a NUL byte and leave what follows unread.
    if (const std::size_t nul = jsonText.find('\0'); nul != std::string_view::npos) {
        return JsonDocumentError{.code = JsonErrorCode::NulByte, .count = nul};
    }
    Json root;
    RepeatedMemberWatch watch;
    try {
        root = Json::parse(jsonText.begin(), jsonText.end(),
                           [&watch](int depth, Json::parse_event_t event, Json& parsed) {
                               return watch.Event(depth, event, parsed);
                           });
    } catch (const std::exception& e) {
        return JsonDocumentError{.code = JsonErrorCode::NotJson, .found = ParseDetail(e.what())};
    }
    if (const auto& repeated = watch.Repeated()) {
        return JsonDocumentError{.code = JsonErrorCode::RepeatedMember, .path = *repeated};
    }
    if (!root.is_object()) return JsonDocumentError{.code = JsonErrorCode::NotAnObject};

    if (unknownMembers != nullptr) FindUnknownMembers(root, *unknownMembers);

    std::optional<JsonDocumentError> error;
    MemberReader top(root, "", error);
    MenuDocument document;
    DocumentHeader& header = document.header;
    // A missing format is the first one.
    if (const Json* format = top.Find("format")) {
        if (!format->is_number_unsigned() || format->get<std::uint64_t>() != kJsonFormat) {
            top.Fail({.code = JsonErrorCode::FormatValue, .path = "format", .found = Shown(*format)});
        }
    }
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
    const auto name = top.Text("name");
    const auto nameId = top.Text("nameId");
    if (header.nameFromFunction) {
        header.name = FunctionIdOf(top, "name", name, nameId, JsonStoredForm::MenuNameId, vocabulary);
    } else {
        if (nameId) top.Misplaced("nameId", JsonStoredForm::MenuNameId);
        header.name = name.value_or(std::string());
    }
    header.iconEnabled = top.Flag("iconEnabled");
    header.iconName = top.Text("iconName").value_or(std::string());
    if (const Json* softkeys = top.Rows("softkeys")) {
        ReadSoftkeys(*softkeys, vocabulary, error, document.softkeys);
    }
    if (const Json* items = top.Rows("items")) {
        ReadItems(*items, header.documentKind, vocabulary, error, document.items);
    }
    if (error) return std::move(*error);
    return document;
}

}  // namespace

std::string DocumentToJson(const MenuDocument& document, const FunctionDatabase& db,
                           Language language) {
    const DocumentHeader& header = document.header;
    const DisplayContext context{db, language, header.documentKind};
    JsonWriter out;
    // Every row takes its members' names and layout, about 400 bytes, and
    // its texts, shown at most twice as long as stored (escapes, Cyrillic).
    std::size_t texts = 0;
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
    out.Key("name");
    out.String(HeaderNameText(header, context));
    if (header.nameFromFunction) {
        out.Key("nameId");
        out.String(header.name);
    }
    out.Key("iconEnabled");
    out.Bool(header.iconEnabled);
    out.Key("iconName");
    out.String(header.iconName);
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
    try {
        return ReadDocument(jsonText, Vocabulary{db, language}, unknownMembers);
    } catch (const std::exception&) {
        // Only running out of memory is left to end up here.
        return JsonDocumentError{.code = JsonErrorCode::OutOfMemory};
    }
}

}  // namespace zelkor
