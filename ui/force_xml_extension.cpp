/*
 * Gives a link target the extension .xml in place of its own, or nothing when the result exceeds
 * the length limit.
 */
#include "ui/force_xml_extension.h"

#include "base/text_encoding.h"

namespace zelkor {

std::optional<std::string> ForceXmlExtension(std::string_view target) {
    const std::size_t separator = target.find_last_of("\\/");
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t dot = target.rfind('.');
    // A dot in a folder's name does not count: "a.b/games" becomes "a.b/games.xml", and "games.fs"
    // becomes "games.xml".
    const std::size_t stemEnd =
        dot != std::string_view::npos && dot >= nameStart ? dot : target.size();
    std::string result(target.substr(0, stemEnd));
    result += ".xml";
    if (Utf8Length(result) > kMaxLinkTargetChars) return std::nullopt;
    return result;
}

}  // namespace zelkor
