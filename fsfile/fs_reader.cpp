#include "fsfile/fs_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_span.h"
#include "base/text_encoding.h"
#include "fsfile/fs_format.h"

namespace zelkor {

namespace {

// Names a field: the header's own, or a part of softkey or item `row`.
struct Place {
    FsRole role = FsRole::Header;
    int row = 0;
    FsPart part = FsPart::MenuName;
};

struct RowPlace {
    FsRole role;
    int row;
    Place Of(FsPart part) const { return {role, row, part}; }
};

Place HeaderPlace(FsPart part) { return {FsRole::Header, 0, part}; }

// Sets `text` to an 8-bit field's text in UTF-8. Most are ASCII, which
// needs no conversion. Texts are assigned, not built anew, so that a row
// read again and again keeps its buffers.
void SetEightBitText(std::string& text, std::string_view bytes) {
    if (IsAscii(bytes)) {
        text.assign(bytes);
    } else {
        Windows1251ToUtf8(bytes, text);
    }
}

// Sets `text` to what a key field stands for: the key's value, or the key
// itself as an 8-bit text; like every text of the document, it holds at
// most 255 characters.
void SetKeyText(std::string& text, std::string_view key,
                const std::optional<std::string_view>& value) {
    if (value) {
        text.assign(*value);
    } else {
        Windows1251ToUtf8(key, text);
    }
    text.resize(Utf8Prefix(text, kMaxStoredText).size());
}

void Clear(Icon& icon) {
    icon.kind = IconKind::Other;
    icon.text.clear();
}

// Walks the image front to back. Every Take/Peek checks the bound of the
// image; bytes past the end of the file read as zero. The first failure is
// kept in `error_` and every later step gives up at once.
class MenuReader {
public:
    // With a visitor the reader keeps no rows: each is read into one row of
    // its own, handed over and read over by the next.
    MenuReader(std::span<const std::uint8_t> image, const PropertiesStore& properties,
               FsPartVisitor* visitor = nullptr)
        : image_(image.first(std::min(image.size(), kMaxImageSize))),
          properties_(properties),
          visitor_(visitor) {}

    FsReadResult Read();

private:
    struct Field {
        std::uint8_t lead = 0;
        std::uint8_t type = 0;
        std::string_view text;  // the stored bytes, as TakeText gives them
        std::size_t start = 0;  // offset of the text
    };

    std::uint8_t At(std::size_t offset) const {
        return offset < image_.size() ? image_[offset] : 0;
    }

    bool Fail(FsReadErrorCode code, std::size_t offset, const Place& place,
              std::initializer_list<std::uint8_t> found = {}, std::size_t needed = 0) {
        if (error_) return false;
        FsReadError error;
        error.code = code;
        error.offset = offset;
        error.role = place.role;
        error.row = place.row;
        error.part = place.part;
        std::copy_n(found.begin(), std::min<std::size_t>(found.size(), 3), error.found);
        error.needed = needed;
        error_ = error;
        return false;
    }
    // False (with an error) when `count` bytes from the current position
    // reach past the image.
    bool Fits(std::size_t count, const Place& place) {
        if (pos_ + count <= kMaxImageSize) [[likely]]
            return true;
        return Fail(FsReadErrorCode::PastImageEnd, pos_, place, {}, count);
    }
    bool Skip(std::size_t count, const Place& place) {
        if (!Fits(count, place)) return false;
        pos_ += count;
        return true;
    }
    bool NextAre(const std::uint8_t (&bytes)[2]) const {
        return At(pos_) == bytes[0] && At(pos_ + 1) == bytes[1];
    }
    std::optional<std::uint8_t> TakeByte(const Place& place) {
        if (!Fits(1, place)) return std::nullopt;
        return At(pos_++);
    }
    // The next `length` bytes. They are the image's own bytes, or, for a text
    // that reaches past the end of the file, a zero-padded copy that the next
    // TakeText replaces.
    std::optional<std::string_view> TakeText(std::size_t length, const Place& place) {
        if (!Fits(length, place)) return std::nullopt;
        const std::size_t start = pos_;
        pos_ += length;
        const char* bytes = TextOf(image_).data();
        if (start + length <= image_.size()) return std::string_view(bytes + start, length);
        padded_.assign(length, '\0');  // past the end of the file: zero bytes
        if (start < image_.size()) std::copy(bytes + start, bytes + image_.size(), padded_.begin());
        return std::string_view(padded_);
    }
    // A field header (lead, type, 0x00, L) and its L bytes.
    std::optional<Field> TakeField(const Place& place) {
        if (!Fits(4, place)) return std::nullopt;
        Field result;
        result.lead = At(pos_);
        result.type = At(pos_ + 1);
        const std::size_t length = At(pos_ + 3);
        pos_ += 4;
        result.start = pos_;
        const auto text = TakeText(length, place);
        if (!text) return std::nullopt;
        result.text = *text;
        return result;
    }

