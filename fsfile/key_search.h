#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace zelkor {

// Where each of `keys` first occurs in `data` (the offset of its first byte),
// or std::string_view::npos when it does not occur whole within the data (an
// empty key never does). One pass over the data for all keys together, so
// that a file whose keys are many and of any form costs no more than one
// search (a multi-pattern search with the shifts of Wu and Manber).
std::vector<std::size_t> FirstOccurrences(std::string_view data,
                                          std::span<const std::string_view> keys);

}  // namespace zelkor
