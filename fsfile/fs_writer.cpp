#include "fsfile/fs_writer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "base/byte_span.h"
#include "base/text_encoding.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_read_back.h"
#include "fsfile/properties_store.h"

namespace zelkor {

namespace {

// Which field of which row a refusal is about.
using Place = FsPlace;

FsBuildError BuildError(FsBuildErrorCode code, const Place& place, std::size_t bytes = 0,
                        char32_t character = 0) {
    FsBuildError error;
    error.code = code;
    error.role = place.role;
    error.row = place.row;
    error.field = place.field;
    error.bytes = bytes;
    error.character = character;
    return error;
}

// A text as a field stores it: its type byte and its bytes (a view of the
// document's text, of a constant, or of the builder's last conversion, valid
// until the next text is stored).
struct Stored {
    std::uint8_t type = 0;
    std::string_view bytes;
};

// The image under construction; appends stop at kMaxImageSize.
class ImageBuilder {
public:
    ImageBuilder() { bytes_.reserve(4096); }
    // Room for about `bytes` bytes, so that a large image is not moved as it grows.
    void Expect(std::size_t bytes) { bytes_.reserve(std::min(bytes, kMaxImageSize)); }
    void Byte(std::uint8_t value) {
        if (!Room(1)) return;
        bytes_.push_back(value);
    }
    template <std::size_t N>
    void Bytes(const std::uint8_t (&values)[N]) {
        if (!Room(N)) return;
        bytes_.insert(bytes_.end(), values, values + N);
    }
    void Text(std::string_view text) {
        if (!Room(text.size())) return;
        // As bytes, so that the copy is one memmove.
        const std::span<const std::uint8_t> bytes = ByteSpanOf(text);
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Repeat(std::uint8_t value, std::size_t count) {
        if (!Room(count)) return;
        bytes_.insert(bytes_.end(), count, value);
    }
    // A field header's last two bytes: 0x00 and the length (texts are at most 255 bytes).
    void Length(std::string_view text) {
        Byte(0x00);
        Byte(static_cast<std::uint8_t>(text.size()));
    }
    bool Overflowed() const { return overflowed_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    bool Room(std::size_t count) {
        if (overflowed_ || bytes_.size() + count > kMaxImageSize) overflowed_ = true;
        return !overflowed_;
    }
    std::vector<std::uint8_t> bytes_;
    bool overflowed_ = false;
};

class MenuBuilder {
public:
    explicit MenuBuilder(const FsBuildOptions& options) : options_(options) {}

    FsBuildResult Build(const MenuDocument& document);

private:
    bool Fail(FsBuildErrorCode code, const Place& place, std::size_t bytes = 0,
              char32_t character = 0) {
        if (!error_) error_ = BuildError(code, place, bytes, character);
        return false;
    }

    // The three stored forms of a text; each refuses what does not fit. The
    // bytes are valid until the next text is stored.
    std::optional<std::string_view> Utf8Text(std::string_view text, const Place& place);
    std::optional<std::string_view> EightBitText(std::string_view text, const Place& place);
    std::optional<std::string_view> PropertyText(std::string_view text, const Place& place);

    std::optional<Stored> MenuName(const DocumentHeader& header);
    std::optional<Stored> RowNameField(const RowName& name, const Place& place);
    bool WriteFunction(const RowFunction& function, const Place& place, std::string_view* written);
    bool WriteIconGroup(const ItemRow& item, int index);
    void WriteConditionTail(const ItemRow& item, std::string_view functionText);
    void WriteNameField(std::uint8_t lead, const Stored& name);

    bool WriteHeader(const DocumentHeader& header);
    bool WriteSoftkeys(const std::vector<SoftkeyRow>& softkeys);
    bool WriteItems(const std::vector<ItemRow>& items);
    bool PropertiesReadBack();

    const FsBuildOptions& options_;
    bool menu_ = false;
    ImageBuilder image_;
    PropertiesStore properties_;
    std::optional<FsBuildError> error_;
    Windows1251Text converted_;  // the last text converted to Windows-1251
    std::string key_;            // the last property key
    // Each text stored as a property, with its key and its place, in order.
    struct StoredProperty {
        std::string key;
        std::string text;
        Place place;
    };
    std::vector<StoredProperty> stored_;
};

std::optional<std::string_view> MenuBuilder::Utf8Text(std::string_view text, const Place& place) {
    if (text.size() > kMaxStoredText) {
        Fail(FsBuildErrorCode::TextTooLong, place, text.size());
        return std::nullopt;
    }
    return text;
}

std::optional<std::string_view> MenuBuilder::EightBitText(std::string_view text,
                                                          const Place& place) {
    // ASCII is the same in both; most 8-bit fields hold nothing else.
    if (IsAscii(text)) {
        if (text.size() <= kMaxStoredText) return text;
        Fail(FsBuildErrorCode::TextTooLong, place, text.size());
        return std::nullopt;
    }
    Windows1251Text& converted = converted_;
    Utf8ToWindows1251(text, converted);
    if (converted.malformed) {
        Fail(FsBuildErrorCode::MalformedText, place);
        return std::nullopt;
    }
    if (!converted.unmappable.empty()) {
        Fail(FsBuildErrorCode::UnmappableCharacter, place, 0, converted.unmappable.front());
        return std::nullopt;
    }
    if (converted.bytes.size() > kMaxStoredText) {
        Fail(FsBuildErrorCode::TextTooLong, place, converted.bytes.size());
        return std::nullopt;
    }
    return std::string_view(converted.bytes);
}

std::optional<std::string_view> MenuBuilder::PropertyText(std::string_view text,
                                                          const Place& place) {
    if (text.size() > kMaxStoredText) {
        Fail(FsBuildErrorCode::TextTooLong, place, text.size());
        return std::nullopt;
    }
    auto key = StoreAsProperty(properties_, text);
    if (!key) {
        Fail(FsBuildErrorCode::TooManyProperties, place);
        return std::nullopt;
    }
    stored_.push_back({*key, std::string(text), place});
    key_ = std::move(*key);
    return std::string_view(key_);
}

// The properties file is looked up by a plain search for the first place a
// key occurs, a value ends at the first CR, and an empty value counts as
// missing: a text that is empty, holds a CR, or holds a later key followed by
// "=" would come back changed. Reading the built file back finds them all;
// the refusal names the text to blame (for a key, the text that holds it).
bool MenuBuilder::PropertiesReadBack() {
    if (stored_.empty()) return true;
    PropertiesStore check;
    check.SetInput(properties_.PropertiesFileBytes(), std::string());
    for (std::size_t i = 0; i < stored_.size(); ++i) {
        const StoredProperty& property = stored_[i];
        const auto value = check.FindValue(property.key);
        if (value && *value == property.text) continue;
        if (property.text.empty()) return Fail(FsBuildErrorCode::EmptyProperty, property.place);
        if (property.text.find('\r') != std::string::npos) {
            return Fail(FsBuildErrorCode::LineBreakInProperty, property.place);
        }
        // An earlier text holds this key: its line comes first.
        const std::string keyAndEquals = property.key + "=";
        for (std::size_t j = 0; j < i; ++j) {
            if (stored_[j].text.find(keyAndEquals) == std::string::npos) continue;
            FsBuildError error = BuildError(FsBuildErrorCode::PropertyKeyInText, stored_[j].place);
            error.key = keyAndEquals;
            error.keyPlace = property.place;
            error_ = std::move(error);
            return false;
        }
        return Fail(FsBuildErrorCode::UnreadableProperty, property.place);
    }
    return true;
}

std::optional<Stored> MenuBuilder::MenuName(const DocumentHeader& header) {
    const Place place{FsRole::Header, 0, FsField::Name};
    std::optional<std::string_view> bytes;
    std::uint8_t type = 0;
    if (header.nameFromFunction) {
        type = kNameFunctionId;
        bytes = EightBitText(header.name, place);
    } else if (options_.saveName) {
        type = kNameInlineText;
        bytes = Utf8Text(header.name, place);
    } else {
        type = kNamePropertyKey;
        bytes = PropertyText(header.name, place);
    }
    if (!bytes) return std::nullopt;
    return Stored{type, *bytes};
}

std::optional<Stored> MenuBuilder::RowNameField(const RowName& name, const Place& place) {
    std::optional<std::string_view> bytes;
    std::uint8_t type = 0;
    if (name.kind == NameKind::FunctionId) {
        // Two functions are stored as the title keys that stand for them.
        if (name.text == kSatFunctionId) return Stored{kNameTitleKey, kSatTitleKey};
        if (name.text == kRcFunctionId) return Stored{kNameTitleKey, kRcTitleKey};
        type = kNameFunctionId;
        bytes = EightBitText(name.text, place);
    } else if (name.kind == NameKind::TitleKey && place.role == FsRole::Item) {
        type = kNameTitleKey;
        bytes = Utf8Text(name.text, place);
    } else if (options_.saveName) {
        type = kNameInlineText;
        bytes = Utf8Text(name.text, place);
    } else {
        type = kNamePropertyKey;
        bytes = PropertyText(name.text, place);
    }
    if (!bytes) return std::nullopt;
    return Stored{type, *bytes};
}

void MenuBuilder::WriteNameField(std::uint8_t lead, const Stored& name) {
    image_.Byte(lead);
    image_.Byte(name.type);
    image_.Length(name.bytes);
    image_.Text(name.bytes);
}

// Writes the function field; `written` receives its text as stored, which a
// hide record repeats (valid until the next text is stored).
bool MenuBuilder::WriteFunction(const RowFunction& function, const Place& place,
                                std::string_view* written) {
    auto kindByte = static_cast<std::uint8_t>(function.kind);
    std::uint8_t type = kFunctionTextInline;
    std::optional<std::string_view> bytes;
    if (IsBookmark(function.kind)) {
        kindByte = static_cast<std::uint8_t>(
            FunctionKind::Bookmark);  // also for one read from the properties file
        if (options_.saveUrl) {
            bytes = EightBitText(function.text, place);
        } else {
            type = kFunctionTextKey;
            bytes = PropertyText(function.text, place);
        }
    } else {
        bytes = EightBitText(function.text, place);
    }
    if (!bytes) return false;
    image_.Byte(kindByte);
    image_.Byte(type);
    image_.Length(*bytes);
    image_.Text(*bytes);
    *written = *bytes;
    return true;
}

bool MenuBuilder::WriteIconGroup(const ItemRow& item, int index) {
    struct Slot {
        const Icon& icon;
        FsField field;
        const std::uint8_t (&closing)[2];
        bool present;
    };
    // The reader takes an icon group only with both the animated and the
    // static record: an item with any icon gets both, a missing one as a
    // record of no text.
    const bool anyIcon =
        !item.animIcon.text.empty() || !item.staticIcon.text.empty() || item.hasSubmenuIcon;
    const Slot slots[] = {
        {item.animIcon, FsField::AnimatedIcon, kAnimatedIconClosing, anyIcon},
        {item.staticIcon, FsField::StaticIcon, kStaticIconClosing, anyIcon},
        {item.submenuIcon, FsField::SubmenuIcon, kSubmenuIconClosing, item.hasSubmenuIcon},
    };
    for (const Slot& slot : slots) {
        if (!slot.present) continue;
        const auto bytes = EightBitText(slot.icon.text, Place{FsRole::Item, index, slot.field});
        if (!bytes) return false;
        image_.Byte(kIconRecordLead);
        image_.Byte(static_cast<std::uint8_t>(slot.icon.kind));
        image_.Length(*bytes);
        image_.Text(*bytes);
        image_.Bytes(slot.closing);
    }
    const std::size_t end = item.hasSubmenuIcon ? kSubmenuEndLength
                            : anyIcon           ? kIconsEndLength
                                                : kNoIconsEndLength;
    image_.Repeat(kIconGroupEnd, end);
    return true;
}

void MenuBuilder::WriteConditionTail(const ItemRow& item, std::string_view functionText) {
    if (item.portalControl) {
        image_.Bytes(kTailPortal);
        image_.Byte(static_cast<std::uint8_t>(kPortalConditionName.size()));
        image_.Text(kPortalConditionName);
        image_.Byte(item.activeIfPortal ? 0x01 : 0x00);
        image_.Byte(item.hide ? 0x01 : 0x00);
    } else {
        image_.Bytes(item.hide ? kTailHide : kTailNone);
    }
    if (item.hide) {
        image_.Length(functionText);
        image_.Text(functionText);
    }
}

bool MenuBuilder::WriteHeader(const DocumentHeader& header) {
    image_.Byte(kDocumentMark);
    image_.Byte(menu_ ? kMenuDocument : kListDocument);
    const auto name = MenuName(header);
    if (!name) return false;
    WriteNameField(
        menu_ && !header.itemsNameUnderIcon ? kStyleNoNamesUnderIcons : kStyleNamesUnderIcons,
        *name);
    image_.Length(kVersionText);
    image_.Text(kVersionText);
    if (header.iconEnabled) {
        const auto icon =
            EightBitText(header.iconName, Place{FsRole::Header, 0, FsField::MenuIcon});
        if (!icon) return false;
        image_.Bytes(kMenuIconMark);
        image_.Byte(static_cast<std::uint8_t>(icon->size()));
        image_.Text(*icon);
        image_.Bytes(kMenuIconClosing);
    }
    image_.Bytes(kHeaderSeparator);
    return true;
}

bool MenuBuilder::WriteSoftkeys(const std::vector<SoftkeyRow>& softkeys) {
    if (softkeys.size() > kMaxRows) {
        return Fail(FsBuildErrorCode::TooManyRows, Place{FsRole::Softkey, 0, FsField::Name},
                    softkeys.size());
    }
    const auto count = static_cast<int>(softkeys.size());
    if (count == 0) {
        image_.Bytes(kSoftkeyBlockEnd);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const SoftkeyRow& softkey = softkeys[static_cast<std::size_t>(i)];
        const auto name = RowNameField(softkey.name, Place{FsRole::Softkey, i, FsField::Name});
        if (!name) return false;
        // The first record's lead byte is the softkey count.
        WriteNameField(i == 0 ? static_cast<std::uint8_t>(count) : 0x00, *name);
        // Position field.
        image_.Byte(0x00);
        image_.Byte(static_cast<std::uint8_t>(i));
        image_.Byte(0x00);
        image_.Byte(0x00);
        std::string_view functionText;
        if (!WriteFunction(softkey.function, Place{FsRole::Softkey, i, FsField::Function},
                           &functionText)) {
            return false;
        }
        image_.Byte(0x00);  // end byte
        if (image_.Overflowed()) return false;
    }
    image_.Bytes(kSoftkeyBlockEnd);
    return true;
}

bool MenuBuilder::WriteItems(const std::vector<ItemRow>& items) {
    if (items.size() > kMaxRows) {
        return Fail(FsBuildErrorCode::TooManyRows, Place{FsRole::Item, 0, FsField::Name},
                    items.size());
    }
    const auto count = static_cast<int>(items.size());
    image_.Byte(static_cast<std::uint8_t>(count));
    for (int i = 0; i < count; ++i) {
        const ItemRow& item = items[static_cast<std::size_t>(i)];
        const auto name = RowNameField(item.name, Place{FsRole::Item, i, FsField::Name});
        if (!name) return false;
        WriteNameField(0x00, *name);
        if (!WriteIconGroup(item, i)) return false;
        std::string_view functionText;
        if (!WriteFunction(item.function, Place{FsRole::Item, i, FsField::Function},
                           &functionText)) {
            return false;
        }
        WriteConditionTail(item, functionText);
        if (image_.Overflowed()) return false;
    }
    return true;
}

FsBuildResult MenuBuilder::Build(const MenuDocument& document) {
    // The texts and about 40 bytes of fields around each row's.
    std::size_t expected = 64 + document.header.name.size() + document.header.iconName.size();
    for (const SoftkeyRow& softkey : document.softkeys) {
        expected += 40 + softkey.name.text.size() + softkey.function.text.size();
    }
    for (const ItemRow& item : document.items) {
        expected += 40 + item.name.text.size() + 2 * item.function.text.size() +
                    item.animIcon.text.size() + item.staticIcon.text.size() +
                    item.submenuIcon.text.size();
    }
    image_.Expect(expected);
    BeginPropertiesOutput(properties_);
    menu_ = document.header.documentKind == DocumentKind::Menu;
    const bool built = WriteHeader(document.header) && WriteSoftkeys(document.softkeys) &&
                       WriteItems(document.items) && PropertiesReadBack();
    if (image_.Overflowed()) return BuildError(FsBuildErrorCode::ImageTooLarge, Place{});
    if (!built) return *error_;
    FsImage result;
    result.image = image_.Take();
    result.propertyCount = properties_.PropertyCount();
    result.properties = properties_.TakePropertiesFileBytes();
    // Nothing is saved that would not read back as it was meant.
    if (const auto place = ReadBackDifference(document, result, options_)) {
        return BuildError(FsBuildErrorCode::ReadBackDiffers, *place);
    }
    return result;
}

}  // namespace

FsBuildResult BuildFsMenu(const MenuDocument& document, const FsBuildOptions& options) {
    MenuBuilder builder(options);
    return builder.Build(document);
}

}  // namespace zelkor