    // A key field, whose text (its value, or the key itself) is looked up
    // with all the others once the whole file has been read, in one search;
    // with a visitor at once, into `text`.
    enum class KeyTarget { HeaderName, Name, Function };
    struct PendingKey {
        std::string_view key;  // in the image
        KeyTarget target;
        RowPlace where;
    };
    void NoteKey(const Field& field, KeyTarget target, const RowPlace& where, std::string& text) {
        // The key is the field's bytes up to the first NUL. Past the end of
        // the file they are zero: the key lies within the file's own bytes.
        std::string_view key;
        if (field.start < image_.size()) {
            key = TextOf(image_).substr(field.start,
                                        std::min(field.text.size(), image_.size() - field.start));
            key = key.substr(0, key.find('\0'));
        }
        if (visitor_ != nullptr) {
            SetKeyText(text, key, properties_.FindValue(key));
            return;
        }
        if (properties_.InputSize() == 0) propertiesMissing_ = true;
        pendingKeys_.push_back({key, target, where});
    }
    void ResolveKeys(FsRead& read);

    bool ReadMenuName(DocumentHeader& header);
    bool ReadVersion();
    bool ReadMenuIcon(DocumentHeader& header);
    bool ReadSeparator();
    bool ReadSoftkeys(std::vector<SoftkeyRow>& softkeys);
    bool ReadItems(std::vector<ItemRow>& items);
    ItemRow& ClearedItem();
    bool ReadRowName(RowName& name, const RowPlace& where);
    bool ReadFunction(RowFunction& function, const RowPlace& where);
    bool ReadIconGroup(ItemRow& item, const RowPlace& where);
    bool ReadIconRecord(Icon& icon, const Place& place);
    bool ReadConditionTail(ItemRow& item, const RowPlace& where);

