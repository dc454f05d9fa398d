#pragma once

// The open document as values: what an FS menu file holds, and nothing of
// how the interface shows it. Texts are UTF-8. Stored forms are kept as the
// file holds them: function ids, standard-menu ids and icon names as stored,
// names stored as property keys already resolved to their texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vocab/link_kinds.h"

namespace zelkor {

// Menu documents begin 0x09 0x02; every other pair makes a list document.
enum class DocumentKind : std::uint8_t { Menu, List };

// How a name is stored (the type byte of its field).
enum class NameKind : std::uint8_t {
    InlineText = 0,   // a text, in UTF-8
    PropertyKey = 1,  // a text kept in the companion properties file
    FunctionId = 2,   // a phone function id; shown by its display name
    TitleKey = 3,     // a title key in UTF-8 (softkey and item names only)
};
inline constexpr unsigned kHighestNameKind = 3;

// How an icon text is taken (the type byte of its record).
enum class IconKind : std::uint8_t {
    Other = 0,  // a picture file name
    Standard =
        1,  // a standard-menu id (animated and static icons of menus) or a built-in icon name
};
inline constexpr unsigned kHighestIconKind = 1;

struct Icon {
    IconKind kind = IconKind::Other;
    std::string text{};  // as stored; empty: no icon in that slot
    friend bool operator==(const Icon&, const Icon&) = default;
};

// What a softkey and an item share: the name and the function.
struct RowName {
    NameKind kind = NameKind::InlineText;
    std::string text{};  // the text, or the function id of NameKind::FunctionId
    friend bool operator==(const RowName&, const RowName&) = default;
};

struct RowFunction {
    FunctionKind kind = FunctionKind::PhoneFunction;
    std::string text{};  // the function id, or the link's text
    friend bool operator==(const RowFunction&, const RowFunction&) = default;
};

struct SoftkeyRow {
    RowName name{};
    RowFunction function{};
    friend bool operator==(const SoftkeyRow&, const SoftkeyRow&) = default;
};

struct ItemRow {
    RowName name{};
    RowFunction function{};
    Icon animIcon{};
    Icon staticIcon{};
    bool hasSubmenuIcon = false;
    Icon submenuIcon{};           // meaningful only with hasSubmenuIcon
    bool portalControl = false;   // shown only under operator portal control
    bool activeIfPortal = false;  // with portalControl: the value the portal condition requires
    bool hide = false;            // hidden when the function is not accessible
    friend bool operator==(const ItemRow&, const ItemRow&) = default;
};

// The menu as a whole: its name, its icon and its display switches.
struct DocumentHeader {
    DocumentKind documentKind = DocumentKind::List;
    bool itemsNameUnderIcon = false;  // menus: item names shown under the icons
    bool disableIcons = false;        // lists: inferred at a read, not stored in the file
    bool nameFromFunction = false;    // the menu name is a phone function
    std::string name{};               // that function's id, or the name text
    bool iconEnabled = false;         // the menu icon record is present
    std::string iconName{};           // a built-in icon name; empty when absent
    friend bool operator==(const DocumentHeader&, const DocumentHeader&) = default;
};

struct MenuDocument {
    DocumentHeader header{};
    std::vector<SoftkeyRow> softkeys{};
    std::vector<ItemRow> items{};
    friend bool operator==(const MenuDocument&, const MenuDocument&) = default;
};

// Softkeys and items per document: the file counts them in one byte.
inline constexpr std::size_t kMaxRows = 255;

// The icon that switching "Disable icons" off gives every item of a list.
inline constexpr const char* kDefaultListIcon = "I_HL_Calculator";

// The rows of a list document with "Disable icons" switched on (icons gone)
// or off (every item gets kDefaultListIcon, standard, as animated and static icon).
void ApplyDisableIcons(std::vector<ItemRow>& items, bool disable);

}  // namespace zelkor
