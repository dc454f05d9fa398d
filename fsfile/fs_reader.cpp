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

// Names a field in an error report: "menu name", "item 3 animated icon
// record". Kept as its parts, so that no text is built unless a read fails.
struct FieldName {
    const char* row = nullptr;  // "softkey" or "item"; none for the header's fields
    int index = 0;              // the row's position, from 0
    const char* part = "";

    std::string Text() const {
        if (row == nullptr) return part;
        return std::string(row) + " " + std::to_string(index + 1) + " " + part;
    }
};

// A softkey or item row of the file, which names the fields read for it.
struct RowPlace {
    const char* row;
    int index;
    FieldName Field(const char* part) const { return {row, index, part}; }
};

FieldName HeaderField(const char* part) {
    return {nullptr, 0, part};
}

// An 8-bit field's text in UTF-8. Most are ASCII, which needs no conversion.
std::string EightBitText(std::string_view bytes) {
    return IsAscii(bytes) ? std::string(bytes) : Windows1251ToUtf8(bytes);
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
        std::string_view text;  // the stored bytes, as TakeText gives them
    };
    struct IconRecord {
        unsigned kind = 0;
        std::string text;  // UTF-8
    };

    std::uint8_t At(std::size_t offset) const { return offset < image_.size() ? image_[offset] : 0; }

    bool Fail(std::size_t offset, const FieldName& field, std::string found) {
        if (!error_) error_ = FsReadError{offset, field.Text(), std::move(found)};
        return false;
    }
    // False (with an error) when `count` bytes from the current position
    // reach past the image.
    bool Fits(std::size_t count, const FieldName& field) {
        if (pos_ + count <= kMaxImageSize) [[likely]] return true;
        return FailPastImage(count, field);
    }
    bool FailPastImage(std::size_t count, const FieldName& field) {
        return Fail(pos_, field,
                    "needs " + std::to_string(count) + " bytes; the image ends at " + Hex(kMaxImageSize));
    }
    bool Peek(std::size_t count, const FieldName& field) { return Fits(count, field); }
    bool Skip(std::size_t count, const FieldName& field) {
        if (!Fits(count, field)) return false;
        pos_ += count;
        return true;
    }
    std::optional<std::uint8_t> TakeByte(const FieldName& field) {
        if (!Fits(1, field)) return std::nullopt;
        return At(pos_++);
    }
    // The next `length` bytes. They are the image's own bytes, or, for a text
    // that reaches past the end of the file, a zero-padded copy that the next
    // TakeText replaces.
    std::optional<std::string_view> TakeText(std::size_t length, const FieldName& field) {
        if (!Fits(length, field)) return std::nullopt;
        const std::size_t start = pos_;
        pos_ += length;
        const auto* bytes = reinterpret_cast<const char*>(image_.data());
        if (start + length <= image_.size()) return std::string_view(bytes + start, length);
        padded_.assign(length, '\0');  // past the end of the file: zero bytes
        if (start < image_.size()) std::copy(bytes + start, bytes + image_.size(), padded_.begin());
        return std::string_view(padded_);
    }
    // A field header (lead, type, 0x00, L) and its L bytes.
    std::optional<Field> TakeField(const FieldName& field) {
        if (!Fits(4, field)) return std::nullopt;
        Field result;
        result.lead = At(pos_);
        result.type = At(pos_ + 1);
        const std::size_t length = At(pos_ + 3);
        pos_ += 4;
        const auto text = TakeText(length, field);
        if (!text) return std::nullopt;
        result.text = *text;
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
    bool ReadRowName(RowBuffer& row, const RowPlace& where);
    bool ReadFunction(RowBuffer& row, const RowPlace& where);
    bool ReadIconGroup(RowBuffer& row, const RowPlace& where);
    std::optional<IconRecord> ReadIconRecord(const FieldName& field);
    bool ReadConditionTail(RowBuffer& row, const RowPlace& where);

    std::span<const std::uint8_t> image_;
    const FsReadContext& context_;
    std::size_t pos_ = 0;
    bool menu_ = false;
    bool lastAnimIconEmpty_ = true;  // of the last item read; lists infer "Disable icons" from it
    std::string padded_;             // a text that reaches past the end of the file
    std::optional<FsReadError> error_;
};

FsReadResult MenuReader::Read(RowList& softkeys, RowList& items) {
    // A view over a list hears of the whole read once, not of every cell.
    const RowListChangeBatch softkeyBatch(softkeys);
    const RowListChangeBatch itemBatch(items);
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
        header.disableIcons = lastAnimIconEmpty_;
    }
    return header;
}

bool MenuReader::ReadSeparator() {
    const FieldName field = HeaderField("header separator");
    const std::size_t start = pos_;
    if (!Skip(3, field)) return false;
    if (At(start) == 0xFF && At(start + 1) == 0xFF && At(start + 2) == 0x00) return true;
    return Fail(start, field,
                "bytes " + ByteText(At(start)) + " " + ByteText(At(start + 1)) + " " +
                    ByteText(At(start + 2)) + ", expected 0xFF 0xFF 0x00");
}

