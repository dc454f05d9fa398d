#include "fsfile/fs_writer.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "fsfile/fs_format.h"
#include "fsfile/text_encoding.h"
#include "model/row_buffer.h"
#include "model/row_operations.h"
#include "vocab/link_kinds.h"
#include "vocab/standard_menus.h"

namespace zelkor {

namespace {

// Which field of which row a refusal is about.
enum class Role { Menu, Softkey, Item };
enum class Field { Name, Function, AnimatedIcon, StaticIcon, SubmenuIcon, MenuIcon };

struct Place {
    Role role;
    int row;  // from 0; unused for the menu itself
    Field field;
};

std::string_view FieldText(Field field, Language language) {
    const bool en = language == Language::English;
    switch (field) {
        case Field::Name: return en ? "name" : "имя";
        case Field::Function: return en ? "function" : "функция";
        case Field::AnimatedIcon: return en ? "animated icon" : "анимированная иконка";
        case Field::StaticIcon: return en ? "static icon" : "статическая иконка";
        case Field::SubmenuIcon: return en ? "submenu icon" : "иконка подменю";
        case Field::MenuIcon: return en ? "icon" : "иконка";
    }
    return {};
}

// "Item 3, name", "Softkey 1, function", "Menu name", "Menu icon".
std::string PlaceText(const Place& place, Language language) {
    const bool en = language == Language::English;
    if (place.role == Role::Menu) {
        if (place.field == Field::MenuIcon) return en ? "Menu icon" : "Иконка меню";
        return en ? "Menu name" : "Имя меню";
    }
    std::string text = place.role == Role::Item ? (en ? "Item " : "Пункт ") : (en ? "Softkey " : "Софтклавиша ");
    text += std::to_string(place.row + 1);
    text += ", ";
    text += FieldText(place.field, language);
    return text;
}

// One character in UTF-8.
std::string CharacterText(char32_t c) {
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

std::string TooLongMessage(const Place& place, std::size_t bytes, Language language) {
    const std::string count = std::to_string(bytes);
    if (language == Language::English) {
        return PlaceText(place, language) + ": the text needs " + count + " bytes; at most 255 fit.";
    }
    return PlaceText(place, language) + ": текст занимает " + count + " байт; помещается не более 255.";
}

std::string UnmappableMessage(const Place& place, char32_t character, Language language) {
    const std::string shown = CharacterText(character);
    if (language == Language::English) {
        return PlaceText(place, language) + ": the character \"" + shown + "\" cannot be stored in this field.";
    }
    return PlaceText(place, language) + ": символ \"" + shown + "\" нельзя сохранить в этом поле.";
}

std::string MalformedMessage(const Place& place, Language language) {
    if (language == Language::English) return PlaceText(place, language) + ": the text is not valid UTF-8.";
    return PlaceText(place, language) + ": текст не является правильным UTF-8.";
}

std::string TooManyPropertiesMessage(Language language) {
    return language == Language::English ? "The menu needs more than 255 properties."
                                         : "Меню требует больше 255 свойств.";
}

std::string UnreadablePropertyMessage(const Place& place, Language language) {
    if (language == Language::English) {
        return PlaceText(place, language) +
               ": the text would not read back from the properties file (it is empty, holds a "
               "line break or a property key); keep it in the menu file instead.";
    }
    return PlaceText(place, language) +
           ": текст не прочитается обратно из файла свойств (он пуст, содержит перевод строки "
           "или ключ свойства); сохраните его в файле меню.";
}

std::string ImageTooLargeMessage(Language language) {
    return language == Language::English ? "The menu file would be larger than 327,680 bytes."
                                         : "Файл меню получился бы больше 327 680 байт.";
}

// A text as a field stores it: its type byte and its bytes.
struct Stored {
    std::uint8_t type = 0;
    std::string bytes;
};

// The image under construction; appends stop at kMaxImageSize.
class ImageBuilder {
public:
    ImageBuilder() { bytes_.reserve(4096); }
    void Byte(std::uint8_t value) {
        if (!Room(1)) return;
        bytes_.push_back(value);
    }
    void Bytes(std::string_view text) {
        if (!Room(text.size())) return;
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // A length or field header's last byte: the stored texts are at most 255 bytes.
    void Length(const std::string& text) { Byte(static_cast<std::uint8_t>(text.size())); }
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
    MenuBuilder(const FsBuildOptions& options, const FunctionDatabase& database, Language language,
                PropertiesStore& properties)
        : options_(options), database_(database), language_(language), properties_(properties) {}

    FsBuildResult Build(const DocumentHeader& header, const RowList& softkeys, const RowList& items);

private:
    bool Fail(std::string message) {
        if (!error_) error_ = std::move(message);
        return false;
    }

    // The three stored forms of a text; each refuses what does not fit.
    std::optional<std::string> Utf8Text(std::string_view text, const Place& place);
    std::optional<std::string> EightBitText(std::string_view text, const Place& place);
    std::optional<std::string> PropertyText(std::string_view text, const Place& place);

    std::optional<Stored> MenuName(const DocumentHeader& header);
    std::optional<Stored> RowName(const RowBuffer& row, Role role, int index);
    bool WriteFunction(const RowBuffer& row, Role role, int index, std::string* written);
    bool WriteIconGroup(const RowBuffer& row, int index);
    void WriteConditionTail(const RowBuffer& row, const std::string& functionText);
    void WriteNameField(std::uint8_t lead, const Stored& name);

    bool WriteHeader(const DocumentHeader& header);
    bool WriteSoftkeys(const RowList& softkeys);
    bool WriteItems(const RowList& items);

    const FsBuildOptions& options_;
    const FunctionDatabase& database_;
    Language language_;
    PropertiesStore& properties_;
    bool menu_ = false;
    ImageBuilder image_;
    std::optional<std::string> error_;
    // Each text stored as a property, with its key and its place, in order.
    struct StoredProperty {
        std::string key;
        std::string text;
        Place place;
    };
    std::vector<StoredProperty> stored_;
    bool PropertiesReadBack();
};

std::optional<std::string> MenuBuilder::Utf8Text(std::string_view text, const Place& place) {
    if (text.size() > kMaxStoredText) {
        Fail(TooLongMessage(place, text.size(), language_));
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> MenuBuilder::EightBitText(std::string_view text, const Place& place) {
    // ASCII is the same in both; most 8-bit fields hold nothing else.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        if (text.size() <= kMaxStoredText) return std::string(text);
        Fail(TooLongMessage(place, text.size(), language_));
        return std::nullopt;
    }
    Windows1251Text converted = Utf8ToWindows1251(text);
    if (converted.malformed) {
        Fail(MalformedMessage(place, language_));
        return std::nullopt;
    }
    if (!converted.unmappable.empty()) {
        Fail(UnmappableMessage(place, converted.unmappable.front(), language_));
        return std::nullopt;
    }
    if (converted.bytes.size() > kMaxStoredText) {
        Fail(TooLongMessage(place, converted.bytes.size(), language_));
        return std::nullopt;
    }
    return std::move(converted.bytes);
}

std::optional<std::string> MenuBuilder::PropertyText(std::string_view text, const Place& place) {
    if (text.size() > kMaxStoredText) {
        Fail(TooLongMessage(place, text.size(), language_));
        return std::nullopt;
    }
    auto key = StoreAsProperty(properties_, text);
    if (!key) {
        Fail(TooManyPropertiesMessage(language_));
        return key;
    }
    stored_.push_back({*key, std::string(text), place});
    return key;
}

// The properties file is looked up by a plain search for the first place a
// key occurs, a value ends at the first CR, and an empty value counts as
// missing: a text that is empty, holds a CR, or holds a later key followed by
// "=" would come back changed. Reading the built file back finds them all.
bool MenuBuilder::PropertiesReadBack() {
    if (stored_.empty()) return true;
    PropertiesStore check;
    check.TakeInput(properties_.PropertiesFileBytes(), std::string());
    for (const StoredProperty& property : stored_) {
        const auto value = check.FindValue(property.key);
        if (!value || *value != property.text) {
            return Fail(UnreadablePropertyMessage(property.place, language_));
        }
    }
    return true;
}

std::optional<Stored> MenuBuilder::MenuName(const DocumentHeader& header) {
    const Place place{Role::Menu, 0, Field::Name};
    std::optional<std::string> bytes;
    std::uint8_t type = 0;
    if (header.nameFromFunction) {
        type = kFunctionId;
        bytes = EightBitText(DisplayNameToFunctionId(database_, language_, header.name), place);
    } else if (options_.saveName) {
        type = kInlineText;
        bytes = Utf8Text(header.name, place);
    } else {
        type = kPropertyKey;
        bytes = PropertyText(header.name, place);
    }
    if (!bytes) return std::nullopt;
    return Stored{type, std::move(*bytes)};
}

std::optional<Stored> MenuBuilder::RowName(const RowBuffer& row, Role role, int index) {
    const Place place{role, index, Field::Name};
    const unsigned nameKind = GetKindField(row.kind, kNameKindShift);
    std::optional<std::string> bytes;
    std::uint8_t type = 0;
    if (nameKind == kFunctionId) {
        const std::string id = DisplayNameToFunctionId(database_, language_, row.name);
        if (id == kSatFunctionId) return Stored{kTitleKey, std::string(kSatTitleKey)};
        if (id == kRcFunctionId) return Stored{kTitleKey, std::string(kRcTitleKey)};
        type = kFunctionId;
        bytes = EightBitText(id, place);
    } else if (nameKind == kTitleKey && role == Role::Item) {
        type = kTitleKey;
        bytes = Utf8Text(row.name, place);
    } else if (options_.saveName) {
        type = kInlineText;
        bytes = Utf8Text(row.name, place);
    } else {
        type = kPropertyKey;
        bytes = PropertyText(row.name, place);
    }
    if (!bytes) return std::nullopt;
    return Stored{type, std::move(*bytes)};
}

void MenuBuilder::WriteNameField(std::uint8_t lead, const Stored& name) {
    image_.Byte(lead);
    image_.Byte(name.type);
    image_.Byte(0x00);
    image_.Length(name.bytes);
    image_.Bytes(name.bytes);
}

// Writes the function field; `written` receives its text as stored, which a
// hide record repeats.
bool MenuBuilder::WriteFunction(const RowBuffer& row, Role role, int index, std::string* written) {
    const Place place{role, index, Field::Function};
    const unsigned kind = GetKindField(row.kind, kFunctionKindShift);
    std::uint8_t kindByte = static_cast<std::uint8_t>(kind);
    std::uint8_t type = kFunctionTextInline;
    std::optional<std::string> bytes;
    if (kind == kPhoneFunction) {
        bytes = EightBitText(DisplayNameToFunctionId(database_, language_, row.function), place);
    } else if ((kind & 0x7) == kBookmark) {
        kindByte = kBookmark;  // also for a bookmark read from the properties file
        if (options_.saveUrl) {
            bytes = EightBitText(row.function, place);
        } else {
            type = kFunctionTextKey;
            bytes = PropertyText(row.function, place);
        }
    } else {
        bytes = EightBitText(row.function, place);
    }
    if (!bytes) return false;
    image_.Byte(kindByte);
    image_.Byte(type);
    image_.Byte(0x00);
    image_.Length(*bytes);
    image_.Bytes(*bytes);
    *written = std::move(*bytes);
    return true;
}

bool MenuBuilder::WriteIconGroup(const RowBuffer& row, int index) {
    struct Slot {
        const std::string& text;
        unsigned kind;
        Field field;
        std::uint8_t closing;  // first of the record's two closing bytes
        bool present;
    };
    const unsigned animKind = GetKindField(row.kind, kAnimIconKindShift);
    const unsigned staticKind = GetKindField(row.kind, kStaticIconKindShift);
    const Slot slots[] = {
        {row.animIcon, animKind, Field::AnimatedIcon, 0x01, !row.animIcon.empty()},
        {row.staticIcon, staticKind, Field::StaticIcon, 0x00, !row.staticIcon.empty()},
        {row.submenuIcon, GetKindField(row.kind, kSubmenuIconKindShift), Field::SubmenuIcon, 0xFF,
         row.hasSubmenuIcon},
    };
    bool anyRecord = false;
    for (const Slot& slot : slots) {
        if (!slot.present) continue;
        std::string text = slot.text;
        // Only standard icons of menus hold standard menu names; the submenu
        // icon is always written as held.
        if (menu_ && slot.kind == kStandardIcon && slot.field == Field::AnimatedIcon) {
            text = AnimatedIdFromStandardName(language_, text);
        } else if (menu_ && slot.kind == kStandardIcon && slot.field == Field::StaticIcon) {
            text = StaticIdFromStandardName(language_, text);
        }
        const auto bytes = EightBitText(text, Place{Role::Item, index, slot.field});
        if (!bytes) return false;
        image_.Byte(0xFF);
        image_.Byte(static_cast<std::uint8_t>(slot.kind));
        image_.Byte(0x00);
        image_.Length(*bytes);
        image_.Bytes(*bytes);
        image_.Byte(slot.closing);
        image_.Byte(0x00);
        anyRecord = true;
    }
    if (row.hasSubmenuIcon) {
        image_.Byte(0xFF);
    } else {
        image_.Bytes(anyRecord ? "\xFF\xFF" : "\xFF\xFF\xFF\xFF");
    }
    return true;
}

void MenuBuilder::WriteConditionTail(const RowBuffer& row, const std::string& functionText) {
    const bool hidden = !row.hide.empty();
    if (row.portalControl) {
        image_.Byte(0x01);
        image_.Byte(0x00);
        image_.Byte(static_cast<std::uint8_t>(kPortalConditionName.size()));
        image_.Bytes(kPortalConditionName);
        image_.Byte(row.activeIfPortal ? 0x01 : 0x00);
        image_.Byte(hidden ? 0x01 : 0x00);
    } else {
        image_.Byte(0x00);
        image_.Byte(hidden ? 0x01 : 0x00);
    }
    if (hidden) {
        image_.Byte(0x00);
        image_.Length(functionText);
        image_.Bytes(functionText);
    }
}

bool MenuBuilder::WriteHeader(const DocumentHeader& header) {
    image_.Byte(kDocumentMark);
    image_.Byte(menu_ ? kMenuDocument : kListDocument);
    const auto name = MenuName(header);
    if (!name) return false;
    WriteNameField(menu_ && !header.itemsNameUnderIcon ? 0x01 : 0x00, *name);
    image_.Byte(0x00);
    image_.Byte(static_cast<std::uint8_t>(kVersionText.size()));
    image_.Bytes(kVersionText);
    if (header.iconEnabled) {
        const auto icon = EightBitText(header.iconName, Place{Role::Menu, 0, Field::MenuIcon});
        if (!icon) return false;
        image_.Byte(0x01);
        image_.Byte(0x00);
        image_.Length(*icon);
        image_.Bytes(*icon);
        image_.Byte(0xFF);
        image_.Byte(0x00);
    }
    // Header separator.
    image_.Byte(0xFF);
    image_.Byte(0xFF);
    image_.Byte(0x00);
    return true;
}

bool MenuBuilder::WriteSoftkeys(const RowList& softkeys) {
    const int count = softkeys.Count();
    if (count == 0) {
        image_.Byte(0x00);
        image_.Byte(0x00);
        return true;
    }
    RowBuffer row;
    for (int i = 0; i < count; ++i) {
        row.rowIndex = i;
        ReadSoftkeyRow(softkeys, row);
        const auto name = RowName(row, Role::Softkey, i);
        if (!name) return false;
        // The first record's lead byte is the softkey count.
        WriteNameField(i == 0 ? static_cast<std::uint8_t>(count) : 0x00, *name);
        image_.Byte(0x00);
        image_.Byte(static_cast<std::uint8_t>(i));
        image_.Byte(0x00);
        image_.Byte(0x00);
        std::string functionText;
        if (!WriteFunction(row, Role::Softkey, i, &functionText)) return false;
        image_.Byte(0x00);
        if (image_.Overflowed()) return false;
    }
    image_.Byte(0x00);
    image_.Byte(0x00);
    return true;
}

bool MenuBuilder::WriteItems(const RowList& items) {
    const int count = items.Count();
    image_.Byte(static_cast<std::uint8_t>(count));
    RowBuffer row;
    for (int i = 0; i < count; ++i) {
        row.rowIndex = i;
        ReadItemRow(items, row);
        const auto name = RowName(row, Role::Item, i);
        if (!name) return false;
        WriteNameField(0x00, *name);
        if (!WriteIconGroup(row, i)) return false;
        std::string functionText;
        if (!WriteFunction(row, Role::Item, i, &functionText)) return false;
        WriteConditionTail(row, functionText);
        if (image_.Overflowed()) return false;
    }
    return true;
}

FsBuildResult MenuBuilder::Build(const DocumentHeader& header, const RowList& softkeys,
                                 const RowList& items) {
    BeginPropertiesOutput(properties_);
    menu_ = header.documentKind == DocumentKind::Menu;
    const bool built = WriteHeader(header) && WriteSoftkeys(softkeys) && WriteItems(items) &&
                       PropertiesReadBack();
    if (image_.Overflowed()) return FsBuildError{ImageTooLargeMessage(language_)};
    if (!built) return FsBuildError{error_.value_or(std::string())};
    return image_.Take();
}

}  // namespace

FsBuildResult BuildFsMenu(const DocumentHeader& header, const RowList& softkeys,
                          const RowList& items, const FsBuildOptions& options,
                          const FunctionDatabase& database, Language language,
                          PropertiesStore& properties) {
    MenuBuilder builder(options, database, language, properties);
    return builder.Build(header, softkeys, items);
}

}  // namespace zelkor
