/*
 * Turns softkey and item rows into JSON objects and reads them back into row structs. Going out, a
 * text shown by a name is followed by its stored form in an "Id" member, and a stored text that is
 * not UTF-8 by its hex in a "Bytes" member. Coming in, a MemberReader stands over one object, and
 * the row's kind, read first, decides whether the shown text is taken as it is or resolved to a
 * stored form. One optional error is passed through all the readers: the first failure stays in
 * it, later lookups find nothing, and the row loops stop, so a returned row counts only while that
 * error is empty.
 */
#include "app/json/json_rows.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "app/json/hex_bytes.h"
#include "app/json/json_format.h"
#include "base/text_encoding.h"
#include "vocab/display_names.h"

namespace zelkor {

namespace {

// The lists hold at most this many characters per text.
constexpr std::size_t kMaxTextCharacters = 255;

// The name and the function of a row, each with its stored form where the
// text is shown by a name.
void PutNameAndFunction(JsonWriter& out, const RowName& name, const RowFunction& function,
                        const DisplayContext& context) {
    // Only a name of kind FunctionId gets a "nameId"; for any other kind the empty optional puts
    // the text itself under "name". ReadRowName relies on this and refuses a "nameId" beside
    // another kind.
    PutShownText(
        out, "name",
        name.kind == NameKind::FunctionId ? std::optional(NameText(name, context)) : std::nullopt,
        name.text);
    out.Key("nameKind");
    // Kinds go out as plain unsigned numbers, the one form that MemberReader::Kind accepts.
    out.Unsigned(static_cast<unsigned>(name.kind));
    PutShownText(out, "function",
                 function.kind == FunctionKind::PhoneFunction
                     ? std::optional(FunctionText(function, context))
                     : std::nullopt,
                 function.text);
    out.Key("functionKind");
    out.Unsigned(static_cast<unsigned>(function.kind));
}

// The caller passes the column that belongs to `icon`, as the text comes from the item's cell in
// that column and not from the icon. The icon's own text is written only as the stored form,
// beside a standard menu name.
void PutIcon(JsonWriter& out, const ItemRow& item, const Icon& icon, int column,
             std::string_view member, std::string_view idMember, std::string_view kindMember,
             const DisplayContext& context) {
    if (!idMember.empty() && ShowsStandardMenuName(icon, context.documentKind)) {
        out.Key(member);
        out.String(CellText(item, column, context));
        PutStoredText(out, idMember, icon.text);
    } else {
        // Here the cell's text is itself what ReadIcon will take as the icon's text, so it goes
        // through PutStoredText and keeps bytes that are not UTF-8.
        PutStoredText(out, member, CellText(item, column, context));
    }
    out.Key(kindMember);
    out.Unsigned(static_cast<unsigned>(icon.kind));
}

// The members of one icon slot: its text, its stored form and its kind.
struct IconMembers {
    std::string_view text;
    std::string_view stored;  // empty: the slot never shows a standard menu
    std::string_view kind;
    // Chooses between the animated and the static menu names when a shown name is checked or
    // mapped to its id.
    bool animated;
};

// These names must stay equal to those PutItem passes to PutIcon: a member under another name
// would be taken as missing, without an error.
constexpr IconMembers kAnimIconMembers{"animIcon", "animIconId", "animIconKind", true};
constexpr IconMembers kStaticIconMembers{"staticIcon", "staticIconId", "staticIconKind", false};
constexpr IconMembers kSubmenuIconMembers{"submenuIcon", "", "submenuIconKind", false};

// The members of an item that a softkey does not have.
constexpr std::string_view kItemOnlyMembers[] = {
    "animIcon",          "animIconBytes",  "animIconId",      "animIconIdBytes",
    "animIconKind",      "staticIcon",     "staticIconBytes", "staticIconId",
    "staticIconIdBytes", "staticIconKind", "submenuIcon",     "submenuIconBytes",
    "submenuIconKind",   "portalControl",  "activeIfPortal",  "hide"};

RowName ReadRowName(MemberReader& row, const JsonVocabulary& vocabulary) {
    auto shown = row.RowText("name");
    const auto stored = row.RowText("nameId");
    RowName name;
    // Kind has already bounded the number, or given 0 for a missing or refused member, so the cast
    // gets nothing above kHighestNameKind.
    name.kind = static_cast<NameKind>(row.Kind("nameKind", kHighestNameKind));
    if (name.kind == NameKind::FunctionId) {
        name.text = row.FunctionIdOf("name", shown, stored, JsonStoredForm::NameId, vocabulary);
    } else {
        // A stored form that this kind does not use is refused, since dropping it would silently
        // lose what the text says.
        if (stored) row.Misplaced("nameId", JsonStoredForm::NameId);
        name.text = std::move(shown).value_or(std::string());
    }
    return name;
}

// Works as ReadRowName does, with PhoneFunction as the kind whose text is a stored id. The shown
// text is read before the id and the kind, so when several are wrong its error is the one
// reported.
RowFunction ReadRowFunction(MemberReader& row, const JsonVocabulary& vocabulary) {
    auto shown = row.RowText("function");
    const auto stored = row.RowText("functionId");
    RowFunction function;
    function.kind = static_cast<FunctionKind>(row.Kind("functionKind", kHighestFunctionKind));
    if (function.kind == FunctionKind::PhoneFunction) {
        function.text =
            row.FunctionIdOf("function", shown, stored, JsonStoredForm::FunctionId, vocabulary);
    } else {
        if (stored) row.Misplaced("functionId", JsonStoredForm::FunctionId);
        function.text = std::move(shown).value_or(std::string());
    }
    return function;
}

Icon ReadIcon(MemberReader& row, const IconMembers& members, DocumentKind documentKind,
              Language language) {
    auto shown = row.RowText(members.text);
    // The submenu slot has no stored member, so nothing is looked up for it; an empty name would
    // otherwise be searched for as a key.
    const auto stored = members.stored.empty() ? std::nullopt : row.RowText(members.stored);
    Icon icon;
    icon.kind = static_cast<IconKind>(row.Kind(members.kind, kHighestIconKind));
    // The kind has to be set before this question is asked, while the icon's text is still empty
    // at this point.
    if (members.stored.empty() || !ShowsStandardMenuName(icon, documentKind)) {
        if (stored) row.Misplaced(members.stored, JsonStoredForm::StandardMenuId);
        icon.text = std::move(shown).value_or(std::string());
        return icon;
    }
    icon.text = row.StandardMenuIdOf(members.text, shown, stored, members.animated, language);
    return icon;
}

}  // namespace

// The text is written in either case; "name" with bytes that are not UTF-8 is followed by
// "nameBytes", from which StoredText restores the exact bytes.
void PutStoredText(JsonWriter& out, std::string_view member, std::string_view text) {
    out.Key(member);
    out.String(text);
    if (IsValidUtf8(text)) return;
    out.Key(std::string(member) + "Bytes");
    out.String(HexOfBytes(text));
}

// With a shown name, "function" holds the name and "functionId" the stored form, which may in turn
// bring "functionIdBytes". Without one, the stored text takes the place of the name under
// "function".
void PutShownText(JsonWriter& out, std::string_view member, const std::optional<std::string>& shown,
                  std::string_view stored) {
    if (!shown) {
        PutStoredText(out, member, stored);
        return;
    }
    out.Key(member);
    out.String(*shown);
    PutStoredText(out, std::string(member) + "Id", stored);
}

void PutSoftkey(JsonWriter& out, const SoftkeyRow& softkey, const DisplayContext& context) {
    out.BeginObject();
    PutNameAndFunction(out, softkey.name, softkey.function, context);
    out.EndObject();
}

void PutItem(JsonWriter& out, const ItemRow& item, const DisplayContext& context) {
    out.BeginObject();
    PutNameAndFunction(out, item.name, item.function, context);
    PutIcon(out, item, item.animIcon, kItemAnimIconColumn, "animIcon", "animIconId", "animIconKind",
            context);
    PutIcon(out, item, item.staticIcon, kItemStaticIconColumn, "staticIcon", "staticIconId",
            "staticIconKind", context);
    PutIcon(out, item, item.submenuIcon, kItemSubmenuIconColumn, "submenuIcon", "",
            "submenuIconKind", context);
    out.Key("portalControl");
    out.Bool(item.portalControl);
    out.Key("activeIfPortal");
    // Written as false whenever portalControl is off, whatever the row holds, which is also what
    // ReadItem makes of it.
    out.Bool(item.portalControl && item.activeIfPortal);
    out.Key("hide");
    out.Bool(item.hide);
    out.EndObject();
}

// A text without "format" is accepted. With formats 1 to 2 readable, 0 and 3 fail on the range,
// and -1 or "2" on the type. The number is not passed on: Switch takes the switches of both
// formats whatever it says.
void ReadFormat(MemberReader& top) {
    const JsonValue* format = top.Find("format");
    if (format == nullptr) return;
    if (!format->Is(JsonValueType::Unsigned) || format->number < kOldestJsonFormat ||
        format->number > kJsonFormat) {
        top.Fail(
            {.code = JsonErrorCode::FormatValue, .path = "format", .found = ShownValue(*format)});
    }
}

std::string RowPath(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// An empty path stands for the whole text's object, whose members are named without a leading dot;
// with the path "rows[3]", "name" becomes "rows[3].name".
std::string MemberReader::Path(std::string_view member) const {
    return path_.empty() ? std::string(member) : path_ + "." + std::string(member);
}

const JsonValue* MemberReader::Find(std::string_view member) const {
    // Once an error is set, every member looks missing. The readers can therefore run on to their
    // end without checks of their own, falling back to their defaults.
    if (error_) return nullptr;
    return object_.Find(member);
}

// Returns nothing both for a missing member and for one of the wrong type; only the error tells
// the two apart.
std::optional<std::string> MemberReader::Text(std::string_view member) {
    const JsonValue* value = Find(member);
    if (!value) return std::nullopt;
    if (!value->Is(JsonValueType::String)) {
        WrongType(member, JsonType::String);
        return std::nullopt;
    }
    return std::string(value->text);
}

// Joins a text with its "Bytes" member. Without the hex the shown text is the result; with it the
// decoded bytes are, even when the shown text is missing. For the bytes 41 FF the shown text must
// be "A" followed by U+FFFD, and the two original bytes are returned.
std::optional<std::string> MemberReader::StoredText(std::string_view member) {
    std::optional<std::string> shown = Text(member);
    const std::string bytesMember = std::string(member) + "Bytes";
    const std::optional<std::string> hex = Text(bytesMember);
    if (!hex) return shown;
    std::optional<std::string> bytes = BytesOfHex(*hex);
    if (!bytes) {
        Fail({.code = JsonErrorCode::BadHexBytes,
              .path = Path(bytesMember),
              .found = ShownText(*hex)});
        return std::nullopt;
    }
    // A shown text edited after the dump is not overruled by stale bytes.
    if (shown && *shown != ShownUtf8(*bytes)) {
        Fail({.code = JsonErrorCode::BytesDiffer,
              .path = Path(member),
              .found = std::string(member),
              .stored = bytesMember});
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> MemberReader::RowText(std::string_view member) {
    std::optional<std::string> text = StoredText(member);
    if (!text) return text;
    // The limit counts characters of the restored text, not bytes: 255 letters of two bytes each
    // pass with 510 bytes, while 256 plain letters fail.
    const std::size_t characters = Utf8Length(*text);
    if (characters > kMaxTextCharacters) {
        Fail({.code = JsonErrorCode::TextTooLong, .path = Path(member), .count = characters});
        return std::nullopt;
    }
    return text;
}

// Takes booleans only and treats a missing member as false; the texts of format 1 are left to
// Switch.
bool MemberReader::Flag(std::string_view member) {
    const JsonValue* value = Find(member);
    if (!value) return false;
    if (!value->Is(JsonValueType::Boolean)) {
        WrongType(member, JsonType::Boolean);
        return false;
    }
    return value->boolean;
}

unsigned MemberReader::Kind(std::string_view member, unsigned highest) {
    const JsonValue* value = Find(member);
    if (!value) return 0;
    // The comparison is made on the full 64 bits, before the narrowing below; 4294967296 cast to a
    // 32-bit unsigned first would pass as kind 0. A negative number has the type Integer and fails
    // on that.
    const bool inRange = value->Is(JsonValueType::Unsigned) && value->number <= highest;
    if (!inRange) {
        Fail({.code = JsonErrorCode::KindOutOfRange,
              .path = Path(member),
              .found = ShownValue(*value),
              .highest = highest});
        return 0;
    }
    return static_cast<unsigned>(value->number);
}

// Reads a switch in either format: a boolean, or the text of a cell. `empty` is the answer for a
// missing member and for "", so each switch brings its own default.
bool MemberReader::Switch(std::string_view member, std::string_view onText,
                          std::string_view offText, bool empty) {
    const JsonValue* value = Find(member);
    if (!value) return empty;
    if (value->Is(JsonValueType::Boolean)) return value->boolean;
    if (value->Is(JsonValueType::String)) {
        const std::string_view text = value->text;
        if (text.empty()) return empty;
        if (text == onText) return true;
        // An empty `offText` means that the switch has no text for off; any text but `onText` and
        // "" is then refused.
        if (!offText.empty() && text == offText) return false;
    }
    Fail({.code = JsonErrorCode::SwitchValue,
          .path = Path(member),
          .found = ShownValue(*value),
          .onText = onText,
          .offText = offText});
    return false;
}

// Checks the whole list before a row is read, so that the row readers get objects only. An empty
// array is returned as a list without rows; null means missing or refused.
const JsonValue* MemberReader::Rows(std::string_view member) {
    const JsonValue* value = Find(member);
    if (!value) return nullptr;
    if (!value->Is(JsonValueType::Array)) {
        WrongType(member, JsonType::Array);
        return nullptr;
    }
    const std::size_t count = value->members.size();
    if (count > kMaxRows) {
        Fail({.code = JsonErrorCode::TooManyRows, .path = Path(member), .count = count});
        return nullptr;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value->members[i].value.Is(JsonValueType::Object)) {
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
std::string MemberReader::StoredOrShown(std::string_view shownMember,
                                        const std::optional<std::string>& shown,
                                        const std::optional<std::string>& stored,
                                        JsonStoredForm form, Names names, FromShown fromShown) {
    // Without an id, as in rows written by hand, the shown text alone decides; a missing one is
    // mapped as "".
    if (!stored) return fromShown(shown.value_or(std::string()));
    // A stored form that is not UTF-8 is shown with U+FFFD.
    if (shown && *shown != *stored && *shown != ShownUtf8(*stored) && !names(*stored, *shown)) {
        // Reached when the shown text is neither the id itself, nor the id with U+FFFD, nor one of
        // its names. A name edited beside an old id is thus reported, where taking the id would
        // undo the edit.
        Fail({.code = JsonErrorCode::NotStoredFormName,
              .path = Path(shownMember),
              .found = ShownText(*shown),
              .form = form,
              .stored = ShownText(*stored)});
    }
    // Returned after a failure too; the error, not this text, tells the caller that the row is
    // refused.
    return *stored;
}

// Serves names and functions alike, `form` going only into the error. The check of a name against
// a given id is passed no language, while a name without an id is looked up in the vocabulary's
// language.
std::string MemberReader::FunctionIdOf(std::string_view shownMember,
                                       const std::optional<std::string>& shown,
                                       const std::optional<std::string>& stored,
                                       JsonStoredForm form, const JsonVocabulary& vocabulary) {
    return StoredOrShown(
        shownMember, shown, stored, form,
        [&](const std::string& id, const std::string& name) {
            return IsFunctionDisplayName(vocabulary.db, id, name);
        },
        [&](const std::string& name) {
            return DisplayNameToFunctionId(vocabulary.db, vocabulary.language, name);
        });
}

// `animated` must match the slot being read, as it selects the names both for checking a given id
// and for finding one.
std::string MemberReader::StandardMenuIdOf(std::string_view shownMember,
                                           const std::optional<std::string>& shown,
                                           const std::optional<std::string>& stored, bool animated,
                                           Language language) {
    return StoredOrShown(
        shownMember, shown, stored, JsonStoredForm::StandardMenuId,
        [animated](const std::string& id, const std::string& name) {
            return IsStandardMenuName(id, animated, name);
        },
        [animated, language](const std::string& name) {
            return animated ? AnimatedIdFromStandardName(language, name)
                            : StaticIdFromStandardName(language, name);
        });
}

void MemberReader::Misplaced(std::string_view member, JsonStoredForm form) {
    Fail({.code = JsonErrorCode::StoredFormMisplaced, .path = Path(member), .form = form});
}

void MemberReader::Fail(JsonDocumentError error) {
    // Keeping the first error makes the order of the reads decide which of several faults is
    // reported, and spares the readers from stopping at once.
    if (!error_) error_ = std::move(error);
}

void MemberReader::WrongType(std::string_view member, JsonType expected) {
    Fail({.code = JsonErrorCode::WrongType, .path = Path(member), .expected = expected});
}

SoftkeyRow ReadSoftkey(const JsonValue& row, std::string path, const JsonVocabulary& vocabulary,
                       std::optional<JsonDocumentError>& error) {
    MemberReader reader(row, std::move(path), error);
    SoftkeyRow softkey;
    softkey.name = ReadRowName(reader, vocabulary);
    softkey.function = ReadRowFunction(reader, vocabulary);
    return softkey;
}

ItemRow ReadItem(const JsonValue& row, std::string path, DocumentKind documentKind,
                 const JsonVocabulary& vocabulary, std::optional<JsonDocumentError>& error) {
    MemberReader reader(row, std::move(path), error);
    ItemRow item;
    item.name = ReadRowName(reader, vocabulary);
    item.function = ReadRowFunction(reader, vocabulary);
    item.animIcon = ReadIcon(reader, kAnimIconMembers, documentKind, vocabulary.language);
    item.staticIcon = ReadIcon(reader, kStaticIconMembers, documentKind, vocabulary.language);
    item.submenuIcon = ReadIcon(reader, kSubmenuIconMembers, documentKind, vocabulary.language);
    // Derived from the text alone: a missing "submenuIcon" and an empty one both give false,
    // whatever "submenuIconKind" says.
    item.hasSubmenuIcon = !item.submenuIcon.text.empty();
    item.portalControl = reader.Switch("portalControl", kPortalEnable, kPortalDisable, false);
    // activeIfPortal is kept only when portalControl is on.
    const bool active = reader.Switch("activeIfPortal", kPortalTrue, kPortalFalse, true);
    // A missing "activeIfPortal" counts as true, so a row with only "portalControl": true becomes
    // active, while one with "portalControl": false stays inactive even if "activeIfPortal" is
    // true, and without an error.
    item.activeIfPortal = item.portalControl && active;
    item.hide = reader.Switch("hide", kHideYes, "", false);
    return item;
}

// Appends to `softkeys` without clearing it. If row 3 fails, rows 0 to 2 remain there, so the
// caller has to look at `error` before using them. The elements should have passed
// MemberReader::Rows: one that is no object would read as a row with all its members missing.
void ReadSoftkeys(const JsonValue& rows, std::string_view list, const JsonVocabulary& vocabulary,
                  std::optional<JsonDocumentError>& error, std::vector<SoftkeyRow>& softkeys) {
    for (std::size_t i = 0; i < rows.members.size() && !error; ++i) {
        SoftkeyRow softkey =
            ReadSoftkey(rows.members[i].value, RowPath(list, i), vocabulary, error);
        // The error may have been set by this very row, whose fields are then partly defaults.
        if (!error) softkeys.push_back(std::move(softkey));
    }
}

// Follows ReadSoftkeys in its order and its handling of errors; `documentKind` is needed for the
// icons, as it helps decide which of them are standard menus.
void ReadItems(const JsonValue& rows, std::string_view list, DocumentKind documentKind,
               const JsonVocabulary& vocabulary, std::optional<JsonDocumentError>& error,
               std::vector<ItemRow>& items) {
    for (std::size_t i = 0; i < rows.members.size() && !error; ++i) {
        ItemRow item =
            ReadItem(rows.members[i].value, RowPath(list, i), documentKind, vocabulary, error);
        if (!error) items.push_back(std::move(item));
    }
}

// Compares whole names, so the "Bytes" and "Id" forms count only because kItemOnlyMembers lists
// them one by one. A new member that PutItem alone writes needs an entry there for each form it
// can take.
bool IsItemOnlyMember(std::string_view member) {
    return std::find(std::begin(kItemOnlyMembers), std::end(kItemOnlyMembers), member) !=
           std::end(kItemOnlyMembers);
}

}  // namespace zelkor
