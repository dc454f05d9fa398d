#pragma once

#include <filesystem>
#include <string>

namespace zelkor {

// The environment values that decide where per-user files live (UTF-8).
// On Windows only appData is taken from the environment; elsewhere it is empty.
struct UserDirectories {
    std::string xdgConfigHome{};  // $XDG_CONFIG_HOME, empty when unset
    std::string home{};           // $HOME, empty when unset
    std::string appData{};        // %APPDATA%, empty when unset or not on Windows
};

// The values of the running process's environment.
UserDirectories CurrentUserDirectories();

// The per-user folder of the editor: %APPDATA%\Zelkor when appData is given;
// else $XDG_CONFIG_HOME/zelkor when that is an absolute path, else
// $HOME/.config/zelkor; empty when none is known.
std::filesystem::path UserConfigDir(const UserDirectories& dirs);

// The function database to load: "zelkor.dbf" beside the executable if it
// exists, else in the per-user folder, else in ../share/zelkor/ relative to
// the executable's folder. Empty when none exists (no database: empty lists).
std::filesystem::path FindFunctionDatabase(const std::filesystem::path& executableDir,
                                           const UserDirectories& dirs);
std::filesystem::path FindFunctionDatabase(const std::filesystem::path& executableDir);

// The settings file: "zelkor.ini" beside the executable when that file exists
// (portable use), otherwise in the per-user folder (created only when a key is
// first written). Beside the executable also when no per-user folder is known.
// With appData given (Windows) the program is portable wherever it can write:
// beside the executable whenever its folder can be written, and in
// %APPDATA%\Zelkor only where it cannot (an install under Program Files).
std::filesystem::path SettingsPath(const std::filesystem::path& executableDir,
                                   const UserDirectories& dirs);
std::filesystem::path SettingsPath(const std::filesystem::path& executableDir);

}  // namespace zelkor
