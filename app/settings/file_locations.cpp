#include "app/settings/file_locations.h"

#include <cstdlib>
#include <system_error>

namespace zelkor {
namespace {

constexpr const char* kDatabaseName = "zelkor.dbf";
constexpr const char* kSettingsName = "zelkor.ini";

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

UserDirectories CurrentUserDirectories() {
    return {EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME")};
}

std::filesystem::path UserConfigDir(const UserDirectories& dirs) {
    // A relative $XDG_CONFIG_HOME is invalid and ignored.
    const std::filesystem::path xdg(dirs.xdgConfigHome);
    if (!dirs.xdgConfigHome.empty() && xdg.is_absolute()) return xdg / "zelkor";
    if (!dirs.home.empty()) return std::filesystem::path(dirs.home) / ".config" / "zelkor";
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
    const std::filesystem::path userDir = UserConfigDir(dirs);
    return userDir.empty() ? beside : userDir / kSettingsName;
}

std::filesystem::path SettingsPath(const std::filesystem::path& executableDir) {
    return SettingsPath(executableDir, CurrentUserDirectories());
}

}  // namespace zelkor
