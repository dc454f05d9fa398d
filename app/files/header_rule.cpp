#include "app/files/header_rule.h"

#include <algorithm>
#include <string_view>

#include "vocab/builtin_icons.h"

namespace zelkor {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

bool SelectsBuiltinIcon(std::string_view name) {
    if (name.empty()) return false;
    return std::any_of(
        kBuiltinIconTable.begin(), kBuiltinIconTable.end(),
        [name](std::string_view entry) { return BeginsWithIgnoringCase(entry, name); });
}

}  // namespace

std::optional<HeaderRefusalCode> HeaderRefusal(const DocumentHeader& header) {
    if (header.name.empty()) return HeaderRefusalCode::NeedMenuName;
    if (header.iconEnabled && !SelectsBuiltinIcon(header.iconName)) {
        return HeaderRefusalCode::NeedMenuIcon;
    }
    return std::nullopt;
}

}  // namespace zelkor
