// The menu file reader with its properties lookup: any image and any
// properties file must give a document that keeps the list limits, or a
// located format error with both lists empty. The lookup and the code-page
// conversions are also checked on their own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "fsfile/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"
#include "model/kind_word.h"
#include "model/row_list.h"
#include "vocab/link_kinds.h"

namespace zelkor::fuzz {
namespace {

struct ReadOutcome {
    FsReadResult result;
    std::vector<RowSnapshot> softkeys;
    std::vector<RowSnapshot> items;
    int notices = 0;
};

ReadOutcome ReadOnce(std::span<const std::uint8_t> image, const MenuFileInput& input,
                     Language language) {
    PropertiesStore properties;
    properties.SetInput(input.properties.value_or(std::string_view()), "menus/main.properties");
    ReadOutcome outcome{FsReadError{}, {}, {}, 0};
    const FsReadContext context{FuzzFunctionDatabase(), language, properties,
                                [&outcome](const std::string& name) {
                                    FuzzCheck(name == "main.properties", "the notice names the properties file");
                                    ++outcome.notices;
                                }};
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    outcome.result = ReadFsMenu(image, context, softkeys, items);
    outcome.softkeys = SnapshotRows(softkeys);
    outcome.items = SnapshotRows(items);
    return outcome;
}

void CheckCells(const RowSnapshot& row, std::size_t position) {
    FuzzCheck(RowIndexOf(row.kind) == position, "a row's kind word holds its position");
    for (const std::string& cell : row.cells) {
        FuzzCheck(Utf8Length(cell) <= RowList::kMaxCellChars, "a cell holds at most 255 characters");
    }
    FuzzCheck(GetKindField(row.kind, kNameKindShift) <= kTitleKey, "name kind is a NameType");
    // Function texts come from 8-bit fields, except bookmark addresses taken
    // from the properties file.
    if (GetKindField(row.kind, kFunctionKindShift) != kBookmarkFromProperties) {
        FuzzCheck(IsValidUtf8(row.cells[1]), "a function text from the file is valid UTF-8");
    }
}

void CheckItem(const RowSnapshot& row) {
    const std::vector<std::string>& cell = row.cells;
    FuzzCheck(GetKindField(row.kind, kAnimIconKindShift) <= kStandardIcon &&
                  GetKindField(row.kind, kStaticIconKindShift) <= kStandardIcon &&
                  GetKindField(row.kind, kSubmenuIconKindShift) <= kStandardIcon,
              "icon kinds are IconKinds");
    // Icon texts come from 8-bit fields: always valid UTF-8 (standard menu
    // names included).
    FuzzCheck(IsValidUtf8(cell[2]) && IsValidUtf8(cell[3]) && IsValidUtf8(cell[4]),
              "icon texts are valid UTF-8");
    FuzzCheck(cell[5] == "Enable" || cell[5] == "Disable", "portal cell is Enable or Disable");
    if (cell[5] == "Enable") {
        FuzzCheck(cell[6] == "TRUE" || cell[6] == "FALSE", "an enabled portal is TRUE or FALSE");
    } else {
        FuzzCheck(cell[6].empty(), "a disabled portal has no value");
    }
    FuzzCheck(cell[7].empty() || cell[7] == "Yes", "hide cell is Yes or empty");
}

void CheckOutcome(const ReadOutcome& outcome) {
    FuzzCheck(outcome.notices <= 1, "the properties notice comes at most once per open");
    if (const auto* error = std::get_if<FsReadError>(&outcome.result)) {
        FuzzCheck(outcome.softkeys.empty() && outcome.items.empty(), "a failed read leaves both lists empty");
        FuzzCheck(error->offset <= kMaxImageSize, "an error lies within the image");
        FuzzCheck(!error->field.empty() && !error->found.empty(), "an error says where and what");
        FuzzCheck(!error->Describe().empty(), "an error can be described");
        return;
    }
    const auto& header = std::get<DocumentHeader>(outcome.result);
    FuzzCheck(outcome.softkeys.size() <= RowList::kMaxRows && outcome.items.size() <= RowList::kMaxRows,
              "at most 255 rows per list");
    FuzzCheck(Utf8Length(header.name) <= RowList::kMaxCellChars, "the menu name is at most 255 characters");
    FuzzCheck(IsValidUtf8(header.iconName), "the menu icon name is valid UTF-8");
    FuzzCheck(header.iconEnabled || header.iconName.empty(), "no icon record, no icon name");
    if (header.documentKind == DocumentKind::Menu) {
        FuzzCheck(!header.disableIcons, "menus have no Disable icons");
    } else {
        FuzzCheck(!header.itemsNameUnderIcon, "lists have no Items name under icon");
        const bool lastAnimEmpty = outcome.items.empty() || outcome.items.back().cells[2].empty();
        FuzzCheck(header.disableIcons == lastAnimEmpty, "Disable icons follows the last animated icon");
    }
    if (header.nameFromFunction) FuzzCheck(IsValidUtf8(header.name), "a function name is valid UTF-8");
    for (std::size_t i = 0; i < outcome.softkeys.size(); ++i) {
        const RowSnapshot& row = outcome.softkeys[i];
        FuzzCheck(row.cells.size() == static_cast<std::size_t>(kSoftkeyColumns), "softkey rows have 2 cells");
        CheckCells(row, i);
    }
    for (std::size_t i = 0; i < outcome.items.size(); ++i) {
        const RowSnapshot& row = outcome.items[i];
        FuzzCheck(row.cells.size() == static_cast<std::size_t>(kItemColumns), "item rows have 8 cells");
        CheckCells(row, i);
        CheckItem(row);
    }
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
    std::vector<std::string> keys = {"PropertiesStr000", "PropertiesStr001", "PropertiesStr999",
                                     "PropertiesStr", "PropertiesStr0000", "PropertiesStr00a", "=", "\r", ""};
    for (std::size_t at = bounded.find(kPropertyKeyPrefix); at != std::string_view::npos && keys.size() < 64;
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
    FuzzCheck(IsValidUtf8(utf8) && Utf8Length(utf8) == bytes.size(), "an 8-bit text gives one character a byte");
    const Windows1251Text back = Utf8ToWindows1251(utf8);
    FuzzCheck(back.ok() && back.bytes == bytes, "an 8-bit text converts back unchanged");

    const bool valid = PlainIsValidUtf8(bytes);
    FuzzCheck(IsValidUtf8(bytes) == valid, "IsValidUtf8 disagrees with the definition");
    const Windows1251Text eightBit = Utf8ToWindows1251(bytes);
    FuzzCheck(eightBit.malformed == !valid, "malformed input is reported as such");
    if (eightBit.ok()) {
        FuzzCheck(Windows1251ToUtf8(eightBit.bytes) == bytes, "a text Windows-1251 can hold converts back");
        FuzzCheck(eightBit.bytes.size() == Utf8Length(bytes), "one byte a character");
    }
    if (IsAscii(bytes)) FuzzCheck(utf8 == bytes && eightBit.bytes == bytes, "ASCII stays as it is");
    const std::size_t length = Utf8Length(bytes);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{255}, length ? length - 1 : 0, length}) {
        const std::string_view prefix = Utf8Prefix(bytes, limit);
        FuzzCheck(bytes.substr(0, prefix.size()) == prefix && Utf8Length(prefix) <= limit,
                  "a prefix holds at most its number of characters");
        if (limit >= length) FuzzCheck(prefix.size() == bytes.size(), "a prefix long enough is the whole text");
        if (valid) FuzzCheck(PlainIsValidUtf8(prefix), "a prefix of UTF-8 ends between characters");
    }
}

bool SameOutcome(const ReadOutcome& a, const ReadOutcome& b) {
    if (a.result.index() != b.result.index() || a.softkeys != b.softkeys || a.items != b.items) return false;
    if (const auto* error = std::get_if<FsReadError>(&a.result)) {
        const auto& other = std::get<FsReadError>(b.result);
        return error->offset == other.offset && error->field == other.field && error->found == other.found;
    }
    return SameHeader(std::get<DocumentHeader>(a.result), std::get<DocumentHeader>(b.result));
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor;
    using namespace zelkor::fuzz;
    const MenuFileInput input = SplitMenuFileInput(data, size);
    CheckConversions(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 4096)));
    if (input.properties) CheckLookup(*input.properties);
    for (const Language language : {Language::English, Language::Russian}) {
        const ReadOutcome outcome = ReadOnce(input.image, input, language);
        CheckOutcome(outcome);
        // The reader sees the file followed by zero bytes: zeros after the end
        // of a file change nothing.
        if (input.image.size() < kMaxImageSize) {
            std::vector<std::uint8_t> padded(input.image.begin(), input.image.end());
            padded.resize(std::min(padded.size() + 300, kMaxImageSize), 0);
            FuzzCheck(SameOutcome(outcome, ReadOnce(padded, input, language)),
                      "zero bytes after the end of the file change the result");
        }
    }
    return 0;
}
