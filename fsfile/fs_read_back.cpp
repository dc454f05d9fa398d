/*
 * Checks that a freshly built menu image and its properties file read back as the document they
 * came from; the writer calls it last and refuses the build on a difference. ReadBackDifference
 * loads the properties and lets VisitFsMenu drive a ReadBackCheck, which receives the header, then
 * the softkeys, then the items, and compares each row with the document's row of the same index.
 * The comparison functions mirror both the form the writer picks for a field and the way the
 * reader decodes it, so a change to either side must be matched here.
 */
#include "fsfile/fs_read_back.h"

#include <string>
#include <string_view>
#include <vector>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "vocab/link_kinds.h"

namespace zelkor {
namespace {

// Whether the writer puts a row's name into the properties file.
bool NameGoesToProperties(const RowName& name, bool item, const FsBuildOptions& options) {
    // Follows the choices of the writer's RowNameField and must change with them.
    if (options.saveName || name.kind == NameKind::FunctionId) return false;
    // An item's title key has a field type of its own; a softkey's is stored like any other text.
    return !(item && name.kind == NameKind::TitleKey);
}

// Whether `read` is what `meant` comes back as.
bool NameComesBack(const RowName& meant, bool item, const FsBuildOptions& options,
                   const RowName& read) {
    if (NameGoesToProperties(meant, item, options)) {
        // Where the reader finds no value it leaves the key itself as the text, so a failed lookup
        // normally shows as a text that differs.
        return read.kind == NameKind::PropertyKey && read.text == meant.text;
    }
    // The writer stores these kinds as plain inline text, so the kind meant is lost on the way.
    const bool inlineText = meant.kind == NameKind::PropertyKey ||
                            meant.kind == NameKind::InlineText ||
                            (!item && meant.kind == NameKind::TitleKey);
    const bool titleKey = meant.kind == NameKind::TitleKey;
    // This leaves function ids. The two that are written as title keys are turned back into ids by
    // the reader, so a plain comparison holds for them too.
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
    // The writer stores one kind byte for both bookmark kinds; the reader tells them apart by
    // whether the text is stored as a key.
    const FunctionKind kind =
        options.saveUrl ? FunctionKind::Bookmark : FunctionKind::BookmarkFromProperties;
    return read.kind == kind && read.text == meant.text;
}

// Relies on Icon{} being what the reader's Clear leaves: kind Other and no text.
bool IsDefault(const Icon& icon) { return icon == Icon{}; }

// The first field of an item that does not come back, or none.
std::optional<FsField> ItemDifference(const ItemRow& meant, const FsBuildOptions& options,
                                      const ItemRow& read) {
    if (!NameComesBack(meant.name, true, options, read.name)) return FsField::Name;
    if (!FunctionComesBack(meant.function, options, read.function)) return FsField::Function;
    // An item without any icon has no icon records.
    const bool anyIcon =
        !meant.animIcon.text.empty() || !meant.staticIcon.text.empty() || meant.hasSubmenuIcon;
    // One icon makes the writer store both records: with just a static icon, the animated one
    // still comes back with its kind and an empty text.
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
    // With portalControl off and activeIfPortal on, `active` is false, which is what the reader
    // leaves when there is no portal record.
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
    // A list gets the same style byte as a menu with names under its icons, but the reader honours
    // it for menus alone.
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

// Compares each part as the reader hands it over; the first difference in
// the order of the file counts.
class ReadBackCheck final : public FsPartVisitor {
public:
    // Keeps references: the document and the options must outlive the check.
    ReadBackCheck(const MenuDocument& meant, const FsBuildOptions& options)
        : meant_(meant), options_(options) {}

    const std::optional<FsPlace>& Difference() const { return difference_; }

    void Header(const DocumentHeader& header) override {
        if (const auto field = HeaderDifference(meant_.header, header)) {
            Note({FsRole::Header, 0, *field});
        }
    }
    void Softkey(int row, const SoftkeyRow& softkey) override {
        // Expected has to pass before the row is used as an index below.
        if (difference_ || !Expected(meant_.softkeys, FsRole::Softkey, row)) return;
        const SoftkeyRow& meant = meant_.softkeys[static_cast<std::size_t>(row)];
        if (const auto field = SoftkeyDifference(meant, options_, softkey)) {
            Note({FsRole::Softkey, row, *field});
        }
    }
    void Item(int row, const ItemRow& item) override {
        if (difference_ || !Expected(meant_.items, FsRole::Item, row)) return;
        const ItemRow& meant = meant_.items[static_cast<std::size_t>(row)];
        if (const auto field = ItemDifference(meant, options_, item)) {
            Note({FsRole::Item, row, *field});
        }
    }
    void RowsEnd(FsRole role, int count) override {
        // Rows that did not come back: the first of them.
        const std::size_t meant =
            role == FsRole::Softkey ? meant_.softkeys.size() : meant_.items.size();
        // With 5 items meant and 3 read, this notes row 3, counted from zero. Surplus rows were
        // already caught by Expected.
        if (static_cast<std::size_t>(count) < meant) Note({role, count, FsField::Name});
    }

private:
    void Note(const FsPlace& place) {
        if (!difference_) difference_ = place;
    }
    // Whether the document has row `row`; a row beyond its rows is a
    // difference at the first of them.
    template <typename Row>
    bool Expected(const std::vector<Row>& rows, FsRole role, int row) {
        if (static_cast<std::size_t>(row) < rows.size()) return true;
        Note({role, static_cast<int>(rows.size()), FsField::Name});
        return false;
    }

    const MenuDocument& meant_;
    const FsBuildOptions& options_;
    std::optional<FsPlace> difference_;
};

}  // namespace

std::optional<FsPlace> ReadBackDifference(const MenuDocument& document, const FsImage& files,
                                          const FsBuildOptions& options) {
    PropertiesStore properties;
    properties.SetInput(files.properties, std::string());
    ReadBackCheck check(document, options);
    // A failed read outranks a difference noted before the reader gave up.
    if (!VisitFsMenu(files.image, properties, check).ok()) return FsPlace{};
    return check.Difference();
}

}  // namespace zelkor
