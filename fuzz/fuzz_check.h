#pragma once

#include <string_view>

namespace zelkor::fuzz {

// Stops the run with `what` on stderr unless `condition` holds. A stop is a
// finding: libFuzzer keeps the input, the corpus replay fails.
void FuzzCheck(bool condition, std::string_view what);

}  // namespace zelkor::fuzz