    std::span<const std::uint8_t> image_;
    const PropertiesStore& properties_;
    FsPartVisitor* visitor_ = nullptr;
    SoftkeyRow softkey_;  // with a visitor: the row read last
    ItemRow item_;
    std::size_t pos_ = 0;
    bool propertiesMissing_ = false;
    std::vector<PendingKey> pendingKeys_;
    std::string padded_;  // a text that reaches past the end of the file
    std::optional<FsReadError> error_;
};

FsReadResult MenuReader::Read() {
    FsRead read;
    MenuDocument& document = read.document;
    DocumentHeader& header = document.header;
    const bool menu = At(0) == kDocumentMark && At(1) == kMenuDocument;
    header.documentKind = menu ? DocumentKind::Menu : DocumentKind::List;
    header.itemsNameUnderIcon = menu && At(kStyleByteOffset) == kStyleNamesUnderIcons;
    bool whole = ReadMenuName(header) && ReadVersion() && ReadMenuIcon(header) && ReadSeparator();
    if (whole && visitor_ != nullptr) visitor_->Header(header);
    whole = whole && ReadSoftkeys(document.softkeys) && ReadItems(document.items);
    if (!whole) {
        error_->fileSize = image_.size();
        return *error_;
    }
    if (!menu) {
        // Not stored: a list whose last item has no animated icon (or that has
        // no items) shows "Disable icons" checked.
        header.disableIcons = document.items.empty() || document.items.back().animIcon.text.empty();
    }
    read.end = pos_;
    ResolveKeys(read);
    read.propertiesMissing = propertiesMissing_;
    return read;
}

void MenuReader::ResolveKeys(FsRead& read) {
    if (pendingKeys_.empty()) return;
    MenuDocument& document = read.document;
    std::vector<std::string_view> keys;
    keys.reserve(pendingKeys_.size());
    for (const PendingKey& pending : pendingKeys_) keys.push_back(pending.key);
    const auto values = properties_.FindValues(keys);
    read.propertyKeys.reserve(pendingKeys_.size());
    for (std::size_t i = 0; i < pendingKeys_.size(); ++i) {
        const PendingKey& pending = pendingKeys_[i];
        const FsField field =
            pending.target == KeyTarget::Function ? FsField::Function : FsField::Name;
        const auto row = static_cast<std::size_t>(pending.where.row);
        std::string* target = &document.header.name;
        if (pending.target != KeyTarget::HeaderName) {
            const bool softkey = pending.where.role == FsRole::Softkey;
            if (pending.target == KeyTarget::Name) {
                target =
                    softkey ? &document.softkeys[row].name.text : &document.items[row].name.text;
            } else {
                target = softkey ? &document.softkeys[row].function.text
                                 : &document.items[row].function.text;
            }
        }
        SetKeyText(*target, pending.key, values[i]);
        read.propertyKeys.push_back({std::string(pending.key),
                                     FsPlace{pending.where.role, pending.where.row, field},
                                     values[i].has_value()});
    }
}

bool MenuReader::ReadMenuName(DocumentHeader& header) {
    pos_ = kStyleByteOffset;  // the style byte is the lead byte of the name field
    const Place place = HeaderPlace(FsPart::MenuName);
    const auto field = TakeField(place);
    if (!field) return false;
    switch (field->type) {
        case kNameInlineText:
            header.name = field->text;
            break;
        case kNamePropertyKey:
            NoteKey(*field, KeyTarget::HeaderName, {FsRole::Header, 0}, header.name);
            break;
        case kNameFunctionId:
            header.nameFromFunction = true;
            SetEightBitText(header.name, field->text);
            break;
        default:
            return Fail(FsReadErrorCode::MenuNameType, kStyleByteOffset + 1, place, {field->type});
    }
    return true;
}

bool MenuReader::ReadVersion() {
    // 0x00, n, and n bytes of text, not compared.
    const Place place = HeaderPlace(FsPart::VersionField);
    if (!Fits(2, place)) return false;
    return Skip(2 + std::size_t{At(pos_ + 1)}, place);
}

bool MenuReader::ReadMenuIcon(DocumentHeader& header) {
    const Place place = HeaderPlace(FsPart::MenuIconRecord);
    if (!Fits(2, place)) return false;
    if (!NextAre(kMenuIconMark)) return true;
    if (!Fits(3, place)) return false;
    const std::size_t length = At(pos_ + 2);
    pos_ += 3;
    const auto name = TakeText(length, place);
    if (!name || !Skip(sizeof kMenuIconClosing, place)) return false;
    header.iconEnabled = true;
    SetEightBitText(header.iconName, *name);
    return true;
}

bool MenuReader::ReadSeparator() {
    const Place place = HeaderPlace(FsPart::HeaderSeparator);
    const std::size_t start = pos_;
    if (!Skip(sizeof kHeaderSeparator, place)) return false;
    const std::uint8_t found[3] = {At(start), At(start + 1), At(start + 2)};
    if (std::equal(found, found + 3, kHeaderSeparator)) return true;
    return Fail(FsReadErrorCode::HeaderSeparator, start, place, {found[0], found[1], found[2]});
}

bool MenuReader::ReadSoftkeys(std::vector<SoftkeyRow>& softkeys) {
    // The count is also the lead byte of the first name field.
    if (!Fits(1, HeaderPlace(FsPart::SoftkeyCount))) return false;
    const int count = At(pos_);
    if (count == 0) {
        if (!Skip(sizeof kSoftkeyBlockEnd, HeaderPlace(FsPart::SoftkeyBlock))) return false;
        if (visitor_ != nullptr) visitor_->RowsEnd(FsRole::Softkey, 0);
        return true;
    }
    if (visitor_ == nullptr) softkeys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const RowPlace where{FsRole::Softkey, i};
        // Name and function are always set in full.
        SoftkeyRow& softkey = visitor_ != nullptr ? softkey_ : softkeys.emplace_back();
        if (!ReadRowName(softkey.name, where) || !Skip(4, where.Of(FsPart::PositionField)) ||
            !ReadFunction(softkey.function, where) || !Skip(1, where.Of(FsPart::EndByte))) {
            return false;
        }
        if (visitor_ != nullptr) visitor_->Softkey(i, softkey);
    }
    if (!Skip(sizeof kSoftkeyBlockEnd, HeaderPlace(FsPart::SoftkeyBlockEnd))) return false;
    if (visitor_ != nullptr) visitor_->RowsEnd(FsRole::Softkey, count);
    return true;
}

bool MenuReader::ReadItems(std::vector<ItemRow>& items) {
    const auto count = TakeByte(HeaderPlace(FsPart::ItemCount));
    if (!count) return false;
    if (visitor_ == nullptr) items.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        const RowPlace where{FsRole::Item, i};
        ItemRow& item = visitor_ != nullptr ? ClearedItem() : items.emplace_back();
        if (!ReadRowName(item.name, where) || !ReadIconGroup(item, where) ||
            !ReadFunction(item.function, where) || !ReadConditionTail(item, where)) {
            return false;
        }
        if (visitor_ != nullptr) visitor_->Item(i, item);
    }
    if (visitor_ != nullptr) visitor_->RowsEnd(FsRole::Item, *count);
    return true;
}

