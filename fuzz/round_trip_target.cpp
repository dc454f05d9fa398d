// Read, write, read again: the document must come back equal to the one
// read, apart from the changes the format itself makes on the way (made
// below on the expected document); the document read back must write the
// same files again and read back unchanged once more. The writer must build
// exactly the image the texts need, or refuse when they do not fit.
// Written with each pair of storage options: names and bookmark addresses in
// the menu file or in the properties file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/texts/build_messages.h"
#include "base/text_encoding.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"
#include "model/menu_document.h"
#include "vocab/link_kinds.h"

namespace zelkor::fuzz {
namespace {

// Reads `image` with a properties file of `propertiesData` (none: no file).
std::optional<FsRead> Read(std::span<const std::uint8_t> image,
                           std::optional<std::string_view> propertiesData) {
    PropertiesStore properties;
    properties.SetInput(propertiesData.value_or(std::string_view()), "menus/main.properties");
    FsReadResult result = ReadFsMenu(image, properties);
    if (!result.ok()) return std::nullopt;
    return std::move(result).value();
}

// Which texts of a row go to the properties file under `options`.
bool NameGoesToProperties(const RowName& name, bool item, const FsBuildOptions& options) {
    if (options.saveName || name.kind == NameKind::FunctionId) return false;
    return !(item && name.kind == NameKind::TitleKey);
}
bool FunctionGoesToProperties(const RowFunction& function, const FsBuildOptions& options) {
    return !options.saveUrl && IsBookmark(function.kind);
}

// What the writer must make of a document: the exact length of the image
// and the number of properties, or none when it has to refuse (a text that
// does not fit its field, more than 255 properties, an image too large).
// Also reports whether every text stored as a property is sure to read back: the
// properties file cannot hold an empty value (it reads as the key), a CR
// (it ends the value) or a key of its own (an earlier occurrence decides);
// the writer refuses such a document when the text does not come back.
class ExpectedBuild {
public:
    ExpectedBuild(const MenuDocument& document, const FsBuildOptions& options) : options_(options) {
        ok_ = Measure(document);
    }
    std::optional<std::size_t> ImageSize() const {
        if (!ok_ || properties_ > kMaxPropertiesPerSave || size_ > kMaxImageSize)
            return std::nullopt;
        return size_;
    }
    std::size_t Properties() const { return properties_; }
    bool PropertiesComeBack() const { return propertiesComeBack_; }

private:
    static std::optional<std::size_t> Inline(const std::string& text) {
        if (text.size() > kMaxStoredText) return std::nullopt;
        return text.size();
    }
    static std::optional<std::size_t> EightBit(const std::string& text) {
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
    std::optional<std::size_t> Name(const RowName& name, bool item) {
        if (name.kind == NameKind::FunctionId) {
            if (name.text == kSatFunctionId) return kSatTitleKey.size();
            if (name.text == kRcFunctionId) return kRcTitleKey.size();
            return EightBit(name.text);
        }
        if (NameGoesToProperties(name, item, options_)) return Property(name.text);
        return Inline(name.text);
    }
    std::optional<std::size_t> Function(const RowFunction& function) {
        if (FunctionGoesToProperties(function, options_)) return Property(function.text);
        return EightBit(function.text);
    }

    bool Measure(const MenuDocument& document) {
        const DocumentHeader& header = document.header;
        size_ = 2 + 4 + 5 + 3;
        const auto name = header.nameFromFunction ? EightBit(header.name)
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
        for (const SoftkeyRow& softkey : document.softkeys) {
            const auto rowName = Name(softkey.name, false);
            if (!rowName) return false;
            const auto function = Function(softkey.function);
            if (!function) return false;
            size_ += 4 + *rowName + 4 + 4 + *function + 1;
        }
        size_ += 1;
        for (const ItemRow& item : document.items) {
            const auto rowName = Name(item.name, true);
            if (!rowName) return false;
            // An item with any icon has both the animated and the static record.
            const bool anyIcon =
                !item.animIcon.text.empty() || !item.staticIcon.text.empty() || item.hasSubmenuIcon;
            std::size_t records = 0;
            for (const auto& [icon, present] :
                 {std::pair{&item.animIcon, anyIcon}, std::pair{&item.staticIcon, anyIcon},
                  std::pair{&item.submenuIcon, item.hasSubmenuIcon}}) {
                if (!present) continue;
                const auto text = EightBit(icon->text);
                if (!text) return false;
                size_ += 4 + *text + 2;
                ++records;
            }
            const auto function = Function(item.function);
            if (!function) return false;
            size_ += 4 + *rowName + 4 + *function;
            size_ += item.hasSubmenuIcon ? 1 : records > 0 ? 2 : 4;
            size_ += item.portalControl ? 2 + 1 + kPortalConditionName.size() + 1 + 1 : 2;
            if (item.hide) size_ += 2 + *function;
        }
        return true;
    }

    const FsBuildOptions& options_;
    bool ok_ = false;
    std::size_t size_ = 0;
    std::size_t properties_ = 0;
    bool propertiesComeBack_ = true;
};

// A name as it must read back after a write with `options`. `titleFromText`
// is set when a text equal to a title key will read as its function.
RowName NameAfterRoundTrip(RowName name, bool item, const FsBuildOptions& options,
                           bool& titleFromText) {
    if (NameGoesToProperties(name, item, options)) {
        name.kind = NameKind::PropertyKey;
    } else if (name.kind == NameKind::PropertyKey || name.kind == NameKind::InlineText ||
               (!item && name.kind == NameKind::TitleKey)) {
        // Written inline; an inline text equal to a title key reads as its function.
        name.kind = NameKind::InlineText;
        for (const auto& [key, id] :
             {std::pair{kSatTitleKey, kSatFunctionId}, std::pair{kRcTitleKey, kRcFunctionId}}) {
            if (name.text == key) {
                name = {NameKind::FunctionId, std::string(id)};
                titleFromText = true;
            }
        }
    }
    return name;
}

RowFunction FunctionAfterRoundTrip(RowFunction function, const FsBuildOptions& options) {
    // A bookmark reads back as kind 13 from the properties file, else as 5.
    if (IsBookmark(function.kind)) {
        function.kind =
            options.saveUrl ? FunctionKind::Bookmark : FunctionKind::BookmarkFromProperties;
    }
    return function;
}

// The document as it must read back after a write with `options`.
MenuDocument AfterRoundTrip(MenuDocument document, const FsBuildOptions& options,
                            bool& titleFromText) {
    for (SoftkeyRow& softkey : document.softkeys) {
        softkey.name = NameAfterRoundTrip(std::move(softkey.name), false, options, titleFromText);
        softkey.function = FunctionAfterRoundTrip(std::move(softkey.function), options);
    }
    for (ItemRow& item : document.items) {
        item.name = NameAfterRoundTrip(std::move(item.name), true, options, titleFromText);
        item.function = FunctionAfterRoundTrip(std::move(item.function), options);
        // An item without any icon is written without records, so the kinds
        // of its empty animated and static icons are lost.
        if (item.animIcon.text.empty() && item.staticIcon.text.empty() && !item.hasSubmenuIcon) {
            item.animIcon = Icon{};
            item.staticIcon = Icon{};
        }
    }
    return document;
}

// Builds `document`; checks the result against what the texts need and
// returns the files, or none when the writer (rightly) refused.
std::optional<FsImage> Build(const MenuDocument& document, const FsBuildOptions& options) {
    const ExpectedBuild expected(document, options);
    FsBuildResult result = BuildFsMenu(document, options);
    const auto size = expected.ImageSize();
    if (!result.ok()) {
        const FsBuildError& error = result.error();
        // Texts that may not read back from the properties file are refused
        // when the written file proves it.
        const std::string why = DescribeBuildError(error, Language::English);
        FuzzCheck(!size || !expected.PropertiesComeBack(),
                  "a document whose texts fit was refused: " + why);
        FuzzCheck(!why.empty() && !DescribeBuildError(error, Language::Russian).empty(),
                  "a refusal says why");
        return std::nullopt;
    }
    FsImage& files = result.value();
    FuzzCheck(size.has_value(), "a document that cannot be stored faithfully was built");
    FuzzCheck(files.image.size() == *size, "the image has " + std::to_string(files.image.size()) +
                                               " bytes, expected " + std::to_string(*size));
    FuzzCheck(files.propertyCount == expected.Properties(),
              "stored " + std::to_string(files.propertyCount) + " properties, expected " +
                  std::to_string(expected.Properties()));
    FuzzCheck((files.propertyCount == 0) == files.properties.empty(),
              "no properties, no properties file");
    return std::move(files);
}

void RoundTrip(const MenuFileInput& input, const FsBuildOptions& options) {
    const std::optional<FsRead> original = Read(input.image, input.properties);
    if (!original) return;
    const auto built = Build(original->document, options);
    if (!built) return;

    const std::optional<FsRead> reread = Read(built->image, built->properties);
    // Every file written reads back, and texts stored as properties always
    // come back: the writer refuses those that would not.
    FuzzCheck(reread.has_value(), "the written file does not read back");
    FuzzCheck(!reread->propertiesMissing, "the properties written are not found");
    bool titleFromText = false;
    const MenuDocument expected = AfterRoundTrip(original->document, options, titleFromText);
    if (const std::string difference = Difference(expected, reread->document);
        !difference.empty()) {
        FuzzCheck(false, "the document changed in the round trip: " + difference);
    }

    // The document read back is a fixed point of the round trip: it writes the
    // same files (unless a text equal to a title key became its function on
    // the way, which is written as the key) and reads back equal.
    const auto again = Build(reread->document, options);
    FuzzCheck(again.has_value(), "the document read back cannot be written");
    const std::optional<FsRead> settled = Read(again->image, again->properties);
    FuzzCheck(settled.has_value() && !settled->propertiesMissing,
              "the second write does not read back");
    if (const std::string difference = Difference(reread->document, settled->document);
        !difference.empty()) {
        FuzzCheck(false, "the document read back changed in a second round trip: " + difference);
    }
    if (titleFromText) return;
    FuzzCheck(again->image == built->image, "writing the document read back changes the menu file");
    FuzzCheck(again->properties == built->properties,
              "writing the document read back changes the properties");
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor;
    const fuzz::MenuFileInput input = fuzz::SplitMenuFileInput(data, size);
    for (const bool saveName : {true, false}) {
        for (const bool saveUrl : {true, false})
            fuzz::RoundTrip(input, {.saveName = saveName, .saveUrl = saveUrl});
    }
    return 0;
}
