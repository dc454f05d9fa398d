#include "fsfile/fs_read_back.h"

#include <string>
#include <string_view>
#include <variant>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "vocab/link_kinds.h"

namespace zelkor {
namespace {

// Whether the writer puts a row's name into the properties file.
bool NameGoesToProperties(const RowName& name, bool item, const FsBuildOptions& options) {
    if (options.saveName || name.kind == NameKind::FunctionId) return false;
    return !(item && name.kind == NameKind::TitleKey);
}

// Whether `read` is what `meant` comes back as.
bool NameComesBack(const RowName& meant, bool item, const FsBuildOptions& options,
                   const RowName& read) {
    if (NameGoesToProperties(meant, item, options)) {
        return read.kind == NameKind::PropertyKey && read.text == meant.text;
    }
    const bool inlineText = meant.kind == NameKind::PropertyKey ||
                            meant.kind == NameKind::InlineText ||
                            (!item && meant.kind == NameKind::TitleKey);
    const bool titleKey = meant.kind == NameKind::TitleKey;
    if (!inlineText && !titleKey) return read == meant;
    // An inline text or a title key equal to one of the two title keys reads
    // as that key's function.
    if (meant.text == kSatTitleKey || meant.text == kRcTitleKey) {
        const std::string_view id = meant.text == kSatTitleKey ? kSatFunctionId : kRcFunctionId;
        return read.kind == NameKind::FunctionId && read.text == id;
    }
    if (!inlineText) return read == meant;
    return read.kind == NameKind::InlineText && read.text == meant.text;
}

bool FunctionComesBack(const RowFunction& meant, const FsBuildOptions& options,
                       const RowFunction& read) {
    if (!IsBookmark(meant.kind)) return read == meant;
    const FunctionKind kind =
        options.saveUrl ? FunctionKind::Bookmark : FunctionKind::BookmarkFromProperties;
    return read.kind == kind && read.text == meant.text;
}

bool IsDefault(const Icon& icon) { return icon == Icon{}; }

// The first field of an item that does not come back, or none.
std::optional<FsField> ItemDifference(const ItemRow& meant, const FsBuildOptions& options,
                                      const ItemRow& read) {
    if (!NameComesBack(meant.name, true, options, read.name)) return FsField::Name;
    if (!FunctionComesBack(meant.function, options, read.function)) return FsField::Function;
    // An item without any icon has no icon records.
    const bool anyIcon =
        !meant.animIcon.text.empty() || !meant.staticIcon.text.empty() || meant.hasSubmenuIcon;
    if (anyIcon ? read.animIcon != meant.animIcon : !IsDefault(read.animIcon)) {
        return FsField::AnimatedIcon;
    }
    if (anyIcon ? read.staticIcon != meant.staticIcon : !IsDefault(read.staticIcon)) {
        return FsField::StaticIcon;
    }
    if (read.hasSubmenuIcon != meant.hasSubmenuIcon ||
        (meant.hasSubmenuIcon ? read.submenuIcon != meant.submenuIcon
                              : !IsDefault(read.submenuIcon))) {
        return FsField::SubmenuIcon;
    }
    // The display conditions go with the function.
    const bool active = meant.portalControl && meant.activeIfPortal;
    if (read.portalControl != meant.portalControl || read.activeIfPortal != active ||
        read.hide != meant.hide) {
        return FsField::Function;
    }
    return std::nullopt;
}

std::optional<FsField> SoftkeyDifference(const SoftkeyRow& meant, const FsBuildOptions& options,
                                         const SoftkeyRow& read) {
    if (!NameComesBack(meant.name, false, options, read.name)) return FsField::Name;
    if (!FunctionComesBack(meant.function, options, read.function)) return FsField::Function;
    return std::nullopt;
}

std::optional<FsField> HeaderDifference(const DocumentHeader& meant, const DocumentHeader& read) {
    const bool list = meant.documentKind == DocumentKind::List;
    if (read.documentKind != meant.documentKind ||
        read.itemsNameUnderIcon != (!list && meant.itemsNameUnderIcon) ||
        read.nameFromFunction != meant.nameFromFunction || read.name != meant.name) {
        return FsField::Name;
    }
    if (read.iconEnabled != meant.iconEnabled ||
        (meant.iconEnabled ? read.iconName != meant.iconName : !read.iconName.empty())) {
        return FsField::MenuIcon;
    }
    return std::nullopt;
}

template <typename Row, typename Difference>
std::optional<FsPlace> FirstRowDifference(const std::vector<Row>& meant,
                                          const std::vector<Row>& read, FsRole role,
                                          Difference difference) {
    for (std::size_t i = 0; i < meant.size(); ++i) {
        const int row = static_cast<int>(i);
        if (i >= read.size()) return FsPlace{role, row, FsField::Name};
        if (const auto field = difference(meant[i], read[i])) return FsPlace{role, row, *field};
    }
    if (read.size() > meant.size()) {
        return FsPlace{role, static_cast<int>(meant.size()), FsField::Name};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FsPlace> ReadBackDifference(const MenuDocument& document, const FsImage& files,
                                          const FsBuildOptions& options) {
    PropertiesStore properties;
    properties.SetInput(files.properties, std::string());
    const FsReadResult result = ReadFsMenu(files.image, properties);
    const auto* read = std::get_if<FsRead>(&result);
    if (read == nullptr) return FsPlace{};
    const MenuDocument& got = read->document;
    if (const auto field = HeaderDifference(document.header, got.header)) {
        return FsPlace{FsRole::Header, 0, *field};
    }
    if (auto place = FirstRowDifference(document.softkeys, got.softkeys, FsRole::Softkey,
                                        [&](const SoftkeyRow& a, const SoftkeyRow& b) {
                                            return SoftkeyDifference(a, options, b);
                                        })) {
        return place;
    }
    return FirstRowDifference(
        document.items, got.items, FsRole::Item,
        [&](const ItemRow& a, const ItemRow& b) { return ItemDifference(a, options, b); });
}

}  // namespace zelkor
