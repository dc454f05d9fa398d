#include "fsfile/fs_reader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "fsfile/fs_format.h"
#include "fsfile/text_encoding.h"
#include "model/row_buffer.h"
#include "model/row_operations.h"
#include "vocab/link_kinds.h"
#include "vocab/standard_menus.h"

namespace zelkor {

namespace {

std::string Hex(std::size_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%zx", value);
    return text;
}

std::string ByteText(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string Numbered(std::string_view what, int index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

// An 8-bit field's text in UTF-8. Most are ASCII, which needs no conversion.
std::string EightBitText(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii ? std::string(bytes) : Windows1251ToUtf8(bytes);
}

// A header text; like the cells, it holds at most 255 characters.
std::string BoundedText(std::string text) {
    const std::size_t keep = Utf8Prefix(text, RowList::kMaxCellChars).size();
    text.resize(keep);
    return text;
}

// Walks the image front to back. Every Take/Peek checks the bound of the
// image; bytes past the end of the file read as zero. The first failure is
// kept in `error` and every later step gives up at once.
class MenuReader {
public:
    MenuReader(std::span<const std::uint8_t> image, const FsReadContext& context)
        : image_(image.first(std::min(image.size(), kMaxImageSize))), context_(context) {}

    FsReadResult Read(RowList& softkeys, RowList& items);

private:
    struct Field {
        std::uint8_t lead = 0;
        std::uint8_t type = 0;
        std::string text;  // the stored bytes
    };
    struct IconRecord {
        unsigned kind = 0;
        std::string text;  // UTF-8
    };

    std::uint8_t At(std::size_t offset) const { return offset < image_.size() ? image_[offset] : 0; }

    bool Fail(std::size_t offset, std::string field, std::string found) {
        if (!error_) error_ = FsReadError{offset, std::move(field), std::move(found)};
        return false;
    }
    // False (with an error) when `count` bytes from the current position
    // reach past the image.
    bool Fits(std::size_t count, const std::string& field) {
        if (pos_ + count <= kMaxImageSize) return true;
        return Fail(pos_, field,
                    "needs " + std::to_string(count) + " bytes; the image ends at " + Hex(kMaxImageSize));
    }
    bool Peek(std::size_t count, const std::string& field) { return Fits(count, field); }
    bool Skip(std::size_t count, const std::string& field) {
        if (!Fits(count, field)) return false;
        pos_ += count;
        return true;
    }
    std::optional<std::uint8_t> TakeByte(const std::string& field) {
        if (!Fits(1, field)) return std::nullopt;
        return At(pos_++);
    }
    std::optional<std::string> TakeText(std::size_t length, const std::string& field) {
        if (!Fits(length, field)) return std::nullopt;
        std::string text(length, '\0');  // past the end of the file: zero bytes
        if (pos_ < image_.size()) {
            const std::size_t present = std::min(length, image_.size() - pos_);
            std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(pos_), present, text.begin());
        }
        pos_ += length;
        return text;
    }
    // A field header (lead, type, 0x00, L) and its L bytes.
    std::optional<Field> TakeField(const std::string& field) {
        if (!Fits(4, field)) return std::nullopt;
        Field result;
        result.lead = At(pos_);
        result.type = At(pos_ + 1);
        const std::size_t length = At(pos_ + 3);
        pos_ += 4;
        auto text = TakeText(length, field);
        if (!text) return std::nullopt;
        result.text = std::move(*text);
        return result;
    }

    std::string FunctionDisplayName(std::string_view id) const {
        return FunctionIdToDisplayName(context_.database, context_.language, id);
    }
    std::string Resolve(std::string_view key) {
        return ResolvePropertyKey(context_.properties, key, context_.notice);
    }

    bool ReadMenuName(DocumentHeader& header);
    bool ReadMenuIcon(DocumentHeader& header);
    bool ReadVersion();
    bool ReadSeparator();
    bool ReadSoftkeys(RowList& softkeys);
    bool ReadItems(RowList& items);
    bool ReadRowName(RowBuffer& row, const std::string& where);
    bool ReadFunction(RowBuffer& row, const std::string& where);
    bool ReadIconGroup(RowBuffer& row, const std::string& where);
    std::optional<IconRecord> ReadIconRecord(const std::string& field);
    bool ReadConditionTail(RowBuffer& row, const std::string& where);

    std::span<const std::uint8_t> image_;
    const FsReadContext& context_;
    std::size_t pos_ = 0;
    bool menu_ = false;
    std::string lastAnimIcon_;  // of the last item read; lists infer "Disable icons" from it
    std::optional<FsReadError> error_;
};

FsReadResult MenuReader::Read(RowList& softkeys, RowList& items) {
    softkeys.Clear();
    items.Clear();
    menu_ = At(0) == kDocumentMark && At(1) == kMenuDocument;
    DocumentHeader header;
    header.documentKind = menu_ ? DocumentKind::Menu : DocumentKind::List;
    if (!ReadMenuName(header) || !ReadVersion() || !ReadMenuIcon(header) || !ReadSeparator() ||
        !ReadSoftkeys(softkeys) || !ReadItems(items)) {
        softkeys.Clear();
        items.Clear();
        return *error_;
    }
    if (menu_) {
        header.itemsNameUnderIcon = At(2) == 0x00;
    } else {
        header.disableIcons = lastAnimIcon_.empty();
    }
    return header;
}

bool MenuReader::ReadSeparator() {
    const std::size_t start = pos_;
    if (!Skip(3, "header separator")) return false;
    if (At(start) == 0xFF && At(start + 1) == 0xFF && At(start + 2) == 0x00) return true;
    return Fail(start, "header separator",
                "bytes " + ByteText(At(start)) + " " + ByteText(At(start + 1)) + " " +
                    ByteText(At(start + 2)) + ", expected 0xFF 0xFF 0x00");
}

bool MenuReader::ReadSoftkeys(RowList& softkeys) {
    // The count is also the lead byte of the first name field.
    if (!Peek(1, "softkey count")) return false;
    const int count = At(pos_);
    if (count == 0) return Skip(2, "softkey block");
    for (int i = 0; i < count; ++i) {
        const std::string where = Numbered("softkey", i);
        RowBuffer row;
        row.rowIndex = i;
        row.kind = KindWord(i);
        if (!ReadRowName(row, where) || !Skip(4, where + " position field") ||
            !ReadFunction(row, where)) {
            return false;
        }
        WriteSoftkeyRow(softkeys, row);
        if (!Skip(1, where + " end byte")) return false;
    }
    return Skip(2, "end of the softkey block");
}

bool MenuReader::ReadItems(RowList& items) {
    const auto count = TakeByte("item count");
    if (!count) return false;
    for (int i = 0; i < *count; ++i) {
        const std::string where = Numbered("item", i);
        RowBuffer row;
        row.rowIndex = i;
        row.kind = KindWord(i);
        if (!ReadRowName(row, where) || !ReadIconGroup(row, where) || !ReadFunction(row, where) ||
            !ReadConditionTail(row, where)) {
            return false;
        }
        lastAnimIcon_ = row.animIcon;
        WriteItemRow(items, row);
    }
    return true;
}

bool MenuReader::ReadMenuName(DocumentHeader& header) {
    pos_ = 2;  // the style byte is the lead byte of the name field
    const auto field = TakeField("menu name");
    if (!field) return false;
    switch (field->type) {
        case kInlineText:
            header.name = field->text;
            break;
        case kPropertyKey:
            header.name = Resolve(field->text);
            break;
        case kFunctionId:
            header.nameFromFunction = true;
            header.name = FunctionDisplayName(EightBitText(field->text));
            break;
        default:
            return Fail(3, "menu name", "type byte " + ByteText(field->type) + ", expected 0x00, 0x01 or 0x02");
    }
    header.name = BoundedText(std::move(header.name));
    return true;
}

bool MenuReader::ReadVersion() {
    // 0x00, n, and n bytes of text, not compared.
    if (!Peek(2, "version field")) return false;
    return Skip(2 + std::size_t{At(pos_ + 1)}, "version field");
}

bool MenuReader::ReadMenuIcon(DocumentHeader& header) {
    if (!Peek(2, "menu icon record")) return false;
    if (At(pos_) != 0x01 || At(pos_ + 1) != 0x00) return true;
    if (!Peek(3, "menu icon record")) return false;
    const std::size_t length = At(pos_ + 2);
    pos_ += 3;
    const auto name = TakeText(length, "menu icon record");
    if (!name || !Skip(2, "menu icon record")) return false;
    header.iconEnabled = true;
    header.iconName = EightBitText(*name);
    return true;
}

bool MenuReader::ReadRowName(RowBuffer& row, const std::string& where) {
    const std::size_t start = pos_;
    const auto field = TakeField(where + " name");
    if (!field) return false;
    unsigned nameKind = field->type;
    switch (field->type) {
        case kInlineText:
        case kTitleKey:
            row.name = field->text;
            if (field->text == kSatTitleKey) {
                row.name = kSatFunctionId;
                nameKind = kFunctionId;
            } else if (field->text == kRcTitleKey) {
                row.name = kRcFunctionId;
                nameKind = kFunctionId;
            }
            if (nameKind == kFunctionId) row.name = FunctionDisplayName(row.name);
            break;
        case kPropertyKey:
            row.name = Resolve(field->text);
            break;
        case kFunctionId:
            row.name = FunctionDisplayName(EightBitText(field->text));
            break;
        default:
            return Fail(start + 1, where + " name",
                        "type byte " + ByteText(field->type) + ", expected 0x00 to 0x03");
    }
    row.kind = SetKindField(row.kind, nameKind, kNameKindShift);
    return true;
}

bool MenuReader::ReadFunction(RowBuffer& row, const std::string& where) {
    const std::size_t start = pos_;
    const auto field = TakeField(where + " function field");
    if (!field) return false;
    unsigned kind = field->lead & 0x0F;
    if (field->type == kFunctionTextKey && kind == kBookmark) {
        row.function = Resolve(field->text);
        kind = kBookmarkFromProperties;
    } else if (field->type == kFunctionTextInline || field->type == kFunctionTextKey) {
        row.function = EightBitText(field->text);
    } else {
        return Fail(start + 1, where + " function field",
                    "type byte " + ByteText(field->type) + ", expected 0x64 or 0x65");
    }
    // Only phone functions have display names: a link whose text equals a
    // function id stays the link text.
    if (kind == kPhoneFunction) row.function = FunctionDisplayName(row.function);
    row.kind = SetKindField(row.kind, kind, kFunctionKindShift);
    return true;
}

std::optional<MenuReader::IconRecord> MenuReader::ReadIconRecord(const std::string& field) {
    const std::size_t start = pos_;
    if (!Fits(4, field)) return std::nullopt;
    const std::uint8_t lead = At(start);
    const std::uint8_t type = At(start + 1);
    IconRecord record;
    if (type == kStandardIcon) {
        record.kind = kStandardIcon;
    } else if (type == kOtherIcon && lead == 0xFF) {
        record.kind = kOtherIcon;
    } else if (type == kOtherIcon) {
        Fail(start, field, "lead byte " + ByteText(lead) + " before type byte 0x00, expected 0xFF");
        return std::nullopt;
    } else {
        Fail(start + 1, field, "type byte " + ByteText(type) + ", expected 0x00 or 0x01");
        return std::nullopt;
    }
    const std::size_t length = At(start + 3);
    pos_ += 4;
    const auto text = TakeText(length, field);
    if (!text || !Skip(2, field)) return std::nullopt;
    record.text = EightBitText(*text);
    return record;
}

bool MenuReader::ReadIconGroup(RowBuffer& row, const std::string& where) {
    if (!Peek(4, where + " icon group")) return false;
    if (At(pos_) == 0xFF && At(pos_ + 1) == 0xFF && At(pos_ + 2) == 0xFF && At(pos_ + 3) == 0xFF) {
        pos_ += 4;
        return true;
    }
    auto animated = ReadIconRecord(where + " animated icon record");
    if (!animated) return false;
    auto still = ReadIconRecord(where + " static icon record");
    if (!still) return false;
    // Only standard icons of menus are standard-menu ids.
    if (menu_ && animated->kind == kStandardIcon) {
        animated->text = StandardNameFromAnimatedId(context_.language, animated->text);
    }
    if (menu_ && still->kind == kStandardIcon) {
        still->text = StandardNameFromStaticId(context_.language, still->text);
    }
    row.animIcon = std::move(animated->text);
    row.staticIcon = std::move(still->text);
    row.kind = SetKindField(row.kind, animated->kind, kAnimIconKindShift);
    row.kind = SetKindField(row.kind, still->kind, kStaticIconKindShift);

    const std::string group = where + " icon group";
    if (!Peek(2, group)) return false;
    const std::uint8_t first = At(pos_);
    const std::uint8_t second = At(pos_ + 1);
    if (first == 0x00 && second == kFunctionTextInline) return true;  // the function field begins here
    if (first == 0xFF && second == 0xFF) {
        pos_ += 2;
        return true;
    }
    if (first == 0xFF && (second == 0x00 || second == 0x01)) {
        auto submenu = ReadIconRecord(where + " submenu icon record");
        if (!submenu) return false;
        row.submenuIcon = std::move(submenu->text);
        row.hasSubmenuIcon = true;
        row.kind = SetKindField(row.kind, submenu->kind, kSubmenuIconKindShift);
        return Skip(1, group);
    }
    return Fail(pos_, group,
                "bytes " + ByteText(first) + " " + ByteText(second) +
                    " after the static icon record, expected 0xFF 0xFF, 0x00 0x64 or a submenu icon record");
}

bool MenuReader::ReadConditionTail(RowBuffer& row, const std::string& where) {
    const std::string tail = where + " condition tail";
    const std::size_t start = pos_;
    if (!Skip(2, tail)) return false;
    const std::uint8_t first = At(start);
    const std::uint8_t second = At(start + 1);
    if (first == 0x00 && second == 0x00) return true;
    if (first == 0x01 && second == 0x00) {
        const std::string portal = where + " portal record";
        const auto nameLength = TakeByte(portal);
        if (!nameLength || !Skip(*nameLength, portal)) return false;
        const auto value = TakeByte(portal);
        if (!value) return false;
        row.portalControl = true;
        row.activeIfPortal = *value != 0;
        const auto hidden = TakeByte(portal);
        if (!hidden) return false;
        if (*hidden == 0) return true;
    } else if (!(first == 0x00 && second == 0x01)) {
        return Fail(start, tail,
                    "bytes " + ByteText(first) + " " + ByteText(second) +
                        ", expected 0x00 0x00, 0x01 0x00 or 0x00 0x01");
    }
    const std::string hide = where + " hide record";
    if (!Peek(2, hide)) return false;
    const std::size_t length = At(pos_ + 1);
    if (!Skip(2 + length, hide)) return false;
    row.hide = kHideYes;
    return true;
}

}  // namespace

std::string FsReadError::Describe() const {
    return "offset " + Hex(offset) + ": " + field + ": " + found;
}

FsReadResult ReadFsMenu(std::span<const std::uint8_t> image, const FsReadContext& context,
                        RowList& softkeys, RowList& items) {
    MenuReader reader(image, context);
    return reader.Read(softkeys, items);
}

}  // namespace zelkor
