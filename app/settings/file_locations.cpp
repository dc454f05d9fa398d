#include "app/settings/file_locations.h"

#include <system_error>

#include "base/utf8_path.h"
#include "base/utf8_process.h"

namespace zelkor {
namespace {

constexpr const char* kDatabaseName = "zelkor.dbf";
constexpr const char* kSettingsName = "zelkor.ini";

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// True when a file can be made in `folder`: a folder made there and removed
// at once says so without touching any file.
bool CanWriteIn(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".zelkor-write-probe";
    std::error_code error;
    if (!std::filesystem::create_directory(probe, error) || error) return false;
    std::filesystem::remove(probe, error);
    return true;
}

}  // namespace

UserDirectories CurrentUserDirectories() {
#ifdef _WIN32
    return {.appData = Utf8EnvironmentValue("APPDATA")};
#else
    return {Utf8EnvironmentValue("XDG_CONFIG_HOME"), Utf8EnvironmentValue("HOME")};
#endif
}

std::filesystem::path UserConfigDir(const UserDirectories& dirs) {
    if (!dirs.appData.empty()) return PathFromUtf8(dirs.appData) / "Zelkor";
    // A relative $XDG_CONFIG_HOME is invalid and ignored.
    const std::filesystem::path xdg = PathFromUtf8(dirs.xdgConfigHome);
    if (!dirs.xdgConfigHome.empty() && xdg.is_absolute()) return xdg / "zelkor";
    if (!dirs.home.empty()) return PathFromUtf8(dirs.home) / ".config" / "zelkor";
    return {};
}

std::filesystem::path FindFunctionDatabase(const std::filesystem::path& executableDir,
                                           const UserDirectories& dirs) {
    const std::filesystem::path beside = executableDir / kDatabaseName;
    if (IsFile(beside)) return beside;
    const std::filesystem::path userDir = UserConfigDir(dirs);
    if (!userDir.empty() && IsFile(userDir / kDatabaseName)) return userDir / kDatabaseName;
    const std::filesystem::path installed =
        (executableDir / ".." / "share" / "zelkor" / kDatabaseName).lexically_normal();
    if (IsFile(installed)) return installed;
    return {};
}

std::filesystem::path FindFunctionDatabase(const std::filesystem::path& executableDir) {
    return FindFunctionDatabase(executableDir, CurrentUserDirectories());
}

std::filesystem::path SettingsPath(const std::filesystem::path& executableDir,
                                   const UserDirectories& dirs) {
    const std::filesystem::path beside = executableDir / kSettingsName;
    if (IsFile(beside)) return beside;
    if (!dirs.appData.empty() && CanWriteIn(executableDir)) return beside;
    const std::filesystem::path userDir = UserConfigDir(dirs);
    return userDir.empty() ? beside : userDir / kSettingsName;
}

std::filesystem::path SettingsPath(const std::filesystem::path& executableDir) {
    return SettingsPath(executableDir, CurrentUserDirectories());
}

}  // namespace zelkor
