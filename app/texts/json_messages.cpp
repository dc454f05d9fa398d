/*
 * Words the errors of a JSON document, in English or Russian, from one table of patterns for each
 * language. DescribeJsonError goes by the error's code: the code decides which pattern is used and
 * also what the error's `found`, `stored` and `count` mean. Some codes are filled in two steps,
 * first the text of what was expected and then the sentence around it. UnknownMemberText stands
 * apart, because an unknown member may be passed over instead of refused.
 */
#include "app/texts/json_messages.h"

#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Patterns; {1} is the member's path where there is one.
struct JsonTextSet {
    // The description is put in as the parser gave it, in either language.
    std::string_view notJson;  // {1}: the parser's description
    std::string_view notAnObject;
    std::string_view wrongType;      // {2}: the type
    std::string_view expectedFound;  // {2}: what was expected, {3}: what was found
    // This text and the next three are not sentences: they fill {2} of expectedFound, so they must
    // read well between "expected" and ", found".
    std::string_view documentKinds;
    std::string_view format;
    std::string_view kindRange;      // {1}: the highest kind
    std::string_view switchChoices;  // {1}: the switch's own texts, each quoted with ", "
    std::string_view textTooLong;    // {2}: the characters
    std::string_view tooManyRows;    // {2}: the rows
    // No count or value is shown, only the path of the member.
    std::string_view repeatedMember;
    std::string_view nulByte;              // {1}: the offset
    std::string_view notFunctionName;      // {2}: the text found, {3}: the function
    std::string_view notStandardMenuName;  // {2}: the text found, {3}: the standard menu
    std::string_view bytesDiffer;          // {2}: the text member, {3}: its bytes member
    std::string_view badHexBytes;          // {2}: what was found
    std::string_view outOfMemory;
    // The types.
    std::string_view string, boolean, array, object;
    // A stored form where the row has none.
    std::string_view misplacedFunctionId, misplacedNameId, misplacedMenuNameId,
        misplacedStandardMenuId;
    // A member build does not read; {1}: the file, {2}: the member.
    std::string_view unknownMember;
    // Added to the end of unknownMember when the member is passed over, hence the comma at its
    // start.
    std::string_view ignored;
};

// A text left out of this table or the Russian one would be empty without an error, so the two
// must be kept in step. The places may be in another order in a translation, but their numbers
// must keep their meaning.
const JsonTextSet kEnglish = {
    .notJson = "not JSON: {1}",
    .notAnObject = "the document must be a JSON object",
    .wrongType = "{1}: expected {2}",
    .expectedFound = "{1}: expected {2}, found {3}",
    .documentKinds = "\"menu\" or \"list\"",
    .format = "1 or 2, the formats this version reads",
    .kindRange = "0 to {1}",
    .switchChoices = "{1}\"\", true or false",
    .textTooLong = "{1}: the text has {2} characters; at most 255 fit.",
    .tooManyRows = "{1}: {2} rows; at most 255 fit.",
    .repeatedMember = "{1}: the member is given twice; which one counts is not clear.",
    .nulByte = "not JSON: a NUL byte at offset {1}",
    .notFunctionName = "{1}: {2} is not a name of function {3}",
    .notStandardMenuName = "{1}: {2} is not a name of standard menu {3}",
    .bytesDiffer = "{1}: \"{2}\" and \"{3}\" differ; change one of them",
    .badHexBytes = "{1}: expected the bytes as pairs of hex digits, found {2}",
    .outOfMemory = "out of memory",
    .string = "a string",
    .boolean = "true or false",
    .array = "an array",
    .object = "an object",
    .misplacedFunctionId = "only a function of kind 0 has a function id",
    .misplacedNameId = "only a name of kind 2 has a function id",
    .misplacedMenuNameId = "only a menu name from a function (nameFromFunction) has a function id",
    .misplacedStandardMenuId = "only a standard icon (kind 1) of a menu has a standard menu id",
    .unknownMember = "{1}: {2}: unknown member",
    .ignored = ", ignored",
};