ItemRow& MenuReader::ClearedItem() {
    // Name and function are always set; the rest only when the file holds it.
    Clear(item_.animIcon);
    Clear(item_.staticIcon);
    Clear(item_.submenuIcon);
    item_.hasSubmenuIcon = false;
    item_.portalControl = false;
    item_.activeIfPortal = false;
    item_.hide = false;
    return item_;
}

bool MenuReader::ReadRowName(RowName& name, const RowPlace& where) {
    const Place place = where.Of(FsPart::Name);
    const std::size_t start = pos_;
    const auto field = TakeField(place);
    if (!field) return false;
    switch (field->type) {
        case kNameInlineText:
        case kNameTitleKey:
            // The two title keys stand for phone functions.
            if (field->text == kSatTitleKey) {
                name.kind = NameKind::FunctionId;
                name.text.assign(kSatFunctionId);
            } else if (field->text == kRcTitleKey) {
                name.kind = NameKind::FunctionId;
                name.text.assign(kRcFunctionId);
            } else {
                name.kind = static_cast<NameKind>(field->type);
                name.text.assign(field->text);
            }
            break;
        case kNamePropertyKey:
            name.kind = NameKind::PropertyKey;
            name.text.clear();
            NoteKey(*field, KeyTarget::Name, where, name.text);
            break;
        case kNameFunctionId:
            name.kind = NameKind::FunctionId;
            SetEightBitText(name.text, field->text);
            break;
        default:
            return Fail(FsReadErrorCode::NameType, start + 1, place, {field->type});
    }
    return true;
}

bool MenuReader::ReadFunction(RowFunction& function, const RowPlace& where) {
    const Place place = where.Of(FsPart::FunctionField);
    const std::size_t start = pos_;
    const auto field = TakeField(place);
    if (!field) return false;
    const auto kind = static_cast<FunctionKind>(field->lead & kFunctionKindMask);
    if (field->type == kFunctionTextKey && kind == FunctionKind::Bookmark) {
        function.kind = FunctionKind::BookmarkFromProperties;
        function.text.clear();
        NoteKey(*field, KeyTarget::Function, where, function.text);
    } else if (field->type == kFunctionTextInline || field->type == kFunctionTextKey) {
        function.kind = kind;
        SetEightBitText(function.text, field->text);
    } else {
        return Fail(FsReadErrorCode::FunctionType, start + 1, place, {field->type});
    }
    return true;
}

