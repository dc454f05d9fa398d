/*
 * Builds the words by which a message names a field of a document. A place in the header has a
 * fixed phrase of its own; a place in a row is put together from the row's word, its number and
 * the field's word through a pattern. Both forms come from the table of the chosen language, and
 * the caller says whether the words open a sentence.
 */
#include "app/texts/place_messages.h"

#include <string_view>

#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Words that can open a sentence are stored twice, capitalized and not, so that no code has to
// change the case of UTF-8 Cyrillic letters. Field names follow the row number and need one form.
struct PlaceTextSet {
    std::string_view menuNameAtStart;
    std::string_view menuName;
    std::string_view menuIconAtStart;
    std::string_view menuIcon;
    std::string_view itemAtStart;
    std::string_view item;
    std::string_view softkeyAtStart;
    std::string_view softkey;
    std::string_view rowField;  // the row's word, its number, the field
    // The fields.
    std::string_view name;
    std::string_view function;
    std::string_view animatedIcon;
    std::string_view staticIcon;
    std::string_view submenuIcon;
    std::string_view icon;
};

const PlaceTextSet kEnglish = {
    .menuNameAtStart = "Menu name",
    .menuName = "the menu name",
    .menuIconAtStart = "Menu icon",
    .menuIcon = "the menu icon",
    .itemAtStart = "Item",
    .item = "item",
    .softkeyAtStart = "Softkey",
    .softkey = "softkey",
    .rowField = "{1} {2}, {3}",
    .name = "name",
    .function = "function",
    .animatedIcon = "animated icon",
    .staticIcon = "static icon",
    .submenuIcon = "submenu icon",
    .icon = "icon",
};

const PlaceTextSet kRussian = {
    .menuNameAtStart = "Имя меню",
    .menuName = "имя меню",
    .menuIconAtStart = "Иконка меню",
    .menuIcon = "иконка меню",
    .itemAtStart = "Пункт",
    .item = "пункт",
    .softkeyAtStart = "Софтклавиша",
    .softkey = "софтклавиша",
    .rowField = "{1} {2}, {3}",
    .name = "имя",
    .function = "функция",
    .animatedIcon = "анимированная иконка",
    .staticIcon = "статическая иконка",
    .submenuIcon = "иконка подменю",
    .icon = "иконка",
};

const PlaceTextSet& PlaceTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// MenuIcon gives the bare word "icon" here; PlaceText answers for the header's icon before it gets
// this far.
std::string_view FieldText(FsField field, const PlaceTextSet& texts) {
    switch (field) {
        case FsField::Name:
            return texts.name;
        case FsField::Function:
            return texts.function;
        case FsField::AnimatedIcon:
            return texts.animatedIcon;
        case FsField::StaticIcon:
            return texts.staticIcon;
        case FsField::SubmenuIcon:
            return texts.submenuIcon;
        case FsField::MenuIcon:
            return texts.icon;
    }
    // An unknown field gives an empty text, which would leave the pattern with nothing after its
    // comma.
    return {};
}

}  // namespace

std::string PlaceText(const FsPlace& place, Language language, bool capital) {
    const PlaceTextSet& texts = PlaceTexts(language);
    if (place.role == FsRole::Header) {
        if (place.field == FsField::MenuIcon) {
            return std::string(capital ? texts.menuIconAtStart : texts.menuIcon);
        }
        // Within the header, every field but MenuIcon is named as the menu name.
        return std::string(capital ? texts.menuNameAtStart : texts.menuName);
    }
    // A role that is neither Header nor Item counts as a softkey.
    const std::string_view row = place.role == FsRole::Item
                                     ? (capital ? texts.itemAtStart : texts.item)
                                     : (capital ? texts.softkeyAtStart : texts.softkey);
    // Rows count from 0 in the place and from 1 in the message: an item with row 2 and the field
    // Name gives "Item 3, name" with capital set. The string from to_string lives until the end of
    // this statement, so a view of it holds while the pattern is filled.
    return FillPattern(texts.rowField,
                       {row, std::to_string(place.row + 1), FieldText(place.field, texts)});
}

std::string FindingPlaceText(const FsPlace& place, Language language) {
    return PlaceText(place, language, false);
}

}  // namespace zelkor
