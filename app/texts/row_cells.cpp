/*
 * Computes what the table cells of items and softkeys show, and which stored text lies behind a
 * cell that shows something else. Ids of phone functions and standard icons are turned into
 * display names in the context's language; other texts appear as they are stored. CellText and
 * StoredFormBehind go by the same conditions, column by column, and have to be changed together.
 * ItemCells and SoftkeyCells collect a whole row through CellText.
 */
#include "app/texts/row_cells.h"

#include "vocab/display_names.h"

namespace zelkor {

// Both conditions are needed: in a document of another kind, even a standard icon shows its stored
// text. The icon cells and StoredFormBehind share this test, so they cannot disagree.
bool ShowsStandardMenuName(const Icon& icon, DocumentKind documentKind) {
    return documentKind == DocumentKind::Menu && icon.kind == IconKind::Standard;
}

std::string NameText(const RowName& name, const DisplayContext& context) {
    // Just a name of kind FunctionId holds an id to look up; a name typed as text is shown
    // unchanged even if it reads like an id.
    if (name.kind != NameKind::FunctionId) return name.text;
    return FunctionIdToDisplayName(context.db, context.language, name.text);
}

std::string FunctionText(const RowFunction& function, const DisplayContext& context) {
    // Only phone functions have display names: a link whose text equals a
    // function id shows its text.
    if (function.kind != FunctionKind::PhoneFunction) return function.text;
    return FunctionIdToDisplayName(context.db, context.language, function.text);
}

// Animated and static icons have separate lookups, because the same standard icon is found by a
// different id in each column. Neither needs the function database.
std::string AnimIconText(const Icon& icon, const DisplayContext& context) {
    if (!ShowsStandardMenuName(icon, context.documentKind)) return icon.text;
    return StandardNameFromAnimatedId(context.language, icon.text);
}

std::string StaticIconText(const Icon& icon, const DisplayContext& context) {
    if (!ShowsStandardMenuName(icon, context.documentKind)) return icon.text;
    return StandardNameFromStaticId(context.language, icon.text);
}

std::string HeaderNameText(const DocumentHeader& header, const DisplayContext& context) {
    // The header marks a name taken from a function with a flag, where rows use NameKind; the
    // lookup is the same.
    if (!header.nameFromFunction) return header.name;
    return FunctionIdToDisplayName(context.db, context.language, header.name);
}

std::string_view PortalText(bool portalControl) {
    return portalControl ? kPortalEnable : kPortalDisable;
}

std::string_view ActiveText(bool portalControl, bool activeIfPortal) {
    // Without portal control the cell stays empty, whatever activeIfPortal holds, so a value left
    // in that flag does not show.
    if (!portalControl) return {};
    return activeIfPortal ? kPortalTrue : kPortalFalse;
}

// The explicit empty view gives both branches a common type; a row that is not hidden has an empty
// cell.
std::string_view HideText(bool hide) { return hide ? kHideYes : std::string_view(); }

std::string CellText(const ItemRow& item, int column, const DisplayContext& context) {
    switch (column) {
        case kItemNameColumn:
            return NameText(item.name, context);
        case kItemFunctionColumn:
            return FunctionText(item.function, context);
        case kItemAnimIconColumn:
            return AnimIconText(item.animIcon, context);
        case kItemStaticIconColumn:
            return StaticIconText(item.staticIcon, context);
        case kItemSubmenuIconColumn:
            // Submenu icons get no standard name, and their text is ignored while hasSubmenuIcon
            // is false.
            return item.hasSubmenuIcon ? item.submenuIcon.text : std::string();
        case kItemPortalColumn:
            return std::string(PortalText(item.portalControl));
        case kItemActiveColumn:
            return std::string(ActiveText(item.portalControl, item.activeIfPortal));
        case kItemHideColumn:
            return std::string(HideText(item.hide));
        default:
            // An unknown column gives an empty cell and no error.
            return {};
    }
}

std::string CellText(const SoftkeyRow& softkey, int column, const DisplayContext& context) {
    switch (column) {
        case kSoftkeyNameColumn:
            return NameText(softkey.name, context);
        case kSoftkeyFunctionColumn:
            return FunctionText(softkey.function, context);
        default:
            return {};
    }
}

namespace {

// Uses the condition of NameText: where that looks up a display name, this returns the id it
// started from.
std::string StoredNameBehind(const RowName& name) {
    return name.kind == NameKind::FunctionId ? name.text : std::string();
}

// The counterpart of FunctionText. A link gives an empty string, because its cell already shows
// the stored text.
std::string StoredFunctionBehind(const RowFunction& function) {
    return function.kind == FunctionKind::PhoneFunction ? function.text : std::string();
}

}  // namespace

// An empty result means that there is no separate stored form to tell of. For a standard animated
// icon in a menu the cell shows its name and this returns its id; in another kind of document the
// cell shows the id itself and this returns nothing.
std::string StoredFormBehind(const ItemRow& item, int column, DocumentKind documentKind) {
    switch (column) {
        case kItemNameColumn:
            return StoredNameBehind(item.name);
        case kItemFunctionColumn:
            return StoredFunctionBehind(item.function);
        case kItemAnimIconColumn:
            return ShowsStandardMenuName(item.animIcon, documentKind) ? item.animIcon.text
                                                                      : std::string();
        case kItemStaticIconColumn:
            return ShowsStandardMenuName(item.staticIcon, documentKind) ? item.staticIcon.text
                                                                        : std::string();
        // Submenu icon, portal, active and hide cells show no looked-up names, so there is nothing
        // behind them.
        default:
            return {};
    }
}

std::string StoredFormBehind(const SoftkeyRow& softkey, int column) {
    switch (column) {
        case kSoftkeyNameColumn:
            return StoredNameBehind(softkey.name);
        case kSoftkeyFunctionColumn:
            return StoredFunctionBehind(softkey.function);
        default:
            return {};
    }
}

std::array<std::string, kItemColumnCount> ItemCells(const ItemRow& item,
                                                    const DisplayContext& context) {
    std::array<std::string, kItemColumnCount> cells;
    // Relies on the column constants running from 0 to kItemColumnCount - 1; a number in that
    // range without a case in CellText leaves its cell empty.
    for (int column = 0; column < kItemColumnCount; ++column) {
        cells[static_cast<std::size_t>(column)] = CellText(item, column, context);
    }
    return cells;
}

std::array<std::string, kSoftkeyColumnCount> SoftkeyCells(const SoftkeyRow& softkey,
                                                          const DisplayContext& context) {
    // The cells are listed by hand, name before function. A new softkey column has to be added
    // here as well, or its cell stays an empty string.
    return {CellText(softkey, kSoftkeyNameColumn, context),
            CellText(softkey, kSoftkeyFunctionColumn, context)};
}

}  // namespace zelkor
