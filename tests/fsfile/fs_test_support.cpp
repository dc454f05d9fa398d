/*
 * Turns readable text into images and documents, and images, documents and errors back into
 * readable text, so that a codec test can state both sides of a comparison briefly. Hex() reads
 * the byte notation in which the heads and examples are written, and the row, header and document
 * builders give the values that a read of such bytes is compared with. ReadImage(), ReadOrFail()
 * and BuildOrFail() wrap the reader and the writer, and Describe() turns their errors into
 * sentences. GoogleTest picks the PrintTo overloads by argument type when a comparison fails.
 */
#include "fs_test_support.h"

#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/texts/build_messages.h"
#include "app/texts/read_messages.h"
#include "base/text_encoding.h"

namespace zelkor {

namespace {

// A text in quotes, bytes outside printable ASCII as \xNN.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    // The byte is taken as unsigned because a negative char would reach %02X as a large int and
    // print FFFFFFD0 instead of D0.
    for (const unsigned char c : text) {
        // The quote and the backslash are escaped too, as \x22 and \x5C, so neither can be taken
        // for the closing quote or for an escape.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace

void PrintTo(const Icon& icon, std::ostream* out) {
    *out << (icon.kind == IconKind::Standard ? "standard " : "other ") << Quoted(icon.text);
}

// The kind is printed as its number, which stays readable for a value that matches no named kind.
void PrintTo(const RowName& name, std::ostream* out) {
    *out << "name/" << static_cast<unsigned>(name.kind) << " " << Quoted(name.text);
}

void PrintTo(const RowFunction& function, std::ostream* out) {
    *out << "function/" << static_cast<unsigned>(function.kind) << " " << Quoted(function.text);
}

void PrintTo(const SoftkeyRow& softkey, std::ostream* out) {
    *out << "{";
    PrintTo(softkey.name, out);
    *out << ", ";
    PrintTo(softkey.function, out);
    *out << "}";
}

void PrintTo(const ItemRow& item, std::ostream* out) {
    *out << "{";
    PrintTo(item.name, out);
    *out << ", ";
    PrintTo(item.function, out);
    *out << ", anim ";
    PrintTo(item.animIcon, out);
    *out << ", static ";
    PrintTo(item.staticIcon, out);
    // The flag decides, not the text: a submenu icon with an empty text is still printed, which
    // tells it from an item without one.
    if (item.hasSubmenuIcon) {
        *out << ", submenu ";
        PrintTo(item.submenuIcon, out);
    }
    *out << ", portal " << item.portalControl << "/" << item.activeIfPortal << ", hide "
         << item.hide << "}";
}

void PrintTo(const DocumentHeader& header, std::ostream* out) {
    *out << "{" << (header.documentKind == DocumentKind::Menu ? "menu" : "list")
         << " underIcon=" << header.itemsNameUnderIcon << " disableIcons=" << header.disableIcons
         << " fromFunction=" << header.nameFromFunction << " name=" << Quoted(header.name)
         << " iconEnabled=" << header.iconEnabled << " icon=" << Quoted(header.iconName) << "}";
}

void PrintTo(const MenuDocument& document, std::ostream* out) {
    PrintTo(document.header, out);
    for (const SoftkeyRow& softkey : document.softkeys) {
        *out << "\n  softkey ";
        PrintTo(softkey, out);
    }
    for (const ItemRow& item : document.items) {
        *out << "\n  item ";
        PrintTo(item, out);
    }
}

}  // namespace zelkor

namespace zelkor::test {

// Fifteen bytes: kind 09 01, style 00, name type 00, length 00 01, M, length 00 03, three version
// bytes, separator FF FF 00. The tests append a softkey block and an item count to it.
const char* const kListHead = "09 01 00 00 00 01 'M' 00 03 '1.5' FF FF 00";
const char* const kMenuHead = "09 02 00 00 00 01 'M' 00 03 '1.5' FF FF 00";

// 15 bytes of head, 00 00 for no softkeys and the item count 01 make 18; then the name field takes
// 5, the absent icons 4, the phone number 7 and the empty condition tail 2, which gives 36.
const char* const kListExample =
    "09 01 00 00 00 01 4D  00 03 31 2E 35  FF FF 00  00 00  01"
    "  00 00 00 01 41  FF FF FF FF  03 64 00 03 31 31 32  00 00";
// The count 02 stands where the second softkey has its lead byte 00. The block ends with 00 00,
// and the last 00 is the item count.
const char* const kSoftkeyExample =
    "09 01 00 00 00 01 'M' 00 03 '1.5' FF FF 00"
    "  02 00 00 01 4C  00 00 00 00  03 64 00 01 31  00"
    "  00 00 00 01 52  00 01 00 00  03 64 00 01 32  00  00 00  00";
// By line after the head: name, animated icon, static icon, submenu icon with its closing FF,
// function field, portal record with a name of 0x14 = 20 bytes, the active flag, and a hide record
// that repeats the function's text.
const char* const kItemRecordExample =
    "09 02 00 00 00 01 'M' 00 03 '1.5' FF FF 00  00 00  01"
    "  00 00 00 01 42"
    "  FF 00 00 05 61 2E 70 6E 67 01 00"
    "  FF 00 00 05 73 2E 70 6E 67 00 00"
    "  FF 01 00 0A 49 5F 48 4C 5F 53 65 74 75 70 FF 00"
    "  FF"
    "  01 64 00 01 6A"
    "  01 00 14 4F 70 65 72 61 74 6F 72 50 6F 72 74 61 6C 41 63 74 69 76 65"
    "  01"
    "  01 00 01 6A";

// Takes one token at a time from the left: "01 'A' |FF" gives the three bytes 01 41 FF.
Image Hex(std::string_view text) {
    Image image;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '|') {
            ++i;
        } else if (c == '\'') {
            // A quoted text has no escapes, so it cannot contain a single quote. Bytes above 0x7F
            // pass unchanged, which lets a test splice Cp1251() output between the quotes.
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed text");
            for (char t : text.substr(i + 1, end - i - 1))
                image.push_back(static_cast<std::uint8_t>(t));
            i = end + 1;
        } else {
            // Exactly two characters are consumed, so a byte needs its leading zero. std::stoi
            // throws std::invalid_argument when no hex digit is found.
            image.push_back(
                static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return image;
}

// Parses the part before the mark, so the result counts bytes and not characters: "09 01 |00"
// gives 2. The first "|" counts even inside quotes, so the mark has to be the first one in the
// text.
std::size_t MarkedOffset(std::string_view text) {
    const std::size_t mark = text.find('|');
    if (mark == std::string_view::npos) throw std::invalid_argument("no mark");
    return Hex(text.substr(0, mark)).size();
}

Image BytesOf(std::string_view text) { return Image(text.begin(), text.end()); }

// Each byte is followed by a blank, the last one too, so compare the result with another HexText()
// and not with a handwritten string.
std::string HexText(const Image& image) {
    std::string text;
    char byte[4];
    for (std::uint8_t b : image) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    return text;
}

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Throws for a text the code page lacks, so a mistake in a test's own data cannot pass as a reader
// or writer result.
std::string Cp1251(std::string_view utf8) {
    const Windows1251Text converted = Utf8ToWindows1251(utf8);
    if (!converted.ok()) throw std::invalid_argument("not Windows-1251");
    return converted.bytes;
}

// The number after func, eng and rus ties an id to its two display names. The names of 3 and 4
// agree in both languages, and the id of 5 looks like a phone number, so tests can tell an id from
// a dialled number.
FunctionDatabase TestDatabase() {
    const std::string ini =
        "[Func]\r\n"
        "func000=ELSE_SATKITMENU\r\n"
        "func001=ELSE_REMOTESATK\r\n"
        "func002=MESG_NEWMESSAGE\r\n"
        "func003=DUP_FIRST\r\n"
        "func004=DUP_SECOND\r\n"
        "func005=112\r\n"
        "func006=" +
        Cp1251("ЯДРО") +
        "\r\n"
        "[Eng]\r\n"
        "eng000=SIM toolkit\r\n"
        "eng001=Remote SAT\r\n"
        "eng002=New message\r\n"
        "eng003=Same name\r\n"
        "eng004=Same name\r\n"
        "eng005=Emergency\r\n"
        "eng006=Core\r\n"
        "[Rus]\r\n"
        "rus000=" +
        Cp1251("СИМ-меню") +
        "\r\n"
        "rus001=" +
        Cp1251("Удалённый SAT") +
        "\r\n"
        "rus002=" +
        Cp1251("Новое сообщение") +
        "\r\n"
        "rus003=" +
        Cp1251("Одно имя") +
        "\r\n"
        "rus004=" +
        Cp1251("Одно имя") +
        "\r\n"
        "rus005=" +
        Cp1251("Экстренный") +
        "\r\n"
        "rus006=" +
        Cp1251("Ядро") + "\r\n";
    return ParseFunctionDatabase(ini);
}

RowName InlineName(std::string text) { return {NameKind::InlineText, std::move(text)}; }
// Takes the text that the key stands for, as a read stores it after the lookup; the key itself is
// the text only when the lookup found nothing.
RowName PropertyName(std::string text) { return {NameKind::PropertyKey, std::move(text)}; }
RowName FunctionName(std::string id) { return {NameKind::FunctionId, std::move(id)}; }
RowName TitleName(std::string key) { return {NameKind::TitleKey, std::move(key)}; }
RowFunction PhoneFunction(std::string id) { return {FunctionKind::PhoneFunction, std::move(id)}; }
RowFunction Link(FunctionKind kind, std::string text) { return {kind, std::move(text)}; }
RowFunction PhoneNumber(std::string number) {
    return {FunctionKind::PhoneNumber, std::move(number)};
}
Icon OtherIcon(std::string text) { return {IconKind::Other, std::move(text)}; }
Icon StandardIcon(std::string text) { return {IconKind::Standard, std::move(text)}; }

// Not explicit, so an Item can stand in a braced list of ItemRow.
Item::operator ItemRow() const {
    ItemRow row;
    row.name = name;
    row.function = function;
    row.animIcon = animIcon;
    row.staticIcon = staticIcon;
    row.hasSubmenuIcon = submenuIcon.has_value();
    // Without a submenu icon the row gets a default Icon beside the false flag, the same state as
    // a row that never had one.
    row.submenuIcon = submenuIcon.value_or(Icon{});
    row.portalControl = portalControl;
    row.activeIfPortal = activeIfPortal;
    row.hide = hide;
    return row;
}

void PrintTo(const Item& item, std::ostream* out) { zelkor::PrintTo(ItemRow(item), out); }

ItemRow PlainItem(std::string name, std::string number) {
    return Item{.name = InlineName(std::move(name)), .function = PhoneNumber(std::move(number))};
}

// Works on its own copy, so one base row can serve several cases. The flag is set apart from the
// icon because the icon's text may be empty.
ItemRow WithSubmenu(ItemRow item, Icon icon) {
    item.hasSubmenuIcon = true;
    item.submenuIcon = std::move(icon);
    return item;
}

SoftkeyRow Softkey(RowName name, RowFunction function) {
    return {std::move(name), std::move(function)};
}

DocumentHeader MenuHeader(std::string name) {
    DocumentHeader header;
    header.documentKind = DocumentKind::Menu;
    header.name = std::move(name);
    return header;
}

DocumentHeader ListHeader(std::string name) {
    DocumentHeader header;
    header.documentKind = DocumentKind::List;
    header.name = std::move(name);
    return header;
}

// The document holds softkeys before items, while the parameters put items first so that softkeys
// can be left out.
MenuDocument Document(DocumentHeader header, std::vector<ItemRow> items,
                      std::vector<SoftkeyRow> softkeys) {
    return {std::move(header), std::move(softkeys), std::move(items)};
}

PropertiesStore Properties(std::string_view data, std::string path) {
    PropertiesStore store;
    store.SetInput(data, std::move(path));
    return store;
}

FsReadResult ReadImage(const Image& image, std::string_view properties) {
    return ReadFsMenu(image, Properties(properties));
}

// ADD_FAILURE lets the test go on with an empty read, so callers check the row count or use at()
// before they touch a row.
FsRead ReadOrFail(const Image& image, std::string_view properties) {
    FsReadResult result = ReadImage(image, properties);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        ADD_FAILURE() << "read failed: " << Describe(error);
        return {};
    }
    return std::move(result).value();
}

// Hands back the image alone; a test that needs the properties text calls BuildFsMenu itself.
Image BuildOrFail(const MenuDocument& document, FsBuildOptions options) {
    FsBuildResult result = BuildFsMenu(document, options);
    if (!result.ok()) {
        const FsBuildError& error = result.error();
        ADD_FAILURE() << "build refused: " << Describe(error);
        return {};
    }
    return std::move(result).value().image;
}

std::string Describe(const FsReadError& error) {
    return DescribeReadError(error, Language::English);
}

std::string Describe(const FsBuildError& error) {
    return DescribeBuildError(error, Language::English);
}

// Puts both outcomes into one string, so a single comparison with the expected bytes also shows
// why a build was refused.
std::string BuiltHex(const FsBuildResult& result) {
    if (!result.ok()) return "refused: " + Describe(result.error());
    return HexText(result.value().image);
}

std::string Refusal(const FsBuildResult& result) {
    if (!result.ok()) return Describe(result.error());
    return "built " + std::to_string(result.value().image.size()) + " bytes";
}

}  // namespace zelkor::test
