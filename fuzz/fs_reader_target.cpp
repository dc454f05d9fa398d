// The menu file reader with its properties lookup: any image and any
// properties file must give a document that keeps the list limits and holds
// only codes the format defines, or a located format error. The rows must show
// in the lists in either language. The lookup and the code-page conversions
// are also checked on their own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts/read_messages.h"
#include "app/texts/row_cells.h"
#include "base/text_encoding.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"
#include "model/menu_document.h"
#include "vocab/link_kinds.h"

namespace zelkor::fuzz {
namespace {

PropertiesStore PropertiesOf(const MenuFileInput& input) {
    PropertiesStore properties;
    properties.SetInput(input.properties.value_or(std::string_view()), "menus/main.properties");
    return properties;
}

bool AtMost255Characters(const std::string& text) { return Utf8Length(text) <= kMaxStoredText; }

// What the reader stores of a row's name and function.
void CheckRow(const RowName& name, const RowFunction& function) {
    FuzzCheck(static_cast<unsigned>(name.kind) <= kHighestNameKind, "a name kind is a NameKind");
    FuzzCheck(static_cast<unsigned>(function.kind) <= kHighestFunctionKind,
              "a function kind has four bits");
    FuzzCheck(AtMost255Characters(name.text) && AtMost255Characters(function.text),
              "a text holds at most 255 characters");
    // Function ids and function texts come from 8-bit fields, except bookmark
    // addresses taken from the properties file.
    if (name.kind == NameKind::FunctionId)
        FuzzCheck(IsValidUtf8(name.text), "a function id is valid UTF-8");
    if (function.kind != FunctionKind::BookmarkFromProperties) {
        FuzzCheck(IsValidUtf8(function.text), "a function text from the file is valid UTF-8");
    }
}

void CheckItem(const ItemRow& item) {
    CheckRow(item.name, item.function);
    for (const Icon* icon : {&item.animIcon, &item.staticIcon, &item.submenuIcon}) {
        FuzzCheck(static_cast<unsigned>(icon->kind) <= kHighestIconKind,
                  "icon kinds are IconKinds");
        // Icon texts come from 8-bit fields.
        FuzzCheck(IsValidUtf8(icon->text) && AtMost255Characters(icon->text),
                  "icon texts are valid UTF-8");
    }
    if (!item.hasSubmenuIcon)
        FuzzCheck(item.submenuIcon == Icon{}, "no submenu record, no submenu icon");
    if (!item.portalControl)
        FuzzCheck(!item.activeIfPortal, "without portal control no portal value");
}

// The cells the lists show: display names from the database or the stored
// texts, and the switches in their fixed words.
void CheckCells(const MenuDocument& document) {
    for (const Language language : {Language::English, Language::Russian}) {
        const DisplayContext context{FuzzFunctionDatabase(), language,
                                     document.header.documentKind};
        FuzzCheck(AtMost255Characters(HeaderNameText(document.header, context)),
                  "the menu name shows at most 255 characters");
        for (const SoftkeyRow& softkey : document.softkeys) {
            for (const std::string& cell : SoftkeyCells(softkey, context)) {
                FuzzCheck(AtMost255Characters(cell), "a softkey cell shows at most 255 characters");
            }
        }
        for (const ItemRow& item : document.items) {
            const auto cells = ItemCells(item, context);
            for (const std::string& cell : cells) {
                FuzzCheck(AtMost255Characters(cell), "an item cell shows at most 255 characters");
            }
            for (const int column :
                 {kItemAnimIconColumn, kItemStaticIconColumn, kItemSubmenuIconColumn}) {
                FuzzCheck(IsValidUtf8(cells[static_cast<std::size_t>(column)]),
                          "icon cells are valid UTF-8 (standard menu names included)");
            }
            const std::string& portal = cells[kItemPortalColumn];
            FuzzCheck(portal == kPortalEnable || portal == kPortalDisable,
                      "portal cell is Enable or Disable");
            if (portal == kPortalEnable) {
                FuzzCheck(cells[kItemActiveColumn] == kPortalTrue ||
                              cells[kItemActiveColumn] == kPortalFalse,
                          "an enabled portal is TRUE or FALSE");
            } else {
                FuzzCheck(cells[kItemActiveColumn].empty(), "a disabled portal has no value");
            }
            FuzzCheck(cells[kItemHideColumn].empty() || cells[kItemHideColumn] == kHideYes,
                      "hide cell is Yes or empty");
        }
    }
}

// A row name of kind PropertyKey was always a key in the file (a bookmark of
// kind 13 may also have been written inline with that kind).
bool MeetsAKey(const MenuDocument& document) {
    return std::any_of(document.softkeys.begin(), document.softkeys.end(),
                       [](const SoftkeyRow& s) { return s.name.kind == NameKind::PropertyKey; }) ||
           std::any_of(document.items.begin(), document.items.end(),
                       [](const ItemRow& i) { return i.name.kind == NameKind::PropertyKey; });
}

void CheckOutcome(const FsReadResult& result, const PropertiesStore& properties) {
    if (!result.ok()) {
        const FsReadError& error = result.error();
        FuzzCheck(error.offset <= kMaxImageSize, "an error lies within the image");
        FuzzCheck(error.role != FsRole::Header || error.row == 0, "a header error names no row");
        FuzzCheck(error.code != FsReadErrorCode::PastImageEnd ||
                      error.offset + error.needed > kMaxImageSize,
                  "a field past the image's end does not fit");
        for (const Language language : {Language::English, Language::Russian}) {
            FuzzCheck(!DescribeReadError(error, language).empty(), "an error can be described");
        }
        return;
    }
    const FsRead& read = result.value();
    const MenuDocument& document = read.document;
    const DocumentHeader& header = document.header;
    FuzzCheck(document.softkeys.size() <= kMaxRows && document.items.size() <= kMaxRows,
              "at most 255 rows per list");
    FuzzCheck(AtMost255Characters(header.name), "the menu name is at most 255 characters");
    FuzzCheck(IsValidUtf8(header.iconName), "the menu icon name is valid UTF-8");
    FuzzCheck(header.iconEnabled || header.iconName.empty(), "no icon record, no icon name");
    if (header.documentKind == DocumentKind::Menu) {
        FuzzCheck(!header.disableIcons, "menus have no Disable icons");
    } else {
        FuzzCheck(!header.itemsNameUnderIcon, "lists have no Items name under icon");
        const bool lastAnimEmpty =
            document.items.empty() || document.items.back().animIcon.text.empty();
        FuzzCheck(header.disableIcons == lastAnimEmpty,
                  "Disable icons follows the last animated icon");
    }
    if (header.nameFromFunction)
        FuzzCheck(IsValidUtf8(header.name), "a function name is valid UTF-8");
    for (const SoftkeyRow& softkey : document.softkeys) CheckRow(softkey.name, softkey.function);
    for (const ItemRow& item : document.items) CheckItem(item);
    // The properties notice is expected only when there is no properties data,
    // and then always when a row had a key.
    if (read.propertiesMissing)
        FuzzCheck(properties.InputSize() == 0, "the notice is due only without properties");
    if (properties.InputSize() == 0 && MeetsAKey(document)) {
        FuzzCheck(read.propertiesMissing, "a key met without properties calls for the notice");
    }
    FuzzCheck(PropertiesNoticeFileName(properties) == "main.properties",
              "the notice names the properties file");
    CheckCells(document);
}

// The lookup rules of the properties file, done the plain way: the first
// place where the key's bytes occur decides; "=" must follow; the value runs
// up to the next CR; an empty value is none.
std::optional<std::string_view> PlainLookup(std::string_view data, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const std::size_t at = data.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t equals = at + key.size();
    if (equals >= data.size() || data[equals] != '=') return std::nullopt;
    const std::size_t end = std::min(data.find('\r', equals + 1), data.size());
    if (end == equals + 1) return std::nullopt;
    return data.substr(equals + 1, end - equals - 1);
}

// The store's lookup (with its index of standard keys) agrees with the plain
// one for the standard keys the data mentions, a few it does not, and keys
// of other shapes.
void CheckLookup(std::string_view data) {
    PropertiesStore store;
    store.SetInput(data, "menus/main.properties");
    const std::string_view bounded = data.substr(0, std::min(data.size(), kMaxPropertiesSize));
    std::vector<std::string> keys = {"PropertiesStr000",
                                     "PropertiesStr001",
                                     "PropertiesStr999",
                                     "PropertiesStr",
                                     "PropertiesStr0000",
                                     "PropertiesStr00a",
                                     "=",
                                     "\r",
                                     ""};
    for (std::size_t at = bounded.find(kPropertyKeyPrefix);
         at != std::string_view::npos && keys.size() < 64;
         at = bounded.find(kPropertyKeyPrefix, at + 1)) {
        keys.emplace_back(bounded.substr(at, kPropertyKeyLength));
    }
    for (const std::string& key : keys) {
        FuzzCheck(store.FindValue(key) == PlainLookup(bounded, key),
                  "the lookup of \"" + key + "\" differs from a plain search");
    }
}

// Well-formed UTF-8 by the book: no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool PlainIsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The conversions at the file boundary, on the input taken both as 8-bit
// text and as UTF-8.
void CheckConversions(std::string_view bytes) {
    const std::string utf8 = Windows1251ToUtf8(bytes);
    FuzzCheck(IsValidUtf8(utf8) && Utf8Length(utf8) == bytes.size(),
              "an 8-bit text gives one character a byte");
    const Windows1251Text back = Utf8ToWindows1251(utf8);
    FuzzCheck(back.ok() && back.bytes == bytes, "an 8-bit text converts back unchanged");

    const bool valid = PlainIsValidUtf8(bytes);
    FuzzCheck(IsValidUtf8(bytes) == valid, "IsValidUtf8 disagrees with the definition");
    const Windows1251Text eightBit = Utf8ToWindows1251(bytes);
    FuzzCheck(eightBit.malformed == !valid, "malformed input is reported as such");
    if (eightBit.ok()) {
        FuzzCheck(Windows1251ToUtf8(eightBit.bytes) == bytes,
                  "a text Windows-1251 can hold converts back");
        FuzzCheck(eightBit.bytes.size() == Utf8Length(bytes), "one byte a character");
    }
    if (IsAscii(bytes)) FuzzCheck(utf8 == bytes && eightBit.bytes == bytes, "ASCII stays as it is");
    const std::size_t length = Utf8Length(bytes);
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{1}, std::size_t{255}, length ? length - 1 : 0, length}) {
        const std::string_view prefix = Utf8Prefix(bytes, limit);
        FuzzCheck(bytes.substr(0, prefix.size()) == prefix && Utf8Length(prefix) <= limit,
                  "a prefix holds at most its number of characters");
        if (limit >= length)
            FuzzCheck(prefix.size() == bytes.size(), "a prefix long enough is the whole text");
        if (valid) FuzzCheck(PlainIsValidUtf8(prefix), "a prefix of UTF-8 ends between characters");
    }
}

