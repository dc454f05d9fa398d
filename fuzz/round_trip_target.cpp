// Read, write, read again: the document must come back with the same header
// and rows, apart from the changes the format itself makes on the way
// (normalised below), and writing it once more must give the same bytes.
// Written twice: with both storage options on (every text in the menu file)
// and with both off (names and bookmark addresses in the properties file).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

bool IsBookmark(unsigned functionKind) { return (functionKind & 0x7) == kBookmark; }

// Which texts of a row go to the properties file under `options`.
bool NameGoesToProperties(const RowSnapshot& row, bool item, const FsBuildOptions& options) {
    const unsigned nameKind = GetKindField(row.kind, kNameKindShift);
    if (options.saveName || nameKind == kFunctionId) return false;
    return !(item && nameKind == kTitleKey);
}
bool FunctionGoesToProperties(const RowSnapshot& row, const FsBuildOptions& options) {
    return !options.saveUrl && IsBookmark(GetKindField(row.kind, kFunctionKindShift));
}

// What the writer must make of a document: the exact length of the image
// and the number of properties, or none when it has to refuse (a text that
// does not fit its field, more than 255 properties, an image too large).
// Also tells whether every text stored as a property surely comes back: the
// properties file cannot hold an empty value (it reads as the key), a CR
// (it ends the value) or a key of its own (an earlier occurrence decides);
// the writer refuses such a document when the text does not come back.
class ExpectedBuild {
public:
    ExpectedBuild(const Document& document, const FsBuildOptions& options, Language language)
        : options_(options), language_(language) {
        ok_ = Measure(document);
    }
    std::optional<std::size_t> ImageSize() const {
        if (!ok_ || properties_ > kMaxPropertiesPerSave || size_ > kMaxImageSize) return std::nullopt;
        return size_;
    }
    std::size_t Properties() const { return properties_; }
    bool PropertiesComeBack() const { return propertiesComeBack_; }

private:
    std::optional<std::size_t> Inline(const std::string& text) const {
        if (text.size() > kMaxStoredText) return std::nullopt;
        return text.size();
    }
    std::optional<std::size_t> EightBit(const std::string& text) const {
        const Windows1251Text converted = Utf8ToWindows1251(text);
        if (!converted.ok() || converted.bytes.size() > kMaxStoredText) return std::nullopt;
        return converted.bytes.size();
    }
    std::optional<std::size_t> Property(const std::string& text) {
        if (text.size() > kMaxStoredText) return std::nullopt;
        ++properties_;
        if (text.empty() || text.find('\r') != std::string::npos ||
            text.find(kPropertyKeyPrefix) != std::string::npos) {
            propertiesComeBack_ = false;
        }
        return kPropertyKeyLength;
    }
    std::string FunctionId(const std::string& displayName) const {
        return DisplayNameToFunctionId(FuzzFunctionDatabase(), language_, displayName);
    }
    std::optional<std::size_t> RowName(const RowSnapshot& row, bool item) {
        if (GetKindField(row.kind, kNameKindShift) == kFunctionId) {
            const std::string id = FunctionId(row.cells[0]);
            if (id == kSatFunctionId) return kSatTitleKey.size();
            if (id == kRcFunctionId) return kRcTitleKey.size();
            return EightBit(id);
        }
        if (NameGoesToProperties(row, item, options_)) return Property(row.cells[0]);
        return Inline(row.cells[0]);
    }
    std::optional<std::size_t> Function(const RowSnapshot& row) {
        if (GetKindField(row.kind, kFunctionKindShift) == kPhoneFunction) return EightBit(FunctionId(row.cells[1]));
        if (FunctionGoesToProperties(row, options_)) return Property(row.cells[1]);
        return EightBit(row.cells[1]);
    }

