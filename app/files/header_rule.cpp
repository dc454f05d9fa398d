/*
 * Tests the name before the icon, so a header that fails on both is reported as NeedMenuName.
 */
#include "app/files/header_rule.h"

#include "vocab/builtin_icons.h"

namespace zelkor {

std::optional<HeaderRefusalCode> HeaderRefusal(const DocumentHeader& header) {
    if (header.name.empty()) return HeaderRefusalCode::NeedMenuName;
    if (header.iconEnabled && BuiltinIconSelectedBy(header.iconName).empty()) {
        return HeaderRefusalCode::NeedMenuIcon;
    }
    return std::nullopt;
}

}  // namespace zelkor
