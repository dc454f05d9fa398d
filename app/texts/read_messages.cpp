/*
 * Describes a format error of a menu file from the record the reader left: the offset, the part of
 * the file, the row it belongs to and the bytes found. DescribeReadError first decides whether the
 * file was cut short or holds a wrong value, then joins the texts of the field and of what was
 * found there. These two are also available on their own. All words and patterns come from one
 * table per language, and InvalidFormatText puts the file name and the general refusal in front.
 */
#include "app/texts/read_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/texts/quoted_text.h"
#include "app/texts/text_pattern.h"
#include "app/texts/ui_text_set.h"
#include "fsfile/fs_format.h"

namespace zelkor {
namespace {

// Part names, row words and patterns are kept apart so that a message is put together from them.
// The numbered places in a pattern are filled in the order in which the functions below list their
// arguments, so a translation may move them but not renumber them.
struct ReadTextSet {
    // The parts of a file, in the order of FsPart.
    std::string_view menuName, versionField, menuIconRecord, headerSeparator, softkeyCount,
        softkeyBlock, softkeyBlockEnd, itemCount, name, positionField, functionField, endByte,
        iconGroup, animatedIconRecord, staticIconRecord, submenuIconRecord, conditionTail,
        portalRecord, hideRecord;
    std::string_view item;
    std::string_view softkey;
    std::string_view rowPart;   // the row's word, its number, the part
    // This pattern has no place for found bytes, unlike atOffset: past the end there is nothing of
    // the file to show.
    std::string_view cutShort;  // the file's size, the place
    std::string_view atOffset;  // the offset, the place, what was found
    // What was found: the type byte or the bytes, and, for the first, the
    // bytes the field needs and where the image ends.
    std::string_view pastImageEnd;
    // From here on the patterns have a single place, for one byte or for several bytes already
    // joined by FoundBytes.
    std::string_view menuNameType;
    std::string_view headerSeparatorBytes;
    std::string_view nameType;
    std::string_view functionType;
    std::string_view iconLeadByte;
    std::string_view iconType;
    std::string_view afterStaticIcon;
    std::string_view conditionTailBytes;
};

// The expected values are written into the sentences and not taken from the reader. If the reader
// comes to accept another type byte, the text has to change here and in the Russian table.
const ReadTextSet kEnglish = {
    .menuName = "menu name",
    .versionField = "version field",
    .menuIconRecord = "menu icon record",
    .headerSeparator = "header separator",
    .softkeyCount = "softkey count",
    .softkeyBlock = "softkey block",
    .softkeyBlockEnd = "end of the softkey block",
    .itemCount = "item count",
    .name = "name",
    .positionField = "position field",
    .functionField = "function field",
    .endByte = "end byte",
    .iconGroup = "icon group",
    .animatedIconRecord = "animated icon record",
    .staticIconRecord = "static icon record",
    .submenuIconRecord = "submenu icon record",
    .conditionTail = "condition tail",
    .portalRecord = "portal record",
    .hideRecord = "hide record",
    .item = "item",
    .softkey = "softkey",
    .rowPart = "{1} {2} {3}",
    .cutShort = "the file ends at byte {1}, inside {2}",
    .atOffset = "offset {1}: {2}: {3}",
    .pastImageEnd = "needs {1} bytes; the image ends at {2}",
    .menuNameType = "type byte {1}, expected 0x00, 0x01 or 0x02",
    .headerSeparatorBytes = "bytes {1}, expected 0xFF 0xFF 0x00",
    .nameType = "type byte {1}, expected 0x00 to 0x03",
    .functionType = "type byte {1}, expected 0x64 or 0x65",
    .iconLeadByte = "lead byte {1} before type byte 0x00, expected 0xFF",
    .iconType = "type byte {1}, expected 0x00 or 0x01",
    .afterStaticIcon =
        "bytes {1} after the static icon record, expected 0xFF 0xFF, 0x00 0x64 "
        "or a submenu icon record",
    .conditionTailBytes = "bytes {1}, expected 0x00 0x00, 0x01 0x00 or 0x00 0x01",
};

// The part names stand in the nominative. That is why the cutShort pattern puts a colon before the
// part, where the English one runs on: a Russian preposition would call for another case of the
// noun.
const ReadTextSet kRussian = {
    .menuName = "имя меню",
    .versionField = "поле версии",
    .menuIconRecord = "запись иконки меню",
    .headerSeparator = "разделитель заголовка",
    .softkeyCount = "число софтклавиш",
    .softkeyBlock = "блок софтклавиш",
    .softkeyBlockEnd = "конец блока софтклавиш",
    .itemCount = "число пунктов",
    .name = "имя",
    .positionField = "поле позиции",
    .functionField = "поле функции",
    .endByte = "конечный байт",
    .iconGroup = "группа иконок",
    .animatedIconRecord = "запись анимированной иконки",
    .staticIconRecord = "запись статической иконки",
    .submenuIconRecord = "запись иконки подменю",
    .conditionTail = "хвост условий",
    .portalRecord = "запись портала",
    .hideRecord = "запись скрытия",
    .item = "пункт",
    .softkey = "софтклавиша",
    .rowPart = "{1} {2} {3}",
    .cutShort = "файл кончается на байте {1}, внутри: {2}",
    .atOffset = "смещение {1}: {2}: {3}",
    .pastImageEnd = "нужно {1} байт; образ кончается на {2}",
    .menuNameType = "байт типа {1}, ожидается 0x00, 0x01 или 0x02",
    .headerSeparatorBytes = "байты {1}, ожидается 0xFF 0xFF 0x00",
    .nameType = "байт типа {1}, ожидается от 0x00 до 0x03",
    .functionType = "байт типа {1}, ожидается 0x64 или 0x65",
    .iconLeadByte = "ведущий байт {1} перед байтом типа 0x00, ожидается 0xFF",
    .iconType = "байт типа {1}, ожидается 0x00 или 0x01",
    .afterStaticIcon =
        "байты {1} после записи статической иконки, ожидается 0xFF 0xFF, "
        "0x00 0x64 или запись иконки подменю",
    .conditionTailBytes = "байты {1}, ожидается 0x00 0x00, 0x01 0x00 или 0x00 0x01",
};

// Every language value except English leads to the Russian table.
const ReadTextSet& ReadTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

std::string Hex(std::size_t value) {
    // A 64-bit value needs 19 characters at most: the prefix, 16 digits and the closing zero.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zx", value);
    return text;
}

std::string ByteText(std::uint8_t value) {
    char text[8];
    // Always two digits, in upper case, so that a byte looks like the expected values in the
    // patterns: 5 gives 0x05. Hex, used for offsets, writes lower case without padding.
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The first `count` bytes found, e.g. "0x00 0x65".
std::string FoundBytes(const FsReadError& error, std::size_t count) {
    std::string text;
    // count must not exceed the number of bytes that error.found holds; nothing here checks it.
    // The callers pass the length of the field in question, 2 or 3.
    for (std::size_t i = 0; i < count; ++i) {
        // The blank goes before each byte but the first, so none is left at the end.
        if (i > 0) text += ' ';
        text += ByteText(error.found[i]);
    }
    return text;
}

// Without a default, a compiler can warn when FsPart gains a part that has no name here.
std::string_view PartText(FsPart part, const ReadTextSet& texts) {
    switch (part) {
        case FsPart::MenuName:
            return texts.menuName;
        case FsPart::VersionField:
            return texts.versionField;
        case FsPart::MenuIconRecord:
            return texts.menuIconRecord;
        case FsPart::HeaderSeparator:
            return texts.headerSeparator;
        case FsPart::SoftkeyCount:
            return texts.softkeyCount;
        case FsPart::SoftkeyBlock:
            return texts.softkeyBlock;
        case FsPart::SoftkeyBlockEnd:
            return texts.softkeyBlockEnd;
        case FsPart::ItemCount:
            return texts.itemCount;
        case FsPart::Name:
            return texts.name;
        case FsPart::PositionField:
            return texts.positionField;
        case FsPart::FunctionField:
            return texts.functionField;
        case FsPart::EndByte:
            return texts.endByte;
        case FsPart::IconGroup:
            return texts.iconGroup;
        case FsPart::AnimatedIconRecord:
            return texts.animatedIconRecord;
        case FsPart::StaticIconRecord:
            return texts.staticIconRecord;
        case FsPart::SubmenuIconRecord:
            return texts.submenuIconRecord;
        case FsPart::ConditionTail:
            return texts.conditionTail;
        case FsPart::PortalRecord:
            return texts.portalRecord;
        case FsPart::HideRecord:
            return texts.hideRecord;
    }
    // A value outside the enumerators gives an empty name, so the message still appears but lacks
    // the part.
    return {};
}

}  // namespace

std::string ReadErrorFieldText(const FsReadError& error, Language language) {
    const ReadTextSet& texts = ReadTexts(language);
    const std::string_view part = PartText(error.part, texts);
    // Header parts occur once in a file, so they are named without a row, and error.row is not
    // looked at.
    if (error.role == FsRole::Header) return std::string(part);
    // Any role other than Header and Item is worded as a softkey.
    const std::string_view row = error.role == FsRole::Item ? texts.item : texts.softkey;
    // error.row counts from 0 and the message from 1: row 0 of the items with AnimatedIconRecord
    // gives "item 1 animated icon record".
    return FillPattern(texts.rowPart, {row, std::to_string(error.row + 1), part});
}

std::string ReadErrorFoundText(const FsReadError& error, Language language) {
    const ReadTextSet& texts = ReadTexts(language);
    // Read before the switch because most cases show this byte. It is therefore read for
    // PastImageEnd too, where the text does not use it.
    const std::string first = ByteText(error.found[0]);
    switch (error.code) {
        case FsReadErrorCode::PastImageEnd:
            // This error is about room and not about a wrong value, so it shows the bytes needed,
            // in decimal, and the limit of the image, in hexadecimal like the offsets.
            return FillPattern(texts.pastImageEnd,
                               {std::to_string(error.needed), Hex(kMaxImageSize)});
        case FsReadErrorCode::MenuNameType:
            return FillPattern(texts.menuNameType, {first});
        case FsReadErrorCode::HeaderSeparator:
            // Three bytes, to be compared with the three the pattern names as expected.
            return FillPattern(texts.headerSeparatorBytes, {FoundBytes(error, 3)});
        case FsReadErrorCode::NameType:
            return FillPattern(texts.nameType, {first});
        case FsReadErrorCode::FunctionType:
            return FillPattern(texts.functionType, {first});
        case FsReadErrorCode::IconLeadByte:
            return FillPattern(texts.iconLeadByte, {first});
        case FsReadErrorCode::IconType:
            return FillPattern(texts.iconType, {first});
        case FsReadErrorCode::AfterStaticIcon:
            // Two bytes are shown, as the alternatives 0xFF 0xFF and 0x00 0x64 can only be told
            // apart from a wrong value as pairs.
            return FillPattern(texts.afterStaticIcon, {FoundBytes(error, 2)});
        case FsReadErrorCode::ConditionTail:
            return FillPattern(texts.conditionTailBytes, {FoundBytes(error, 2)});
    }
    // An unknown code leaves the description empty; the offset and the field are still printed by
    // DescribeReadError.
    return {};
}

std::string DescribeReadError(const FsReadError& error, Language language) {
    const ReadTextSet& texts = ReadTexts(language);
    // An error at or past the end of the file is in the zero bytes read past
    // the end: the file was cut short.
    if (error.offset >= error.fileSize) {
        // Offsets count from 0, so in a file of 23 bytes offset 23 is already the first one past
        // the end. The message then gives the size and the field but not the bytes found, which
        // would be zeros that the file does not contain.
        return FillPattern(texts.cutShort,
                           {std::to_string(error.fileSize), ReadErrorFieldText(error, language)});
    }
    // The order of the arguments is that of the pattern: offset 31 is shown as 0x1f, followed by
    // the field and by what was found in it.
    return FillPattern(texts.atOffset, {Hex(error.offset), ReadErrorFieldText(error, language),
                                        ReadErrorFoundText(error, language)});
}

std::string InvalidFormatText(std::string_view path, const FsReadError& error, Language language) {
    // ShownFileName escapes control characters, so a line break in a name cannot split the
    // message. The path is shown as passed, folders included. The view has to be turned into a
    // std::string before it can be joined with +.
    return ShownFileName(path) + ": " + std::string(UiTexts(language).invalidFormat) + " " +
           DescribeReadError(error, language);
}

}  // namespace zelkor
