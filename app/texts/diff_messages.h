#pragma once

// The wording of the comparison of two menus (diff): the names of the
// fields that differ, the words of their values, and the lines that
// "zelkor-fs diff" prints for them.

#include <string>
#include <string_view>
#include <vector>

#include "app/checks/menu_diff.h"
#include "fsfile/fs_errors.h"
#include "model/menu_document.h"
#include "vocab/language.h"

namespace zelkor {

// "menu name", "items name under icon": a header field as the lines name it.
std::string_view HeaderFieldText(HeaderField field, Language language);
// "function", "animated icon": a column of the list of `role`.
std::string_view DiffColumnText(FsRole role, int column, Language language);
// The values of the header's kind and switches: "menu", "list", "on", "off".
std::string_view DocumentKindText(DocumentKind kind, Language language);
std::string_view OnOffText(bool on, Language language);

// "menu name: "Main" -> "Tools"" for the menu name, "menu icon: off ->
// I_HL_Setup" for the header's switches, icon and kind (without quotes).
std::string HeaderDiffLineText(HeaderField field, const DiffValues& values);

// The line of a row that differs: "item 4 added: "Camera"", "item 2 removed:
// ...", "item 5 moved to 2: ..." with the row's `name`, or for a changed row
// "item 3: name: "A" -> "B"; function: ..." with the `changes` of its
// columns. A stored form follows a shown text in parentheses where the two
// sides store different forms.
std::string RowDiffLineText(const RowDifference& row, const DiffValues& name,
                            const std::vector<DiffValues>& changes, Language language);

// "added", "removed", "moved", "changed" as --json names them.
std::string_view RowChangeName(RowChange change);

}  // namespace zelkor
