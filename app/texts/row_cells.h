#pragma once

// What the lists (and the JSON of zelkor-fs) show for a row: its cells as
// display texts in the interface language. Stored forms stay in the rows.

#include <array>
#include <string>
#include <string_view>

#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The columns of the item list and of the softkey list.
enum ItemColumn : int {
    kItemNameColumn = 0,
    kItemFunctionColumn = 1,
    kItemAnimIconColumn = 2,
    kItemStaticIconColumn = 3,
    kItemSubmenuIconColumn = 4,
    kItemPortalColumn = 5,
    kItemActiveColumn = 6,
    kItemHideColumn = 7,
};
inline constexpr int kItemColumnCount = 8;
enum SoftkeyColumn : int { kSoftkeyNameColumn = 0, kSoftkeyFunctionColumn = 1 };
inline constexpr int kSoftkeyColumnCount = 2;

// The texts of the portal and hide columns, the same in both languages.
inline constexpr std::string_view kPortalEnable = "Enable";
inline constexpr std::string_view kPortalDisable = "Disable";
inline constexpr std::string_view kPortalTrue = "TRUE";
inline constexpr std::string_view kPortalFalse = "FALSE";
inline constexpr std::string_view kHideYes = "Yes";

// How stored forms are shown: by the database's names in `language`.
struct DisplayContext {
    const FunctionDatabase& db;
    Language language;
    DocumentKind documentKind;
};

// True when `icon` shows as a standard menu name: a standard icon of a menu
// (its text a standard-menu id). Its slot's JSON member then gives the id.
bool ShowsStandardMenuName(const Icon& icon, DocumentKind documentKind);

// A name: a function id by its display name, any other text as it is.
std::string NameText(const RowName& name, const DisplayContext& context);
// A function: a phone function by its display name, a link by its text.
std::string FunctionText(const RowFunction& function, const DisplayContext& context);
// An icon: in menus, a standard animated or static icon by its standard menu
// name; any other icon by its text.
std::string AnimIconText(const Icon& icon, const DisplayContext& context);
std::string StaticIconText(const Icon& icon, const DisplayContext& context);
// The menu name of the header: a function by its display name.
std::string HeaderNameText(const DocumentHeader& header, const DisplayContext& context);

// The switches as the portal and hide columns show them.
std::string_view PortalText(bool portalControl);
std::string_view ActiveText(bool portalControl,
                            bool activeIfPortal);  // empty without portal control
std::string_view HideText(bool hide);              // "Yes" or empty

// One cell of a row (empty for a column the list does not have), so that a
// view asking cell by cell makes only that one.
std::string CellText(const ItemRow& item, int column, const DisplayContext& context);
std::string CellText(const SoftkeyRow& softkey, int column, const DisplayContext& context);

// The stored form behind a cell that shows a name for it (a function id, a
// standard-menu id), or empty for a cell that shows its text as stored.
std::string StoredFormBehind(const ItemRow& item, int column, DocumentKind documentKind);
std::string StoredFormBehind(const SoftkeyRow& softkey, int column);

std::array<std::string, kItemColumnCount> ItemCells(const ItemRow& item,
                                                    const DisplayContext& context);
std::array<std::string, kSoftkeyColumnCount> SoftkeyCells(const SoftkeyRow& softkey,
                                                          const DisplayContext& context);

}  // namespace zelkor
