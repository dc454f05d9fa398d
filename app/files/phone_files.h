#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelkor {

// Finds the files a phone path names in a folder that holds a copy of the
// phone's file system. A phone path is a drive ("4:"), then names separated
// by backslashes ("4:\Java\jam\Game\Game.jar"); the drive and any leading
// separator are dropped, and each name is matched against the folder's
// entries without regard to ASCII letter case ("JAVA" finds "java"), slashes
// counting as separators too. Folders are listed once and kept, and so is
// what each path gave: the files are taken not to change meanwhile.
class PhoneFiles {
public:
    explicit PhoneFiles(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }

    // The file `phonePath` names, or none.
    std::optional<std::filesystem::path> Find(std::string_view phonePath);

    // The menu an FS-file link names: the link names it with ".xml" (the
    // edit dialogs force that extension) and the menu file has ".fs", which
    // is looked for first; then the ".xml" file itself.
    std::optional<std::filesystem::path> FindMenu(std::string_view link);

    // The phone path of the menu file an FS-file link names: the link with
    // ".fs" for its extension ("0:\Menus\tools.xml" gives "0:\Menus\tools.fs").
    static std::string MenuFileOf(std::string_view link);

private:
    // The file that names[index...] names below `folder`.
    std::optional<std::filesystem::path> FindFrom(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names,
                                                  std::size_t index);
    // The entries of a folder by their names in lower case, sorted.
    using Listing = std::vector<std::pair<std::string, std::filesystem::path>>;
    // The entries of `folder`, or none when it cannot be listed.
    const Listing* Entries(const std::filesystem::path& folder);

    // A hash of a text that also takes a view, for lookups without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::filesystem::path root_;
    // The listings by the folder's path (its native form); a folder of a
    // firmware copy may hold thousands of menus, each looked up once.
    std::unordered_map<std::filesystem::path::string_type, std::optional<Listing>> listed_;
    // What each phone path looked for gave: menus link to the same files.
    std::unordered_map<std::string, std::optional<std::filesystem::path>, TextHash, std::equal_to<>>
        found_;
};

// The names of a phone path after its drive, in order ("4:\Java\a.jar" gives
// "Java", "a.jar"); empty names (doubled separators) are dropped.
std::vector<std::string> PhonePathNames(std::string_view phonePath);

// The folder the phone paths of the menu at `menuFile` start from when no
// other is named (zelkor-fs lint without --root): the menu's own folder, "."
// for a bare file name or an empty path.
std::filesystem::path PhoneRootOf(const std::filesystem::path& menuFile);

// The drives the phone paths of links start with, as menus store them: menus
// on the phone's own drive ("0:\Menus\tools.xml"), applications on the
// card ("4:\Java\game.jar").
inline constexpr std::string_view kMenuDrive = "0:";
inline constexpr std::string_view kApplicationDrive = "4:";

// The phone path of `file` below `root`: `drive`, then the names from `root`
// down to the file, each after a backslash ("0:", root/Menus/tools.fs gives
// "0:\Menus\tools.fs"); with an empty `drive` the names alone
// ("pictures\tools.png", as picture files are named). Symbolic links are
// resolved in both paths first. None when `file` is not below `root`.
std::optional<std::string> PhonePathOf(const std::filesystem::path& root,
                                       const std::filesystem::path& file, std::string_view drive);

}  // namespace zelkor
