#pragma once

// The sentences of zelkor-fs for a JSON document it cannot take.

#include <string>
#include <string_view>

#include "app/json/json_errors.h"
#include "vocab/language.h"

namespace zelkor {

// "items[2].animIconKind: expected 0 to 1, found 7",
// "items[2].function: \"Messages\" is not a name of function \"CNCT_PREFRDBOOK\"".
std::string DescribeJsonError(const JsonDocumentError& error, Language language);

// A JSON member that build does not read: "in.json: items[0].nmae: unknown
// member, ignored", or with --strict (`refused`) "...: unknown member".
std::string UnknownMemberText(std::string_view path, std::string_view member, bool refused,
                              Language language);

}  // namespace zelkor
