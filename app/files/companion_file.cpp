/*
 * Derives the companion's path from the menu's real file, then, only if a symbolic link lies at
 * that path, compares the real folders of the two files.
 */
#include "app/files/companion_file.h"

#include <filesystem>
#include <system_error>

#include "base/replace_files.h"
#include "base/utf8_path.h"
#include "fsfile/properties_store.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// The folder of `path` with every link resolved (the file need not exist).
fs::path RealFolderOf(const std::string& path) {
    std::error_code error;
    // The error_code overload keeps an unresolvable path from throwing; the folder is then taken
    // from the path's text.
    const fs::path real = fs::weakly_canonical(PathFromUtf8(path), error);
    return error ? PathFromUtf8(path).lexically_normal().parent_path() : real.parent_path();
}

}  // namespace

CompanionFile CompanionFileOf(const std::string& menuPath) {
    const std::string realMenu = ReplacedPath(menuPath);
    CompanionFile companion;
    companion.path = PropertiesPathFor(realMenu);
    std::error_code error;
    // symlink_status does not follow the link, so a link to a missing file is still recognised
    // here.
    if (!fs::is_symlink(fs::symlink_status(PathFromUtf8(companion.path), error))) return companion;
    companion.linkTarget = Utf8FromPath(fs::read_symlink(PathFromUtf8(companion.path), error));
    companion.linkOutside = RealFolderOf(ReplacedPath(companion.path)) != RealFolderOf(realMenu);
    return companion;
}

}  // namespace zelkor
