#pragma once

// Readable forms of a document's values for the message of a failed check,
// with bytes outside printable ASCII as \xNN.

#include <string>

#include "model/menu_document.h"

namespace zelkor::fuzz {

// "name/0 \"A\", function/3 \"112\"", and so on for every field.
std::string Describe(const SoftkeyRow& softkey);
std::string Describe(const ItemRow& item);
std::string Describe(const DocumentHeader& header);

// Where `found` first differs from `expected`: the header, or the softkey or
// item by its position, with both values, or the row counts; empty when the
// documents are equal.
std::string Difference(const MenuDocument& expected, const MenuDocument& found);

}  // namespace zelkor::fuzz
