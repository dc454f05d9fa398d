#pragma once

// The JSON lines of check, lint and diff --json: one compact object a line,
// each with "format" (kJsonFormat) first and the sentence a person reads
// last, in "message". Every other member names things by fixed ids and
// gives values as the file stores them, so that it is the same in every
// interface language.

#include <string>
#include <string_view>
#include <vector>

#include "app/checks/menu_diff.h"
#include "app/checks/menu_lint.h"
#include "app/files/menu_file_error.h"
#include "model/menu_document.h"

namespace zelkor {

// check: {"format", "file", "ok": true, "documentKind", "softkeys", "items"}.
std::string CheckReadJson(std::string_view file, const MenuDocument& document);
// check: {"format", "file", "ok": false, "error", ["offset", "list", "row",
// "part", "found" | "needed"], "message"}. "error" is "cannotRead",
// "endOfFile" (the file ends before the part) or the format error's id
// ("iconType"); "part" the id of the part of the file it is in
// ("animIconRecord"), "list" and "row" (from 1) where that part belongs to
// a softkey or an item; "found" the bytes read there as hex digits,
// "needed" the bytes a field lacks.
std::string CheckErrorJson(std::string_view file, const MenuFileError& error,
                           std::string_view message);

// lint: {"format", "file", "code", ["place": {["list", "row"], "field"}],
// ["text"], ["line"], ["bytes"], ["chain"], "message"}: the place of the
// finding, what it is about as stored, the properties line of an unused
// property, the bytes after the last item, the files of a link loop.
std::string LintFindingJson(std::string_view file, const LintFinding& finding,
                            std::string_view message);
// lint, a file that cannot be looked at: {"format", "file", "code":
// "unreadable", "message"}.
std::string LintUnreadableJson(std::string_view file, std::string_view message);

// find: {"format", "file", "place": {["list", "row"], "field"}, "text",
// "message"}: the field found, named as lint names its places, and its text
// as the menu file stores it.
std::string FindHitJson(std::string_view file, const FsPlace& place, std::string_view text,
                        std::string_view message);

// diff: a line a difference, in the order of `messages` (DiffLineTexts):
// {"format", "header", "a", "b", ["aNameFromFunction", "bNameFromFunction"
// | "aIconEnabled", "bIconEnabled"], "message"} for the header, and
// {"format", "list", "change", ["rowA"], ["rowB"], "fields": [{"field", "a",
// "b", ["aKind", "bKind"]}], "message"} for a row (rows from 1; fields for a
// changed row only). Values are the stored forms (StoredDiffValues).
std::vector<std::string> DiffJsonLines(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b,
                                       const std::vector<std::string>& messages);

}  // namespace zelkor
