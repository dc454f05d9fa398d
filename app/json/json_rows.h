#pragma once

// The rows of a menu document in its JSON form, shared by the document
// (json_document.h) and the clipboard (row_clipboard.h): one writer and one
// reader per kind of row, and the reader of an object's members. Used inside
// the JSON library only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/json/json_errors.h"
#include "app/json/json_parse.h"
#include "app/json/json_writer.h"
#include "app/texts/row_cells.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// A softkey as one object: {name, [nameId], nameKind, function, [functionId], functionKind}.
void PutSoftkey(JsonWriter& out, const SoftkeyRow& softkey, const DisplayContext& context);
// An item as one object, the members of a softkey followed by animIcon,
// [animIconId], animIconKind, staticIcon, [staticIconId], staticIconKind,
// submenuIcon, submenuIconKind and the switches portalControl,
// activeIfPortal (false without portalControl) and hide as booleans.
void PutItem(JsonWriter& out, const ItemRow& item, const DisplayContext& context);

// A text of the document under `member`, and when it is not UTF-8 (the
// string then shows U+FFFD in place of what is not) its bytes as hex digits
// under `member` + "Bytes", so that they are kept.
void PutStoredText(JsonWriter& out, std::string_view member, std::string_view text);
// A text that may be shown by a name: with `shown`, the name under `member`
// and the stored form under `member` + "Id"; without, the stored form under
// `member` (each by PutStoredText's rule).
void PutShownText(JsonWriter& out, std::string_view member, const std::optional<std::string>& shown,
                  std::string_view stored);

// How the shown texts of rows are taken back to stored forms.
struct JsonVocabulary {
    const FunctionDatabase& db;
    Language language;
};

// Reads the members of one JSON object; the first problem is kept in
// `error` and every later read gives its default.
class MemberReader {
public:
    // `path`: the object's own path ("items[2]"; empty for the whole text).
    MemberReader(const JsonValue& object, std::string path, std::optional<JsonDocumentError>& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // The path of a member of the object.
    std::string Path(std::string_view member) const;
    bool Failed() const { return error_.has_value(); }
    // The member, or null when it is missing (or an error is pending).
    const JsonValue* Find(std::string_view member) const;
    // A string member; none when it is missing or refused.
    std::optional<std::string> Text(std::string_view member);
    // A text of the document that PutStoredText wrote: the bytes of
    // `member` + "Bytes" when that is given (refused when they are no hex
    // digits, or when `member` is given too and is not their shown form),
    // else the string member.
    std::optional<std::string> StoredText(std::string_view member);
    // A stored text that goes into a row: the lists hold at most 255 characters.
    std::optional<std::string> RowText(std::string_view member);
    bool Flag(std::string_view member);
    // An integer from 0 to `highest`; 0 when missing.
    unsigned Kind(std::string_view member, unsigned highest);
    // A cell that shows a switch: `onText`, `offText`, empty, or a boolean.
    // Returns whether it is on; a missing or empty member gives `empty`.
    bool Switch(std::string_view member, std::string_view onText, std::string_view offText,
                bool empty);
    // The member as an array of objects, at most kMaxRows of them; null when
    // missing or refused.
    const JsonValue* Rows(std::string_view member);
    // A function id: the stored form `stored` when given (`shown`, when
    // given too, must be one of its names or the id itself), else the first
    // function with the display name `shown` in the vocabulary's language.
    std::string FunctionIdOf(std::string_view shownMember, const std::optional<std::string>& shown,
                             const std::optional<std::string>& stored, JsonStoredForm form,
                             const JsonVocabulary& vocabulary);
    // A standard-menu id of an animated (or static) icon, the same way from
    // its stored form or its standard menu name.
    std::string StandardMenuIdOf(std::string_view shownMember,
                                 const std::optional<std::string>& shown,
                                 const std::optional<std::string>& stored, bool animated,
                                 Language language);
    // Refuses a stored-form member given where its text has no stored form.
    void Misplaced(std::string_view member, JsonStoredForm form);
    void Fail(JsonDocumentError error);

private:
    void WrongType(std::string_view member, JsonType expected);
    template <typename Names, typename FromShown>
    std::string StoredOrShown(std::string_view shownMember, const std::optional<std::string>& shown,
                              const std::optional<std::string>& stored, JsonStoredForm form,
                              Names names, FromShown fromShown);

    const JsonValue& object_;
    std::string path_;
    std::optional<JsonDocumentError>& error_;
};

// Refuses a "format" member of the object that is not a format from
// kOldestJsonFormat to kJsonFormat; a missing one is format 1.
void ReadFormat(MemberReader& top);

// "softkeys[2]"; with an empty `list`, "[2]".
std::string RowPath(std::string_view list, std::size_t index);

// One row from the JSON object `row` at `path`. Icons of kind 1 of a
// `documentKind` menu are standard menus. Nothing is read once `error` is set.
SoftkeyRow ReadSoftkey(const JsonValue& row, std::string path, const JsonVocabulary& vocabulary,
                       std::optional<JsonDocumentError>& error);
ItemRow ReadItem(const JsonValue& row, std::string path, DocumentKind documentKind,
                 const JsonVocabulary& vocabulary, std::optional<JsonDocumentError>& error);

// The rows of the array `rows` (as MemberReader::Rows gives it) of the member `list`.
void ReadSoftkeys(const JsonValue& rows, std::string_view list, const JsonVocabulary& vocabulary,
                  std::optional<JsonDocumentError>& error, std::vector<SoftkeyRow>& softkeys);
void ReadItems(const JsonValue& rows, std::string_view list, DocumentKind documentKind,
               const JsonVocabulary& vocabulary, std::optional<JsonDocumentError>& error,
               std::vector<ItemRow>& items);

// Whether `member` is one that only items have (the icons, the switches).
bool IsItemOnlyMember(std::string_view member);

}  // namespace zelkor
