/*
 * Words the differences between two menus, both as single names of fields and values and as
 * finished lines. The lookups return views from the table of the requested language. The line
 * builders take DiffValues whose field name and values are already text, so the only words
 * RowDiffLineText looks up itself are the row's word and the pattern around it, and
 * HeaderDiffLineText needs no language. Quoted values of header and row lines alike pass through
 * SideText, which keeps their quoting and stored forms uniform.
 */
#include "app/texts/diff_messages.h"

#include <cstddef>

#include "app/texts/quoted_text.h"
#include "app/texts/row_cells.h"
#include "app/texts/text_pattern.h"

namespace zelkor {
namespace {

// The views point at string literals, which last as long as the program, so the functions below
// can hand them out without copying.
struct DiffTextSet {
    // The header fields.
    std::string_view documentKind, itemsNameUnderIcon, menuName, menuIcon;
    // The header's values.
    std::string_view menu, list, on, off;
    // The columns of the lists.
    std::string_view name, function, animatedIcon, staticIcon, submenuIcon, portalControl,
        activeIfPortal, hide;
    // The rows; {1}: the row's word, {2}: its number, then the name or the new place.
    std::string_view item, softkey;
    // The number in {2} counts in the second menu for an added row, but in the first menu for a
    // removed or moved one.
    std::string_view added;    // {3}: the name
    std::string_view removed;  // {3}: the name
    std::string_view moved;    // {3}: the new number, {4}: the name
};

// The row patterns open with {1}, so the words for item and softkey also stand at the start of a
// line; they are kept in lower case there.
const DiffTextSet kEnglish = {
    .documentKind = "document kind",
    .itemsNameUnderIcon = "items name under icon",
    .menuName = "menu name",
    .menuIcon = "menu icon",
    .menu = "menu",
    .list = "list",
    .on = "on",
    .off = "off",
    .name = "name",
    .function = "function",
    .animatedIcon = "animated icon",
    .staticIcon = "static icon",
    .submenuIcon = "submenu icon",
    .portalControl = "portal control",
    .activeIfPortal = "active if portal",
    .hide = "hide",
    .item = "item",
    .softkey = "softkey",
    .added = "{1} {2} added: {3}",
    .removed = "{1} {2} removed: {3}",
    .moved = "{1} {2} moved to {3}: {4}",
};

const DiffTextSet kRussian = {
    .documentKind = "вид документа",
    .itemsNameUnderIcon = "имена пунктов под иконкой",
    .menuName = "название меню",
    .menuIcon = "иконка меню",
    .menu = "меню",
    .list = "список",
    .on = "вкл.",
    .off = "выкл.",
    .name = "имя",
    .function = "функция",
    .animatedIcon = "анимированная иконка",
    .staticIcon = "статическая иконка",
    .submenuIcon = "иконка подменю",
    .portalControl = "управление порталом",
    .activeIfPortal = "активен при портале",
    .hide = "скрывать",
    .item = "пункт",
    .softkey = "софтклавиша",
    .added = "{1} {2} добавлен: {3}",
    .removed = "{1} {2} удалён: {3}",
    .moved = "{1} {2} перемещён на {3}: {4}",
};

const DiffTextSet& DiffTexts(Language language) {
    return language == Language::English ? kEnglish : kRussian;
}

// "A" or "A" (STORED), or for an empty text "" .
std::string SideText(const DiffSide& side, bool withStored) {
    std::string text = "\"" + QuotedTextPart(side.shown) + "\"";
    // The stored form is added only if the caller wants it, it is not empty and it says something
    // the shown text does not. Shown "Menu" with stored "X1" gives "Menu" (X1) after the quotes.
    if (withStored && !side.stored.empty() && side.stored != side.shown) {
        text += " (" + QuotedTextPart(side.stored) + ")";
    }
    return text;
}

// "name: "A" -> "B"".
std::string ChangeText(const DiffValues& values) {
    // Stored forms matter when they differ between the sides: "Menu" stored as X1 and as X2 reads
    // "Menu" (X1) -> "Menu" (X2), where the shown texts alone would look equal. With the same
    // stored form on both sides they are left out.
    const bool withStored = values.a.stored != values.b.stored;
    return values.field + ": " + SideText(values.a, withStored) + " -> " +
           SideText(values.b, withStored);
}

}  // namespace

std::string_view HeaderFieldText(HeaderField field, Language language) {
    const DiffTextSet& texts = DiffTexts(language);
    switch (field) {
        case HeaderField::DocumentKind:
            return texts.documentKind;
        case HeaderField::ItemsNameUnderIcon:
            return texts.itemsNameUnderIcon;
        case HeaderField::MenuName:
            return texts.menuName;
        case HeaderField::MenuIcon:
            return texts.menuIcon;
    }
    return {};
}

// The role has to come with the column, since the two lists number their columns separately.
std::string_view DiffColumnText(FsRole role, int column, Language language) {
    const DiffTextSet& texts = DiffTexts(language);
    // For softkeys a column other than the name reads as the function; there is no empty result as
    // there is for items.
    if (role == FsRole::Softkey) return column == kSoftkeyNameColumn ? texts.name : texts.function;
    switch (column) {
        case kItemNameColumn:
            return texts.name;
        case kItemFunctionColumn:
            return texts.function;
        case kItemAnimIconColumn:
            return texts.animatedIcon;
        case kItemStaticIconColumn:
            return texts.staticIcon;
        case kItemSubmenuIconColumn:
            return texts.submenuIcon;
        case kItemPortalColumn:
            return texts.portalControl;
        case kItemActiveColumn:
            return texts.activeIfPortal;
        case kItemHideColumn:
            return texts.hide;
        // A number that is no item column gives an empty view, so callers must be ready for a
        // missing name.
        default:
            return {};
    }
}

std::string_view DocumentKindText(DocumentKind kind, Language language) {
    const DiffTextSet& texts = DiffTexts(language);
    return kind == DocumentKind::Menu ? texts.menu : texts.list;
}

std::string_view OnOffText(bool on, Language language) {
    const DiffTextSet& texts = DiffTexts(language);
    return on ? texts.on : texts.off;
}

std::string HeaderDiffLineText(HeaderField field, const DiffValues& values) {
    // The header's switches and kind show without quotes.
    if (field == HeaderField::MenuName) return ChangeText(values);
    // Stored forms do not appear on these lines, even where the two sides store different ones.
    return values.field + ": " + values.a.shown + " -> " + values.b.shown;
}

std::string RowDiffLineText(const RowDifference& row, const DiffValues& name,
                            const std::vector<DiffValues>& changes, Language language) {
    const DiffTextSet& texts = DiffTexts(language);
    const std::string_view what = row.role == FsRole::Item ? texts.item : texts.softkey;
    // Row indices count from 0 and the printed numbers from 1, so rowA 3 prints as 4.
    const std::string rowA = std::to_string(row.rowA + 1);
    const std::string rowB = std::to_string(row.rowB + 1);
    switch (row.change) {
        case RowChange::Added:
            // An added row exists in the second menu alone, so its name comes from side b; a
            // removed one takes side a for the same reason.
            return FillPattern(texts.added, {what, rowB, SideText(name.b, false)});
        case RowChange::Removed:
            return FillPattern(texts.removed, {what, rowA, SideText(name.a, false)});
        case RowChange::Moved:
            return FillPattern(texts.moved, {what, rowA, rowB, SideText(name.a, false)});
        case RowChange::Changed:
            break;
    }
    // A changed row is put together by hand because the number of its changes varies, which a
    // pattern with fixed slots cannot express.
    std::string line = std::string(what) + " " + rowA;
    // A row that also changed its place shows both numbers: rowA 2 and rowB 4 give "item 3 -> 5:
    // ", while equal indices give "item 3: ".
    if (row.rowB != row.rowA) line += " -> " + rowB;
    line += ": ";
    for (std::size_t k = 0; k < changes.size(); ++k) {
        // The separator goes before each change but the first, so the line does not end in "; ".
        if (k > 0) line += "; ";
        line += ChangeText(changes[k]);
    }
    return line;
}

// These words take no language and are separate from the table's patterns, so rewording or
// translating a printed line leaves the --json output as it is.
std::string_view RowChangeName(RowChange change) {
    switch (change) {
        case RowChange::Added:
            return "added";
        case RowChange::Removed:
            return "removed";
        case RowChange::Moved:
            return "moved";
        case RowChange::Changed:
            return "changed";
    }
    return {};
}

}  // namespace zelkor