    bool Measure(const Document& document) {
        const DocumentHeader& header = document.header;
        const bool menu = header.documentKind == DocumentKind::Menu;
        size_ = 2 + 4 + 5 + 3;
        const auto name = header.nameFromFunction ? EightBit(FunctionId(header.name))
                          : options_.saveName     ? Inline(header.name)
                                                  : Property(header.name);
        if (!name) return false;
        size_ += *name;
        if (header.iconEnabled) {
            const auto icon = EightBit(header.iconName);
            if (!icon) return false;
            size_ += 3 + *icon + 2;
        }
        size_ += 2;
        for (const RowSnapshot& row : SnapshotRows(document.softkeys)) {
            const auto rowName = RowName(row, false);
            if (!rowName) return false;
            const auto function = Function(row);
            if (!function) return false;
            size_ += 4 + *rowName + 4 + 4 + *function + 1;
        }
        size_ += 1;
        for (const RowSnapshot& row : SnapshotRows(document.items)) {
            const auto rowName = RowName(row, true);
            if (!rowName) return false;
            std::size_t records = 0;
            for (int slot = 0; slot < 3; ++slot) {
                std::string text = row.cells[static_cast<std::size_t>(2 + slot)];
                if (text.empty()) continue;
                const unsigned shift = slot == 0 ? kAnimIconKindShift : kStaticIconKindShift;
                if (menu && slot < 2 && GetKindField(row.kind, shift) == kStandardIcon) {
                    text = slot == 0 ? AnimatedIdFromStandardName(language_, text)
                                     : StaticIdFromStandardName(language_, text);
                }
                const auto icon = EightBit(text);
                if (!icon) return false;
                size_ += 4 + *icon + 2;
                ++records;
            }
            const auto function = Function(row);
            if (!function) return false;
            size_ += 4 + *rowName + 4 + *function;
            size_ += !row.cells[4].empty() ? 1 : records > 0 ? 2 : 4;
            size_ += row.cells[5] == "Enable" ? 2 + 1 + kPortalConditionName.size() + 1 + 1 : 2;
            if (!row.cells[7].empty()) size_ += 2 + *function;
        }
        return true;
    }

    const FsBuildOptions& options_;
    Language language_;
    bool ok_ = false;
    std::size_t size_ = 0;
    std::size_t properties_ = 0;
    bool propertiesComeBack_ = true;
};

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

