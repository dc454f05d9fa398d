#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/files/phone_files.h"
#include "fsfile/fs_errors.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "vocab/function_database.h"

namespace zelkor {

// What the phone would show wrongly, or what is missing beside a menu file.
enum class LintCode : std::uint8_t {
    KeyNotInProperties,    // `text`: a key field's key that the properties file lacks
    PropertiesUnreadable,  // keys are used, the properties file `text` cannot be read (`number`:
                           // errno)
    UnusedProperty,        // `text`: the key of properties line `number` that no field uses
    UnknownFunction,       // `text`: a phone function id the database does not list
    LinkedMenuMissing,     // `text`: an FS-file link whose menu is not found
    ApplicationMissing,    // `text`: a JAR link whose file is not found
    PictureMissing,        // `text`: an "Other (*.png)" icon whose file is not found
    UnknownBuiltinIcon,    // `text`: a built-in icon name that is none of the table's
    UnknownStandardMenu,   // `text`: a standard-menu id that is none of the table's
    BytesAfterLastItem,    // `number`: bytes after the last item, which are not read
    LinkLoop,              // `chain`: the files on the way, the first again at its end
};

struct LintFinding {
    LintCode code = LintCode::KeyNotInProperties;
    std::optional<FsPlace> place;  // the field; none: the file as a whole
    std::string text;
    std::size_t number = 0;
    std::vector<std::string> chain;
    friend bool operator==(const LintFinding&, const LintFinding&) = default;
};

// One menu file read, as the rules look at it.
struct LintSubject {
    const FsRead& read;
    std::size_t fileSize = 0;           // the menu file's bytes
    const PropertiesStore& properties;  // its companion file, as loaded
    int propertiesError = 0;            // why that file gave no data (errno), or 0
    const FunctionDatabase& db;
    PhoneFiles& files;  // where links and pictures are looked for
};

// The rules, each adding its findings in the order of the file.
void FindMissingKeys(const LintSubject& subject, std::vector<LintFinding>& findings);
void FindUnusedProperties(const LintSubject& subject, std::vector<LintFinding>& findings);
void FindUnknownFunctions(const LintSubject& subject, std::vector<LintFinding>& findings);
void FindMissingFiles(const LintSubject& subject, std::vector<LintFinding>& findings);
void FindUnknownIconNames(const LintSubject& subject, std::vector<LintFinding>& findings);
void FindBytesAfterLastItem(const LintSubject& subject, std::vector<LintFinding>& findings);

// All of the rules above.
std::vector<LintFinding> LintMenu(const LintSubject& subject);

// The FS-file links of a document with their places, in order.
struct MenuLink {
    FsPlace place;
    std::string text;
};
std::vector<MenuLink> MenuLinks(const MenuDocument& document);

// A finding in a file that the links led to.
struct LinkedFinding {
    std::filesystem::path file;
    LintFinding finding;
};

// A file whatever the path it is reached by: its device and inode.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

// The identity of the file at `path` (one stat, where resolving the path
// would read every link on it); {0, 0} when there is none.
FileIdentity IdentityOf(const std::filesystem::path& path);

// Follows the FS-file links from the menu file `start`, which holds
// `document`, through the menus they lead to (looked up in `files`), and
// finds each link that leads back to a menu already on the way: a LinkLoop
// at that link, in the file that holds it, with the files from the menu it
// leads back to. Each file is followed once for all starts that share
// `visited`, so that a tree of many linked menus costs one read of each; a
// file that cannot be read or does not read as a menu has no links.
std::vector<LinkedFinding> FindLinkLoops(const std::filesystem::path& start,
                                         const MenuDocument& document, PhoneFiles& files,
                                         std::set<FileIdentity>& visited);

}  // namespace zelkor
