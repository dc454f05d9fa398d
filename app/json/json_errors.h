#pragma once

// Why a JSON text does not describe a menu document, as the JSON module
// reports it: a code, the member and what was found there. The sentences
// for it are made in app/texts/json_messages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor {

// Why a JSON text does not describe a menu document.
enum class JsonErrorCode : std::uint8_t {
    NotJson,              // `found`: the parser's own description
    NotAnObject,          // the document is not a JSON object
    WrongType,            // the member is not of the type `expected`
    DocumentKindValue,    // `found`: neither "menu" nor "list"
    FormatValue,          // `found`: a "format" other than kJsonFormat
    KindOutOfRange,       // `found`: not an integer 0 to `highest`
    SwitchValue,          // `found`: none of `onText`, `offText` (when not empty), "", true, false
    TextTooLong,          // the text has `count` characters; at most 255 fit
    TooManyRows,          // the array has `count` rows; at most 255 fit
    StoredFormMisplaced,  // a stored-form member (`form`) where the row has no such form
    NotStoredFormName,    // `found`: a shown text that is neither a name of `stored` nor `stored`
                          // itself
    RepeatedMember,       // the member at `path` appears twice in its object
    NulByte,              // the text holds a NUL byte at offset `count`
    BytesDiffer,          // `found`: a text member whose text is not the shown form of the
                          // bytes of `stored`, its bytes member
    BadHexBytes,          // `found`: a bytes member that is no even number of hex digits
    OutOfMemory,
};

// The JSON types a member can be required to have.
enum class JsonType : std::uint8_t { String, Boolean, Array, Object };

// The stored forms that a JSON document gives beside the shown texts.
enum class JsonStoredForm : std::uint8_t {
    FunctionId,      // functionId: the function of kind 0
    NameId,          // nameId of a row: the function of a name of kind 2
    MenuNameId,      // nameId of the document: the function of a menu name from a function
    StandardMenuId,  // animIconId, staticIconId: a standard icon (kind 1) of a menu
};

struct JsonDocumentError {
    JsonErrorCode code = JsonErrorCode::NotJson;
    std::string path{};   // the member, e.g. "items[2].function"; empty: the whole document
    std::string found{};  // what was found, as the message quotes it
    JsonType expected = JsonType::String;
    unsigned highest = 0;
    std::string_view onText{};
    std::string_view offText{};
    std::size_t count = 0;
    JsonStoredForm form = JsonStoredForm::FunctionId;
    std::string stored{};  // NotStoredFormName: the stored form, quoted; BytesDiffer: the bytes
                           // member
};

}  // namespace zelkor