// The names of types and the ranges stand after "ожидается", so they are in the nominative or in a
// form that does not change.
const JsonTextSet kRussian = {
    .notJson = "это не JSON: {1}",
    .notAnObject = "документ должен быть объектом JSON",
    .wrongType = "{1}: ожидается {2}",
    .expectedFound = "{1}: ожидается {2}, найдено {3}",
    .documentKinds = "\"menu\" или \"list\"",
    .format = "1 или 2, форматы, которые читает эта версия",
    .kindRange = "от 0 до {1}",
    .switchChoices = "{1}\"\", true или false",
    .textTooLong = "{1}: в тексте {2} символов; помещается не более 255.",
    .tooManyRows = "{1}: {2} строк; помещается не более 255.",
    .repeatedMember = "{1}: член указан дважды; неясно, какой из них считать.",
    .nulByte = "это не JSON: байт NUL по смещению {1}",
    .notFunctionName = "{1}: {2} не является названием функции {3}",
    .notStandardMenuName = "{1}: {2} не является названием стандартного меню {3}",
    .bytesDiffer = "{1}: \"{2}\" и \"{3}\" расходятся; измените одно из них",
    .badHexBytes = "{1}: ожидаются байты парами шестнадцатеричных цифр, найдено {2}",
    .outOfMemory = "не хватает памяти",
    .string = "строка",
    .boolean = "true или false",
    .array = "массив",
    .object = "объект",
    .misplacedFunctionId = "идентификатор функции бывает только у функции вида 0",
    .misplacedNameId = "идентификатор функции бывает только у имени вида 2",
    .misplacedMenuNameId =
        "идентификатор функции бывает только у имени меню из функции (nameFromFunction)",
    .misplacedStandardMenuId =
        "идентификатор стандартного меню бывает только у стандартной иконки (вида 1) в меню",
    .unknownMember = "{1}: {2}: неизвестный член",
    .ignored = ", пропущен",
};

// Only English is tested for; any other value gets the Russian table.
const JsonTextSet& JsonTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// The name fills {2} of wrongType, so it carries its article: "expected a string". An unlisted
// type would leave that place empty.
std::string_view TypeText(JsonType type, const JsonTextSet& texts) {
    switch (type) {
        case JsonType::String:
            return texts.string;
        case JsonType::Boolean:
            return texts.boolean;
        case JsonType::Array:
            return texts.array;
        case JsonType::Object:
            return texts.object;
    }
    return {};
}

// These texts have no places to fill and no path; DescribeJsonError puts the path in front.
std::string_view MisplacedFormText(JsonStoredForm form, const JsonTextSet& texts) {
    switch (form) {
        case JsonStoredForm::FunctionId:
            return texts.misplacedFunctionId;
        case JsonStoredForm::NameId:
            return texts.misplacedNameId;
        case JsonStoredForm::MenuNameId:
            return texts.misplacedMenuNameId;
        case JsonStoredForm::StandardMenuId:
            return texts.misplacedStandardMenuId;
    }
    return {};
}

// The switch's own texts as choices: "\"Enable\", \"Disable\", ".
std::string SwitchTexts(const JsonDocumentError& error) {
    // Each text brings its own ", " because the pattern goes on with an empty pair of quotes. With
    // "Enable" and no offText the result is "\"Enable\", ", and the pattern makes it "\"Enable\",
    // \"\", true or false". Dropping the last separator would run the quotes together.
    std::string choices = "\"" + std::string(error.onText) + "\", ";
    if (!error.offText.empty()) choices += "\"" + std::string(error.offText) + "\", ";
    return choices;
}

}  // namespace

