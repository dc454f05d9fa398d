/*
 * Fills numbered placeholders in one left-to-right pass over the pattern, so a brace inside an
 * inserted value is never read as a placeholder.
 */
#include "app/texts/text_pattern.h"

#include <cstddef>

namespace zelkor {

std::string FillPattern(std::string_view pattern, std::initializer_list<std::string_view> values) {
    constexpr std::size_t kPlaceholderLength = 3;  // "{1}"
    std::string text;
    std::size_t from = 0;
    for (std::size_t brace = pattern.find('{'); brace != std::string_view::npos;
         brace = pattern.find('{', brace + 1)) {
        if (pattern.size() - brace < kPlaceholderLength || pattern[brace + 2] != '}') continue;
        const char digit = pattern[brace + 1];
        if (digit < '1' || digit > '9') continue;
        const auto index = static_cast<std::size_t>(digit - '1');
        if (index >= values.size()) continue;
        text.append(pattern, from, brace - from);
        text.append(values.begin()[index]);
        from = brace + kPlaceholderLength;
        // The loop goes on from brace + 1: for "{1}" at 4, from becomes 7, brace 6, and the search
        // resumes at 7.
        brace = from - 1;
    }
    text.append(pattern, from);
    return text;
}

}  // namespace zelkor
