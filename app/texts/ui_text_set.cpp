/*
 * Holds the interface's words, menu bar entries and column captions as constant tables, one of
 * each per language, and hands them out by reference. The accessors share one rule: English gets
 * the English table, and any other value gets the Russian one. The paired tables have the same
 * shape, so a position or command number means the same in both and only the texts and a few
 * layout numbers differ. Nothing is copied or changed here, so a caller that switches language has
 * to ask again for each table it shows.
 */
#include "app/texts/ui_text_set.h"

namespace zelkor {
namespace {

// The initializers are named, and C++ wants them in the order of the struct's fields. A field left
// out would compile and give an empty text or a 0, so a new field needs a value in both tables.
const UiTextSet kRussianTexts = {
    .saveChanges = "Сохранить изменения?",
    .needMenuName = "Не указано название меню!",
    .needMenuIcon = "Не указана иконка меню!",
    .needName = "Не указано имя!",
    .needFunction = "Не указана функция!",
    .needAnimatedIcon = "Не указана анимированная иконка!",
    .needStaticIcon = "Не указана статическая иконка!",
    .needSubmenuIcon = "Не указана иконка подменю!",
    .invalidFormat = "Неверный формат!",
    .menuNameGroup = "Название меню",
    .menuIconGroup = "Иконка меню",
    .standardRadio = "Стандартное",
    .softkeysGroup = "Софтклавиши",
    .otherRadio = "Другое",
    .enableMenuIcon = "Вкл. иконку меню",
    .menuItemsGroup = "Пункты меню",
    .itemsNameUnderIcon = "Названия пунктов под иконками",
    .disableIcons = "Отключить иконки",
    .itemEditLayout = 104,
    .softkeyEditLayout = 106,
};

// The two layout numbers are each one above their Russian counterparts, 105 against 104 and 107
// against 106, so they must be taken from the same table as the texts.
const UiTextSet kEnglishTexts = {
    .saveChanges = "Save changes?",
    .needMenuName = "Need menu name!",
    .needMenuIcon = "Need menu icon!",
    .needName = "Need name!",
    .needFunction = "Need function!",
    .needAnimatedIcon = "Need animated icon!",
    .needStaticIcon = "Need static icon!",
    .needSubmenuIcon = "Need submenu icon!",
    .invalidFormat = "Invalid format!",
    .menuNameGroup = "Menu name",
    .menuIconGroup = "Menu icon",
    .standardRadio = "Standart",
    .softkeysGroup = "Softkeys",
    .otherRadio = "Other",
    .enableMenuIcon = "Enable menu icon",
    .menuItemsGroup = "Menu items",
    .itemsNameUnderIcon = "Items name under icon",
    .disableIcons = "Disable icons",
    .itemEditLayout = 105,
    .softkeyEditLayout = 107,
};

using Kind = MenuEntry::Kind;

// The menu tree is written flat, and the order alone gives the nesting: entries belong to the last
// Menu before them, and SubmenuCommand entries to the last Submenu. Under the options menu, the
// language submenu thus holds two commands, and the next Command is back at the menu's own level.
// Moving an entry across a Menu line moves it to another menu. The vector is filled at program
// start, so initializers of static objects in other source files must not rely on it.
const std::vector<MenuEntry> kRussianMenu = {
    {Kind::Menu, 0, "&Файл"},
    {Kind::Command, kCmdNewMenu, "Новое меню..."},
    {Kind::Command, kCmdNewList, "Новый список..."},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdOpen, "Открыть файл..."},
    {Kind::Command, kCmdOpenFolder, "Открыть папку..."},
    {Kind::Command, kCmdGoToLink, "Перейти к связанному меню"},
    {Kind::Command, kCmdBack, "Назад"},
    {Kind::Command, kCmdCheck, "Проверить..."},
    {Kind::Command, kCmdFindInFolder, "Найти в папке..."},
    {Kind::Command, kCmdExportPreview, "Экспорт просмотра..."},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdSave, "Сохранить", true},
    {Kind::Command, kCmdSaveAs, "Сохранить как...", true},
    {Kind::Command, kCmdClose, "Закрыть"},
    {Kind::Separator, 0, ""},
    {Kind::RecentFilesMenu, 0, "Последние файлы"},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdExit, "Выход"},
    {Kind::Menu, 0, "&Правка"},
    {Kind::Command, kCmdUndo, "Отменить"},
    {Kind::Command, kCmdRedo, "Повторить"},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdCut, "Вырезать"},
    {Kind::Command, kCmdCopy, "Копировать"},
    {Kind::Command, kCmdPaste, "Вставить"},
    {Kind::Command, kCmdDuplicate, "Дублировать"},
    {Kind::Command, kCmdSelectAll, "Выделить всё"},
    {Kind::Menu, 0, "&Вид"},
    {Kind::Command, kCmdPreview, "Просмотр на телефоне"},
    {Kind::Command, kCmdFirmwarePanel, "Прошивка"},
    {Kind::Menu, 0, "&Опции"},
    {Kind::Submenu, 0, "Язык"},
    {Kind::SubmenuCommand, kCmdRussian, "Русский"},
    {Kind::SubmenuCommand, kCmdEnglish, "English"},
    {Kind::Command, kCmdSaveName, "Сохранять названия в *.fs"},
    {Kind::Command, kCmdSaveUrl, "Сохранять закладки в *.fs"},
    {Kind::TopCommand, kCmdAbout, "?"},
};

