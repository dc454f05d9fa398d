/*
 * Translates between files on disk and phone paths, which have an optional drive and backslashes.
 * PhonePathOf makes a phone path from a file under a root; PhoneFiles::Find goes the other way,
 * splitting the path with PhonePathNames and descending from the root folder by folder in
 * FindFrom. FindMenu builds on Find and tries the .fs name first. Folder listings and results,
 * failures included, are kept in the object, so it does not notice files that appear or vanish
 * after a lookup.
 */
#include "app/files/phone_files.h"

#include <algorithm>
#include <system_error>

#include "base/utf8_path.h"

namespace zelkor {
namespace {

// Changes ASCII letters only, whatever the locale: the bytes of other UTF-8 characters pass
// unchanged, so such letters must match in case.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

// The name a listing is sorted by, of an entry or of a name looked for.
const std::string& Key(const std::string& name) { return name; }
// The two overloads let one comparison in equal_range take an entry and a name in either order.
const std::string& Key(const std::pair<std::string, std::filesystem::path>& entry) {
    return entry.first;
}

}  // namespace

std::filesystem::path PhoneRootOf(const std::filesystem::path& menuFile) {
    std::filesystem::path root = menuFile.parent_path();
    // A bare "menu.fs" has an empty parent path, which stands for the current folder.
    if (root.empty()) root = ".";
    return root;
}

namespace {

// `path` absolute, with its symbolic links resolved as far as it exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) resolved = std::filesystem::absolute(path, error).lexically_normal();
    return resolved;
}

}  // namespace

std::optional<std::string> PhonePathOf(const std::filesystem::path& root,
                                       const std::filesystem::path& file, std::string_view drive) {
    // Both sides are resolved first, so that a link or a relative spelling does not make a file
    // under the root look foreign. A file elsewhere yields ".." or an empty path, and the root
    // itself ".", all of which end in no result.
    const std::filesystem::path relative = Resolved(file).lexically_relative(Resolved(root));
    std::string phonePath(drive);
    bool any = false;
    for (const std::filesystem::path& name : relative) {
        if (name == ".." || name == "." || name.empty()) return std::nullopt;
        // With drive "4:" the file a/b.fs becomes "4:\a\b.fs"; without a drive there is no leading
        // separator, "a\b.fs".
        if (any || !drive.empty()) phonePath += '\\';
        phonePath += Utf8FromPath(name);
        any = true;
    }
    if (!any) return std::nullopt;
    return phonePath;
}

// Empty names are dropped, so "4:\a\\b" gives "a" and "b", and a drive alone gives no names.
std::vector<std::string> PhonePathNames(std::string_view phonePath) {
    // "4:" and the like: a drive of one character.
    if (phonePath.size() >= 2 && phonePath[1] == ':') phonePath.remove_prefix(2);
    std::vector<std::string> names;
    std::string name;
    for (const char c : phonePath) {
        if (c == '\\' || c == '/') {
            if (!name.empty()) names.push_back(std::move(name));
            // A moved-from string has no specified content, so it is cleared before the next name.
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty()) names.push_back(std::move(name));
    return names;
}

const PhoneFiles::Listing* PhoneFiles::Entries(const std::filesystem::path& folder) {
    // The entry goes in empty and stays so if listing fails, which keeps an unreadable folder from
    // being tried again.
    auto [entry, inserted] = listed_.try_emplace(folder.native());
    if (inserted) {
        std::error_code error;
        Listing names;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::filesystem::path name = it->path().filename();
            // std::move is only a cast here: Lower has made its key before the pair takes the
            // name.
            names.emplace_back(Lower(Utf8FromPath(name)), std::move(name));
        }
        std::sort(names.begin(), names.end());
        // An error midway discards the names gathered so far, so a partial listing is never used.
        if (!error) entry->second = std::move(names);
    }
    // FindFrom holds this pointer while its deeper calls add listings, so the elements of listed_
    // must not move on insertion.
    return entry->second ? &*entry->second : nullptr;
}

std::optional<std::filesystem::path> PhoneFiles::Find(std::string_view phonePath) {
    if (const auto known = found_.find(phonePath); known != found_.end()) return known->second;
    const std::vector<std::string> names = PhonePathNames(phonePath);
    std::optional<std::filesystem::path> file;
    if (!names.empty()) file = FindFrom(root_, names, 0);
    found_.emplace(std::string(phonePath), file);
    return file;
}

std::optional<std::filesystem::path> PhoneFiles::FindFrom(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names,
                                                          std::size_t index) {
    // All names are used up: only a regular file counts, so a path that ends at a folder finds
    // nothing.
    if (index == names.size()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(folder, error)) return std::nullopt;
        return folder;
    }
    const auto* entries = Entries(folder);
    if (entries == nullptr) return std::nullopt;
    // The exact name first, then the others that differ in letter case only
    // (a copy on a case-sensitive file system may hold both).
    std::vector<const std::filesystem::path*> matches;
    const std::string lower = Lower(names[index]);
    const auto [first, last] =
        std::equal_range(entries->begin(), entries->end(), lower,
                         [](const auto& a, const auto& b) { return Key(a) < Key(b); });
    for (auto it = first; it != last; ++it) {
        if (Utf8FromPath(it->second) == names[index]) {
            matches.insert(matches.begin(), &it->second);
        } else {
            matches.push_back(&it->second);
        }
    }
    // A spelling whose branch fails is not final: if "Data" lacks the file, "data" beside it is
    // searched too.
    for (const std::filesystem::path* match : matches) {
        if (auto found = FindFrom(folder / *match, names, index + 1)) return found;
    }
    return std::nullopt;
}

// Only a dot after the last separator starts an extension: "x\menu.lnk" gives "x\menu.fs", while
// "a.b\menu" gives "a.b\menu.fs".
std::string PhoneFiles::MenuFileOf(std::string_view link) {
    const std::size_t dot = link.rfind('.');
    const std::size_t separator = link.find_last_of("\\/");
    const bool extension =
        dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    return std::string(extension ? link.substr(0, dot) : link) + ".fs";
}

// The link as written is looked up only when no .fs file of that name is found.
std::optional<std::filesystem::path> PhoneFiles::FindMenu(std::string_view link) {
    if (auto menu = Find(MenuFileOf(link))) return menu;
    return Find(link);
}

}  // namespace zelkor
