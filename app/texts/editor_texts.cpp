/*
 * Holds the editor's wording in English and Russian and builds the few texts that depend on state:
 * the Undo and Redo labels and the status line's row counts. Fixed texts are read directly from
 * the set that EditorTexts returns. The edit names are found by position, so both lists must
 * follow the order of EditKind exactly. UndoText and RedoText differ in their first word alone and
 * share Prefixed for the rest.
 */
#include "app/texts/editor_texts.h"

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// clang-format off
const EditorTextSet kEnglish = {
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
    .linkTargetTooLong = "The link target is too long.",
    .oneSoftkey = "{1} softkey",
    .softkeys = "{1} softkeys",
    .oneItem = "{1} item",
    .items = "{1} items",
    .rowCounts = "{1}, {2}",
    .editNames = {
        "Menu name",
        "Menu icon",
        "Items name under icon",
        "Disable icons",
        "Add softkey",
        "Edit softkey",
        "Delete softkey",
        "Move softkey",
        "Paste softkey",
        "Cut softkey",
        "Duplicate softkey",
        "Add item",
        "Edit item",
        "Delete item",
        "Move item",
        "Paste item",
        "Cut item",
        "Duplicate item",
    },
};
// clang-format on

// clang-format off
const EditorTextSet kRussian = {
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
    .linkTargetTooLong = "Слишком длинный путь ссылки.",
    .oneSoftkey = "софтклавиш: {1}",
    .softkeys = "софтклавиш: {1}",
    .oneItem = "пунктов: {1}",
    .items = "пунктов: {1}",
    .rowCounts = "{1}, {2}",
    // The names continue "Отменить ...".
    .editNames = {
        "изменение названия меню",
        "изменение иконки меню",
        "переключение названий под иконками",
        "переключение иконок списка",
        "добавление софтклавиши",
        "изменение софтклавиши",
        "удаление софтклавиши",
        "перемещение софтклавиши",
        "вставку софтклавиши",
        "вырезание софтклавиши",
        "дублирование софтклавиши",
        "добавление пункта",
        "изменение пункта",
        "удаление пункта",
        "перемещение пункта",
        "вставку пункта",
        "вырезание пункта",
        "дублирование пункта",
    },
};
// clang-format on

std::string Prefixed(std::string_view prefix, const EditKind* kind, Language language) {
    std::string text(prefix);
    // A null kind means there is no edit to name, and the bare word is returned without a trailing
    // space. With DeleteItem in English, "Undo" becomes "Undo Delete item".
    if (kind != nullptr) {
        text += ' ';
        text += EditName(*kind, language);
    }
    return text;
}

}  // namespace

// The returned set is a constant that lasts for the whole run, so views taken from it stay valid
// after a switch of language; they merely keep the old wording.
const EditorTextSet& EditorTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

std::string_view EditName(EditKind kind, Language language) {
    // The enumerator's value is the index. A kind inserted in the middle of EditKind needs its
    // name at the same position in both lists, or the later edits show their neighbour's name. The
    // array is sized by DuplicateItem, so a kind added after it lies outside and at() throws
    // std::out_of_range until kEditKindCount is moved on; a name missing at the end of a list
    // compiles and shows as empty.
    return EditorTexts(language).editNames.at(static_cast<std::size_t>(kind));
}

// The pointer is read during the call and not kept, so it may point at a short-lived value.
std::string UndoText(const EditKind* kind, Language language) {
    return Prefixed(EditorTexts(language).undo, kind, language);
}

std::string RedoText(const EditKind* kind, Language language) {
    return Prefixed(EditorTexts(language).redo, kind, language);
}

// Works in two steps: each count is worded by itself, then the two phrases are joined by
// rowCounts, which lets a language change their order or separator. In English, 1 and 12 become "1
// softkey" and "12 items", then "1 softkey, 12 items".
std::string RowCountsText(int softkeys, int items, Language language) {
    const EditorTextSet& texts = EditorTexts(language);
    const auto counted = [](int count, std::string_view one, std::string_view many) {
        // Exactly 1 takes the singular, so 0 reads "0 items". The Russian table has the same
        // pattern in both places, with the number after a colon, and needs no agreement between
        // number and noun.
        return FillPattern(count == 1 ? one : many, {std::to_string(count)});
    };
    return FillPattern(texts.rowCounts, {counted(softkeys, texts.oneSoftkey, texts.softkeys),
                                         counted(items, texts.oneItem, texts.items)});
}

// Gives the edit dialogs this one sentence without their having to know EditorTextSet.
std::string_view LinkTargetTooLongText(Language language) {
    return EditorTexts(language).linkTargetTooLong;
}

}  // namespace zelkor
