#pragma once

// Sentences with values are written per language as patterns, e.g.
// "{1}: the text needs {2} bytes; at most 255 fit.", so that each language
// can put the values where its word order needs them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zelkor {

// `pattern` with each "{1}" to "{9}" replaced by that value of `values`
// (counted from 1); the text between them, and any other brace, stays as it is.
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace zelkor
