/*
 * Supplies the editor's wording in English and Russian from constant tables: labels, tips and
 * messages in one table for each language, and the names of the undoable edits in another.
 * UndoText and RedoText take their verb from the table that EditorTextsOf picks, and Prefixed
 * appends the name that EditName finds for the edit kind. RowCountsText needs no table and builds
 * its text from the two counts. No call changes any state, so the functions do not depend on each
 * other's order.
 */
#include "app/editor_texts.h"

#include <array>
#include <cstddef>

namespace zelkor {
namespace {

// clang-format off
const EditorTexts kEnglish = {
    .undo = "Undo",
    .redo = "Redo",
    .untitled = "Untitled",
    .menuNameTip = "The menu's title: a phone function's name (Standart) or a text of your own (Other)",
    .menuIconTip = "The picture shown beside the menu's title",
    .namesUnderIconsTip = "Show each item's name under its icon instead of in the title",
    .disableIconsTip = "Show the list without icons",
    .softkeysTip = "The softkeys: the first is the left one, the second the right one",
    .itemsTip = "The items in the order the phone shows them",
    .addSoftkey = "Add softkey",
    .deleteSoftkey = "Delete softkey",
    .softkeyUp = "Move softkey up",
    .softkeyDown = "Move softkey down",
    .addItem = "Add item",
    .deleteItem = "Delete item",
    .itemUp = "Move item up",
    .itemDown = "Move item down",
    .namesInFs = "names in .fs",
    .bookmarksInFs = "bookmarks in .fs",
    .tooManyRows = "A list holds at most 255 rows: nothing was pasted.",
    .noRowsToPaste = "The clipboard holds no softkeys or items.",
    .unreadableRows = "The clipboard's rows cannot be pasted:",
};
// clang-format on

// clang-format off
const EditorTexts kRussian = {
    .undo = "Отменить",
    .redo = "Повторить",
    .untitled = "Без имени",
    .menuNameTip = "Заголовок меню: название функции телефона (Стандартное) или свой текст (Другое)",
    .menuIconTip = "Картинка рядом с заголовком меню",
    .namesUnderIconsTip = "Показывать название каждого пункта под его иконкой, а не в заголовке",
    .disableIconsTip = "Показывать список без иконок",
    .softkeysTip = "Софтклавиши: первая — левая, вторая — правая",
    .itemsTip = "Пункты в том порядке, в котором их показывает телефон",
    .addSoftkey = "Добавить софтклавишу",
    .deleteSoftkey = "Удалить софтклавишу",
    .softkeyUp = "Переместить софтклавишу вверх",
    .softkeyDown = "Переместить софтклавишу вниз",
    .addItem = "Добавить пункт",
    .deleteItem = "Удалить пункт",
    .itemUp = "Переместить пункт вверх",
    .itemDown = "Переместить пункт вниз",
    .namesInFs = "названия в .fs",
    .bookmarksInFs = "закладки в .fs",
    .tooManyRows = "В списке может быть не больше 255 строк: ничего не вставлено.",
    .noRowsToPaste = "В буфере обмена нет софтклавиш и пунктов.",
    .unreadableRows = "Строки из буфера обмена нельзя вставить:",
};
// clang-format on

struct EditNames {
    // Follows the verb after a space, so the first row gives "Undo Menu name".
    std::string_view english;
    // In the accusative that both Russian verbs govern, hence "вставку" and not "вставка"; the
    // neuter names look the same in either case.
    std::string_view russian;  // as "Отменить ..." continues
};

// In the order of EditKind.
constexpr std::array<EditNames, 18> kEditNames = {{
    {"Menu name", "изменение названия меню"},
    {"Menu icon", "изменение иконки меню"},
    {"Items name under icon", "переключение названий под иконками"},
    {"Disable icons", "переключение иконок списка"},
    {"Add softkey", "добавление софтклавиши"},
    {"Edit softkey", "изменение софтклавиши"},
    {"Delete softkey", "удаление софтклавиши"},
    {"Move softkey", "перемещение софтклавиши"},
    {"Paste softkey", "вставку софтклавиши"},
    {"Cut softkey", "вырезание софтклавиши"},
    {"Duplicate softkey", "дублирование софтклавиши"},
    {"Add item", "добавление пункта"},
    {"Edit item", "изменение пункта"},
    {"Delete item", "удаление пункта"},
    {"Move item", "перемещение пункта"},
    {"Paste item", "вставку пункта"},
    {"Cut item", "вырезание пункта"},
    {"Duplicate item", "дублирование пункта"},
}};
// Ties the 18 rows to DuplicateItem as the last kind, with the value 17. Only the count is
// checked: two rows in the wrong order still compile and name the wrong edits.
static_assert(kEditNames.size() == static_cast<std::size_t>(EditKind::DuplicateItem) + 1);

// A null `kind` gives the verb alone, for a command that has no edit to name.
std::string Prefixed(std::string_view prefix, const EditKind* kind, Language language) {
    std::string text(prefix);
    if (kind != nullptr) {
        // The space comes only with a name, so that the bare verb has no trailing blank.
        text += ' ';
        text += EditName(*kind, language);
    }
    return text;
}

}  // namespace

// Every language other than English gets the Russian table. The reference is to a constant of this
// file and stays valid as long as the program runs.
const EditorTexts& EditorTextsOf(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

std::string_view EditName(EditKind kind, Language language) {
    // The kind's numeric value is the row index; at() throws for a value past the last row instead
    // of reading beyond the table.
    const EditNames& names = kEditNames.at(static_cast<std::size_t>(kind));
    return language == Language::English ? names.english : names.russian;
}

// For the ninth kind in Russian this gives "Отменить вставку софтклавиши".
std::string UndoText(const EditKind* kind, Language language) {
    return Prefixed(EditorTextsOf(language).undo, kind, language);
}

std::string RedoText(const EditKind* kind, Language language) {
    return Prefixed(EditorTextsOf(language).redo, kind, language);
}

std::string RowCountsText(int softkeys, int items, Language language) {
    if (language == Language::English) {
        // Only a count of exactly 1 takes the singular: 0 and 1 give "0 softkeys, 1 item".
        return std::to_string(softkeys) + (softkeys == 1 ? " softkey, " : " softkeys, ") +
               std::to_string(items) + (items == 1 ? " item" : " items");
    }
    // With the number after a colon the noun stays in the genitive plural, which avoids the three
    // forms Russian needs after 1, 2 and 5.
    return "софтклавиш: " + std::to_string(softkeys) + ", пунктов: " + std::to_string(items);
}

}  // namespace zelkor
