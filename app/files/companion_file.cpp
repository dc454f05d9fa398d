#include "app/files/companion_file.h"

#include <filesystem>
#include <system_error>

#include "base/replace_files.h"
#include "fsfile/properties_store.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 here, whatever the system's narrow code page.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder of `path` with every link resolved (the file need not exist).
fs::path RealFolderOf(const std::string& path) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(PathOf(path), error);
    return error ? PathOf(path).lexically_normal().parent_path() : real.parent_path();
}

}  // namespace

CompanionFile CompanionFileOf(const std::string& menuPath) {
    const std::string realMenu = ReplacedPath(menuPath);
    CompanionFile companion;
    companion.path = PropertiesPathFor(realMenu);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(PathOf(companion.path), error))) return companion;
    companion.linkTarget = Utf8Of(fs::read_symlink(PathOf(companion.path), error));
    companion.linkOutside = RealFolderOf(ReplacedPath(companion.path)) != RealFolderOf(realMenu);
    return companion;
}

}  // namespace zelkor
