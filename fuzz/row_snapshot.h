#pragma once

#include <string>
#include <vector>

#include "fsfile/document_header.h"
#include "model/kind_word.h"
#include "model/row_list.h"

namespace zelkor::fuzz {

// A row as its list holds it: every cell and the kind word.
struct RowSnapshot {
    std::vector<std::string> cells;
    KindWord kind = 0;
    bool operator==(const RowSnapshot&) const = default;
};

std::vector<RowSnapshot> SnapshotRows(const RowList& list);

// "kind 0x00030001, cells ["A", "112", ...]" with bytes outside printable
// ASCII as \xNN, for the message of a failed check.
std::string Describe(const RowSnapshot& row);
std::string Describe(const DocumentHeader& header);

bool SameHeader(const DocumentHeader& a, const DocumentHeader& b);

}  // namespace zelkor::fuzz
