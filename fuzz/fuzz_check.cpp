/*
 * Prints the message of a failed check and aborts the process.
 */
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace zelkor::fuzz {

void FuzzCheck(bool condition, std::string_view what) {
    if (condition) return;
    // The length is passed explicitly because a string_view need not end in a zero byte.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace zelkor::fuzz
