#pragma once

// Shared pieces of the codec tests: a small function database, images
// written as hex, and rows composed as the editor composes them.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fsfile/document_header.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/row_buffer.h"
#include "model/row_list.h"
#include "vocab/function_database.h"

namespace zelkor::test {

using Image = std::vector<std::uint8_t>;

// Bytes from text such as "09 01 00 'M' 00": two-digit hex bytes and texts in
// single quotes (taken byte for byte), separated by blanks. A "|" marks a
// place and adds no byte.
Image Hex(std::string_view text);
// Number of bytes before the "|" of a Hex text.
std::size_t MarkedOffset(std::string_view text);
// Bytes from a string, byte for byte.
Image BytesOf(std::string_view text);
// "09 01 00 ..." for failure messages.
std::string HexText(const Image& image);
// `piece` `times` times over.
std::string Repeat(std::string_view piece, int times);
// Windows-1251 bytes of a UTF-8 text that the code page can store.
std::string Cp1251(std::string_view utf8);

// The head of a list (09 01) or menu (09 02) document named M inline, with the
// version field and the header separator: everything before the softkey block.
extern const char* const kListHead;
extern const char* const kMenuHead;

// The format's three examples as whole files, in the text form Hex() reads:
// the 36-byte list, a list with the two-softkey block, a menu with the item
// record.
extern const char* const kListExample;
extern const char* const kSoftkeyExample;
extern const char* const kItemRecordExample;

// Functions: 0 ELSE_SATKITMENU "SIM toolkit", 1 ELSE_REMOTESATK "Remote SAT",
// 2 MESG_NEWMESSAGE "New message" (Russian "Новое сообщение"),
// 3 DUP_FIRST and 4 DUP_SECOND both "Same name", 5 "112" "Emergency",
// 6 "ЯДРО" (an id with Cyrillic letters) "Core".
FunctionDatabase TestDatabase();

// Everything a read or a build needs, with the lists it fills or reads.
struct Codec {
    FunctionDatabase database = TestDatabase();
    Language language = Language::English;
    PropertiesStore properties;
    std::vector<std::string> notices;  // file names the properties notice named
    RowList softkeys{kSoftkeyColumns};
    RowList items{kItemColumns};

    FsReadResult Read(const Image& image);
    FsBuildResult Build(const DocumentHeader& header, FsBuildOptions options);
    // Properties as a file would hold them.
    void SetProperties(std::string_view data, std::string path = "dir/menu.properties");
};

// A row as the edit dialogs compose it: texts and kind fields.
struct ItemFields {
    std::string name{};
    unsigned nameKind = 0;
    std::string function{};
    unsigned functionKind = 0;
    std::string animIcon{};
    unsigned animIconKind = 0;
    std::string staticIcon{};
    unsigned staticIconKind = 0;
    std::string submenuIcon{};  // non-empty: the item has a submenu icon
    unsigned submenuIconKind = 0;
    bool portalControl = false;
    bool activeIfPortal = false;
    bool hide = false;
    bool operator==(const ItemFields&) const = default;
};
// Readable failure output.
void PrintTo(const ItemFields& fields, std::ostream* out);

void AddItem(RowList& items, const ItemFields& fields);
void AddSoftkey(RowList& softkeys, std::string name, unsigned nameKind, std::string function,
                unsigned functionKind);
// The row at `row` read back as an ItemFields (kinds from its kind word).
ItemFields ItemAt(const RowList& items, int row);

DocumentHeader MenuHeader(std::string name);
DocumentHeader ListHeader(std::string name);

}  // namespace zelkor::test