// Returns the sentence without the name of the document, which the caller has to add if it is
// wanted. The fields of `error` are read by code: a code that does not use one ignores whatever is
// in it.
std::string DescribeJsonError(const JsonDocumentError& error, Language language) {
    const JsonTextSet& texts = JsonTexts(language);
    // Made before the switch for three codes: the characters of a text, the rows of a list, or the
    // offset of a NUL byte.
    const std::string count = std::to_string(error.count);
    // The shared outer step for codes that tell both what was expected and what was found. It
    // holds `texts` and `error` by reference and `expected` is only a view, which is enough
    // because each call finishes its string within the return statement, while the inner string is
    // still alive.
    const auto expectedFound = [&](std::string_view expected) {
        return FillPattern(texts.expectedFound, {error.path, expected, error.found});
    };
    switch (error.code) {
        case JsonErrorCode::NotJson:
            return FillPattern(texts.notJson, {error.found});
        case JsonErrorCode::NotAnObject:
            return std::string(texts.notAnObject);
        case JsonErrorCode::WrongType:
            return FillPattern(texts.wrongType, {error.path, TypeText(error.expected, texts)});
        case JsonErrorCode::DocumentKindValue:
            return expectedFound(texts.documentKinds);
        case JsonErrorCode::FormatValue:
            return expectedFound(texts.format);
        case JsonErrorCode::KindOutOfRange:
            // Filled from the inside out: a highest kind of 1 makes "0 to 1", which then becomes
            // {2} of the outer sentence, with the value found as {3}.
            return expectedFound(FillPattern(texts.kindRange, {std::to_string(error.highest)}));
        case JsonErrorCode::SwitchValue:
            // Three steps: the quoted texts of the switch, the list of choices around them, then
            // the sentence.
            return expectedFound(FillPattern(texts.switchChoices, {SwitchTexts(error)}));
        case JsonErrorCode::TextTooLong:
            return FillPattern(texts.textTooLong, {error.path, count});
        case JsonErrorCode::TooManyRows:
            return FillPattern(texts.tooManyRows, {error.path, count});
        case JsonErrorCode::StoredFormMisplaced:
            // Joined by hand, since the text depends on the form and has no {1} for the path.
            return error.path + ": " + std::string(MisplacedFormText(error.form, texts));
        case JsonErrorCode::RepeatedMember:
            return FillPattern(texts.repeatedMember, {error.path});
        case JsonErrorCode::NulByte:
            // The position is a byte offset and no member path.
            return FillPattern(texts.nulByte, {count});
        case JsonErrorCode::NotStoredFormName:
            // Only StandardMenuId is about a standard menu; the other three forms all hold a
            // function id and share the other sentence. `stored` is the function or menu that the
            // name in `found` failed to match.
            return FillPattern(error.form == JsonStoredForm::StandardMenuId
                                   ? texts.notStandardMenuName
                                   : texts.notFunctionName,
                               {error.path, error.found, error.stored});
        case JsonErrorCode::BytesDiffer:
            // Here `found` and `stored` are not values but the names of two members, the text and
            // its bytes. The pattern puts them in quotes itself.
            return FillPattern(texts.bytesDiffer, {error.path, error.found, error.stored});
        case JsonErrorCode::BadHexBytes:
            return FillPattern(texts.badHexBytes, {error.path, error.found});
        case JsonErrorCode::OutOfMemory:
            return std::string(texts.outOfMemory);
    }
    // Reached only with a value that is none of the listed codes.
    return {};
}

// The file and the member both go through ShownFileName before they are put into the line.
std::string UnknownMemberText(std::string_view path, std::string_view member, bool refused,
                              Language language) {
    const JsonTextSet& texts = JsonTexts(language);
    std::string text =
        FillPattern(texts.unknownMember, {ShownFileName(path), ShownFileName(member)});
    // The sentence is the same either way; only the ending tells that the document was taken in
    // spite of the member.
    if (!refused) text += texts.ignored;
    return text;
}

}  // namespace zelkor
