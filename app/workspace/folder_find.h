#pragma once

// Finding a text in every menu of a workspace: in any field, or in the
// functions, icons, links or bookmarks alone; letter case is not regarded
// (ASCII and Cyrillic).

#include <cstdint>
#include <string>
#include <vector>

#include "app/workspace/folder_scan.h"
#include "fsfile/fs_errors.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// What a search looks at.
enum class FindTarget : std::uint8_t {
    AnyText,   // every field, as shown and as stored
    Function,  // phone functions: the id, or a part of a display name in either language
    Icon,      // icon names and picture files (standard menus also by their names)
    Link,      // the paths of FS-file and JAR-file links, "/" counting as "\"
    Bookmark,  // bookmark addresses
};

struct FindQuery {
    FindTarget target = FindTarget::AnyText;
    std::string text;  // UTF-8; a part of the field (a function id: the whole id)
};

// A field that matched: the menu, its place, and the field as the lists
// show it in the language of the search.
struct FindHit {
    int menu = -1;
    FsPlace place;
    std::string text;    // as the editor's lists show it, in the interface language
    std::string stored;  // as the menu file stores it
    friend bool operator==(const FindHit&, const FindHit&) = default;
};

// Every field of the readable menus that any of `queries` matches, once
// each, by the menus' order, then the header, the softkeys and the items.
// A query with an empty text matches nothing.
std::vector<FindHit> FindInWorkspace(const Workspace& workspace,
                                     const std::vector<FindQuery>& queries,
                                     const FunctionDatabase& db, Language language);

}  // namespace zelkor
