#pragma once

// Every constant of the FS menu file, for the reader and the writer alike.
// Every length in the file is two bytes, high byte first, the high byte
// always 0x00: a stored text is 0 to 255 bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/menu_document.h"

namespace zelkor {

// Reader and writer handle a file as one image of this size; the file itself
// may be shorter (the reader sees zero bytes after its end).
constexpr std::size_t kMaxImageSize = 327680;  // 0x50000

// Longest stored text: the length is one byte.
constexpr std::size_t kMaxStoredText = 255;

// Softkeys and items per file are one byte each: kMaxRows of the model.

// File header: the first two bytes. Only 0x09 0x02 makes a menu document.
constexpr std::uint8_t kDocumentMark = 0x09;
constexpr std::uint8_t kMenuDocument = 0x02;
constexpr std::uint8_t kListDocument = 0x01;
// Offset of the style byte, which is also the lead byte of the menu name field.
constexpr std::size_t kStyleByteOffset = 2;
// Style byte of a menu: item names under the icons, or not; lists write 0x00.
constexpr std::uint8_t kStyleNamesUnderIcons = 0x00;
constexpr std::uint8_t kStyleNoNamesUnderIcons = 0x01;

// Type byte of a name field: how its text is to be taken, the NameKind.
constexpr std::uint8_t kNameInlineText = static_cast<std::uint8_t>(NameKind::InlineText);
constexpr std::uint8_t kNamePropertyKey = static_cast<std::uint8_t>(NameKind::PropertyKey);
constexpr std::uint8_t kNameFunctionId = static_cast<std::uint8_t>(NameKind::FunctionId);
constexpr std::uint8_t kNameTitleKey = static_cast<std::uint8_t>(NameKind::TitleKey);

// Version field: 0x00, the length 0x03, "1.5".
constexpr std::string_view kVersionText = "1.5";

// Menu icon record: 0x01 0x00, L, the icon name, then its closing bytes.
constexpr std::uint8_t kMenuIconMark[2] = {0x01, 0x00};
constexpr std::uint8_t kMenuIconClosing[2] = {0xFF, 0x00};

// Header separator.
constexpr std::uint8_t kHeaderSeparator[3] = {0xFF, 0xFF, 0x00};

// Softkey block: without softkeys, and after the last softkey.
constexpr std::uint8_t kSoftkeyBlockEnd[2] = {0x00, 0x00};

// Icon records: lead byte, type byte (the IconKind), 0x00, L, the text, then
// two closing bytes that differ by slot.
constexpr std::uint8_t kIconRecordLead = 0xFF;
constexpr std::uint8_t kIconOther = static_cast<std::uint8_t>(IconKind::Other);
constexpr std::uint8_t kIconStandard = static_cast<std::uint8_t>(IconKind::Standard);
constexpr std::uint8_t kAnimatedIconClosing[2] = {0x01, 0x00};
constexpr std::uint8_t kStaticIconClosing[2] = {0x00, 0x00};
constexpr std::uint8_t kSubmenuIconClosing[2] = {0xFF, 0x00};
// The end of the icon group: 0xFF four times without icons, twice after the
// static icon record, once after the submenu icon record.
constexpr std::uint8_t kIconGroupEnd = 0xFF;
constexpr std::size_t kNoIconsEndLength = 4;
constexpr std::size_t kIconsEndLength = 2;
constexpr std::size_t kSubmenuEndLength = 1;

// Type byte of a function field.
constexpr std::uint8_t kFunctionTextInline = 0x64;  // 'd': the text follows
constexpr std::uint8_t kFunctionTextKey = 0x65;     // 'e': a property key (bookmarks)
// The function kind is the low four bits of the field's lead byte.
constexpr std::uint8_t kFunctionKindMask = 0x0F;

// Condition tail: its first two bytes.
constexpr std::uint8_t kTailNone[2] = {0x00, 0x00};
constexpr std::uint8_t kTailPortal[2] = {0x01, 0x00};
constexpr std::uint8_t kTailHide[2] = {0x00, 0x01};
// The portal record names its condition; a byte V (the value asked for) and
// a byte B (a hide record follows) end it.
constexpr std::string_view kPortalConditionName = "OperatorPortalActive";

// The two title keys that stand for phone functions.
constexpr std::string_view kSatTitleKey = "com.siemens.mp.SATTitle";
constexpr std::string_view kSatFunctionId = "ELSE_SATKITMENU";
constexpr std::string_view kRcTitleKey = "com.siemens.mp.RCTitle";
constexpr std::string_view kRcFunctionId = "ELSE_REMOTESATK";

}  // namespace zelkor
