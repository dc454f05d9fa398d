/*
 * Words the findings of a menu check in English or Russian. LintFindingMessage chooses a pattern
 * by the finding's code and fills it from the finding's text, number or chain; LintFindingText
 * puts the file and the place in front to make a whole line. LintCodeName gives each code a name
 * that does not depend on the language. The remaining functions serve the check window and a link
 * that leads to no file.
 */
#include "app/texts/lint_messages.h"

#include "app/texts/file_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Patterns of the findings; {1} is the quoted text of the finding, or its number.
struct LintTextSet {
    // The patterns put no quotes around {1}; the quotes come with the argument, except in
    // linkedMenuNotFound, which has its own.
    std::string_view keyNotInProperties;
    std::string_view propertiesUnreadable;  // {1}: the file, {2}: the reason
    std::string_view unusedProperty;        // {1}: the line, {2}: the key
    std::string_view unknownFunction;
    std::string_view linkedMenuMissing;
    std::string_view applicationMissing;
    std::string_view pictureMissing;
    std::string_view unknownBuiltinIcon;
    std::string_view unknownStandardMenu;
    std::string_view bytesAfterLastItem;  // {1}: the bytes
    std::string_view linkLoop;            // {1}: the files on the way
    // The "Check..." window.
    std::string_view checkWindowTitle;
    std::string_view noFindings;          // {1}: the file
    // {1} is already in quotes here and {2} is not, so the two arguments are prepared differently.
    std::string_view linkedMenuNotFound;  // {1}: the link, {2}: the file looked for
};

const LintTextSet kEnglish = {
    .keyNotInProperties = "the property key {1} is not in the properties file",
    .propertiesUnreadable =
        "property keys are used, but the properties file {1} cannot be read: {2}",
    .unusedProperty = "properties file line {1}: the key {2} is used by no field",
    .unknownFunction = "the phone function {1} is not in the function database",
    .linkedMenuMissing = "the linked menu {1} is not found",
    .applicationMissing = "the application {1} is not found",
    .pictureMissing = "the picture {1} is not found",
    .unknownBuiltinIcon = "the icon name {1} is none of the built-in icons",
    .unknownStandardMenu = "the standard menu id {1} is none of the table's",
    .bytesAfterLastItem = "{1} bytes after the last item, which the phone does not read",
    .linkLoop = "the link leads back to a menu on the way: {1}",
    .checkWindowTitle = "Check",
    .noFindings = "{1}: nothing found.",
    .linkedMenuNotFound = "The linked menu \"{1}\" is not there: {2} was looked for.",
};

const LintTextSet kRussian = {
    .keyNotInProperties = "ключа свойства {1} нет в файле свойств",
    .propertiesUnreadable =
        "используются ключи свойств, но файл свойств {1} не удаётся прочитать: {2}",
    .unusedProperty = "строка {1} файла свойств: ключ {2} не используется ни одним полем",
    .unknownFunction = "функции телефона {1} нет в базе функций",
    .linkedMenuMissing = "меню по ссылке {1} не найдено",
    .applicationMissing = "приложение {1} не найдено",
    .pictureMissing = "картинка {1} не найдена",
    .unknownBuiltinIcon = "имя иконки {1} не из встроенных иконок",
    .unknownStandardMenu = "идентификатора стандартного меню {1} нет в таблице",
    .bytesAfterLastItem = "{1} байт после последнего пункта, которые телефон не читает",
    .linkLoop = "ссылка ведёт обратно к меню на пути: {1}",
    .checkWindowTitle = "Проверка",
    .noFindings = "{1}: ничего не найдено.",
    .linkedMenuNotFound = "Меню по ссылке \"{1}\" не найдено: искали {2}.",
};

// As with the other tables, anything but English is answered in Russian.
const LintTextSet& LintTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// QuotedTextPart gives only what stands between the quotes, so they are added here. Do not use
// this for a place that has quotes in its pattern.
std::string Quoted(std::string_view text) { return "\"" + QuotedTextPart(text) + "\""; }

}  // namespace

