#include "app/files/companion_file.h"

#include <filesystem>
#include <system_error>

#include "base/replace_files.h"
#include "fsfile/properties_store.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// The folder of `path` with every link resolved (the file need not exist).
fs::path RealFolderOf(const std::string& path) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(fs::path(path), error);
    return error ? fs::path(path).lexically_normal().parent_path() : real.parent_path();
}

}  // namespace

CompanionFile CompanionFileOf(const std::string& menuPath) {
    const std::string realMenu = ReplacedPath(menuPath);
    CompanionFile companion;
    companion.path = PropertiesPathFor(realMenu);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(fs::path(companion.path), error))) return companion;
    companion.linkTarget = fs::read_symlink(fs::path(companion.path), error).string();
    companion.linkOutside = RealFolderOf(ReplacedPath(companion.path)) != RealFolderOf(realMenu);
    return companion;
}

}  // namespace zelkor
