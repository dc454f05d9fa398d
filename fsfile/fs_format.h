#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelkor {

// Constants of the FS menu file. Every length in the file is two bytes, high
// byte first, the high byte always 0x00: a stored text is 0 to 255 bytes.

// Reader and writer handle a file as one image of this size; the file itself
// may be shorter (the reader sees zero bytes after its end).
constexpr std::size_t kMaxImageSize = 327680;  // 0x50000

// Longest stored text: the length is one byte.
constexpr std::size_t kMaxStoredText = 255;

// Softkeys and items per file: the counts are one byte.
constexpr std::size_t kMaxRowsPerList = 255;

// First two bytes of the file. Only 0x09 0x02 makes a menu document.
constexpr std::uint8_t kDocumentMark = 0x09;
constexpr std::uint8_t kMenuDocument = 0x02;
constexpr std::uint8_t kListDocument = 0x01;

// Type byte of a name field: how its text is to be taken.
enum NameType : unsigned {
    kInlineText = 0,   // the name in UTF-8
    kPropertyKey = 1,  // a key of the companion properties file
    kFunctionId = 2,   // a phone function id (8-bit text)
    kTitleKey = 3,     // a title key in UTF-8 (softkey and item names only)
};

// Type byte of an icon record.
enum IconKind : unsigned {
    kOtherIcon = 0,     // a picture file name
    kStandardIcon = 1,  // a standard-menu id (menus, animated and static) or a built-in icon name
};

// Type byte of a function field.
constexpr std::uint8_t kFunctionTextInline = 0x64;  // 'd': the text follows
constexpr std::uint8_t kFunctionTextKey = 0x65;     // 'e': a property key (bookmarks)

// The two title keys that stand for phone functions.
constexpr std::string_view kSatTitleKey = "com.siemens.mp.SATTitle";
constexpr std::string_view kSatFunctionId = "ELSE_SATKITMENU";
constexpr std::string_view kRcTitleKey = "com.siemens.mp.RCTitle";
constexpr std::string_view kRcFunctionId = "ELSE_REMOTESATK";

// Fixed texts the writer emits.
constexpr std::string_view kVersionText = "1.5";
constexpr std::string_view kPortalConditionName = "OperatorPortalActive";

}  // namespace zelkor
