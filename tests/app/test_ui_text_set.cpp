/*
 * Checks the lookups by language behind the interface: the text set, the menu bar, the list
 * columns and the notice about an unreadable file. Fixed strings are compared letter for letter,
 * so a text quoted here can only be changed together with its test. Where the two languages must
 * agree in structure, their tables are compared with each other instead.
 */
#include <gtest/gtest.h>

#include "app/texts/file_messages.h"
#include "app/texts/ui_text_set.h"

namespace zelkor {
namespace {

// The loops over languages go through this list, so a further language is not checked by them
// until it stands here.
constexpr Language kBoth[] = {Language::Russian, Language::English};

// The layout numbers differ by language just as the texts do, in pairs: 104 and 105 for items, 106
// and 107 for softkeys, Russian first.
TEST(UiTextSet, LanguageSpecificNumbersAndLabels) {
    EXPECT_EQ(UiTexts(Language::Russian).itemEditLayout, 104);
    EXPECT_EQ(UiTexts(Language::English).itemEditLayout, 105);
    EXPECT_EQ(UiTexts(Language::Russian).softkeyEditLayout, 106);
    EXPECT_EQ(UiTexts(Language::English).softkeyEditLayout, 107);
    EXPECT_EQ(UiTexts(Language::English).standardRadio, "Standart");
    EXPECT_EQ(UiTexts(Language::English).otherRadio, "Other");
    EXPECT_EQ(UiTexts(Language::Russian).otherRadio, "Другое");
    EXPECT_EQ(UiTexts(Language::Russian).saveChanges, "Сохранить изменения?");
    EXPECT_EQ(UiTexts(Language::English).invalidFormat, "Invalid format!");
}

// The members are listed by hand, so a text added to UiTextSet is checked only once it is added
// here too. A failure shows the number of the language, not which text was empty.
TEST(UiTextSet, EveryTextIsFilled) {
    for (Language language : kBoth) {
        const UiTextSet& t = UiTexts(language);
        for (std::string_view text :
             {t.saveChanges, t.needMenuName, t.needMenuIcon, t.needName, t.needFunction,
              t.needAnimatedIcon, t.needStaticIcon, t.needSubmenuIcon, t.invalidFormat,
              t.menuNameGroup, t.menuIconGroup, t.standardRadio, t.softkeysGroup, t.otherRadio,
              t.enableMenuIcon, t.menuItemsGroup, t.itemsNameUnderIcon, t.disableIcons}) {
            EXPECT_FALSE(text.empty()) << static_cast<int>(language);
        }
    }
}

// The position of an entry ties the languages together: entry i must have the same kind, command
// and grayed state in both, and only its text may differ.
TEST(MenuBar, BothLanguagesShareStructureAndCommands) {
    EXPECT_EQ(MenuBarId(Language::Russian), 150);
    EXPECT_EQ(MenuBarId(Language::English), 151);
    const auto& russian = MenuBarEntries(Language::Russian);
    const auto& english = MenuBarEntries(Language::English);
    // The loop indexes both tables by the Russian size, so a difference in size has to end the
    // test here.
    ASSERT_EQ(russian.size(), english.size());
    for (std::size_t i = 0; i < russian.size(); ++i) {
        EXPECT_EQ(russian[i].kind, english[i].kind) << i;
        EXPECT_EQ(russian[i].command, english[i].command) << i;
        EXPECT_EQ(russian[i].grayed, english[i].grayed) << i;
        // Exactly the Save and Save As entries are grayed. The comparison just above carries this
        // over to English.
        EXPECT_EQ(russian[i].grayed,
                  russian[i].command == kCmdSave || russian[i].command == kCmdSaveAs)
            << i;
    }
}

TEST(MenuBar, Texts) {
    struct Case {
        Language language;
        int command;
        std::string_view text;
    };
    const Case cases[] = {
        {Language::English, kCmdSaveUrl, "Save bookmars in *.fs"},
        {Language::English, kCmdSaveName, "Save name in *.fs"},
        {Language::English, kCmdSave, "Save"},
        {Language::Russian, kCmdSave, "Сохранить"},
        {Language::Russian, kCmdSaveUrl, "Сохранять закладки в *.fs"},
        {Language::Russian, kCmdEnglish, "English"},
        {Language::Russian, kCmdAbout, "?"},
        {Language::English, kCmdOpenFolder, "Open folder..."},
        {Language::Russian, kCmdOpenFolder, "Открыть папку..."},
        {Language::English, kCmdFindInFolder, "Find in folder..."},
        {Language::Russian, kCmdFindInFolder, "Найти в папке..."},
        {Language::English, kCmdFirmwarePanel, "Firmware"},
        {Language::Russian, kCmdFirmwarePanel, "Прошивка"},
    };
    for (const Case& c : cases) {
        // The text is compared only when the command is met, so a missing entry would pass
        // unnoticed without the count. It also catches a command that appears twice.
        int found = 0;
        for (const MenuEntry& entry : MenuBarEntries(c.language)) {
            if (entry.command != c.command) continue;
            ++found;
            EXPECT_EQ(entry.text, c.text) << c.command;
        }
        EXPECT_EQ(found, 1) << c.command;
    }
}

// Item columns are all 100 wide, while the softkey list has its own widths.
TEST(ListColumns, CaptionsAndWidths) {
    for (Language language : kBoth) {
        const auto& items = ItemColumns(language);
        for (const ColumnCaption& column : items) EXPECT_EQ(column.width, 100);
        // Columns 5 and 6 read in English in both languages.
        EXPECT_EQ(items[5].text, "Portal control");
        EXPECT_EQ(items[6].text, "Active if portal");
        EXPECT_EQ(SoftkeyColumns(language)[0].width, 260);
        EXPECT_EQ(SoftkeyColumns(language)[1].width, 245);
        // The first two columns of both lists must carry the same captions, whatever the language,
        // so they are compared with each other.
        EXPECT_EQ(SoftkeyColumns(language)[0].text, items[0].text);
        EXPECT_EQ(SoftkeyColumns(language)[1].text, items[1].text);
    }
    EXPECT_EQ(ItemColumns(Language::Russian)[0].text, "Название");
    EXPECT_EQ(ItemColumns(Language::English)[7].text, "Hide if function not accesseble");
}

// The name is passed without quotes; the text itself adds them, plain double quotes in both
// languages.
TEST(PropertiesNotice, NamesTheFileInQuotes) {
    EXPECT_EQ(PropertiesNoticeText(Language::English, "main.properties"),
              "Unable to read \"main.properties\" file. Some data will be displayed untrue.");
    EXPECT_EQ(PropertiesNoticeText(Language::Russian, "main.properties"),
              "Не в состоянии прочитать \"main.properties\" файл. Некоторые данные будут "
              "отображаться неверно.");
}

}  // namespace
}  // namespace zelkor
