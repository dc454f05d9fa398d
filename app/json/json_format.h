#pragma once

namespace zelkor {

// The shape of the JSON that zelkor-fs writes (the dump, the rows of the
// clipboard, the lines of check, lint and diff); a later shape gets a later
// number. Format 1 gave the switches of an item as the cells show them
// ("Enable", "TRUE", "Yes"); format 2 gives them as booleans.
inline constexpr unsigned kJsonFormat = 2;
// The oldest format that build and the clipboard still read.
inline constexpr unsigned kOldestJsonFormat = 1;

}  // namespace zelkor
