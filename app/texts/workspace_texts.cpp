/*
 * Supplies the firmware panel's and folder search's texts: fixed words come straight from the
 * language's table, and the functions below build those that carry a count, a file or a reason.
 */
#include "app/texts/workspace_texts.h"

#include "app/texts/file_messages.h"
#include "app/texts/place_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// The %v and %m are not FillPattern placeholders, which are braces around a digit. Both languages
// list the targets in the same order, so an index means the same in either.
const WorkspaceTextSet kEnglish = {
    .panelTitle = "Firmware",
    .openFolderTitle = "Open firmware folder",
    .byLinks = "By links",
    .byFolders = "By folders",
    .linkedFrom = "Linked from:",
    .scanning = "Reading the folder: %v of %m",
    .clean = "clean",
    .findings = "{1} findings",
    .unreadable = "unreadable",
    .loop = "(loop)",
    .find = "Find",
    .nothingFound = "Nothing found.",
    .hitCount = "Found: {1}",
    .walkMenuMissing = "Menu {1} not found",
    .walkApplication = "Java application {1}",
    .notAFolder = "{1}: not a folder: {2}",
    .targets = {"Any text", "Function (id or name)", "Icon name", "Link target",
                "Bookmark address"},
};

// The count stands after the word, as in "замечаний: 3", so the noun need not agree with the
// number.
const WorkspaceTextSet kRussian = {
    .panelTitle = "Прошивка",
    .openFolderTitle = "Открыть папку прошивки",
    .byLinks = "По ссылкам",
    .byFolders = "По папкам",
    .linkedFrom = "Ссылаются:",
    .scanning = "Чтение папки: %v из %m",
    .clean = "без замечаний",
    .findings = "замечаний: {1}",
    .unreadable = "не читается",
    .loop = "(петля)",
    .find = "Найти",
    .nothingFound = "Ничего не найдено.",
    .hitCount = "Найдено: {1}",
    .walkMenuMissing = "Меню {1} не найдено",
    .walkApplication = "Java-приложение {1}",
    .notAFolder = "{1}: не папка: {2}",
    .targets = {"Любой текст", "Функция (id или имя)", "Имя иконки", "Цель ссылки",
                "Адрес закладки"},
};

}  // namespace

const WorkspaceTextSet& WorkspaceTexts(Language language) {
    // The test is for Russian, so any other value would get English.
    return language == Language::Russian ? kRussian : kEnglish;
}

// The count matters only for Findings and is ignored for the other states.
std::string MenuStateText(MenuState state, std::size_t findings, Language language) {
    const WorkspaceTextSet& texts = WorkspaceTexts(language);
    switch (state) {
        case MenuState::Clean:
            return std::string(texts.clean);
        case MenuState::Findings:
            return FillPattern(texts.findings, {std::to_string(findings)});
        case MenuState::Unreadable:
            // Unreadable leaves the switch for the shared return below, which also gives a text
            // for a value outside the enum.
            break;
    }
    return std::string(texts.unreadable);
}

std::string NotAFolderText(std::string_view folder, int errorNumber, Language language) {
    return FillPattern(WorkspaceTexts(language).notAFolder,
                       {ShownFileName(folder), ReadErrorText(errorNumber, language)});
}

// Joins file, place and quoted text with colons, in the same order in both languages.
std::string FindHitText(std::string_view file, const FsPlace& place, std::string_view text,
                        Language language) {
    return ShownFileName(file) + ": " + FindingPlaceText(place, language) + ": " +
           QuotedTextPart(text);
}

}  // namespace zelkor
