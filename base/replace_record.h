#pragma once

// The intent record of a replacement of two or more files: written and
// flushed beside the first target before the first rename, removed once every
// file is in place (or put back). A record found later tells which files a
// replacement cut short (a crash, a power loss, SIGKILL) left, so that it can
// be completed or undone (RecoverReplacement). Used by ReplaceFiles and the
// recovery only.
//
// The file is ".NAME.zelkor-save" beside the first target NAME: a first line
// "zelkor-save 1", then for each file its target, its temporary file and the
// second name of its old content (empty when none was kept), each ended by a
// NUL byte, and last "end" and a NUL. Paths in the record's own folder are
// stored as bare names, so that a folder moved or mounted elsewhere keeps its
// record valid.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkor::replace_record {

struct Entry {
    std::string target;
    std::string temporary;
    // The old content's second name; empty when there was no old file, and
    // for the last target, whose old content is never needed again.
    std::string kept;
};

// The record's path beside `firstTarget`.
std::string RecordPathFor(const std::string& firstTarget);

// The record's bytes for the record at `recordPath`.
std::string RecordText(const std::string& recordPath, const std::vector<Entry>& entries);

// The entries of the record at `recordPath` with the bytes `text`, paths
// as they are to be used; none for a record cut short while it was written
// (then no file had been renamed yet).
std::optional<std::vector<Entry>> ParseRecord(const std::string& recordPath, std::string_view text);

// True when `name` (a bare file name) is one of the side files ReplaceFiles
// makes beside the target named `targetName`: a temporary ".NAME.XXXXXX", a
// kept old file ".NAME.oldXXXXXX" (six letters or digits each), or the
// record ".NAME.zelkor-save".
bool IsSideFileOf(std::string_view name, std::string_view targetName);

// The leading part of the target's name that side names carry (the whole
// name but for very long ones, so that a side name never gets too long).
std::string SideNameStem(std::string_view targetName);

}  // namespace zelkor::replace_record
