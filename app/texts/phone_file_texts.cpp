/*
 * Holds one table of texts per language and hands out entries of it by the kind of file a browse
 * button chooses. The functions keep no state: each one fetches the table for the language first
 * and then picks a title, a filter or the refusal from it.
 */
#include "app/texts/phone_file_texts.h"

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Each member is a view of a string literal, so it stays valid for the whole run. A text added
// here needs its twin in the Russian table, as a member left out is silently an empty view.
const PhoneFileTextSet kEnglish = {
    .browseTip = "Choose the file in the menu's folder",
    .menuTitle = "Linked menu",
    .applicationTitle = "Java application",
    .pictureTitle = "Icon picture",
    .menuFilter = "Menu files (*.fs *.xml)",
    .applicationFilter = "Java applications (*.jar)",
    .pictureFilter = "PNG pictures (*.png)",
    .allFilesFilter = "All files (*)",
    .outsideFolder =
        "\"{1}\" is not in the menu's folder \"{2}\": the phone cannot reach it "
        "from there. Choose a file inside that folder.",
};

const PhoneFileTextSet kRussian = {
    .browseTip = "Выбрать файл в папке меню",
    .menuTitle = "Меню ссылки",
    .applicationTitle = "Приложение Java",
    .pictureTitle = "Картинка иконки",
    .menuFilter = "Файлы меню (*.fs *.xml)",
    .applicationFilter = "Приложения Java (*.jar)",
    .pictureFilter = "Картинки PNG (*.png)",
    .allFilesFilter = "Все файлы (*)",
    .outsideFolder =
        "«{1}» лежит не в папке меню «{2}»: телефон не найдёт его оттуда. "
        "Выберите файл внутри этой папки.",
};

}  // namespace

const PhoneFileTextSet& PhoneFileTexts(Language language) {
    // Any value other than English gets the Russian table.
    return language == Language::English ? kEnglish : kRussian;
}

std::string_view PhoneFileDialogTitle(PhoneFileKind kind, Language language) {
    const PhoneFileTextSet& texts = PhoneFileTexts(language);
    switch (kind) {
        case PhoneFileKind::Menu:
            return texts.menuTitle;
        case PhoneFileKind::Application:
            return texts.applicationTitle;
        // Picture lands here, and so would a kind added later, without a compiler warning.
        default:
            return texts.pictureTitle;
    }
}

std::string_view PhoneFileFilter(PhoneFileKind kind, Language language) {
    const PhoneFileTextSet& texts = PhoneFileTexts(language);
    switch (kind) {
        case PhoneFileKind::Menu:
            return texts.menuFilter;
        case PhoneFileKind::Application:
            return texts.applicationFilter;
        default:
            return texts.pictureFilter;
    }
}

std::string OutsideFolderText(std::string_view file, std::string_view folder, Language language) {
    // The order of the arguments counts: the file fills {1}, the folder {2}. The pattern brings
    // its own quotes.
    return FillPattern(PhoneFileTexts(language).outsideFolder, {file, folder});
}

}  // namespace zelkor
