#pragma once

// Shared pieces of the codec tests: images written as hex, documents composed
// from their stored forms, reads and builds that report what went wrong, a
// small function database for what the lists show, and readable output of
// the document's values in failure messages.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fsfile/fs_errors.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"

namespace zelkor {

// GoogleTest prints the document's values with these.
void PrintTo(const Icon& icon, std::ostream* out);
void PrintTo(const RowName& name, std::ostream* out);
void PrintTo(const RowFunction& function, std::ostream* out);
void PrintTo(const SoftkeyRow& softkey, std::ostream* out);
void PrintTo(const ItemRow& item, std::ostream* out);
void PrintTo(const DocumentHeader& header, std::ostream* out);
void PrintTo(const MenuDocument& document, std::ostream* out);

}  // namespace zelkor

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

// Stored forms, as a row holds them.
RowName InlineName(std::string text);
RowName PropertyName(std::string text);
RowName FunctionName(std::string id);
RowName TitleName(std::string key);
RowFunction PhoneFunction(std::string id);
RowFunction Link(FunctionKind kind, std::string text);
RowFunction PhoneNumber(std::string number);
Icon OtherIcon(std::string text);
Icon StandardIcon(std::string text);

// An item row as designated initializers spell it: what is left out is
// empty or off; with `submenuIcon` the item has that submenu icon.
struct Item {
    RowName name{};
    RowFunction function{};
    Icon animIcon{};
    Icon staticIcon{};
    std::optional<Icon> submenuIcon{};
    bool portalControl = false;
    bool activeIfPortal = false;
    bool hide = false;
    operator ItemRow() const;
};
void PrintTo(const Item& item, std::ostream* out);

// An item named `name` inline that dials `number`, without icons or conditions.
ItemRow PlainItem(std::string name = "A", std::string number = "1");
// `item` with the submenu icon `icon`.
ItemRow WithSubmenu(ItemRow item, Icon icon);
SoftkeyRow Softkey(RowName name, RowFunction function);

DocumentHeader MenuHeader(std::string name);
DocumentHeader ListHeader(std::string name);
MenuDocument Document(DocumentHeader header, std::vector<ItemRow> items = {},
                      std::vector<SoftkeyRow> softkeys = {});

// The properties of an open: `data` as the companion file's bytes.
PropertiesStore Properties(std::string_view data, std::string path = "dir/menu.properties");

// Reads `image` with a companion file holding `properties` (none when empty).
FsReadResult ReadImage(const Image& image, std::string_view properties = {});
// The read of an image that must read; a format error is reported as a test
// failure and gives an empty read.
FsRead ReadOrFail(const Image& image, std::string_view properties = {});
// The image of a document that must build; a refusal is reported as a test
// failure and gives an empty image.
Image BuildOrFail(const MenuDocument& document, FsBuildOptions options);

// The sentences the user sees (in English), for failure messages and for
// the tests that compare them.
std::string Describe(const FsReadError& error);
std::string Describe(const FsBuildError& error);
// The image of a build in hex, or "refused: " and the sentence.
std::string BuiltHex(const FsBuildResult& result);
// The sentence of a refusal, or "built N bytes".
std::string Refusal(const FsBuildResult& result);

}  // namespace zelkor::test
