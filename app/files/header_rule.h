#pragma once

// The rule a document's header must meet before it is saved, the same for
// the editor's save and for zelkor-fs build.

#include <cstdint>
#include <optional>

#include "model/menu_document.h"

namespace zelkor {

enum class HeaderRefusalCode : std::uint8_t {
    NeedMenuName,  // no menu name: an empty text, or a function name without an id
    NeedMenuIcon,  // the menu icon is on and names no built-in icon
};

// Why `header` cannot be saved, or none. The name must not be empty. The
// menu icon, when switched on, must select an entry of the built-in icon
// list, which selects the first name that begins with it without regard to
// letter case; an empty name selects none. With the icon off the file stores
// no icon name, and nothing is asked of it.
std::optional<HeaderRefusalCode> HeaderRefusal(const DocumentHeader& header);

}  // namespace zelkor
