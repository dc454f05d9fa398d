// Read, write with both storage options on, read again: the document must
// come back with the same header and rows, apart from the changes the format
// itself makes on the way (normalised below), and writing it once more must
// give the same bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "fsfile/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"
#include "model/kind_word.h"
#include "model/row_list.h"
#include "vocab/link_kinds.h"
#include "vocab/standard_menus.h"

namespace zelkor::fuzz {
namespace {

constexpr FsBuildOptions kBothOn{.saveName = true, .saveUrl = true};

struct Document {
    DocumentHeader header;
    RowList softkeys{kSoftkeyColumns};
    RowList items{kItemColumns};
};

// Reads `image` into `document`; false on a format error.
bool Read(std::span<const std::uint8_t> image, std::optional<std::string_view> propertiesData,
          Language language, Document& document, int& notices) {
    PropertiesStore properties;
    properties.SetInput(propertiesData.value_or(std::string_view()), "menus/main.properties");
    const FsReadContext context{FuzzFunctionDatabase(), language, properties,
                                [&notices](const std::string&) { ++notices; }};
    const FsReadResult result = ReadFsMenu(image, context, document.softkeys, document.items);
    if (!std::holds_alternative<DocumentHeader>(result)) return false;
    document.header = std::get<DocumentHeader>(result);
    return true;
}

// The lengths of the stored forms, as the writer must produce them with both
// options on; none when a text cannot be stored faithfully.
class StoredSize {
public:
    explicit StoredSize(Language language) : language_(language) {}