// `number` has a meaning for three codes only: an error number, a line of the properties file, or
// a count of bytes. It is turned into text up front, though the error number is not shown that way
// but as a reason.
std::string LintFindingMessage(const LintFinding& finding, Language language) {
    const LintTextSet& texts = LintTexts(language);
    const std::string number = std::to_string(finding.number);
    switch (finding.code) {
        case LintCode::KeyNotInProperties:
            return FillPattern(texts.keyNotInProperties, {Quoted(finding.text)});
        case LintCode::PropertiesUnreadable:
            // The file is shown by its name alone. The number goes to ReadErrorText because the
            // failure was in reading: EWOULDBLOCK then speaks of a stream without data and not of
            // a program that is saving.
            return FillPattern(texts.propertiesUnreadable,
                               {QuotedFileName(FileNameOf(finding.text)),
                                ReadErrorText(static_cast<int>(finding.number), language)});
        case LintCode::UnusedProperty:
            return FillPattern(texts.unusedProperty, {number, Quoted(finding.text)});
        case LintCode::UnknownFunction:
            return FillPattern(texts.unknownFunction, {Quoted(finding.text)});
        case LintCode::LinkedMenuMissing:
            return FillPattern(texts.linkedMenuMissing, {Quoted(finding.text)});
        case LintCode::ApplicationMissing:
            return FillPattern(texts.applicationMissing, {Quoted(finding.text)});
        case LintCode::PictureMissing:
            return FillPattern(texts.pictureMissing, {Quoted(finding.text)});
        case LintCode::UnknownBuiltinIcon:
            return FillPattern(texts.unknownBuiltinIcon, {Quoted(finding.text)});
        case LintCode::UnknownStandardMenu:
            return FillPattern(texts.unknownStandardMenu, {Quoted(finding.text)});
        case LintCode::BytesAfterLastItem:
            return FillPattern(texts.bytesAfterLastItem, {number});
        // The separator goes in front of each file but the first, so a chain of a.fs, b.fs and
        // a.fs reads "a.fs -> b.fs -> a.fs". The files are shown in the order they have in the
        // finding, and an empty chain leaves the end of the sentence blank.
        case LintCode::LinkLoop: {
            std::string chain;
            for (const std::string& file : finding.chain) {
                if (!chain.empty()) chain += " -> ";
                chain += ShownFileName(file);
            }
            return FillPattern(texts.linkLoop, {chain});
        }
    }
    return {};
}

// Builds "main.fs: ", then the place and ": ", then the message. The window can use
// LintFindingMessage alone where the file is already known.
std::string LintFindingText(std::string_view path, const LintFinding& finding, Language language) {
    std::string line = ShownFileName(path) + ": ";
    // A finding about the file as a whole has no place; the place is read only after this test,
    // and without one the message follows the file directly.
    if (finding.place) line += FindingPlaceText(*finding.place, language) + ": ";
    return line + LintFindingMessage(finding, language);
}

// Takes no language, so a reworded or translated sentence leaves these names as they are. A new
// code needs a case both here and in LintFindingMessage; without one, each returns an empty text.
std::string_view LintCodeName(LintCode code) {
    switch (code) {
        case LintCode::KeyNotInProperties:
            return "keyNotInProperties";
        case LintCode::PropertiesUnreadable:
            return "propertiesUnreadable";
        case LintCode::UnusedProperty:
            return "unusedProperty";
        case LintCode::UnknownFunction:
            return "unknownFunction";
        case LintCode::LinkedMenuMissing:
            return "linkedMenuMissing";
        case LintCode::ApplicationMissing:
            return "applicationMissing";
        case LintCode::PictureMissing:
            return "pictureMissing";
        case LintCode::UnknownBuiltinIcon:
            return "unknownBuiltinIcon";
        case LintCode::UnknownStandardMenu:
            return "unknownStandardMenu";
        case LintCode::BytesAfterLastItem:
            return "bytesAfterLastItem";
        case LintCode::LinkLoop:
            return "linkLoop";
    }
    return {};
}

std::string_view CheckWindowTitle(Language language) {
    return LintTexts(language).checkWindowTitle;
}

// For a check without findings; the name has the same form as at the start of a finding's line.
std::string NoFindingsText(std::string_view fileName, Language language) {
    return FillPattern(LintTexts(language).noFindings, {ShownFileName(fileName)});
}

// The link is shown as written in the menu and the path as it was tried, so the reader can see how
// one led to the other. Only the path goes through Quoted, because the pattern already has quotes
// around the link.
std::string LinkedMenuNotFoundText(std::string_view link, std::string_view triedPath,
                                   Language language) {
    return FillPattern(LintTexts(language).linkedMenuNotFound,
                       {QuotedTextPart(link), Quoted(triedPath)});
}

}  // namespace zelkor
