#include "fsfile/fs_read_back.h"

#include <string>
#include <utility>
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

RowName NameAsStored(RowName name, bool item, const FsBuildOptions& options) {
    if (NameGoesToProperties(name, item, options)) {
        name.kind = NameKind::PropertyKey;
        return name;
    }
    const bool inline_ = name.kind == NameKind::PropertyKey || name.kind == NameKind::InlineText ||
                         (!item && name.kind == NameKind::TitleKey);
    if (!inline_) return name;
    name.kind = NameKind::InlineText;
    if (name.text == kSatTitleKey) return {NameKind::FunctionId, std::string(kSatFunctionId)};
    if (name.text == kRcTitleKey) return {NameKind::FunctionId, std::string(kRcFunctionId)};
    return name;
}

RowFunction FunctionAsStored(RowFunction function, const FsBuildOptions& options) {
    if (IsBookmark(function.kind)) {
        function.kind =
            options.saveUrl ? FunctionKind::Bookmark : FunctionKind::BookmarkFromProperties;
    }
    return function;
}

template <typename Row>
bool RowsDiffer(const std::vector<Row>& expected, const std::vector<Row>& found, FsRole role,
                std::optional<FsPlace>& place) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int row = static_cast<int>(i);
        if (i >= found.size()) {
            place = FsPlace{role, row, FsField::Name};
            return true;
        }
        const Row& want = expected[i];
        const Row& got = found[i];
        FsField field = FsField::Name;
        if (want.name != got.name) {
            field = FsField::Name;
        } else if (want.function != got.function) {
            field = FsField::Function;
        } else if constexpr (std::is_same_v<Row, ItemRow>) {
            if (want.animIcon != got.animIcon) {
                field = FsField::AnimatedIcon;
            } else if (want.staticIcon != got.staticIcon) {
                field = FsField::StaticIcon;
            } else if (want.hasSubmenuIcon != got.hasSubmenuIcon ||
                       want.submenuIcon != got.submenuIcon) {
                field = FsField::SubmenuIcon;
            } else if (want != got) {
                field = FsField::Function;  // the display conditions go with the function
            } else {
                continue;
            }
        } else {
            continue;
        }
        place = FsPlace{role, row, field};
        return true;
    }
    if (found.size() > expected.size()) {
        place = FsPlace{role, static_cast<int>(expected.size()), FsField::Name};
        return true;
    }
    return false;
}

}  // namespace

MenuDocument DocumentAsStored(MenuDocument document, const FsBuildOptions& options) {
    DocumentHeader& header = document.header;
    if (!header.iconEnabled) header.iconName.clear();
    // A list's style byte is 00 whatever the switch says.
    if (header.documentKind == DocumentKind::List) header.itemsNameUnderIcon = false;
    for (SoftkeyRow& softkey : document.softkeys) {
        softkey.name = NameAsStored(std::move(softkey.name), false, options);
        softkey.function = FunctionAsStored(std::move(softkey.function), options);
    }
    for (ItemRow& item : document.items) {
        item.name = NameAsStored(std::move(item.name), true, options);
        item.function = FunctionAsStored(std::move(item.function), options);
        if (item.animIcon.text.empty() && item.staticIcon.text.empty() && !item.hasSubmenuIcon) {
            item.animIcon = Icon{};
            item.staticIcon = Icon{};
        }
        if (!item.hasSubmenuIcon) item.submenuIcon = Icon{};
        if (!item.portalControl) item.activeIfPortal = false;
    }
    return document;
}

std::optional<FsPlace> ReadBackDifference(const MenuDocument& document, const FsImage& files,
                                          const FsBuildOptions& options) {
    PropertiesStore properties;
    properties.SetInput(files.properties, std::string());
    const FsReadResult read = ReadFsMenu(files.image, properties);
    const auto* found = std::get_if<FsRead>(&read);
    if (found == nullptr) return FsPlace{};
    MenuDocument expected = DocumentAsStored(document, options);
    MenuDocument got = found->document;
    // Inferred at a read, not stored.
    got.header.disableIcons = expected.header.disableIcons;
    if (expected.header != got.header) {
        const bool icon = expected.header.iconEnabled != got.header.iconEnabled ||
                          expected.header.iconName != got.header.iconName;
        return FsPlace{FsRole::Header, 0, icon ? FsField::MenuIcon : FsField::Name};
    }
    std::optional<FsPlace> place;
    if (RowsDiffer(expected.softkeys, got.softkeys, FsRole::Softkey, place)) return place;
    if (RowsDiffer(expected.items, got.items, FsRole::Item, place)) return place;
    return std::nullopt;
}

}  // namespace zelkor