    std::optional<std::size_t> Inline(const std::string& text) const {
        if (text.size() > kMaxStoredText) return std::nullopt;
        return text.size();
    }
    std::optional<std::size_t> EightBit(const std::string& text) const {
        const Windows1251Text converted = Utf8ToWindows1251(text);
        if (!converted.ok() || converted.bytes.size() > kMaxStoredText) return std::nullopt;
        return converted.bytes.size();
    }
    std::string FunctionId(const std::string& displayName) const {
        return DisplayNameToFunctionId(FuzzFunctionDatabase(), language_, displayName);
    }
    std::optional<std::size_t> RowName(const RowSnapshot& row) const {
        if (GetKindField(row.kind, kNameKindShift) != kFunctionId) return Inline(row.cells[0]);
        const std::string id = FunctionId(row.cells[0]);
        if (id == kSatFunctionId) return kSatTitleKey.size();
        if (id == kRcFunctionId) return kRcTitleKey.size();
        return EightBit(id);
    }
    std::optional<std::size_t> Function(const RowSnapshot& row) const {
        if (GetKindField(row.kind, kFunctionKindShift) == kPhoneFunction) return EightBit(FunctionId(row.cells[1]));
        return EightBit(row.cells[1]);
    }
    Language language() const { return language_; }

private:
    Language language_;
};

// The exact length of the image of `document`, or none when the writer has
// to refuse it (a text that does not fit its field).
std::optional<std::size_t> ExpectedImageSize(const Document& document, Language language) {
    const StoredSize stored(language);
    const DocumentHeader& header = document.header;
    const bool menu = header.documentKind == DocumentKind::Menu;
    std::size_t size = 2 + 4 + 5 + 3;
    const auto name = header.nameFromFunction ? stored.EightBit(stored.FunctionId(header.name))
                                              : stored.Inline(header.name);
    if (!name) return std::nullopt;
    size += *name;
    if (header.iconEnabled) {
        const auto icon = stored.EightBit(header.iconName);
        if (!icon) return std::nullopt;
        size += 3 + *icon + 2;
    }
    const auto softkeys = SnapshotRows(document.softkeys);
    size += 2;
    for (const RowSnapshot& row : softkeys) {
        const auto rowName = stored.RowName(row);
        const auto function = stored.Function(row);
        if (!rowName || !function) return std::nullopt;
        size += 4 + *rowName + 4 + 4 + *function + 1;
    }
    size += 1;
    for (const RowSnapshot& row : SnapshotRows(document.items)) {
        const auto rowName = stored.RowName(row);
        const auto function = stored.Function(row);
        if (!rowName || !function) return std::nullopt;
        size += 4 + *rowName + 4 + *function;
        std::size_t records = 0;
        for (int slot = 0; slot < 3; ++slot) {
            std::string text = row.cells[static_cast<std::size_t>(2 + slot)];
            if (text.empty()) continue;
            const unsigned shift = slot == 0 ? kAnimIconKindShift : kStaticIconKindShift;
            if (menu && slot < 2 && GetKindField(row.kind, shift) == kStandardIcon) {
                text = slot == 0 ? AnimatedIdFromStandardName(language, text)
                                 : StaticIdFromStandardName(language, text);
            }
            const auto icon = stored.EightBit(text);
            if (!icon) return std::nullopt;
            size += 4 + *icon + 2;
            ++records;
        }
        size += !row.cells[4].empty() ? 1 : records > 0 ? 2 : 4;
        size += row.cells[5] == "Enable" ? 2 + 1 + kPortalConditionName.size() + 1 + 1 : 2;
        if (!row.cells[7].empty()) size += 2 + *function;
    }
    return size;
}

// Items whose icon group the writer writes but the reader refuses or reads
// as something else: one of the animated and static icons only, or a
// submenu icon without both of them.
bool HasUnreadableIconGroup(const Document& document) {
    for (const RowSnapshot& row : SnapshotRows(document.items)) {
        const bool anim = !row.cells[2].empty();
        const bool still = !row.cells[3].empty();
        const bool submenu = !row.cells[4].empty();
        if (anim != still || (!anim && submenu)) return true;
    }
    return false;
}

// A row as it must read back after a write with both options on.
RowSnapshot AfterRoundTrip(RowSnapshot row, bool item, Language language, bool& titleFromText) {
    unsigned nameKind = GetKindField(row.kind, kNameKindShift);
    // Names of text kind and property names (resolved or not) go inline.
    if (nameKind == kPropertyKey) {
        nameKind = kInlineText;
        // An inline text equal to a title key reads as its function.
        for (const auto& [key, id] : {std::pair{kSatTitleKey, kSatFunctionId}, std::pair{kRcTitleKey, kRcFunctionId}}) {
            if (row.cells[0] == key) {
                nameKind = kFunctionId;
                row.cells[0] = FunctionIdToDisplayName(FuzzFunctionDatabase(), language, id);
                titleFromText = true;
            }
        }
    }
    // Softkeys have no title keys of their own: written as plain text.
    if (!item && nameKind == kTitleKey) nameKind = kInlineText;
    row.kind = SetKindField(row.kind, nameKind, kNameKindShift);
    // A bookmark from the properties file is written inline as kind 5.
    if ((GetKindField(row.kind, kFunctionKindShift) & 0x7) == kBookmark) {
        row.kind = SetKindField(row.kind, kBookmark, kFunctionKindShift);
    }
    if (item) {
        // Records of empty texts are not written, so their kinds are lost.
        if (row.cells[2].empty() && row.cells[3].empty()) {
            row.kind = SetKindField(row.kind, kOtherIcon, kAnimIconKindShift);
            row.kind = SetKindField(row.kind, kOtherIcon, kStaticIconKindShift);
        }
        if (row.cells[4].empty()) row.kind = SetKindField(row.kind, kOtherIcon, kSubmenuIconKindShift);
    }
    return row;
}

void CheckRows(const RowList& before, const RowList& after, bool item, Language language,
               bool& titleFromText) {
    const auto original = SnapshotRows(before);
    const auto reread = SnapshotRows(after);
    FuzzCheck(original.size() == reread.size(), "the round trip keeps the number of rows");
    for (std::size_t i = 0; i < original.size(); ++i) {
        const RowSnapshot expected = AfterRoundTrip(original[i], item, language, titleFromText);
        if (expected == reread[i]) continue;
        FuzzCheck(false, std::string(item ? "item " : "softkey ") + std::to_string(i) +
                             " changed in the round trip:\n  expected " + Describe(expected) +
                             "\n  read     " + Describe(reread[i]));
    }
}

// Builds `document`; checks the result against the expected size and returns
// the image, or none when the writer (rightly) refused.
std::optional<std::vector<std::uint8_t>> Build(const Document& document, Language language) {
    PropertiesStore properties;
    const FsBuildResult result = BuildFsMenu(document.header, document.softkeys, document.items, kBothOn,
                                             FuzzFunctionDatabase(), language, properties);
    const auto expected = ExpectedImageSize(document, language);
    const bool fits = expected && *expected <= kMaxImageSize;
    if (const auto* error = std::get_if<FsBuildError>(&result)) {
        FuzzCheck(!fits, "a document whose texts fit was refused: " + error->message);
        FuzzCheck(!error->message.empty(), "a refusal says why");
        return std::nullopt;
    }
    const auto& image = std::get<std::vector<std::uint8_t>>(result);
    FuzzCheck(fits, "a document that cannot be stored faithfully was built");
    FuzzCheck(image.size() == *expected, "the image has " + std::to_string(image.size()) +
                                             " bytes, expected " + std::to_string(*expected));
    FuzzCheck(properties.PropertyCount() == 0, "with both options on nothing goes to the properties file");
    return image;
}

void RoundTrip(const MenuFileInput& input, Language language) {
    Document original;
    int notices = 0;
    if (!Read(input.image, input.properties, language, original, notices)) return;
    const auto image = Build(original, language);
    if (!image) return;

    Document reread;
    int rereadNotices = 0;
    const bool readBack = Read(*image, std::nullopt, language, reread, rereadNotices);
    // The writer writes such icon groups as they are; the reader cannot take
    // them back, so there is nothing to compare.
    if (HasUnreadableIconGroup(original)) return;
    FuzzCheck(readBack, "the written file does not read back");
    FuzzCheck(rereadNotices == 0, "the written file refers to the properties file");
    FuzzCheck(SameHeader(original.header, reread.header),
              "the header changed in the round trip:\n  expected " + Describe(original.header) +
                  "\n  read     " + Describe(reread.header));
    bool titleFromText = false;
    CheckRows(original.softkeys, reread.softkeys, false, language, titleFromText);
    CheckRows(original.items, reread.items, true, language, titleFromText);

    // Writing the document read back gives the same file, unless a property
    // value equal to a title key became its function on the way.
    const auto again = Build(reread, language);
    FuzzCheck(again.has_value(), "the document read back cannot be written");
    if (!titleFromText) FuzzCheck(*again == *image, "writing the document read back changes the file");
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor;
    const fuzz::MenuFileInput input = fuzz::SplitMenuFileInput(data, size);
    fuzz::RoundTrip(input, Language::English);
    fuzz::RoundTrip(input, Language::Russian);
    return 0;
}
