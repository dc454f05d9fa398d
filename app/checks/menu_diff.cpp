/*
 * Compares two menu documents and turns the differences into values and printable lines. DiffMenus
 * checks the header fields, then has DiffRows align the softkeys and the items by a longest common
 * subsequence and class the remaining rows. The MenuDiff it returns holds just field names, row
 * indexes and column numbers, no texts. The functions that produce values therefore need the same
 * two documents, unchanged and in the same order as in the comparison. One group of them gives
 * each side as shown in a language, the other gives the stored form, which does not depend on the
 * language.
 */
#include "app/checks/menu_diff.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

#include "app/texts/diff_messages.h"
#include "app/texts/row_cells.h"

namespace zelkor {
namespace {

// A hash of a row's name and function texts: rows that are equal have
// equal hashes, so most pairs of rows that differ are told apart by it alone.
template <typename Row>
std::vector<std::size_t> RowHashes(const std::vector<Row>& rows) {
    std::vector<std::size_t> hashes;
    hashes.reserve(rows.size());
    for (const Row& row : rows) {
        const std::size_t name = std::hash<std::string_view>{}(row.name.text);
        // The factor 31 makes the order count, so a row with its two texts swapped normally hashes
        // differently. Overflow merely wraps, as the type is unsigned.
        hashes.push_back(name * 31 + std::hash<std::string_view>{}(row.function.text));
    }
    return hashes;
}

// Tells whether a[i] and b[j] are equal, their hashes first.
template <typename Row>
class RowEquality {
public:
    // Hashes each row once up front, because the table in CommonRows asks for every pair of rows.
    // The object keeps references to both vectors, so they must outlive it and stay unchanged.
    RowEquality(const std::vector<Row>& a, const std::vector<Row>& b)
        : a_(a), b_(b), hashA_(RowHashes(a)), hashB_(RowHashes(b)) {}
    bool operator()(std::size_t i, std::size_t j) const {
        // Different hashes settle the answer without comparing texts. Equal hashes do not: rows
        // that differ just in an icon or a switch share a hash, so the full comparison has to
        // follow.
        return hashA_[i] == hashB_[j] && a_[i] == b_[j];
    }

private:
    const std::vector<Row>& a_;
    const std::vector<Row>& b_;
    std::vector<std::size_t> hashA_, hashB_;
};

// The longest common run of equal rows: the pairs (i in a, j in b), in order.
template <typename Row>
std::vector<std::pair<int, int>> CommonRows(const std::vector<Row>& a, const std::vector<Row>& b,
                                            const RowEquality<Row>& equal) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // length[i][j]: of a[i..] and b[j..]; at most 256 x 256 rows.
    std::vector<std::vector<int>> length(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the end, since each cell reads the cells below and to the right of it. The extra
    // row and column of zeros stand for an empty remainder and spare any bounds check.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            // For rows X Y Z against Y X Z, the first cell finds X and Y different and takes the
            // larger of 2 (Y Z against Y X Z) and 2 (X Y Z against X Z).
            length[i][j] = equal(i, j) ? length[i + 1][j + 1] + 1
                                       : std::max(length[i + 1][j], length[i][j + 1]);
        }
    }
    std::vector<std::pair<int, int>> pairs;
    // Walks the finished table from the front. Stopping when either side runs out is enough, as no
    // further pair can follow.
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (equal(i, j)) {
            pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
            ++i;
            ++j;
        } else if (length[i + 1][j] >= length[i][j + 1]) {
            // A tie skips the row of a. With X Y Z against Y X Z this drops X and pairs Y (1, 0)
            // and Z (2, 2), which leaves X for DiffRows to report as moved from 0 to 1.
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

// Appends the differences of one list to `out` in three passes: rows in the common run, moved
// rows, then what is left in each gap. Each pass marks or skips rows so that none is reported
// twice.
template <typename Row>
void DiffRows(const std::vector<Row>& a, const std::vector<Row>& b, FsRole role,
              std::vector<RowDifference>& out) {
    const RowEquality<Row> equal(a, b);
    const auto common = CommonRows(a, b, equal);
    // Marks the rows already accounted for, whether matched in place or moved. The last pass
    // handles just the unmarked ones.
    std::vector<bool> takenA(a.size()), takenB(b.size());
    for (const auto& [i, j] : common) {
        takenA[static_cast<std::size_t>(i)] = true;
        takenB[static_cast<std::size_t>(j)] = true;
    }
    // Kept apart from `out` so that the sort below cannot mix these rows with those of a list
    // compared earlier.
    std::vector<RowDifference> found;
    // Moved: an unmatched row equal to an unmatched row of the other side.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (takenA[i]) continue;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // The first free equal row is taken. Checking takenB keeps duplicates one to one: two
            // equal rows in a need two free equal rows in b to both count as moved.
            if (takenB[j] || !equal(i, j)) continue;
            takenA[i] = takenB[j] = true;
            found.push_back({role, RowChange::Moved, static_cast<int>(i), static_cast<int>(j), {}});
            break;
        }
    }
    // Between two matched rows (and before the first, after the last) the
    // rows left pair up in order as changed.
    std::size_t i = 0, j = 0;
    // Runs once more than there are matched pairs, for the gap after the last one. With no common
    // rows, that single round covers both lists whole.
    for (std::size_t anchor = 0; anchor <= common.size(); ++anchor) {
        const std::size_t endA =
            anchor < common.size() ? static_cast<std::size_t>(common[anchor].first) : a.size();
        const std::size_t endB =
            anchor < common.size() ? static_cast<std::size_t>(common[anchor].second) : b.size();
        std::vector<std::size_t> leftA, leftB;
        for (; i < endA; ++i) {
            if (!takenA[i]) leftA.push_back(i);
        }
        for (; j < endB; ++j) {
            if (!takenB[j]) leftB.push_back(j);
        }
        // With three rows left in a and one in b, the first of the three is Changed and the other
        // two are Removed.
        const std::size_t pairs = std::min(leftA.size(), leftB.size());
        for (std::size_t k = 0; k < pairs; ++k) {
            found.push_back({role, RowChange::Changed, static_cast<int>(leftA[k]),
                             static_cast<int>(leftB[k]),
                             DifferingColumns(a[leftA[k]], b[leftB[k]])});
        }
        for (std::size_t k = pairs; k < leftA.size(); ++k) {
            found.push_back({role, RowChange::Removed, static_cast<int>(leftA[k]), -1, {}});
        }
        for (std::size_t k = pairs; k < leftB.size(); ++k) {
            found.push_back({role, RowChange::Added, -1, static_cast<int>(leftB[k]), {}});
        }
        // Steps over the matched pair itself. After the last round both indexes lie past the end,
        // but they are not read again.
        i = endA + 1;
        j = endB + 1;
    }
    // In the order of the rows: by the first document's row, an added row by
    // where it stands in the second.
    std::stable_sort(found.begin(), found.end(),
                     [](const RowDifference& x, const RowDifference& y) {
                         // Row -1 must not serve as a key, or all added rows would come first. An
                         // added row 1 sorts before a changed row 2; on equal keys the stable sort
                         // keeps the order in which the rows were found.
                         return (x.rowA >= 0 ? x.rowA : x.rowB) < (y.rowA >= 0 ? y.rowA : y.rowB);
                     });
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

// Lists the columns in a fixed order, which is also the order in which DiffLineTexts passes on the
// changes of a row.
std::vector<int> DifferingColumns(const ItemRow& a, const ItemRow& b) {
    std::vector<int> columns;
    if (a.name != b.name) columns.push_back(kItemNameColumn);
    if (a.function != b.function) columns.push_back(kItemFunctionColumn);
    if (a.animIcon != b.animIcon) columns.push_back(kItemAnimIconColumn);
    if (a.staticIcon != b.staticIcon) columns.push_back(kItemStaticIconColumn);
    // The icon counts only while its switch is on, so an icon left behind a switch that is off on
    // both sides is no difference.
    if (a.hasSubmenuIcon != b.hasSubmenuIcon ||
        (a.hasSubmenuIcon && a.submenuIcon != b.submenuIcon)) {
        columns.push_back(kItemSubmenuIconColumn);
    }
    if (a.portalControl != b.portalControl) columns.push_back(kItemPortalColumn);
    // Compares the effective value: without portal control the active flag counts as off. If both
    // sides have the flag set but just one has portal control, both columns are reported; if
    // neither has portal control, the flags may differ unreported.
    if ((a.portalControl && a.activeIfPortal) != (b.portalControl && b.activeIfPortal)) {
        columns.push_back(kItemActiveColumn);
    }
    if (a.hide != b.hide) columns.push_back(kItemHideColumn);
    return columns;
}

std::vector<int> DifferingColumns(const SoftkeyRow& a, const SoftkeyRow& b) {
    std::vector<int> columns;
    if (a.name != b.name) columns.push_back(kSoftkeyNameColumn);
    if (a.function != b.function) columns.push_back(kSoftkeyFunctionColumn);
    return columns;
}

MenuDiff DiffMenus(const MenuDocument& a, const MenuDocument& b) {
    MenuDiff diff;
    const DocumentHeader& x = a.header;
    const DocumentHeader& y = b.header;
    if (x.documentKind != y.documentKind) diff.header.push_back(HeaderField::DocumentKind);
    if (x.itemsNameUnderIcon != y.itemsNameUnderIcon) {
        diff.header.push_back(HeaderField::ItemsNameUnderIcon);
    }
    // The same text with a different flag is still a difference, because the flag decides whether
    // the text stands for a function.
    if (x.nameFromFunction != y.nameFromFunction || x.name != y.name) {
        diff.header.push_back(HeaderField::MenuName);
    }
    // An icon name that differs while the icon is off on both sides is ignored.
    if (x.iconEnabled != y.iconEnabled || (x.iconEnabled && x.iconName != y.iconName)) {
        diff.header.push_back(HeaderField::MenuIcon);
    }
    // Both calls append to the same vector, so this order puts softkeys before items.
    DiffRows(a.softkeys, b.softkeys, FsRole::Softkey, diff.rows);
    DiffRows(a.items, b.items, FsRole::Item, diff.rows);
    return diff;
}

namespace {

DiffSide RowSide(const MenuDocument& document, FsRole role, int row, int column,
                 const FunctionDatabase& db, Language language) {
    // A row of -1 means that this side has no such row; the check must come before the cast to an
    // unsigned index.
    if (row < 0) return {};
    // Uses the kind of this side's own document, since the two compared documents may differ in
    // kind.
    const DisplayContext context{db, language, document.header.documentKind};
    const auto index = static_cast<std::size_t>(row);
    if (role == FsRole::Softkey) {
        const SoftkeyRow& softkey = document.softkeys[index];
        return {CellText(softkey, column, context), StoredFormBehind(softkey, column)};
    }
    const ItemRow& item = document.items[index];
    return {CellText(item, column, context),
            StoredFormBehind(item, column, document.header.documentKind)};
}

DiffSide HeaderSide(HeaderField field, const MenuDocument& document, const FunctionDatabase& db,
                    Language language) {
    const DocumentHeader& header = document.header;
    switch (field) {
        case HeaderField::DocumentKind:
            return {std::string(DocumentKindText(header.documentKind, language)), {}};
        case HeaderField::ItemsNameUnderIcon:
            return {std::string(OnOffText(header.itemsNameUnderIcon, language)), {}};
        case HeaderField::MenuName: {
            const DisplayContext context{db, language, header.documentKind};
            // The stored form is filled only when the name comes from a function, as the text
            // shown then need not be the text stored.
            return {HeaderNameText(header, context),
                    header.nameFromFunction ? header.name : std::string()};
        }
        case HeaderField::MenuIcon:
            // A disabled icon shows the "off" text, so a name still in the header does not appear.
            return {header.iconEnabled ? header.iconName : std::string(OnOffText(false, language)),
                    {}};
    }
    return {};
}

}  // namespace

namespace {

StoredSide StoredHeaderSide(HeaderField field, const DocumentHeader& header) {
    switch (field) {
        case HeaderField::DocumentKind:
            // The literal becomes the variant's string, not its bool, because the variant's
            // converting constructor rules out a pointer turning into bool.
            return {header.documentKind == DocumentKind::Menu ? "menu" : "list", {}, {}};
        case HeaderField::ItemsNameUnderIcon:
            return {header.itemsNameUnderIcon, {}, {}};
        case HeaderField::MenuName:
            return {header.name, {}, header.nameFromFunction};
        case HeaderField::MenuIcon:
            // Gives an empty text for a disabled icon, in line with DiffMenus, which ignores the
            // name then. The flag tells this apart from an enabled icon with an empty name.
            return {header.iconEnabled ? header.iconName : std::string(), {}, header.iconEnabled};
    }
    return {};
}

// `auto` lets the different kind enums of names, functions and icons share this helper. The
// resulting number has a meaning only together with its column.
StoredSide StoredText(const std::string& text, auto kind) {
    return {text, static_cast<unsigned>(kind), {}};
}

StoredSide StoredRowSide(const MenuDocument& document, FsRole role, int row, int column) {
    if (row < 0) return {};
    const auto index = static_cast<std::size_t>(row);
    if (role == FsRole::Softkey) {
        const SoftkeyRow& softkey = document.softkeys[index];
        return column == kSoftkeyNameColumn
                   ? StoredText(softkey.name.text, softkey.name.kind)
                   : StoredText(softkey.function.text, softkey.function.kind);
    }
    const ItemRow& item = document.items[index];
    switch (column) {
        case kItemNameColumn:
            return StoredText(item.name.text, item.name.kind);
        case kItemFunctionColumn:
            return StoredText(item.function.text, item.function.kind);
        case kItemAnimIconColumn:
            return StoredText(item.animIcon.text, item.animIcon.kind);
        case kItemStaticIconColumn:
            return StoredText(item.staticIcon.text, item.staticIcon.kind);
        case kItemSubmenuIconColumn:
            // The text is emptied when the switch is off, but the kind is passed on regardless.
            return StoredText(item.hasSubmenuIcon ? item.submenuIcon.text : std::string(),
                              item.submenuIcon.kind);
        case kItemPortalColumn:
            return {item.portalControl, {}, {}};
        case kItemActiveColumn:
            // The same effective value that DifferingColumns compares, so a reported column has
            // two different values here.
            return {item.portalControl && item.activeIfPortal, {}, {}};
        default:
            // Any column without its own case ends up here, so a new column needs a case above or
            // it would report the hide switch.
            return {item.hide, {}, {}};
    }
}

// Whether the side's cell shows a name for the id it stores.
bool ShowsNameForId(const MenuDocument& document, FsRole role, int row, int column) {
    // A missing row answers no, which leaves the decision to the other side.
    if (row < 0) return false;
    const auto index = static_cast<std::size_t>(row);
    if (role == FsRole::Softkey) {
        const SoftkeyRow& softkey = document.softkeys[index];
        return column == kSoftkeyNameColumn ? softkey.name.kind == NameKind::FunctionId
                                            : softkey.function.kind == FunctionKind::PhoneFunction;
    }
    const ItemRow& item = document.items[index];
    const DocumentKind kind = document.header.documentKind;
    switch (column) {
        case kItemNameColumn:
            return item.name.kind == NameKind::FunctionId;
        case kItemFunctionColumn:
            return item.function.kind == FunctionKind::PhoneFunction;
        case kItemAnimIconColumn:
            // For icons the answer depends on the document kind as well as on the icon, so the two
            // sides can differ even with equal icons.
            return ShowsStandardMenuName(item.animIcon, kind);
        case kItemStaticIconColumn:
            return ShowsStandardMenuName(item.staticIcon, kind);
        default:
            return false;
    }
}

// Indexed by column number, so the order must follow the column constants. A missing entry would
// compile and leave an empty id at the end.
constexpr std::string_view kItemColumnIds[kItemColumnCount] = {
    "name",        "function",      "animIcon",       "staticIcon",
    "submenuIcon", "portalControl", "activeIfPortal", "hide"};
constexpr std::string_view kSoftkeyColumnIds[kSoftkeyColumnCount] = {"name", "function"};

}  // namespace

StoredDiffValues HeaderStoredValues(HeaderField field, const MenuDocument& a,
                                    const MenuDocument& b) {
    StoredDiffValues values{
        {}, {}, StoredHeaderSide(field, a.header), StoredHeaderSide(field, b.header)};
    switch (field) {
        case HeaderField::DocumentKind:
            values.id = "documentKind";
            break;
        case HeaderField::ItemsNameUnderIcon:
            values.id = "itemsNameUnderIcon";
            break;
        case HeaderField::MenuName:
            // Both sides share one id, so a function on either side is enough for "nameId"; each
            // side's own flag tells which of them it applies to.
            values.id = a.header.nameFromFunction || b.header.nameFromFunction ? "nameId" : "name";
            values.flagName = "nameFromFunction";
            break;
        case HeaderField::MenuIcon:
            values.id = "iconName";
            values.flagName = "iconEnabled";
            break;
    }
    return values;
}

StoredDiffValues RowStoredValues(const RowDifference& row, int column, const MenuDocument& a,
                                 const MenuDocument& b) {
    const bool item = row.role == FsRole::Item;
    // The column indexes the table unchecked and must belong to the numbering of the row's role.
    StoredDiffValues values{std::string(item ? kItemColumnIds[column] : kSoftkeyColumnIds[column]),
                            {},
                            StoredRowSide(a, row.role, row.rowA, column),
                            StoredRowSide(b, row.role, row.rowB, column)};
    // One side suffices: a phone function replaced by a file link gives "functionId". The stored
    // kind of each side tells them apart.
    if (ShowsNameForId(a, row.role, row.rowA, column) ||
        ShowsNameForId(b, row.role, row.rowB, column)) {
        values.id += "Id";
    }
    return values;
}

DiffValues HeaderDiffValues(HeaderField field, const MenuDocument& a, const MenuDocument& b,
                            const FunctionDatabase& db, Language language) {
    return {std::string(HeaderFieldText(field, language)), HeaderSide(field, a, db, language),
            HeaderSide(field, b, db, language)};
}

DiffValues RowDiffValues(const RowDifference& row, int column, const MenuDocument& a,
                         const MenuDocument& b, const FunctionDatabase& db, Language language) {
    // For a row on one side only, its -1 index makes RowSide return an empty side, so added and
    // removed rows need no case of their own.
    return {std::string(DiffColumnText(row.role, column, language)),
            RowSide(a, row.role, row.rowA, column, db, language),
            RowSide(b, row.role, row.rowB, column, db, language)};
}

std::vector<std::string> DiffLineTexts(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b, const FunctionDatabase& db,
                                       Language language) {
    std::vector<std::string> lines;
    for (const HeaderField field : diff.header) {
        lines.push_back(HeaderDiffLineText(field, HeaderDiffValues(field, a, b, db, language)));
    }
    for (const RowDifference& row : diff.rows) {
        // Both arms are made int so that the conditional has one plain type even if the constants
        // come from different enums.
        const int nameColumn =
            row.role == FsRole::Item ? int{kItemNameColumn} : int{kSoftkeyNameColumn};
        std::vector<DiffValues> changes;
        // Other kinds of change carry no columns and are described by the row's name alone. A
        // changed row still yields a single line, however many columns differ.
        if (row.change == RowChange::Changed) {
            for (const int column : row.columns) {
                changes.push_back(RowDiffValues(row, column, a, b, db, language));
            }
        }
        lines.push_back(RowDiffLineText(row, RowDiffValues(row, nameColumn, a, b, db, language),
                                        changes, language));
    }
    return lines;
}

}  // namespace zelkor
