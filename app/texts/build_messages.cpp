/*
 * Turns the refusal to save a document into one sentence in the requested language. The wording
 * sits in two constant tables that share one struct; DescribeBuildError picks the table by
 * language and the pattern by error code, then FillPattern puts the field's place and the other
 * details into the numbered slots. The order of the arguments in each call decides what a slot
 * means, so a pattern and its call have to change together. The limits 255 and 327,680 are written
 * out inside the sentences, so a changed limit must be repeated in both tables.
 */
#include "app/texts/build_messages.h"

#include <string_view>

#include "app/texts/place_messages.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// Patterns of the refusals; {1} is the place of the field where there is one.
struct BuildTextSet {
    std::string_view textTooLong;          // {2}: the bytes needed
    std::string_view unmappableCharacter;  // {2}: the character
    std::string_view malformedText;
    std::string_view tooManyProperties;
    std::string_view emptyProperty;
    std::string_view lineBreakInProperty;
    std::string_view propertyKeyInText;  // {2}: the key, {3}: the field it belongs to
    std::string_view readBackDiffers;
    std::string_view unreadableProperty;
    std::string_view tooManySoftkeys;  // {1}: the rows
    std::string_view tooManyItems;     // {1}: the rows
    std::string_view imageTooLarge;
};

// The initializers must keep the order in which BuildTextSet declares its members. A member left
// out still compiles and becomes an empty view, which would leave that refusal without wording.
const BuildTextSet kEnglish = {
    .textTooLong = "{1}: the text needs {2} bytes; at most 255 fit.",
    .unmappableCharacter = "{1}: the character \"{2}\" cannot be stored in this field.",
    .malformedText = "{1}: the text is not valid UTF-8.",
    .tooManyProperties = "The menu needs more than 255 properties.",
    .emptyProperty =
        "{1}: the text is empty, which the properties file cannot hold; keep it in "
        "the menu file instead.",
    .lineBreakInProperty =
        "{1}: the text holds a line break, where the properties file would "
        "end it; keep it in the menu file instead.",
    .propertyKeyInText =
        "{1}: the text holds \"{2}\", the property key of the text in {3}, "
        "which would read back as this text; keep it in the menu file instead.",
    .readBackDiffers = "{1}: the file built would read back differently here; nothing was written.",
    .unreadableProperty =
        "{1}: the text would not read back from the properties file (it is "
        "empty, holds a line break or a property key); keep it in the menu "
        "file instead.",
    .tooManySoftkeys = "The menu has {1} softkeys; at most 255 fit.",
    .tooManyItems = "The menu has {1} items; at most 255 fit.",
    .imageTooLarge = "The menu file would be larger than 327,680 bytes.",
};

// The slots carry the same numbers as in the English table because one call fills either of them.
// Their position in the sentence is free: {3} stands in parentheses here.
const BuildTextSet kRussian = {
    .textTooLong = "{1}: текст занимает {2} байт; помещается не более 255.",
    .unmappableCharacter = "{1}: символ \"{2}\" нельзя сохранить в этом поле.",
    .malformedText = "{1}: текст не является правильным UTF-8.",
    .tooManyProperties = "Меню требует больше 255 свойств.",
    .emptyProperty =
        "{1}: текст пуст, а файл свойств не может хранить пустой текст; сохраните "
        "его в файле меню.",
    .lineBreakInProperty =
        "{1}: текст содержит перевод строки, на котором файл свойств его "
        "оборвёт; сохраните его в файле меню.",
    .propertyKeyInText =
        "{1}: текст содержит \"{2}\", ключ свойства текста ({3}), который "
        "прочитался бы как этот текст; сохраните его в файле меню.",
    .readBackDiffers = "{1}: собранный файл прочитался бы здесь иначе; ничего не записано.",
    .unreadableProperty =
        "{1}: текст не прочитается обратно из файла свойств (он пуст, "
        "содержит перевод строки или ключ свойства); сохраните его в файле "
        "меню.",
    .tooManySoftkeys = "В меню {1} софтклавиш; помещается не более 255.",
    .tooManyItems = "В меню {1} пунктов; помещается не более 255.",
    .imageTooLarge = "Файл меню получился бы больше 327 680 байт.",
};

// A value other than English falls back to Russian.
const BuildTextSet& BuildTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// One character in UTF-8.
std::string CharacterText(char32_t c) {
    std::string text;
    // The first bound that holds sets the length: one byte below 0x80, two below 0x800, three
    // below 0x10000, otherwise four.
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+044F: 0x44F >> 6 is 0x11, which gives the lead byte 0xD1; 0x44F & 0x3F is 0x0F, which
        // gives 0x8F.
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes 0xE2 0x82 0xAC. The middle group needs its mask: 0x20AC >> 6 is 0x82, and
        // the top bits, already in the lead byte, must be dropped to leave 0x02.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // U+1F600 becomes 0xF0 0x9F 0x98 0x80; the shift by 18 leaves 0 there, so the lead byte is
        // the bare marker.
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

}  // namespace

std::string DescribeBuildError(const FsBuildError& error, Language language) {
    const BuildTextSet& texts = BuildTexts(language);
    // Built before the code is known; the sentences about the whole menu, such as
    // tooManyProperties, do not use it.
    const std::string place =
        PlaceText(FsPlace{error.role, error.row, error.field}, language, true);
    switch (error.code) {
        case FsBuildErrorCode::TextTooLong:
            return FillPattern(texts.textTooLong, {place, std::to_string(error.bytes)});
        case FsBuildErrorCode::UnmappableCharacter:
            return FillPattern(texts.unmappableCharacter, {place, CharacterText(error.character)});
        case FsBuildErrorCode::MalformedText:
            return FillPattern(texts.malformedText, {place});
        case FsBuildErrorCode::TooManyProperties:
            return std::string(texts.tooManyProperties);
        case FsBuildErrorCode::EmptyProperty:
            return FillPattern(texts.emptyProperty, {place});
        case FsBuildErrorCode::LineBreakInProperty:
            return FillPattern(texts.lineBreakInProperty, {place});
        case FsBuildErrorCode::PropertyKeyInText:
            // Two places meet here: `place` is the field with the refused text, error.keyPlace the
            // field whose property key was found in it. The second stands in mid-sentence and is
            // asked for with false, where the opening one gets true.
            return FillPattern(texts.propertyKeyInText,
                               {place, error.key, PlaceText(error.keyPlace, language, false)});
        case FsBuildErrorCode::ReadBackDiffers:
            return FillPattern(texts.readBackDiffers, {place});
        case FsBuildErrorCode::UnreadableProperty:
            return FillPattern(texts.unreadableProperty, {place});
        case FsBuildErrorCode::TooManyRows: {
            // For this code error.bytes carries a number of rows: 300 items read "The menu has 300
            // items; at most 255 fit."
            const std::string count = std::to_string(error.bytes);
            return FillPattern(
                error.role == FsRole::Softkey ? texts.tooManySoftkeys : texts.tooManyItems,
                {count});
        }
        case FsBuildErrorCode::ImageTooLarge:
            return std::string(texts.imageTooLarge);
    }
    // A code without a case above ends here and gives an empty string.
    return {};
}

}  // namespace zelkor