bool SameOutcome(const FsReadResult& a, const FsReadResult& b) {
    if (a.ok() != b.ok()) return false;
    if (!a.ok()) {
        const FsReadError& error = a.error();
        const FsReadError& other = b.error();
        return error.code == other.code && error.offset == other.offset &&
               error.role == other.role && error.row == other.row && error.part == other.part &&
               error.needed == other.needed &&
               std::equal(std::begin(error.found), std::end(error.found), std::begin(other.found));
    }
    const FsRead& read = a.value();
    const FsRead& other = b.value();
    return read.propertiesMissing == other.propertiesMissing && read.document == other.document;
}

// The visiting read, with which the writer checks what it built, gives the
// rows and the error of a read.
void CheckVisit(std::span<const std::uint8_t> image, const PropertiesStore& properties,
                const FsReadResult& result) {
    struct Parts final : FsPartVisitor {
        MenuDocument document;
        void Header(const DocumentHeader& header) override { document.header = header; }
        void Softkey(int, const SoftkeyRow& softkey) override {
            document.softkeys.push_back(softkey);
        }
        void Item(int, const ItemRow& item) override { document.items.push_back(item); }
        void RowsEnd(FsRole, int) override {}
    };
    Parts parts;
    const Status<FsReadError> visited = VisitFsMenu(image, properties, parts);
    if (!result.ok()) {
        FuzzCheck(!visited.ok() && SameOutcome(result, visited.error()),
                  "a visit ends otherwise than the read");
        return;
    }
    const FsRead& read = result.value();
    FuzzCheck(visited.ok(), "a file that reads fails to visit");
    parts.document.header.disableIcons = read.document.header.disableIcons;  // inferred at the end
    FuzzCheck(parts.document == read.document, "a visit gives other parts than the read:\n" +
                                                   Difference(read.document, parts.document));
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor;
    using namespace zelkor::fuzz;
    const MenuFileInput input = SplitMenuFileInput(data, size);
    CheckConversions(
        std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096)));
    if (input.properties) CheckLookup(*input.properties);
    const PropertiesStore properties = PropertiesOf(input);
    const FsReadResult result = ReadFsMenu(input.image, properties);
    CheckOutcome(result, properties);
    CheckVisit(input.image, properties, result);
    // The reader reads bytes past the end of the file as zero bytes, so
    // appending zero bytes to a file changes nothing.
    if (input.image.size() < kMaxImageSize) {
        std::vector<std::uint8_t> padded(input.image.begin(), input.image.end());
        padded.resize(std::min(padded.size() + 300, kMaxImageSize), 0);
        const FsReadResult again = ReadFsMenu(padded, properties);
        if (!SameOutcome(result, again)) {
            FuzzCheck(false, "zero bytes after the end of the file change the result" +
                                 (result.ok() && again.ok()
                                      ? ":\n" + Difference(result->document, again->document)
                                      : std::string()));
        }
    }
    return 0;
}