// Entry for entry this has the same kinds and commands as the Russian table. A command added,
// moved or removed in one needs the same step in the other, or it would be found in one language
// only. The trailing true marks the entries that start grayed; the rest leave it out and get the
// default false.
const std::vector<MenuEntry> kEnglishMenu = {
    {Kind::Menu, 0, "&File"},
    {Kind::Command, kCmdNewMenu, "New menu..."},
    {Kind::Command, kCmdNewList, "New list..."},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdOpen, "Open file..."},
    {Kind::Command, kCmdOpenFolder, "Open folder..."},
    {Kind::Command, kCmdGoToLink, "Go to linked menu"},
    {Kind::Command, kCmdBack, "Back"},
    {Kind::Command, kCmdCheck, "Check..."},
    {Kind::Command, kCmdFindInFolder, "Find in folder..."},
    {Kind::Command, kCmdExportPreview, "Export preview..."},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdSave, "Save", true},
    {Kind::Command, kCmdSaveAs, "Save as...", true},
    {Kind::Command, kCmdClose, "Close"},
    {Kind::Separator, 0, ""},
    {Kind::RecentFilesMenu, 0, "Recent files"},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdExit, "Exit"},
    {Kind::Menu, 0, "&Edit"},
    {Kind::Command, kCmdUndo, "Undo"},
    {Kind::Command, kCmdRedo, "Redo"},
    {Kind::Separator, 0, ""},
    {Kind::Command, kCmdCut, "Cut"},
    {Kind::Command, kCmdCopy, "Copy"},
    {Kind::Command, kCmdPaste, "Paste"},
    {Kind::Command, kCmdDuplicate, "Duplicate"},
    {Kind::Command, kCmdSelectAll, "Select all"},
    {Kind::Menu, 0, "&View"},
    {Kind::Command, kCmdPreview, "Phone preview"},
    {Kind::Command, kCmdFirmwarePanel, "Firmware"},
    {Kind::Menu, 0, "&Options"},
    {Kind::Submenu, 0, "Language"},
    {Kind::SubmenuCommand, kCmdRussian, "Russian"},
    {Kind::SubmenuCommand, kCmdEnglish, "English"},
    {Kind::Command, kCmdSaveName, "Save name in *.fs"},
    {Kind::Command, kCmdSaveUrl, "Save bookmars in *.fs"},
    {Kind::TopCommand, kCmdAbout, "?"},
};

// One width serves all the item columns in both languages, so a change of language does not alter
// the layout of the list.
constexpr int kItemColumnWidth = 100;

// Columns 5 and 6 carry English captions in both languages.
const std::array<ColumnCaption, 8> kRussianItemColumns = {{
    {"Название", kItemColumnWidth},
    {"Функция", kItemColumnWidth},
    {"Анимир.иконка", kItemColumnWidth},
    {"Статич.иконка", kItemColumnWidth},
    {"Иконка подменю", kItemColumnWidth},
    {"Portal control", kItemColumnWidth},
    {"Active if portal", kItemColumnWidth},
    {"Скрывать если функция не доступна", kItemColumnWidth},
}};

// The position of a caption is its column number, in the order of ItemColumn: "Active if portal"
// stands at 6, which is kItemActiveColumn. Reordering the captions alone would put them over the
// wrong cells. A missing entry would still compile and leave a last column with no caption and
// width 0.
const std::array<ColumnCaption, 8> kEnglishItemColumns = {{
    {"Name", kItemColumnWidth},
    {"Function", kItemColumnWidth},
    {"Anim.icon", kItemColumnWidth},
    {"Stat.icon", kItemColumnWidth},
    {"Submenu icon", kItemColumnWidth},
    {"Portal control", kItemColumnWidth},
    {"Active if portal", kItemColumnWidth},
    {"Hide if function not accesseble", kItemColumnWidth},
}};

// Ordered as SoftkeyColumn, name first and function second. The widths add up to 505 pixels and
// are repeated in the English table, so both need the same change.
const std::array<ColumnCaption, 2> kRussianSoftkeyColumns = {{
    {"Название", 260},
    {"Функция", 245},
}};

const std::array<ColumnCaption, 2> kEnglishSoftkeyColumns = {{
    {"Name", 260},
    {"Function", 245},
}};

}  // namespace

const UiTextSet& UiTexts(Language language) {
    return language == Language::English ? kEnglishTexts : kRussianTexts;
}

int MenuBarId(Language language) { return language == Language::English ? 151 : 150; }

// The tables last until the program ends, so the reference and the text views in its entries can
// be kept without a copy.
const std::vector<MenuEntry>& MenuBarEntries(Language language) {
    return language == Language::English ? kEnglishMenu : kRussianMenu;
}

const std::array<ColumnCaption, 8>& ItemColumns(Language language) {
    return language == Language::English ? kEnglishItemColumns : kRussianItemColumns;
}

const std::array<ColumnCaption, 2>& SoftkeyColumns(Language language) {
    return language == Language::English ? kEnglishSoftkeyColumns : kRussianSoftkeyColumns;
}

}  // namespace zelkor
