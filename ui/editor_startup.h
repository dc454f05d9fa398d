#pragma once

#include <filesystem>
#include <optional>

#include <QString>

#include "base/replace_files.h"
#include "vocab/function_database.h"

namespace zelkor {

// The editor's run once the function database is loaded: reads the settings
// at `settingsPath` and puts Qt's own dialog texts in the language read
// (UseStandardDialogLanguage); when the database's three lists differ in
// length shows the bad-database message in that language (no owner, no icon,
// no title of its own, through CurrentPrompter()) and ends; otherwise runs the
// main window on `file` (empty: none) until it closes, which writes the
// changed settings and recent files back. Returns the process's exit code, 0
// in both cases. A settings file or a database (`databaseError`, when it was
// found but could not be read) that cannot be read is shown in an error box
// first, and the editor goes on as without it. `databasePath` is the file
// the database was read from (empty: none), which the editor never writes.
int RunEditor(const FunctionDatabase& db, const std::filesystem::path& settingsPath,
              const QString& file, const std::optional<FileError>& databaseError = std::nullopt,
              const std::filesystem::path& databasePath = {});

}  // namespace zelkor