// A row as it must read back after a write with `options`.
RowSnapshot AfterRoundTrip(RowSnapshot row, bool item, const FsBuildOptions& options, Language language,
                           bool& titleFromText) {
    unsigned nameKind = GetKindField(row.kind, kNameKindShift);
    if (NameGoesToProperties(row, item, options)) {
        nameKind = kPropertyKey;
    } else if (nameKind == kPropertyKey || (!item && nameKind == kTitleKey)) {
        // Written inline; an inline text equal to a title key reads as its function.
        nameKind = kInlineText;
        for (const auto& [key, id] : {std::pair{kSatTitleKey, kSatFunctionId}, std::pair{kRcTitleKey, kRcFunctionId}}) {
            if (row.cells[0] == key) {
                nameKind = kFunctionId;
                row.cells[0] = FunctionIdToDisplayName(FuzzFunctionDatabase(), language, id);
                titleFromText = true;
            }
        }
    }
    row.kind = SetKindField(row.kind, nameKind, kNameKindShift);
    // A bookmark reads back as kind 13 from the properties file, else as 5.
    if (IsBookmark(GetKindField(row.kind, kFunctionKindShift))) {
        row.kind = SetKindField(row.kind, options.saveUrl ? kBookmark : kBookmarkFromProperties, kFunctionKindShift);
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

void CheckRows(const RowList& before, const RowList& after, bool item, const FsBuildOptions& options,
               Language language, bool& titleFromText) {
    const auto original = SnapshotRows(before);
    const auto reread = SnapshotRows(after);
    FuzzCheck(original.size() == reread.size(), "the round trip keeps the number of rows");
    for (std::size_t i = 0; i < original.size(); ++i) {
        const RowSnapshot expected = AfterRoundTrip(original[i], item, options, language, titleFromText);
        if (expected == reread[i]) continue;
        FuzzCheck(false, std::string(item ? "item " : "softkey ") + std::to_string(i) +
                             " changed in the round trip:\n  expected " + Describe(expected) +
                             "\n  read     " + Describe(reread[i]));
    }
}

struct Built {
    std::vector<std::uint8_t> image;
    std::string properties;  // the properties file
};

// Builds `document`; checks the result against what the texts need and
// returns the files, or none when the writer (rightly) refused.
std::optional<Built> Build(const Document& document, const FsBuildOptions& options, Language language,
                           const ExpectedBuild& expected) {
    PropertiesStore properties;
    const FsBuildResult result = BuildFsMenu(document.header, document.softkeys, document.items, options,
                                             FuzzFunctionDatabase(), language, properties);
    const auto size = expected.ImageSize();
    if (const auto* error = std::get_if<FsBuildError>(&result)) {
        // Texts that may not read back from the properties file are refused
        // when the written file proves it.
        FuzzCheck(!size || !expected.PropertiesComeBack(),
                  "a document whose texts fit was refused: " + error->message);
        FuzzCheck(!error->message.empty(), "a refusal says why");
        return std::nullopt;
    }
    auto& image = std::get<std::vector<std::uint8_t>>(result);
    FuzzCheck(size.has_value(), "a document that cannot be stored faithfully was built");
    FuzzCheck(image.size() == *size,
              "the image has " + std::to_string(image.size()) + " bytes, expected " + std::to_string(*size));
    FuzzCheck(properties.PropertyCount() == expected.Properties(),
              "stored " + std::to_string(properties.PropertyCount()) + " properties, expected " +
                  std::to_string(expected.Properties()));
    return Built{image, properties.PropertiesFileBytes()};
}

void RoundTrip(const MenuFileInput& input, const FsBuildOptions& options, Language language) {
    Document original;
    int notices = 0;
    if (!Read(input.image, input.properties, language, original, notices)) return;
    const ExpectedBuild expected(original, options, language);
    const auto built = Build(original, options, language, expected);
    if (!built) return;

    Document reread;
    int rereadNotices = 0;
    const bool readBack = Read(built->image, built->properties, language, reread, rereadNotices);
    // The writer writes such icon groups as they are; the reader cannot take
    // them back, so there is nothing to compare. Texts stored as properties
    // always come back: the writer refuses those that would not.
    if (HasUnreadableIconGroup(original)) return;
    FuzzCheck(readBack, "the written file does not read back");
    FuzzCheck(rereadNotices == 0, "the properties written are not found");
    FuzzCheck(SameHeader(original.header, reread.header),
              "the header changed in the round trip:\n  expected " + Describe(original.header) +
                  "\n  read     " + Describe(reread.header));
    bool titleFromText = false;
    CheckRows(original.softkeys, reread.softkeys, false, options, language, titleFromText);
    CheckRows(original.items, reread.items, true, options, language, titleFromText);

    // Writing the document read back gives the same files, unless a property
    // value equal to a title key became its function on the way.
    const auto again = Build(reread, options, language, ExpectedBuild(reread, options, language));
    FuzzCheck(again.has_value(), "the document read back cannot be written");
    if (titleFromText) return;
    FuzzCheck(again->image == built->image, "writing the document read back changes the menu file");
    FuzzCheck(again->properties == built->properties, "writing the document read back changes the properties");
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor;
    const fuzz::MenuFileInput input = fuzz::SplitMenuFileInput(data, size);
    for (const Language language : {Language::English, Language::Russian}) {
        fuzz::RoundTrip(input, {.saveName = true, .saveUrl = true}, language);
        fuzz::RoundTrip(input, {.saveName = false, .saveUrl = false}, language);
    }
    return 0;
}
