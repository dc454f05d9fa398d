/*
 * Turns error values, check findings and document differences into English or Russian text, and
 * returns it without printing anything or keeping state. Callers pass a value whose code selects
 * the sentence and whose other members fill it in; small helpers in the unnamed namespaces word
 * the place, the bytes found and the quoted names. Rows are counted from 0 in the values and from
 * 1 in the texts. Messages made by FileActionErrorText name a file by the last part of its path
 * and end as sentences, while the command-line lines begin with the whole path as ShownFileName
 * gives it.
 */
#include "app/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/row_cells.h"
#include "app/ui_text_set.h"
#include "base/read_file.h"
#include "base/replace_files.h"
#include "base/text_encoding.h"
#include "fsfile/fs_format.h"

namespace zelkor {

namespace {

// The texts below are chosen between two by this one test, so a language other than English gets
// the Russian one.
bool English(Language language) { return language == Language::English; }

// A text quoted in a message: at most 60 characters of it, control
// characters and quotes escaped ("\n", "\x1B", "\""), so that it keeps to
// its line; backslashes stay, as phone paths hold them.
std::string QuotedTextPart(std::string_view text) {
    constexpr std::size_t kMaxQuotedCharacters = 60;
    // The cut is made by characters and before escaping, so no UTF-8 sequence of a valid text is
    // split. The result may be longer than 60 characters, as one control character can become
    // four.
    const std::string_view head = Utf8Prefix(text, kMaxQuotedCharacters);
    std::string shown;
    for (const char c : head) {
        // Where char is signed, a UTF-8 byte such as 0xD0 is negative. Without the cast it would
        // pass the test for below 0x20 and be escaped; with it, bytes from 0x80 up reach the last
        // branch and are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            shown += "\\\"";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    // The sizes compared are those of the unescaped text, so the dots tell of a real cut: a text
    // of exactly 60 characters has none, one of 61 ends in "...".
    return head.size() < text.size() ? shown + "..." : shown;
}

// The last part of a path: what a message names a file by.
std::string_view FileNameOf(std::string_view path) {
    // "menus/main.fs" gives "main.fs", and a path without a slash is returned whole. A path that
    // ends in a slash gives an empty name, which QuotedFileName shows as a pair of quotes. The
    // view points into `path` and lives no longer than its text.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A file in the middle of a sentence: as ShownFileName shows it, and always
// in quotes (ShownFileName quotes only what needs it).
std::string QuotedFileName(std::string_view path) {
    std::string name = ShownFileName(path);
    // front() needs a name that is not empty, and ShownFileName keeps to that: an empty path comes
    // back as two quotes. A leading quote is proof that it quoted the name, since a name holding a
    // quote itself is not returned plain.
    return name.front() == '"' ? name : "\"" + name + "\"";
}

std::string Hex(std::size_t value) {
    // 24 bytes hold the longest value of a 64-bit size: "0x", 16 digits and the ending NUL make
    // 19.
    char text[24];
    std::snprintf(text, sizeof text, "0x%zx", value);
    return text;
}

std::string ByteText(std::uint8_t value) {
    char text[8];
    // Two digits at least, so that bytes line up with the way the expected values are written: 10
    // gives "0x0A".
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The cases return literals, so the views stay valid for as long as the program runs. The empty
// text at the end is for a value that no case names; a new FsPart needs a case here, or its
// messages lose their place.
std::string_view PartText(FsPart part, Language language) {
    const bool en = English(language);
    switch (part) {
        case FsPart::MenuName:
            return en ? "menu name" : "имя меню";
        case FsPart::VersionField:
            return en ? "version field" : "поле версии";
        case FsPart::MenuIconRecord:
            return en ? "menu icon record" : "запись иконки меню";
        case FsPart::HeaderSeparator:
            return en ? "header separator" : "разделитель заголовка";
        case FsPart::SoftkeyCount:
            return en ? "softkey count" : "число софтклавиш";
        case FsPart::SoftkeyBlock:
            return en ? "softkey block" : "блок софтклавиш";
        case FsPart::SoftkeyBlockEnd:
            return en ? "end of the softkey block" : "конец блока софтклавиш";
        case FsPart::ItemCount:
            return en ? "item count" : "число пунктов";
        case FsPart::Name:
            return en ? "name" : "имя";
        case FsPart::PositionField:
            return en ? "position field" : "поле позиции";
        case FsPart::FunctionField:
            return en ? "function field" : "поле функции";
        case FsPart::EndByte:
            return en ? "end byte" : "конечный байт";
        case FsPart::IconGroup:
            return en ? "icon group" : "группа иконок";
        case FsPart::AnimatedIconRecord:
            return en ? "animated icon record" : "запись анимированной иконки";
        case FsPart::StaticIconRecord:
            return en ? "static icon record" : "запись статической иконки";
        case FsPart::SubmenuIconRecord:
            return en ? "submenu icon record" : "запись иконки подменю";
        case FsPart::ConditionTail:
            return en ? "condition tail" : "хвост условий";
        case FsPart::PortalRecord:
            return en ? "portal record" : "запись портала";
        case FsPart::HideRecord:
            return en ? "hide record" : "запись скрытия";
    }
    return {};
}

// "item 3 animated icon record", "softkey 1 name", "header separator".
std::string ReadPlaceText(const FsReadError& error, Language language) {
    const std::string part(PartText(error.part, language));
    // The header has no rows, so its part stands alone and error.row is not looked at.
    if (error.role == FsRole::Header) return part;
    const bool en = English(language);
    const std::string_view row =
        error.role == FsRole::Item ? (en ? "item" : "пункт") : (en ? "softkey" : "софтклавиша");
    // Rows are counted from 0 in the error and from 1 in the text: row 2 of the items with the
    // part Name gives "item 3 name".
    return std::string(row) + " " + std::to_string(error.row + 1) + " " + part;
}

// Writes the first `count` bytes of error.found, which must hold that many; the callers below ask
// for two or three. Three bytes FF 00 00 give "0xFF 0x00 0x00", the same form as the expected
// values beside them.
std::string Bytes(const FsReadError& error, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += ByteText(error.found[i]);
    }
    return text;
}

std::string ReadFoundText(const FsReadError& error, Language language) {
    const bool en = English(language);
    // These pieces are made before the code is looked at, so found[0] is read for every error,
    // also for PastImageEnd, whose text does not show it.
    const std::string type = (en ? "type byte " : "байт типа ") + ByteText(error.found[0]);
    const std::string expected = en ? ", expected " : ", ожидается ";
    const std::string bytes = en ? "bytes " : "байты ";
    switch (error.code) {
        // The one case that speaks of a length and not of bytes found: error.needed is what the
        // part would take, and the end is that of the image, kMaxImageSize. A file that merely
        // stops early is told apart in DescribeReadError before this text is asked for.
        case FsReadErrorCode::PastImageEnd:
            return en ? "needs " + std::to_string(error.needed) + " bytes; the image ends at " +
                            Hex(kMaxImageSize)
                      : "нужно " + std::to_string(error.needed) + " байт; образ кончается на " +
                            Hex(kMaxImageSize);
        case FsReadErrorCode::MenuNameType:
            return type + expected + (en ? "0x00, 0x01 or 0x02" : "0x00, 0x01 или 0x02");
        case FsReadErrorCode::HeaderSeparator:
            // The three bytes of the separator are shown together, because the error does not say
            // here which of them differs: FF FF 01 gives "bytes 0xFF 0xFF 0x01, expected 0xFF 0xFF
            // 0x00".
            return bytes + Bytes(error, 3) + expected + "0xFF 0xFF 0x00";
        case FsReadErrorCode::NameType:
            return type + expected + (en ? "0x00 to 0x03" : "от 0x00 до 0x03");
        case FsReadErrorCode::FunctionType:
            return type + expected + (en ? "0x64 or 0x65" : "0x64 или 0x65");
        // found[0] is the lead byte here and not a type byte, so the prepared `type` text is not
        // used. The type byte after it is named in the sentence as 0x00.
        case FsReadErrorCode::IconLeadByte:
            return (en ? "lead byte " : "ведущий байт ") + ByteText(error.found[0]) +
                   (en ? " before type byte 0x00, expected 0xFF"
                       : " перед байтом типа 0x00, ожидается 0xFF");
        case FsReadErrorCode::IconType:
            return type + expected + (en ? "0x00 or 0x01" : "0x00 или 0x01");
        // Three continuations are possible at this point, so the text lists them all: two fixed
        // pairs of bytes, or a further icon record.
        case FsReadErrorCode::AfterStaticIcon:
            return bytes + Bytes(error, 2) +
                   (en ? " after the static icon record, expected 0xFF 0xFF, 0x00 0x64 or a "
                         "submenu icon record"
                       : " после записи статической иконки, ожидается 0xFF 0xFF, 0x00 0x64 или "
                         "запись иконки подменю");
        case FsReadErrorCode::ConditionTail:
            return bytes + Bytes(error, 2) + expected +
                   (en ? "0x00 0x00, 0x01 0x00 or 0x00 0x01"
                       : "0x00 0x00, 0x01 0x00 или 0x00 0x01");
    }
    return {};
}

// Names a field for use after the row's own words, as in "Item 3, name". MenuIcon gives just
// "icon"; PlaceText words the header's two places itself and does not come here for them.
std::string_view FieldText(FsField field, Language language) {
    const bool en = English(language);
    switch (field) {
        case FsField::Name:
            return en ? "name" : "имя";
        case FsField::Function:
            return en ? "function" : "функция";
        case FsField::AnimatedIcon:
            return en ? "animated icon" : "анимированная иконка";
        case FsField::StaticIcon:
            return en ? "static icon" : "статическая иконка";
        case FsField::SubmenuIcon:
            return en ? "submenu icon" : "иконка подменю";
        case FsField::MenuIcon:
            return en ? "icon" : "иконка";
    }
    return {};
}

// "Item 3, name", "Softkey 1, function", "Menu name", "Menu icon"; in the
// middle of a sentence "item 3, name", "the menu name".
std::string PlaceText(const FsPlace& place, Language language, bool capital = true) {
    const bool en = English(language);
    if (place.role == FsRole::Header) {
        // Of the header's fields the icon alone is singled out; any other field value is worded as
        // the menu name. place.row plays no part.
        if (place.field == FsField::MenuIcon) {
            return en ? (capital ? "Menu icon" : "the menu icon")
                      : (capital ? "Иконка меню" : "иконка меню");
        }
        return en ? (capital ? "Menu name" : "the menu name") : (capital ? "Имя меню" : "имя меню");
    }
    // `capital` changes the first word alone, as the rest reads the same at the start and in the
    // middle of a sentence. Row 2 of the items with the field Name gives "Item 3, name", or "item
    // 3, name" without it.
    std::string text = place.role == FsRole::Item
                           ? (en ? (capital ? "Item " : "item ") : (capital ? "Пункт " : "пункт "))
                           : (en ? (capital ? "Softkey " : "softkey ")
                                 : (capital ? "Софтклавиша " : "софтклавиша "));
    text += std::to_string(place.row + 1);
    text += ", ";
    text += FieldText(place.field, language);
    return text;
}

// Takes the error's own place. To name another place that an error carries, the caller puts it
// into a copy first, as the PropertyKeyInText case does.
std::string BuildPlaceText(const FsBuildError& error, Language language, bool capital = true) {
    return PlaceText(FsPlace{error.role, error.row, error.field}, language, capital);
}

// One character in UTF-8.
std::string CharacterText(char32_t c) {
    std::string text;
    // Each branch is one length of UTF-8 sequence, from one byte to four. `c` must be a Unicode
    // scalar value, at most 0x10FFFF and no surrogate, for the bytes to be valid UTF-8.
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes what is above the low six bits, the second byte those six. U+0416
        // gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96.
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Four, six and six bits: U+20AC gives 0xE2, 0x82 and 0xAC. The mask on the middle byte
        // drops the bits that the lead byte already holds.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

}  // namespace

// Gives one of two forms. With a file of 100 bytes and an offset of 100 or more it says that the
// file ends at byte 100 and inside which part; otherwise it gives the offset in hex, the part and
// the bytes found, as in "offset 0x2a: header separator: bytes ...". Neither ends in a full stop,
// so the text can follow a path or another sentence.
std::string DescribeReadError(const FsReadError& error, Language language) {
    // What lies past the end is no byte of the file: it was cut short.
    if (error.offset >= error.fileSize) {
        const std::string end = std::to_string(error.fileSize);
        return English(language)
                   ? "the file ends at byte " + end + ", inside " + ReadPlaceText(error, language)
                   : "файл кончается на байте " + end +
                         ", внутри: " + ReadPlaceText(error, language);
    }
    return (English(language) ? "offset " : "смещение ") + Hex(error.offset) + ": " +
           ReadPlaceText(error, language) + ": " + ReadFoundText(error, language);
}

// The place alone, in the same words as inside DescribeReadError, for a caller that shows place
// and finding apart.
std::string ReadErrorFieldText(const FsReadError& error, Language language) {
    return ReadPlaceText(error, language);
}

// The finding alone, chosen by error.code. The test for a file that was cut short belongs to
// DescribeReadError and is not made here, whatever error.offset says.
std::string ReadErrorFoundText(const FsReadError& error, Language language) {
    return ReadFoundText(error, language);
}

// Gives full sentences, unlike the read errors. Most begin with the place, hence the capital that
// BuildPlaceText writes by default; the limits on the menu as a whole name no place, because no
// single field is the cause.
std::string DescribeBuildError(const FsBuildError& error, Language language) {
    const bool en = English(language);
    const std::string place = BuildPlaceText(error, language);
    switch (error.code) {
        case FsBuildErrorCode::TextTooLong: {
            // error.bytes is the length of the text in its stored form, which can differ from its
            // number of characters. TooManyRows below uses the same member for a number of rows.
            const std::string count = std::to_string(error.bytes);
            return en ? place + ": the text needs " + count + " bytes; at most 255 fit."
                      : place + ": текст занимает " + count + " байт; помещается не более 255.";
        }
        case FsBuildErrorCode::UnmappableCharacter: {
            // The error carries the character as a code point, so it is encoded again to be shown
            // between the quotes.
            const std::string shown = CharacterText(error.character);
            return en ? place + ": the character \"" + shown + "\" cannot be stored in this field."
                      : place + ": символ \"" + shown + "\" нельзя сохранить в этом поле.";
        }
        case FsBuildErrorCode::MalformedText:
            return en ? place + ": the text is not valid UTF-8."
                      : place + ": текст не является правильным UTF-8.";
        case FsBuildErrorCode::TooManyProperties:
            return en ? "The menu needs more than 255 properties."
                      : "Меню требует больше 255 свойств.";
        case FsBuildErrorCode::EmptyProperty:
            // The way out is part of the message: the properties file cannot hold the text, but
            // the menu file can. The next case and PropertyKeyInText end with the same advice.
            return en ? place +
                            ": the text is empty, which the properties file cannot hold; keep "
                            "it in the menu file instead."
                      : place +
                            ": текст пуст, а файл свойств не может хранить пустой текст; "
                            "сохраните его в файле меню.";
        case FsBuildErrorCode::LineBreakInProperty:
            return en ? place +
                            ": the text holds a line break, where the properties file would end "
                            "it; keep it in the menu file instead."
                      : place +
                            ": текст содержит перевод строки, на котором файл свойств его "
                            "оборвёт; сохраните его в файле меню.";
        case FsBuildErrorCode::PropertyKeyInText: {
            // Two places are named here: the field whose text is refused, and the field that the
            // key belongs to. The copy takes over keyPlace so that BuildPlaceText can word the
            // second one, while `error` itself stays unchanged.
            FsBuildError other = error;
            other.role = error.keyPlace.role;
            other.row = error.keyPlace.row;
            other.field = error.keyPlace.field;
            const std::string key = "\"" + error.key + "\"";
            // Without the capital, as it stands inside the sentence. A text in row 0 that holds
            // the key of row 2 gives "Item 1, name: the text holds ... in item 3, name, which
            // would read back as this text".
            const std::string owner = BuildPlaceText(other, language, false);
            return en ? place + ": the text holds " + key + ", the property key of the text in " +
                            owner +
                            ", which would read back as this text; keep it in the menu "
                            "file instead."
                      : place + ": текст содержит " + key + ", ключ свойства текста (" + owner +
                            "), который прочитался бы как этот текст; сохраните его в файле меню.";
        }
        case FsBuildErrorCode::ReadBackDiffers:
            // Says that nothing was written because the difference is found on the built file, so
            // the user knows that the file on disk is still the old one.
            return en ? place +
                            ": the file built would read back differently here; nothing was "
                            "written."
                      : place + ": собранный файл прочитался бы здесь иначе; ничего не записано.";
        case FsBuildErrorCode::UnreadableProperty:
            // The general form of the cases above: the code does not tell which of the three
            // reasons applies, so the sentence names them all.
            return en ? place +
                            ": the text would not read back from the properties file (it is "
                            "empty, holds a line break or a property key); keep it in the "
                            "menu file instead."
                      : place +
                            ": текст не прочитается обратно из файла свойств (он пуст, "
                            "содержит перевод строки или ключ свойства); сохраните его в "
                            "файле меню.";
        case FsBuildErrorCode::TooManyRows: {
            // For this code error.bytes is the number of rows, not of bytes.
            const std::string count = std::to_string(error.bytes);
            // A role other than Softkey is worded as items, so the error must carry the role of
            // the list that is too long.
            if (error.role == FsRole::Softkey) {
                return en ? "The menu has " + count + " softkeys; at most 255 fit."
                          : "В меню " + count + " софтклавиш; помещается не более 255.";
            }
            return en ? "The menu has " + count + " items; at most 255 fit."
                      : "В меню " + count + " пунктов; помещается не более 255.";
        }
        case FsBuildErrorCode::ImageTooLarge:
            // The number is written out, grouped in the way of each language, and does not follow
            // a constant. If the limit changes, both texts have to be changed by hand.
            return en ? "The menu file would be larger than 327,680 bytes."
                      : "Файл меню получился бы больше 327 680 байт.";
    }
    return {};
}

std::string PropertiesNoticeText(Language language, std::string_view fileName) {
    // Made into a std::string first, because a literal and a string_view cannot be joined with +.
    // The quotes around the name belong to the sentence.
    const std::string name(fileName);
    if (English(language)) {
        return "Unable to read \"" + name + "\" file. Some data will be displayed untrue.";
    }
    return "Не в состоянии прочитать \"" + name +
           "\" файл. Некоторые данные будут отображаться неверно.";
}

std::string_view BadDatabaseMessage(Language language) {
    return English(language) ? "Bad database file." : "Ошибка в файле базы данных.";
}

namespace {

// The error numbers a file operation meets, in Russian; English takes the
// system's own texts, which these follow.
struct RussianErrorText {
    // Compared with the system's number as it is, so the table holds errno values and not the
    // program's own codes, which FileErrorText answers before it looks here.
    int errorNumber;
    std::string_view text;
};
// Searched from the top by FileErrorText, so the order matters only if two names stand for one
// number, where the first wins. EDQUOT and ESTALE are guarded because not every platform defines
// them; a number missing here still gets a message.
constexpr RussianErrorText kRussianErrorTexts[] = {
    {ENOENT, "нет такого файла или каталога"},
    {EACCES, "доступ запрещён"},
    {EPERM, "операция не разрешена"},
    {ENOSPC, "на устройстве не осталось места"},
#ifdef EDQUOT
    {EDQUOT, "превышена дисковая квота"},
#endif
    {EROFS, "файловая система только для чтения"},
    {EISDIR, "это каталог"},
    {ENOTDIR, "не каталог"},
    {EIO, "ошибка ввода-вывода"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ELOOP, "слишком много уровней символических ссылок"},
    {EEXIST, "файл уже существует"},
    {EBUSY, "устройство или ресурс занято"},
    {ETXTBSY, "текстовый файл занят"},
    {EMFILE, "слишком много открытых файлов"},
    {ENFILE, "слишком много открытых файлов в системе"},
    {EFBIG, "файл слишком велик"},
    {ENOMEM, "не хватает памяти"},
    {EXDEV, "ссылка между разными устройствами"},
    {EINVAL, "недопустимый аргумент"},
    {ENXIO, "нет такого устройства или адреса"},
    {ENODEV, "нет такого устройства"},
#ifdef ESTALE
    {ESTALE, "устаревший дескриптор файла"},
#endif
};

}  // namespace

// Gives the reason without a capital of its own or a full stop, for use after a colon. The
// program's own codes come first, then for Russian the table, and for English what strerror says.
std::string FileErrorText(int errorNumber, Language language) {
    const bool en = English(language);
    // The program's own codes share the int with errno numbers, and strerror has no texts for
    // them, so they have to be caught before it is called. As labels of one switch they must
    // differ from each other and from EWOULDBLOCK.
    switch (errorNumber) {
        case kNotRegularFile:
        case kNotReplaceable:
            return en ? "not a regular file" : "не обычный файл";
        case kSameFile:
            return en ? "the same file is named twice" : "один и тот же файл назван дважды";
        case kFileTooLarge:
            // Shifting by 20 divides by 1,048,576 and drops the rest: 16,777,216 bytes give 16.
            // The figure follows kMaxTextFileSize, but is exact only while that is a whole number
            // of MiB.
            return en ? "larger than " + std::to_string(kMaxTextFileSize >> 20) + " MiB"
                      : "больше " + std::to_string(kMaxTextFileSize >> 20) + " МиБ";
        case EWOULDBLOCK:
            // This number is taken to mean a lock that another process holds. It is answered here
            // because the system's text for it speaks of a resource that is unavailable, which
            // would not tell the user what to wait for. Where EAGAIN is the same number, as on
            // Linux, it gets this text too.
            return en ? "another program is saving it" : "его сохраняет другая программа";
        default:
            break;
    }
    if (!en) {
        for (const RussianErrorText& entry : kRussianErrorTexts) {
            if (entry.errorNumber == errorNumber) return std::string(entry.text);
        }
        // A number outside the table is still reported, with the system's own text in brackets, so
        // that the cause is not lost even if that text is in another language.
        return "системная ошибка " + std::to_string(errorNumber) + " (" +
               std::strerror(errorNumber) + ")";
    }
    // strerror may reuse its buffer on a later call; the returned std::string holds a copy of the
    // text and is not affected.
    return std::strerror(errorNumber);
}

// Puts together the action, the file's name and the reason, and adds the full stop that
// FileErrorText leaves out: Open with "menus/a.fs" and ENOENT gives Cannot open "a.fs": followed
// by the system's text. The folder is left out of the message.
std::string FileActionErrorText(FileAction action, std::string_view path, int errorNumber,
                                Language language) {
    const bool en = English(language);
    const std::string name = QuotedFileName(FileNameOf(path));
    // Each verb text ends in a blank, as the name follows directly. For an action that no case
    // names it stays empty, and the message begins with the file's name.
    std::string_view verb;
    switch (action) {
        case FileAction::Open:
            verb = en ? "Cannot open " : "Не удаётся открыть ";
            break;
        case FileAction::Save:
            verb = en ? "Cannot save " : "Не удаётся сохранить ";
            break;
        case FileAction::ReadSettings:
            verb = en ? "Cannot read the settings file " : "Не удаётся прочитать файл настроек ";
            break;
        case FileAction::ReadDatabase:
            verb = en ? "Cannot read the function database " : "Не удаётся прочитать базу функций ";
            break;
        case FileAction::WriteSettings:
            verb = en ? "Cannot write the settings file " : "Не удаётся записать файл настроек ";
            break;
    }
    return std::string(verb) + name + ": " + FileErrorText(errorNumber, language) + ".";
}

// Begins with the failure itself and adds what became of the other files of the same save. With
// neither leftReplaced nor putBack set, there is nothing to add and the first sentence stands
// alone.
std::string SaveErrorText(const FileError& error, Language language) {
    const bool en = English(language);
    std::string text =
        FileActionErrorText(FileAction::Save, error.path, error.errorNumber, language);
    // Tested before putBack, because a file that still holds the new content is what the user must
    // act on. In that case the sentence about files put back is left out, whatever putBack says.
    if (!error.leftReplaced.empty()) {
        const std::string name = QuotedFileName(FileNameOf(error.leftReplaced));
        // The name under which the old content can still be found. Without it in the message the
        // user would not know where to recover the file from.
        const std::string kept = QuotedFileName(FileNameOf(error.oldContentKept));
        text += en ? " " + name +
                         " could not be put back and holds the new content; its old "
                         "content is kept as " +
                         kept + "."
                   : " Файл " + name +
                         " не удалось вернуть, в нём новое содержимое; прежнее "
                         "содержимое сохранено как " +
                         kept + ".";
    } else if (error.putBack) {
        text += en ? " The files saved before it were put back as they were."
                   : " Файлы, сохранённые до него, возвращены в прежнем виде.";
    }
    return text;
}

std::string_view FileChangedOnDiskQuestion(Language language) {
    return English(language) ? "The file was changed by another program. Overwrite it?"
                             : "Файл был изменён другой программой. Перезаписать его?";
}

std::string_view LinkTargetTooLongText(Language language) {
    return English(language) ? "The link target is too long." : "Слишком длинный путь ссылки.";
}

// --- The command-line tool zelkor-fs ------------------------------------

namespace {

// The words carry their article, so that they fit straight after "expected" in the WrongType
// message.
std::string_view TypeText(JsonType type, Language language) {
    const bool en = English(language);
    switch (type) {
        case JsonType::String:
            return en ? "a string" : "строка";
        case JsonType::Boolean:
            return en ? "true or false" : "true или false";
        case JsonType::Array:
            return en ? "an array" : "массив";
        case JsonType::Object:
            return en ? "an object" : "объект";
    }
    return {};
}

// States the rule that was broken rather than what was found: an id beside a text is accepted only
// where the kind of that text has a stored form. DescribeJsonError puts the path of the refused
// member before it.
std::string_view MisplacedFormText(JsonStoredForm form, Language language) {
    const bool en = English(language);
    switch (form) {
        case JsonStoredForm::FunctionId:
            return en ? "only a function of kind 0 has a function id"
                      : "идентификатор функции бывает только у функции вида 0";
        case JsonStoredForm::NameId:
            return en ? "only a name of kind 2 has a function id"
                      : "идентификатор функции бывает только у имени вида 2";
        case JsonStoredForm::MenuNameId:
            return en ? "only a menu name from a function (nameFromFunction) has a function id"
                      : "идентификатор функции бывает только у имени меню из функции "
                        "(nameFromFunction)";
        case JsonStoredForm::StandardMenuId:
            return en ? "only a standard icon (kind 1) of a menu has a standard menu id"
                      : "идентификатор стандартного меню бывает только у стандартной иконки "
                        "(вида 1) в меню";
    }
    return {};
}

// "expected X, found Y" with the path before it.
std::string ExpectedFound(const JsonDocumentError& error, std::string_view english,
                          std::string_view russian, Language language) {
    // With the path P, the choices "0 to 3" and the value 7 found, the text is "P: expected 0 to
    // 3, found 7". error.found goes in as it stands, so quotes around a string value must already
    // be part of it.
    const bool en = English(language);
    return error.path + (en ? ": expected " : ": ожидается ") +
           std::string(en ? english : russian) + (en ? ", found " : ", найдено ") + error.found;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 items". That rule is English and
// would not do for Russian, which has more forms.
std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// Which members of the error count depends on its code: `found` for a value or the parser's
// reason, `expected` for a type, `highest` for a range, `form` and `stored` for ids. Most texts
// begin with error.path; those about the whole text have no member to name and leave it out.
std::string DescribeJsonError(const JsonDocumentError& error, Language language) {
    const bool en = English(language);
    // One member with three meanings: the characters of a text that is too long, the rows of a
    // list that is too long, or the offset of a NUL byte.
    const std::string count = std::to_string(error.count);
    switch (error.code) {
        case JsonErrorCode::NotJson:
            // For this code `found` holds the reason why the text could not be parsed, not a value
            // from it.
            return (en ? "not JSON: " : "это не JSON: ") + error.found;
        case JsonErrorCode::NotAnObject:
            return en ? "the document must be a JSON object" : "документ должен быть объектом JSON";
        case JsonErrorCode::WrongType:
            return error.path + (en ? ": expected " : ": ожидается ") +
                   std::string(TypeText(error.expected, language));
        case JsonErrorCode::DocumentKindValue:
            return ExpectedFound(error, "\"menu\" or \"list\"", "\"menu\" или \"list\"", language);
        case JsonErrorCode::FormatValue:
            return ExpectedFound(error, "1, the format this version reads",
                                 "1, формат, который читает эта версия", language);
        case JsonErrorCode::KindOutOfRange: {
            // The upper end comes from the error, as the kinds of different members have different
            // ranges; the lower end is 0 for all of them.
            const std::string highest = std::to_string(error.highest);
            return ExpectedFound(error, "0 to " + highest, "от 0 до " + highest, language);
        }
        case JsonErrorCode::SwitchValue: {
            // Lists what the cell accepts. With onText "Yes" and offText "No" the choices read
            // "Yes", "No", "", true or false. A switch without an off text has one choice less,
            // and the empty text stays in the list.
            std::string choices = "\"" + std::string(error.onText) + "\", ";
            if (!error.offText.empty()) choices += "\"" + std::string(error.offText) + "\", ";
            choices += "\"\", true ";
            // `choices` ends in a blank after "true", so that just the last words differ between
            // the two languages.
            return ExpectedFound(error, choices + "or false", choices + "или false", language);
        }
        case JsonErrorCode::TextTooLong:
            return en ? error.path + ": the text has " + count + " characters; at most 255 fit."
                      : error.path + ": в тексте " + count + " символов; помещается не более 255.";
        case JsonErrorCode::TooManyRows:
            return en ? error.path + ": " + count + " rows; at most 255 fit."
                      : error.path + ": " + count + " строк; помещается не более 255.";
        case JsonErrorCode::StoredFormMisplaced:
            return error.path + ": " + std::string(MisplacedFormText(error.form, language));
        case JsonErrorCode::RepeatedMember:
            // Refused and not settled by taking the first or the last, since readers of JSON
            // differ in which of two equal members they keep.
            return error.path + (en ? ": the member is given twice; which one counts is not clear."
                                    : ": член указан дважды; неясно, какой из них считать.");
        case JsonErrorCode::NulByte:
            return en ? "not JSON: a NUL byte at offset " + count
                      : "это не JSON: байт NUL по смещению " + count;
        case JsonErrorCode::NotStoredFormName: {
            // An icon's id stands for a standard menu; every other form is a function id. The
            // message gives both the name found and the id it was given with, because the two
            // contradict each other and either may be the mistake.
            const bool icon = error.form == JsonStoredForm::StandardMenuId;
            if (en) {
                return error.path + ": " + error.found + " is not a name of " +
                       (icon ? "standard menu " : "function ") + error.stored;
            }
            return error.path + ": " + error.found + " не является названием " +
                   (icon ? "стандартного меню " : "функции ") + error.stored;
        }
        case JsonErrorCode::OutOfMemory:
            return en ? "out of memory" : "не хватает памяти";
    }
    return {};
}

// Keeps a name readable and on one line. A plain name is returned as it is, also with blanks
// inside ("my menu.fs"); otherwise it is put in quotes and escaped. Backslashes are doubled here,
// unlike in QuotedTextPart. The result is not empty even for an empty path, which QuotedFileName
// relies on.
std::string ShownFileName(std::string_view path) {
    // A blank at either end would be lost to the eye without quotes, and an empty name would
    // vanish altogether. The test for empty comes before front() and back(), which need at least
    // one character.
    const bool plain = IsValidUtf8(path) && !path.empty() && path.front() != ' ' &&
                       path.back() != ' ' && std::none_of(path.begin(), path.end(), [](char c) {
                           const auto byte = static_cast<unsigned char>(c);
                           return byte < 0x20 || byte == 0x7F || c == '"' || c == '\\';
                       });
    if (plain) return std::string(path);
    std::string shown = "\"";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            // Bytes from 0x80 up are kept when the whole path is UTF-8. When it is not, all of
            // them are escaped, also those of characters that are well formed: "a" followed by the
            // byte FF is shown as "a\xFF" in quotes.
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !IsValidUtf8(path))) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// The command-line form of a read error: the whole path first, then the reason, and no full stop.
// FileActionErrorText is the counterpart that names just the last part of the path.
std::string CannotReadText(std::string_view path, int errorNumber, Language language) {
    return ShownFileName(path) +
           (English(language) ? ": cannot read: " : ": не удаётся прочитать: ") +
           FileErrorText(errorNumber, language);
}

// Handles one file and its reason. The overload for a FileError starts from this text and adds
// what happened to the other files.
std::string CannotWriteText(std::string_view path, int errorNumber, Language language) {
    return ShownFileName(path) +
           (English(language) ? ": cannot write: " : ": не удаётся записать: ") +
           FileErrorText(errorNumber, language);
}

std::string CannotWriteText(const FileError& error, Language language) {
    const bool en = English(language);
    std::string text = CannotWriteText(error.path, error.errorNumber, language);
    // The same order as in SaveErrorText: a file left with the new content is reported in place of
    // the news that the others were put back. The parts are joined by semicolons, as the message
    // is one line without a full stop.
    if (!error.leftReplaced.empty()) {
        text += (en ? "; " : "; файл ") + ShownFileName(error.leftReplaced) +
                (en ? " could not be put back and holds the new content; its old content is "
                      "kept as "
                    : " не удалось вернуть, в нём новое содержимое; прежнее содержимое "
                      "сохранено как ") +
                ShownFileName(error.oldContentKept);
    } else if (error.putBack) {
        text += en ? "; the files written before it were put back as they were"
                   : "; файлы, записанные до него, возвращены в прежнем виде";
    }
    return text;
}

// `refused` tells whether the caller rejects the document for this member. If not, the text adds
// that the member was ignored, as in "menu.json: colour: unknown member, ignored".
std::string UnknownMemberText(std::string_view path, std::string_view member, bool refused,
                              Language language) {
    const bool en = English(language);
    // The member's name comes from the document and may hold any characters, so it is escaped like
    // a file name to keep the message on one line.
    std::string text = ShownFileName(path) + ": " + ShownFileName(member) +
                       (en ? ": unknown member" : ": неизвестный член");
    if (!refused) text += en ? ", ignored" : ", пропущен";
    return text;
}

std::string OutputIsTheInputText(std::string_view path, Language language) {
    return ShownFileName(path) + (English(language)
                                      ? ": is the input; writing it would lose the input."
                                      : ": это входной файл; запись в него потеряла бы вход.");
}

std::string InputTooLargeText(std::string_view path, std::size_t limit, Language language) {
    // Whole MiB, rounded down: a limit of 4,194,304 bytes gives 4. A limit below 1 MiB would be
    // shown as 0.
    const std::string mib = std::to_string(limit >> 20);
    return ShownFileName(path) +
           (English(language) ? ": larger than " + mib + " MiB; no menu needs that much."
                              : ": больше " + mib + " МиБ; ни одному меню столько не нужно.");
}

// A warning and no error: the consequence is named, empty function lists, because the work goes on
// without the database. The whole path is shown in quotes, as it stands in the middle of the line.
std::string DatabaseUnreadableText(std::string_view path, int errorNumber, Language language) {
    const std::string name = QuotedFileName(path);
    const std::string reason = FileErrorText(errorNumber, language);
    return English(language) ? "warning: cannot read the function database " + name + ": " +
                                   reason + "; the function lists are empty."
                             : "предупреждение: не удаётся прочитать базу функций " + name + ": " +
                                   reason + "; списки функций пусты.";
}

std::string InvalidFormatText(std::string_view path, const FsReadError& error, Language language) {
    // The general words come from the same UiTexts set that the rest of the interface uses,
    // followed by the exact place and bytes. Only a blank is put between them, so the punctuation
    // must be part of invalidFormat.
    return ShownFileName(path) + ": " + std::string(UiTexts(language).invalidFormat) + " " +
           DescribeReadError(error, language);
}

std::string StandardInputHasNoPropertiesText(std::string_view path, Language language) {
    return ShownFileName(path) +
           (English(language)
                ? ": standard input has no properties file; property keys are shown as they are."
                : ": у стандартного ввода нет файла свойств; ключи свойств показаны как есть.");
}

// The flags say which options were given, and the message asks for the missing ones. At least one
// flag must be false, or the sentence would have nothing to ask for.
std::string StandardOutputNeedsInlineTextsText(bool saveNameGiven, bool saveUrlGiven,
                                               Language language) {
    // With neither option given this becomes "--save-name --save-url"; with --save-name given,
    // just "--save-url". The blank is written only between two options.
    std::string options;
    if (!saveNameGiven) options += "--save-name";
    if (!saveUrlGiven) options += std::string(options.empty() ? "" : " ") + "--save-url";
    return English(language)
               ? "-: standard output cannot take the properties file that these texts need; "
                 "give " +
                     options + ", or an OUT.fs file name."
               : "-: стандартный вывод не может принять файл свойств для этих текстов; "
                 "укажите " +
                     options + " или имя файла OUT.fs.";
}

std::string MenuFileIsItsOwnPropertiesText(std::string_view path, Language language) {
    return ShownFileName(path) + (English(language)
                                      ? ": the menu file cannot be its own properties file."
                                      : ": файл меню не может быть собственным файлом свойств.");
}

// Takes no language, so the summary is English for every user: "a.fs: menu, 1 softkey, 12 items".
// A kind other than Menu is called a list.
std::string CheckSummaryText(std::string_view path, DocumentKind kind, std::size_t softkeys,
                             std::size_t items) {
    return ShownFileName(path) + ": " + (kind == DocumentKind::Menu ? "menu" : "list") + ", " +
           Counted(softkeys, "softkey", "softkeys") + ", " + Counted(items, "item", "items");
}

// The finding without its file and place, which LintFindingText puts before it. finding.text and
// finding.number change their meaning with the code, so each case has to read them in its own way;
// a code that no case names gives an empty text.
std::string LintFindingMessage(const LintFinding& finding, Language language) {
    const bool en = English(language);
    // Finding texts come from the menu or its properties file, so they are cut and escaped to keep
    // the message on one line.
    const auto quoted = [](std::string_view text) { return "\"" + QuotedTextPart(text) + "\""; };
    std::string text;
    switch (finding.code) {
        case LintCode::KeyNotInProperties:
            text =
                en ? "the property key " + quoted(finding.text) + " is not in the properties file"
                   : "ключа свойства " + quoted(finding.text) + " нет в файле свойств";
            break;
        case LintCode::PropertiesUnreadable: {
            // finding.text is the path of the properties file here, so it is shown by the rule for
            // file names and not through `quoted`.
            const std::string name = QuotedFileName(FileNameOf(finding.text));
            // finding.number carries the error number of the failed read for this code, in the
            // range FileErrorText knows, the program's own codes included.
            const std::string reason = FileErrorText(static_cast<int>(finding.number), language);
            text = en ? "property keys are used, but the properties file " + name +
                            " cannot be read: " + reason
                      : "используются ключи свойств, но файл свойств " + name +
                            " не удаётся прочитать: " + reason;
            break;
        }
        case LintCode::UnusedProperty:
            // For this code finding.number is a line of the properties file, and it is printed
            // without adding 1, unlike the row numbers: it has to be counted from 1 already.
            text = en ? "properties file line " + std::to_string(finding.number) + ": the key " +
                            quoted(finding.text) + " is used by no field"
                      : "строка " + std::to_string(finding.number) + " файла свойств: ключ " +
                            quoted(finding.text) + " не используется ни одним полем";
            break;
        case LintCode::UnknownFunction:
            text = en ? "the phone function " + quoted(finding.text) +
                            " is not in the function database"
                      : "функции телефона " + quoted(finding.text) + " нет в базе функций";
            break;
        case LintCode::LinkedMenuMissing:
            text = en ? "the linked menu " + quoted(finding.text) + " is not found"
                      : "меню по ссылке " + quoted(finding.text) + " не найдено";
            break;
        case LintCode::ApplicationMissing:
            text = en ? "the application " + quoted(finding.text) + " is not found"
                      : "приложение " + quoted(finding.text) + " не найдено";
            break;
        case LintCode::PictureMissing:
            text = en ? "the picture " + quoted(finding.text) + " is not found"
                      : "картинка " + quoted(finding.text) + " не найдена";
            break;
        case LintCode::UnknownBuiltinIcon:
            text = en ? "the icon name " + quoted(finding.text) + " is none of the built-in icons"
                      : "имя иконки " + quoted(finding.text) + " не из встроенных иконок";
            break;
        case LintCode::UnknownStandardMenu:
            text =
                en ? "the standard menu id " + quoted(finding.text) + " is none of the table's"
                   : "идентификатора стандартного меню " + quoted(finding.text) + " нет в таблице";
            break;
        case LintCode::BytesAfterLastItem:
            // Here finding.number is a count of bytes.
            text = en ? std::to_string(finding.number) +
                            " bytes after the last item, which the phone does not read"
                      : std::to_string(finding.number) +
                            " байт после последнего пункта, которые телефон не читает";
            break;
        case LintCode::LinkLoop: {
            // Joins the files in the order of finding.chain: a.fs, b.fs and a.fs give "a.fs ->
            // b.fs -> a.fs". The arrow is left out before the first one, while the text is still
            // empty.
            std::string chain;
            for (const std::string& file : finding.chain) {
                chain += (chain.empty() ? "" : " -> ") + ShownFileName(file);
            }
            text = en ? "the link leads back to a menu on the way: " + chain
                      : "ссылка ведёт обратно к меню на пути: " + chain;
            break;
        }
    }
    return text;
}

std::string LintFindingText(std::string_view path, const LintFinding& finding, Language language) {
    std::string line = ShownFileName(path) + ": ";
    // A finding about the file as a whole has no place, and its message follows the path directly.
    // With one, the line reads like "a.fs: item 3, name: the property key ...".
    if (finding.place) line += PlaceText(*finding.place, language, false) + ": ";
    return line + LintFindingMessage(finding, language);
}

// A fixed name for each code, the same in both languages, so that it can be told apart from the
// wording, which may change. It is the enumerator's name with a small first letter. A new code
// needs a case both here and in LintFindingMessage.
std::string_view LintCodeName(LintCode code) {
    switch (code) {
        case LintCode::KeyNotInProperties:
            return "keyNotInProperties";
        case LintCode::PropertiesUnreadable:
            return "propertiesUnreadable";
        case LintCode::UnusedProperty:
            return "unusedProperty";
        case LintCode::UnknownFunction:
            return "unknownFunction";
        case LintCode::LinkedMenuMissing:
            return "linkedMenuMissing";
        case LintCode::ApplicationMissing:
            return "applicationMissing";
        case LintCode::PictureMissing:
            return "pictureMissing";
        case LintCode::UnknownBuiltinIcon:
            return "unknownBuiltinIcon";
        case LintCode::UnknownStandardMenu:
            return "unknownStandardMenu";
        case LintCode::BytesAfterLastItem:
            return "bytesAfterLastItem";
        case LintCode::LinkLoop:
            return "linkLoop";
    }
    return {};
}

// Gives other parts of the program the place in the same words as LintFindingText, without the
// capital.
std::string FindingPlaceText(const FsPlace& place, Language language) {
    return PlaceText(place, language, false);
}

std::string_view CheckWindowTitle(Language language) {
    return English(language) ? "Check" : "Проверка";
}

std::string NoFindingsText(std::string_view fileName, Language language) {
    return ShownFileName(fileName) +
           (English(language) ? ": nothing found." : ": ничего не найдено.");
}

std::string LinkedMenuNotFoundText(std::string_view link, std::string_view triedPath,
                                   Language language) {
    // Both the link and the path tried are shown: the link is what the menu holds, the path is
    // where it led. Each is cut to 60 characters on its own.
    const std::string tried = "\"" + QuotedTextPart(triedPath) + "\"";
    return English(language) ? "The linked menu \"" + QuotedTextPart(link) +
                                   "\" is not there: " + tried + " was looked for."
                             : "Меню по ссылке \"" + QuotedTextPart(link) +
                                   "\" не найдено: искали " + tried + ".";
}

namespace {

// A column number has a meaning only together with the role, as softkeys and items have their own
// columns. For a softkey every column but the name counts as the function; for an item an unlisted
// column gives an empty text.
std::string_view ColumnFieldText(FsRole role, int column, Language language) {
    const bool en = English(language);
    if (role == FsRole::Softkey) {
        return column == kSoftkeyNameColumn ? (en ? "name" : "имя") : (en ? "function" : "функция");
    }
    switch (column) {
        case kItemNameColumn:
            return en ? "name" : "имя";
        case kItemFunctionColumn:
            return en ? "function" : "функция";
        case kItemAnimIconColumn:
            return en ? "animated icon" : "анимированная иконка";
        case kItemStaticIconColumn:
            return en ? "static icon" : "статическая иконка";
        case kItemSubmenuIconColumn:
            return en ? "submenu icon" : "иконка подменю";
        case kItemPortalColumn:
            return en ? "portal control" : "управление порталом";
        case kItemActiveColumn:
            return en ? "active if portal" : "активен при портале";
        case kItemHideColumn:
            return en ? "hide" : "скрывать";
        default:
            return {};
    }
}

std::string OnOffText(bool on, Language language) {
    return English(language) ? (on ? "on" : "off") : (on ? "вкл." : "выкл.");
}

DiffSide RowSide(const MenuDocument& document, FsRole role, int row, int column,
                 const FunctionDatabase& db, Language language) {
    // A negative row means that the document has no counterpart, as for a row that was added or
    // removed. The side is then empty, and this must be settled before the row becomes an unsigned
    // index.
    if (row < 0) return {};
    // Uses the kind of the document that the row comes from, not that of the other side, since the
    // two compared may differ in kind and a cell is shown by the rules of its own.
    const DisplayContext context{db, language, document.header.documentKind};
    const auto index = static_cast<std::size_t>(row);
    if (role == FsRole::Softkey) {
        const SoftkeyRow& softkey = document.softkeys[index];
        // The text as the cell shows it, together with the stored form behind it. ChangeText needs
        // both, because two different stored forms can look the same.
        return {CellText(softkey, column, context), StoredFormBehind(softkey, column)};
    }
    const ItemRow& item = document.items[index];
    return {CellText(item, column, context),
            StoredFormBehind(item, column, document.header.documentKind)};
}

// "A" or "A" (STORED), or for an empty text "" .
std::string SideText(const DiffSide& side, bool withStored) {
    std::string text = "\"" + QuotedTextPart(side.shown) + "\"";
    // The stored form is left out when it would repeat the shown text or when there is none, so no
    // empty brackets appear.
    if (withStored && !side.stored.empty() && side.stored != side.shown) {
        text += " (" + QuotedTextPart(side.stored) + ")";
    }
    return text;
}

std::string ChangeText(const DiffValues& values) {
    // The stored forms are written when they differ, since the shown texts alone might be equal:
    // two functions A and B both shown as Call give "Call" (A) -> "Call" (B). When they agree they
    // explain nothing and are left out on both sides.
    const bool withStored = values.a.stored != values.b.stored;
    return values.field + ": " + SideText(values.a, withStored) + " -> " +
           SideText(values.b, withStored);
}

}  // namespace

// Fixed English names, the same in both languages. The worded lines of DiffLineTexts have their
// own texts and do not use these.
std::string_view RowChangeName(RowChange change) {
    switch (change) {
        case RowChange::Added:
            return "added";
        case RowChange::Removed:
            return "removed";
        case RowChange::Moved:
            return "moved";
        case RowChange::Changed:
            return "changed";
    }
    return {};
}

// Gives both values of a header field ready to be shown, whether or not they differ; which fields
// are worth showing is the choice of the caller. The lambdas build one side each, so that both are
// worded by the same rule.
DiffValues HeaderDiffValues(HeaderField field, const MenuDocument& a, const MenuDocument& b,
                            const FunctionDatabase& db, Language language) {
    const bool en = English(language);
    const DocumentHeader& x = a.header;
    const DocumentHeader& y = b.header;
    const auto kind = [&](const DocumentHeader& header) {
        const bool menu = header.documentKind == DocumentKind::Menu;
        return DiffSide{en ? (menu ? "menu" : "list") : (menu ? "меню" : "список"), {}};
    };
    switch (field) {
        case HeaderField::DocumentKind:
            return {en ? "document kind" : "вид документа", kind(x), kind(y)};
        case HeaderField::ItemsNameUnderIcon:
            return {en ? "items name under icon" : "имена пунктов под иконкой",
                    {OnOffText(x.itemsNameUnderIcon, language), {}},
                    {OnOffText(y.itemsNameUnderIcon, language), {}}};
        case HeaderField::MenuName: {
            const auto name = [&](const MenuDocument& document) {
                const DisplayContext context{db, language, document.header.documentKind};
                // A stored form is given only for a name taken from a function, where header.name
                // is the stored form and not what the user sees. For a name typed in, the shown
                // text is all there is.
                return DiffSide{
                    HeaderNameText(document.header, context),
                    document.header.nameFromFunction ? document.header.name : std::string()};
            };
            return {en ? "menu name" : "название меню", name(a), name(b)};
        }
        case HeaderField::MenuIcon: {
            const auto icon = [&](const DocumentHeader& header) {
                // A switched-off icon is shown as off even if iconName still holds a name, so a
                // change of the switch is visible as "NAME -> off".
                return DiffSide{header.iconEnabled ? header.iconName : OnOffText(false, language),
                                {}};
            };
            return {en ? "menu icon" : "иконка меню", icon(x), icon(y)};
        }
    }
    return {};
}

// rowA counts in `a` and rowB in `b`, so the documents must be passed in the order in which they
// were compared. A negative one gives an empty side.
DiffValues RowDiffValues(const RowDifference& row, int column, const MenuDocument& a,
                         const MenuDocument& b, const FunctionDatabase& db, Language language) {
    return {std::string(ColumnFieldText(row.role, column, language)),
            RowSide(a, row.role, row.rowA, column, db, language),
            RowSide(b, row.role, row.rowB, column, db, language)};
}

// Gives one line for each header field that differs and then one for each row, in the order of
// `diff`. `a` and `b` must be the documents that `diff` was made from, since its row numbers are
// used as indexes into them without a further check.
std::vector<std::string> DiffLineTexts(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b, const FunctionDatabase& db,
                                       Language language) {
    const bool en = English(language);
    std::vector<std::string> lines;
    for (const HeaderField field : diff.header) {
        const DiffValues values = HeaderDiffValues(field, a, b, db, language);
        // The header's switches and kind show without quotes.
        const bool plain = field != HeaderField::MenuName;
        // The plain form leaves out the stored side as well; the fields that take it have none, as
        // HeaderDiffValues fills it for the menu name alone.
        lines.push_back(plain ? values.field + ": " + values.a.shown + " -> " + values.b.shown
                              : ChangeText(values));
    }
    for (const RowDifference& row : diff.rows) {
        const std::string what = row.role == FsRole::Item ? (en ? "item " : "пункт ")
                                                          : (en ? "softkey " : "софтклавиша ");
        // int{} gives both arms of the choice the same type, whatever the types of the two
        // constants are.
        const int nameColumn =
            row.role == FsRole::Item ? int{kItemNameColumn} : int{kSoftkeyNameColumn};
        // The name identifies the row in the lines for added, removed and moved rows. An added row
        // is named from `b` and the other two from `a`, the document where each is sure to be
        // found.
        const DiffValues name = RowDiffValues(row, nameColumn, a, b, db, language);
        switch (row.change) {
            case RowChange::Added:
                // SideText is called without the stored form in these three cases, as there is no
                // second value that it would have to be told apart from.
                lines.push_back(what + std::to_string(row.rowB + 1) +
                                (en ? " added: " : " добавлен: ") + SideText(name.b, false));
                break;
            case RowChange::Removed:
                lines.push_back(what + std::to_string(row.rowA + 1) +
                                (en ? " removed: " : " удалён: ") + SideText(name.a, false));
                break;
            case RowChange::Moved:
                lines.push_back(what + std::to_string(row.rowA + 1) +
                                (en ? " moved to " : " перемещён на ") +
                                std::to_string(row.rowB + 1) + ": " + SideText(name.a, false));
                break;
            case RowChange::Changed: {
                // A changed row goes by its number in the first document. If it also stands
                // elsewhere in the second, both are given: rowA 2 and rowB 4 make "item 3 -> 5: ",
                // followed by the changes.
                std::string line = what + std::to_string(row.rowA + 1);
                if (row.rowB != row.rowA) line += " -> " + std::to_string(row.rowB + 1);
                line += ": ";
                for (std::size_t k = 0; k < row.columns.size(); ++k) {
                    if (k > 0) line += "; ";
                    // Each changed column is looked up again in both documents, and the columns
                    // share one line, separated by semicolons.
                    line += ChangeText(RowDiffValues(row, row.columns[k], a, b, db, language));
                }
                lines.push_back(std::move(line));
                break;
            }
        }
    }
    return lines;
}

// --- Opening and saving menu files (app/files) ---------------------------------

std::string_view HeaderRefusalText(HeaderRefusalCode code, Language language) {
    const UiTextSet& texts = UiTexts(language);
    switch (code) {
        case HeaderRefusalCode::NeedMenuName:
            return texts.needMenuName;
        case HeaderRefusalCode::NeedMenuIcon:
            return texts.needMenuIcon;
    }
    // A code that no case names still gets a usable text here, not an empty one as in most
    // switches above, so the refusal does not reach the user without a reason.
    return texts.needMenuName;
}

// Hands each code to the function that words it, together with the member that holds its details:
// errorNumber, format, header, build, options or write. The others carry nothing for that code and
// are not read. The results differ in style, some with a path in front and a full stop at the end
// and some without, so callers should show them as they come.
std::string MenuFileErrorText(const MenuFileError& error, Language language) {
    switch (error.code) {
        case MenuFileErrorCode::CannotRead:
            return CannotReadText(error.file, error.errorNumber, language);
        case MenuFileErrorCode::InvalidFormat:
            return InvalidFormatText(error.file, error.format, language);
        case MenuFileErrorCode::HeaderRefused:
            return std::string(HeaderRefusalText(error.header, language));
        case MenuFileErrorCode::BuildRefused:
            return DescribeBuildError(error.build, language);
        case MenuFileErrorCode::OwnPropertiesFile:
            return MenuFileIsItsOwnPropertiesText(error.file, language);
        case MenuFileErrorCode::OutputIsInput:
            return OutputIsTheInputText(error.file, language);
        case MenuFileErrorCode::StandardOutputNeedsInlineTexts:
            // The options as the user gave them, so that the message can ask for the ones that are
            // missing.
            return StandardOutputNeedsInlineTextsText(error.options.saveName, error.options.saveUrl,
                                                      language);
        case MenuFileErrorCode::CannotWrite:
            // error.write has its own path and tells whether earlier files were put back, so the
            // overload for a FileError is the one called and error.file is not used.
            return CannotWriteText(error.write, language);
    }
    // Reached by a code that no case names: it is reported as a failed read, so that the file is
    // named at least.
    return CannotReadText(error.file, error.errorNumber, language);
}

}  // namespace zelkor
