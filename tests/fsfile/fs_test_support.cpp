#include "fs_test_support.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "fsfile/text_encoding.h"
#include "model/kind_word.h"
#include "model/row_operations.h"

namespace zelkor::test {

const char* const kListHead = "09 01 00 00 00 01 'M' 00 03 '1.5' FF FF 00";
const char* const kMenuHead = "09 02 00 00 00 01 'M' 00 03 '1.5' FF FF 00";

const char* const kListExample =
    "09 01 00 00 00 01 4D  00 03 31 2E 35  FF FF 00  00 00  01"
    "  00 00 00 01 41  FF FF FF FF  03 64 00 03 31 31 32  00 00";
const char* const kSoftkeyExample =
    "09 01 00 00 00 01 'M' 00 03 '1.5' FF FF 00"
    "  02 00 00 01 4C  00 00 00 00  03 64 00 01 31  00"
    "  00 00 00 01 52  00 01 00 00  03 64 00 01 32  00  00 00  00";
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

Image Hex(std::string_view text) {
    Image image;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '|') {
            ++i;
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed text");
            for (char t : text.substr(i + 1, end - i - 1)) image.push_back(static_cast<std::uint8_t>(t));
            i = end + 1;
        } else {
            image.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return image;
}

std::size_t MarkedOffset(std::string_view text) {
    const std::size_t mark = text.find('|');
    if (mark == std::string_view::npos) throw std::invalid_argument("no mark");
    return Hex(text.substr(0, mark)).size();
}

Image BytesOf(std::string_view text) { return Image(text.begin(), text.end()); }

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

std::string Cp1251(std::string_view utf8) {
    const Windows1251Text converted = Utf8ToWindows1251(utf8);
    if (!converted.ok()) throw std::invalid_argument("not Windows-1251");
    return converted.bytes;
}

FunctionDatabase TestDatabase() {
    const std::string ini =
        "[Func]\r\n"
        "func000=ELSE_SATKITMENU\r\n"
        "func001=ELSE_REMOTESATK\r\n"
        "func002=MESG_NEWMESSAGE\r\n"
        "func003=DUP_FIRST\r\n"
        "func004=DUP_SECOND\r\n"
        "func005=112\r\n"
        "func006=" + Cp1251("ЯДРО") + "\r\n"
        "[Eng]\r\n"
        "eng000=SIM toolkit\r\n"
        "eng001=Remote SAT\r\n"
        "eng002=New message\r\n"
        "eng003=Same name\r\n"
        "eng004=Same name\r\n"
        "eng005=Emergency\r\n"
        "eng006=Core\r\n"
        "[Rus]\r\n"
        "rus000=" + Cp1251("СИМ-меню") + "\r\n"
        "rus001=" + Cp1251("Удалённый SAT") + "\r\n"
        "rus002=" + Cp1251("Новое сообщение") + "\r\n"
        "rus003=" + Cp1251("Одно имя") + "\r\n"
        "rus004=" + Cp1251("Одно имя") + "\r\n"
        "rus005=" + Cp1251("Экстренный") + "\r\n"
        "rus006=" + Cp1251("Ядро") + "\r\n";
    return ParseFunctionDatabase(ini);
}

FsReadResult Codec::Read(const Image& image) {
    const FsReadContext context{database, language, properties,
                                [this](const std::string& name) { notices.push_back(name); }};
    return ReadFsMenu(image, context, softkeys, items);
}

FsBuildResult Codec::Build(const DocumentHeader& header, FsBuildOptions options) {
    return BuildFsMenu(header, softkeys, items, options, database, language, properties);
}

void Codec::SetProperties(std::string_view data, std::string path) {
    properties.SetInput(data, std::move(path));
}

void AddItem(RowList& items, const ItemFields& fields) {
    RowBuffer row;
    row.rowIndex = items.Count();
    row.kind = KindWord(row.rowIndex);
    row.kind = SetKindField(row.kind, fields.nameKind, kNameKindShift);
    row.kind = SetKindField(row.kind, fields.functionKind, kFunctionKindShift);
    row.kind = SetKindField(row.kind, fields.animIconKind, kAnimIconKindShift);
    row.kind = SetKindField(row.kind, fields.staticIconKind, kStaticIconKindShift);
    row.kind = SetKindField(row.kind, fields.submenuIconKind, kSubmenuIconKindShift);
    row.name = fields.name;
    row.function = fields.function;
    row.animIcon = fields.animIcon;
    row.staticIcon = fields.staticIcon;
    row.submenuIcon = fields.submenuIcon;
    row.hasSubmenuIcon = !fields.submenuIcon.empty();
    row.portalControl = fields.portalControl;
    row.activeIfPortal = fields.activeIfPortal;
    row.hide = fields.hide ? "Yes" : "";
    WriteItemRow(items, row);
}

void AddSoftkey(RowList& softkeys, std::string name, unsigned nameKind, std::string function,
                unsigned functionKind) {
    RowBuffer row;
    row.rowIndex = softkeys.Count();
    row.kind = SetKindField(SetKindField(KindWord(row.rowIndex), nameKind, kNameKindShift),
                            functionKind, kFunctionKindShift);
    row.name = std::move(name);
    row.function = std::move(function);
    WriteSoftkeyRow(softkeys, row);
}

ItemFields ItemAt(const RowList& items, int row) {
    RowBuffer buffer;
    buffer.rowIndex = row;
    ReadItemRow(items, buffer);
    ItemFields fields;
    fields.name = buffer.name;
    fields.nameKind = GetKindField(buffer.kind, kNameKindShift);
    fields.function = buffer.function;
    fields.functionKind = GetKindField(buffer.kind, kFunctionKindShift);
    fields.animIcon = buffer.animIcon;
    fields.animIconKind = GetKindField(buffer.kind, kAnimIconKindShift);
    fields.staticIcon = buffer.staticIcon;
    fields.staticIconKind = GetKindField(buffer.kind, kStaticIconKindShift);
    fields.submenuIcon = buffer.submenuIcon;
    fields.submenuIconKind = GetKindField(buffer.kind, kSubmenuIconKindShift);
    fields.portalControl = buffer.portalControl;
    fields.activeIfPortal = buffer.activeIfPortal;
    fields.hide = !buffer.hide.empty();
    return fields;
}

void PrintTo(const ItemFields& s, std::ostream* out) {
    *out << "{name \"" << s.name << "\"/" << s.nameKind << ", function \"" << s.function << "\"/"
         << s.functionKind << ", anim \"" << s.animIcon << "\"/" << s.animIconKind << ", static \""
         << s.staticIcon << "\"/" << s.staticIconKind << ", submenu \"" << s.submenuIcon << "\"/"
         << s.submenuIconKind << ", portal " << s.portalControl << "/" << s.activeIfPortal << ", hide "
         << s.hide << "}";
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

}  // namespace zelkor::test