bool MenuReader::ReadIconRecord(Icon& icon, const Place& place) {
    const std::size_t start = pos_;
    if (!Fits(4, place)) return false;
    const std::uint8_t lead = At(start);
    const std::uint8_t type = At(start + 1);
    if (type == kIconStandard) {
        icon.kind = IconKind::Standard;
    } else if (type == kIconOther && lead == kIconRecordLead) {
        icon.kind = IconKind::Other;
    } else if (type == kIconOther) {
        return Fail(FsReadErrorCode::IconLeadByte, start, place, {lead});
    } else {
        return Fail(FsReadErrorCode::IconType, start + 1, place, {type});
    }
    const std::size_t length = At(start + 3);
    pos_ += 4;
    const auto text = TakeText(length, place);
    if (!text || !Skip(2, place)) return false;  // the record's two closing bytes
    SetEightBitText(icon.text, *text);
    return true;
}

bool MenuReader::ReadIconGroup(ItemRow& item, const RowPlace& where) {
    const Place group = where.Of(FsPart::IconGroup);
    if (!Fits(kNoIconsEndLength, group)) return false;
    bool noIcons = true;
    for (std::size_t i = 0; i < kNoIconsEndLength; ++i)
        noIcons = noIcons && At(pos_ + i) == kIconGroupEnd;
    if (noIcons) {
        pos_ += kNoIconsEndLength;
        return true;
    }
    if (!ReadIconRecord(item.animIcon, where.Of(FsPart::AnimatedIconRecord)) ||
        !ReadIconRecord(item.staticIcon, where.Of(FsPart::StaticIconRecord))) {
        return false;
    }
    if (!Fits(2, group)) return false;
    const std::uint8_t first = At(pos_);
    const std::uint8_t second = At(pos_ + 1);
    // No submenu icon: the function field begins here, or the group ends.
    if (first == 0x00 && second == kFunctionTextInline) return true;
    if (first == kIconGroupEnd && second == kIconGroupEnd) {
        pos_ += kIconsEndLength;
        return true;
    }
    if (first == kIconRecordLead && (second == kIconOther || second == kIconStandard)) {
        if (!ReadIconRecord(item.submenuIcon, where.Of(FsPart::SubmenuIconRecord))) return false;
        item.hasSubmenuIcon = true;
        return Skip(kSubmenuEndLength, group);
    }
    return Fail(FsReadErrorCode::AfterStaticIcon, pos_, group, {first, second});
}

bool MenuReader::ReadConditionTail(ItemRow& item, const RowPlace& where) {
    const Place tail = where.Of(FsPart::ConditionTail);
    const std::size_t start = pos_;
    if (!Skip(2, tail)) return false;
    const std::uint8_t first = At(start);
    const std::uint8_t second = At(start + 1);
    if (first == kTailNone[0] && second == kTailNone[1]) return true;
    if (first == kTailPortal[0] && second == kTailPortal[1]) {
        const Place portal = where.Of(FsPart::PortalRecord);
        const auto nameLength = TakeByte(portal);
        if (!nameLength || !Skip(*nameLength, portal)) return false;  // the name is not compared
        const auto value = TakeByte(portal);
        if (!value) return false;
        item.portalControl = true;
        item.activeIfPortal = *value != 0;
        const auto hidden = TakeByte(portal);
        if (!hidden) return false;
        if (*hidden == 0) return true;
    } else if (!(first == kTailHide[0] && second == kTailHide[1])) {
        return Fail(FsReadErrorCode::ConditionTail, start, tail, {first, second});
    }
    const Place hide = where.Of(FsPart::HideRecord);
    if (!Fits(2, hide)) return false;
    const std::size_t length = At(pos_ + 1);
    if (!Skip(2 + length, hide)) return false;
    item.hide = true;
    return true;
}

}  // namespace

FsReadResult ReadFsMenu(std::span<const std::uint8_t> image, const PropertiesStore& properties) {
    MenuReader reader(image, properties);
    return reader.Read();
}

Status<FsReadError> VisitFsMenu(std::span<const std::uint8_t> image,
                                const PropertiesStore& properties, FsPartVisitor& visitor) {
    MenuReader reader(image, properties, &visitor);
    const FsReadResult result = reader.Read();
    if (!result.ok()) return result.error();
    return Done{};
}

}  // namespace zelkor
