/*
 * Builds the command-line tool's sentences from one pattern table per language. A function picks
 * its table through ToolTexts, turns paths, error numbers and counts into display text, and lets
 * FillPattern put them in by number. The check line goes another way: it has its own table and
 * takes no language, so its wording is the same whatever the interface language is.
 */
#include "app/texts/tool_messages.h"

#include "app/texts/file_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Patterns; {1} is the file where there is one.
struct ToolTextSet {
    std::string_view outputIsTheInput;
    std::string_view inputTooLarge;       // {2}: the limit in MiB
    std::string_view databaseUnreadable;  // {2}: the reason
    std::string_view standardInputHasNoProperties;
    std::string_view standardOutputNeedsInlineTexts;  // {1}: the options
    std::string_view menuFileIsItsOwnProperties;
    std::string_view propertiesLinkOutside;  // {2}: the link's target
    std::string_view pictureToTerminal;
    std::string_view recoveryWarning;  // {1}: the recovery notice
};

// The number in a pattern is the position of the value in the list its function passes to
// FillPattern, so pattern and call must change together. A number beyond that list would stay in
// the sentence as it is written.
const ToolTextSet kEnglish = {
    .outputIsTheInput = "{1}: is the input; writing it would lose the input.",
    .inputTooLarge = "{1}: larger than {2} MiB; no menu needs that much.",
    .databaseUnreadable =
        "warning: cannot read the function database {1}: {2}; the function lists are empty.",
    .standardInputHasNoProperties =
        "{1}: standard input has no properties file; property keys are shown as they are.",
    .standardOutputNeedsInlineTexts =
        "-: standard output cannot take the properties file that "
        "these texts need; give {1}, or an OUT.fs file name.",
    .menuFileIsItsOwnProperties = "{1}: the menu file cannot be its own properties file.",
    .propertiesLinkOutside = "{1}: a link to {2} outside the menu's folder; nothing was written.",
    .pictureToTerminal =
        "-: standard output is a terminal; the PNG picture is not written there. "
        "Send it to a file or a pipe.",
    .recoveryWarning = "warning: {1}",
};

// A sentence may place its values in another order than the English one, but each number must keep
// its meaning, because both tables are filled by the same call.
const ToolTextSet kRussian = {
    .outputIsTheInput = "{1}: это входной файл; запись в него потеряла бы вход.",
    .inputTooLarge = "{1}: больше {2} МиБ; ни одному меню столько не нужно.",
    .databaseUnreadable =
        "предупреждение: не удаётся прочитать базу функций {1}: {2}; списки функций пусты.",
    .standardInputHasNoProperties =
        "{1}: у стандартного ввода нет файла свойств; ключи свойств показаны как есть.",
    .standardOutputNeedsInlineTexts =
        "-: стандартный вывод не может принять файл свойств для "
        "этих текстов; укажите {1} или имя файла OUT.fs.",
    .menuFileIsItsOwnProperties = "{1}: файл меню не может быть собственным файлом свойств.",
    .propertiesLinkOutside = "{1}: ссылка на {2} за пределы папки меню; ничего не записано.",
    .pictureToTerminal =
        "-: стандартный вывод — терминал; картинка PNG туда не записывается. "
        "Направьте её в файл или канал.",
    .recoveryWarning = "предупреждение: {1}",
};

const ToolTextSet& ToolTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// The words of the check line, the same in both languages.
struct CheckSummaryTextSet {
    std::string_view line;  // the file, the kind, the softkeys, the items
    std::string_view menu, list;
    std::string_view softkey, softkeys;  // after the count
    std::string_view item, items;
};

// These patterns nest: the counts are filled into their own "{1}" first, and the finished pieces
// then become {3} and {4} of the line.
const CheckSummaryTextSet kCheckSummary = {
    .line = "{1}: {2}, {3}, {4}",
    .menu = "menu",
    .list = "list",
    .softkey = "{1} softkey",
    .softkeys = "{1} softkeys",
    .item = "{1} item",
    .items = "{1} items",
};

// Only a count of exactly 1 takes the singular, so 0 gives "0 items". The temporary string of the
// number lives until the full expression ends, which is long enough for the view that FillPattern
// reads.
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return FillPattern(count == 1 ? one : many, {std::to_string(count)});
}

}  // namespace

std::string OutputIsTheInputText(std::string_view path, Language language) {
    return FillPattern(ToolTexts(language).outputIsTheInput, {ShownFileName(path)});
}

std::string InputTooLargeText(std::string_view path, std::size_t limit, Language language) {
    // Shifting by 20 divides by 1048576 and rounds down: a limit of 16777216 bytes shows as 16,
    // and one below 1 MiB would show as 0.
    return FillPattern(ToolTexts(language).inputTooLarge,
                       {ShownFileName(path), std::to_string(limit >> 20)});
}

std::string DatabaseUnreadableText(std::string_view path, int errorNumber, Language language) {
    return FillPattern(ToolTexts(language).databaseUnreadable,
                       {QuotedFileName(path), ReadErrorText(errorNumber, language)});
}

std::string StandardInputHasNoPropertiesText(std::string_view path, Language language) {
    return FillPattern(ToolTexts(language).standardInputHasNoProperties, {ShownFileName(path)});
}

// The flags say which options were already given, and the sentence names the others. At least one
// flag has to be false, or the list is empty and the sentence names no option.
std::string StandardOutputNeedsInlineTextsText(bool saveNameGiven, bool saveUrlGiven,
                                               Language language) {
    std::string options;
    if (!saveNameGiven) options += "--save-name";
    // The space goes in only after a first option: with neither given the list is "--save-name
    // --save-url", with only the name given it is "--save-url".
    if (!saveUrlGiven) options += std::string(options.empty() ? "" : " ") + "--save-url";
    return FillPattern(ToolTexts(language).standardOutputNeedsInlineTexts, {options});
}

std::string MenuFileIsItsOwnPropertiesText(std::string_view path, Language language) {
    return FillPattern(ToolTexts(language).menuFileIsItsOwnProperties, {ShownFileName(path)});
}

std::string PropertiesLinkOutsideText(std::string_view path, std::string_view target,
                                      Language language) {
    return FillPattern(ToolTexts(language).propertiesLinkOutside,
                       {ShownFileName(path), QuotedFileName(target)});
}

std::string PictureToTerminalText(Language language) {
    return std::string(ToolTexts(language).pictureToTerminal);
}

// RecoveryNoticeText makes the whole notice, file name and reason included; only the warning
// prefix is added here.
std::string RecoveryWarningText(std::string_view fileName, Recovery recovery, int errorNumber,
                                Language language) {
    return FillPattern(ToolTexts(language).recoveryWarning,
                       {RecoveryNoticeText(language, fileName, recovery, errorNumber)});
}

// A kind other than Menu is written as "list". For a list shown as a.fs with 1 softkey and 0 items
// the line is "a.fs: list, 1 softkey, 0 items".
std::string CheckSummaryText(std::string_view path, DocumentKind kind, std::size_t softkeys,
                             std::size_t items) {
    const CheckSummaryTextSet& texts = kCheckSummary;
    return FillPattern(texts.line,
                       {ShownFileName(path), kind == DocumentKind::Menu ? texts.menu : texts.list,
                        Counted(softkeys, texts.softkey, texts.softkeys),
                        Counted(items, texts.item, texts.items)});
}

}  // namespace zelkor