bool MenuReader::ReadSoftkeys(RowList& softkeys) {
    // The count is also the lead byte of the first name field.
    if (!Peek(1, HeaderField("softkey count"))) return false;
    const int count = At(pos_);
    if (count == 0) return Skip(2, HeaderField("softkey block"));
    for (int i = 0; i < count; ++i) {
        const RowPlace where{"softkey", i};
        RowBuffer row;
        row.rowIndex = i;
        row.kind = KindWord(i);
        if (!ReadRowName(row, where) || !Skip(4, where.Field("position field")) ||
            !ReadFunction(row, where)) {
            return false;
        }
        WriteSoftkeyRow(softkeys, row);
        if (!Skip(1, where.Field("end byte"))) return false;
    }
    return Skip(2, HeaderField("end of the softkey block"));
}

bool MenuReader::ReadItems(RowList& items) {
    const auto count = TakeByte(HeaderField("item count"));
    if (!count) return false;
    for (int i = 0; i < *count; ++i) {
        const RowPlace where{"item", i};
        RowBuffer row;
        row.rowIndex = i;
        row.kind = KindWord(i);
        if (!ReadRowName(row, where) || !ReadIconGroup(row, where) || !ReadFunction(row, where) ||
            !ReadConditionTail(row, where)) {
            return false;
        }
        lastAnimIconEmpty_ = row.animIcon.empty();
        WriteItemRow(items, row);
    }
    return true;
}

bool MenuReader::ReadMenuName(DocumentHeader& header) {
    pos_ = 2;  // the style byte is the lead byte of the name field
    const FieldName name = HeaderField("menu name");
    const auto field = TakeField(name);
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
            return Fail(3, name, "type byte " + ByteText(field->type) + ", expected 0x00, 0x01 or 0x02");
    }
    header.name = BoundedText(std::move(header.name));
    return true;
}

bool MenuReader::ReadVersion() {
    // 0x00, n, and n bytes of text, not compared.
    const FieldName field = HeaderField("version field");
    if (!Peek(2, field)) return false;
    return Skip(2 + std::size_t{At(pos_ + 1)}, field);
}

bool MenuReader::ReadMenuIcon(DocumentHeader& header) {
    const FieldName field = HeaderField("menu icon record");
    if (!Peek(2, field)) return false;
    if (At(pos_) != 0x01 || At(pos_ + 1) != 0x00) return true;
    if (!Peek(3, field)) return false;
    const std::size_t length = At(pos_ + 2);
    pos_ += 3;
    const auto name = TakeText(length, field);
    if (!name || !Skip(2, field)) return false;
    header.iconEnabled = true;
    header.iconName = EightBitText(*name);
    return true;
}

bool MenuReader::ReadRowName(RowBuffer& row, const RowPlace& where) {
    const FieldName name = where.Field("name");
    const std::size_t start = pos_;
    const auto field = TakeField(name);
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
            return Fail(start + 1, name, "type byte " + ByteText(field->type) + ", expected 0x00 to 0x03");
    }
    row.kind = SetKindField(row.kind, nameKind, kNameKindShift);
    return true;
}

bool MenuReader::ReadFunction(RowBuffer& row, const RowPlace& where) {
    const FieldName function = where.Field("function field");
    const std::size_t start = pos_;
    const auto field = TakeField(function);
    if (!field) return false;
    unsigned kind = field->lead & 0x0F;
    if (field->type == kFunctionTextKey && kind == kBookmark) {
        row.function = Resolve(field->text);
        kind = kBookmarkFromProperties;
    } else if (field->type == kFunctionTextInline || field->type == kFunctionTextKey) {
        row.function = EightBitText(field->text);
    } else {
        return Fail(start + 1, function,
                    "type byte " + ByteText(field->type) + ", expected 0x64 or 0x65");
    }
    // Only phone functions have display names: a link whose text equals a
    // function id stays the link text.
    if (kind == kPhoneFunction) row.function = FunctionDisplayName(row.function);
    row.kind = SetKindField(row.kind, kind, kFunctionKindShift);
    return true;
}

std::optional<MenuReader::IconRecord> MenuReader::ReadIconRecord(const FieldName& field) {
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

bool MenuReader::ReadIconGroup(RowBuffer& row, const RowPlace& where) {
    const FieldName group = where.Field("icon group");
    if (!Peek(4, group)) return false;
    if (At(pos_) == 0xFF && At(pos_ + 1) == 0xFF && At(pos_ + 2) == 0xFF && At(pos_ + 3) == 0xFF) {
        pos_ += 4;
        return true;
    }
    auto animated = ReadIconRecord(where.Field("animated icon record"));
    if (!animated) return false;
    auto still = ReadIconRecord(where.Field("static icon record"));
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

    if (!Peek(2, group)) return false;
    const std::uint8_t first = At(pos_);
    const std::uint8_t second = At(pos_ + 1);
    if (first == 0x00 && second == kFunctionTextInline) return true;  // the function field begins here
    if (first == 0xFF && second == 0xFF) {
        pos_ += 2;
        return true;
    }
    if (first == 0xFF && (second == 0x00 || second == 0x01)) {
        auto submenu = ReadIconRecord(where.Field("submenu icon record"));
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

bool MenuReader::ReadConditionTail(RowBuffer& row, const RowPlace& where) {
    const FieldName tail = where.Field("condition tail");
    const std::size_t start = pos_;
    if (!Skip(2, tail)) return false;
    const std::uint8_t first = At(start);
    const std::uint8_t second = At(start + 1);
    if (first == 0x00 && second == 0x00) return true;
    if (first == 0x01 && second == 0x00) {
        const FieldName portal = where.Field("portal record");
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
    const FieldName hide = where.Field("hide record");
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
