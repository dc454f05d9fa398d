#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fsfile/fs_errors.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// The header fields a comparison reports.
enum class HeaderField { DocumentKind, ItemsNameUnderIcon, MenuName, MenuIcon };

enum class RowChange { Added, Removed, Moved, Changed };

// One row of the first document (rowA) against one of the second (rowB), or
// a row on one side only (the other -1), and for Changed the columns of the
// list (ItemColumn, SoftkeyColumn) whose stored values differ.
struct RowDifference {
    FsRole role = FsRole::Item;
    RowChange change = RowChange::Changed;
    int rowA = -1;
    int rowB = -1;
    std::vector<int> columns;
    friend bool operator==(const RowDifference&, const RowDifference&) = default;
};

struct MenuDiff {
    std::vector<HeaderField> header;
    std::vector<RowDifference> rows;  // softkeys first, then items, in the order of the rows
    bool Same() const { return header.empty() && rows.empty(); }
};

// Compares two documents by what their files store (kinds, ids and texts,
// not the names shown for them). Rows are matched as in a text diff: the
// longest run of equal rows in the same order stays; an unmatched row equal
// to an unmatched row of the other side has moved; the rows left between
// two matched ones are paired in order as changed, and what is left over
// was added or removed.
MenuDiff DiffMenus(const MenuDocument& a, const MenuDocument& b);

// The columns of two rows whose stored values differ.
std::vector<int> DifferingColumns(const ItemRow& a, const ItemRow& b);
std::vector<int> DifferingColumns(const SoftkeyRow& a, const SoftkeyRow& b);

// One side of a field that differs: what the lists show and, where they show
// a name for it, the stored form behind (else empty).
struct DiffSide {
    std::string shown;
    std::string stored;
};
struct DiffValues {
    std::string field;  // "menu name", "function", in the language
    DiffSide a;
    DiffSide b;
};

// The values of a header field, and of a column of a changed row (for a
// row on one side only, its name; the other side empty), as the lists show
// them in `language`.
DiffValues HeaderDiffValues(HeaderField field, const MenuDocument& a, const MenuDocument& b,
                            const FunctionDatabase& db, Language language);
DiffValues RowDiffValues(const RowDifference& row, int column, const MenuDocument& a,
                         const MenuDocument& b, const FunctionDatabase& db, Language language);

// One side of a field that differs as the file stores it, the same in every
// language: a text (with the kind of a name, a function or an icon, and the
// switch that goes with the menu name or the menu icon) or a switch.
struct StoredSide {
    std::variant<std::string, bool> value;
    std::optional<unsigned> kind;
    std::optional<bool> flag;
    friend bool operator==(const StoredSide&, const StoredSide&) = default;
};
struct StoredDiffValues {
    // The field as the dump names the member that stores it: "documentKind",
    // "itemsNameUnderIcon", "name" (or "nameId" where a side takes the menu
    // name from a function), "iconName"; in a row "name", "function",
    // "animIcon", "staticIcon" (each with "Id" where a side shows a name for
    // a stored id), "submenuIcon", "portalControl", "activeIfPortal", "hide".
    std::string id;
    // The dump's name of the flag beside the text: "nameFromFunction",
    // "iconEnabled"; empty without one.
    std::string_view flagName;
    StoredSide a;
    StoredSide b;
};

// The stored values of a header field, and of a column of a row found on
// both sides (a side without its row is empty).
StoredDiffValues HeaderStoredValues(HeaderField field, const MenuDocument& a,
                                    const MenuDocument& b);
StoredDiffValues RowStoredValues(const RowDifference& row, int column, const MenuDocument& a,
                                 const MenuDocument& b);

// The lines diff prints, one a difference, header fields first: "menu name:
// "Main" -> "Tools"", "item 3: name: "A" -> "B"; function: ...", "item 4
// added: "Camera"", "item 2 removed: ...", "item 5 moved to 2: ...".
std::vector<std::string> DiffLineTexts(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b, const FunctionDatabase& db,
                                       Language language);

}  // namespace zelkor
