#pragma once

// Why an image is not an FS menu file, and why a document cannot be saved
// faithfully: codes and places only. app/texts renders them as sentences.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace zelkor {

// Whose field a place names: the document's header, a softkey or an item.
enum class FsRole : std::uint8_t { Header, Softkey, Item };

// The parts of a file that the reader names in its errors.
enum class FsPart : std::uint8_t {
    MenuName,
    VersionField,
    MenuIconRecord,
    HeaderSeparator,
    SoftkeyCount,
    SoftkeyBlock,
    SoftkeyBlockEnd,
    ItemCount,
    Name,  // of a softkey or an item
    PositionField,
    FunctionField,
    EndByte,
    IconGroup,
    AnimatedIconRecord,
    StaticIconRecord,
    SubmenuIconRecord,
    ConditionTail,
    PortalRecord,
    HideRecord,
};

enum class FsReadErrorCode : std::uint8_t {
    PastImageEnd,     // a field needs `needed` bytes beyond the image's end
    MenuNameType,     // found[0]: the type byte, not 0, 1 or 2
    HeaderSeparator,  // found[0..2]: not 0xFF 0xFF 0x00
    NameType,         // found[0]: a softkey or item name's type byte above 3
    FunctionType,     // found[0]: not 0x64 or 0x65
    IconLeadByte,     // found[0]: the lead byte before type byte 0x00, not 0xFF
    IconType,         // found[0]: an icon record's type byte, not 0 or 1
    AfterStaticIcon,  // found[0..1]: neither 0xFF 0xFF, 0x00 0x64 nor a submenu record
    ConditionTail,    // found[0..1]: not 0x00 0x00, 0x01 0x00 or 0x00 0x01
};

struct FsReadError {
    FsReadErrorCode code = FsReadErrorCode::PastImageEnd;
    std::size_t offset = 0;  // of the offending byte, or of a field that does not fit
    FsRole role = FsRole::Header;
    int row = 0;  // the softkey's or item's position, from 0
    FsPart part = FsPart::MenuName;
    std::uint8_t found[3] = {0, 0, 0};
    std::size_t needed = 0;  // PastImageEnd: the bytes the field needs
    // The length of the file read; an offset at or beyond it lies in the zero
    // bytes the reader sees after the end: the file is cut short there.
    std::size_t fileSize = std::numeric_limits<std::size_t>::max();
};

// The fields that the writer names in its refusals.
enum class FsField : std::uint8_t {
    Name,
    Function,
    AnimatedIcon,
    StaticIcon,
    SubmenuIcon,
    MenuIcon
};

enum class FsBuildErrorCode : std::uint8_t {
    TextTooLong,          // the stored form needs `bytes` bytes; at most 255 fit
    UnmappableCharacter,  // `character` has no byte in Windows-1251 (an 8-bit field)
    MalformedText,        // the text is not valid UTF-8
    TooManyProperties,    // more than 255 texts would go to the properties file
    EmptyProperty,        // an empty text cannot be a property: it would read as its key
    LineBreakInProperty,  // a CR ends a property's value: the text would be cut there
    PropertyKeyInText,    // the text holds `key` and "=", the key of the text at `keyPlace`,
                          // whose lookup would find this text instead
    UnreadableProperty,   // the text would not read back from the properties file
    ImageTooLarge,        // the image would be larger than 327,680 bytes
    TooManyRows,          // the role's list holds `bytes` rows; the file counts at most 255
    ReadBackDiffers,      // the file built reads back with another value in this field
};

// A field of the document: the header, or a row of a list, and which text.
struct FsPlace {
    FsRole role = FsRole::Header;
    int row = 0;  // from 0; unused for the header
    FsField field = FsField::Name;
    friend bool operator==(const FsPlace&, const FsPlace&) = default;
};

struct FsBuildError {
    FsBuildErrorCode code = FsBuildErrorCode::TextTooLong;
    FsRole role = FsRole::Header;
    int row = 0;  // from 0; unused for the header
    FsField field = FsField::Name;
    std::size_t bytes = 0;
    char32_t character = 0;
    std::string key{};   // PropertyKeyInText: the key the text holds
    FsPlace keyPlace{};  // PropertyKeyInText: the field whose key that is
};

}  // namespace zelkor
