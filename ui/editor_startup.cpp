/*
 * Runs the editor from reading its settings to the closing of its main window. The settings come
 * first because their language is used by each message that may follow and by the standard
 * dialogs. Read errors are reported and passed over, while a database whose counts do not match
 * ends the run before a window is made.
 */
#include "ui/editor_startup.h"

#include "app/settings/settings.h"
#include "app/texts/file_messages.h"
#include "base/utf8_path.h"
#include "ui/deferred_style_icons.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/system_error.h"

namespace zelkor {

int RunEditor(const FunctionDatabase& db, const std::filesystem::path& settingsPath,
              const QString& file, const std::optional<FileError>& databaseError,
              const std::filesystem::path& databasePath) {
    DeferStyleExtensionIcons();
    int settingsError = 0;
    // Without a Language key in the settings file, the interface language is
    // the one of the user's locale.
    const Settings settings = ReadSettings(settingsPath, &settingsError, LocaleLanguage());
    UseStandardDialogLanguage(settings.language.current);
    if (settingsError != 0) {
        ReportFileError(nullptr, FileAction::ReadSettings, Utf8FromPath(settingsPath),
                        settingsError, settings.language.current);
    }
    if (databaseError) {
        ReportFileError(nullptr, FileAction::ReadDatabase, databaseError->path,
                        databaseError->errorNumber, settings.language.current);
    }
    // Checked apart from `databaseError`, since a database that was read without an error can
    // still have lists that do not match.
    if (!FunctionCountsMatch(db)) {
        const std::string_view message = BadDatabaseMessage(settings.language.current);
        // The length is passed along because a string_view need not end in a null character.
        CurrentPrompter().ShowPlainMessage(
            QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
        return 0;
    }
    MainWindow window(db, settings, settingsPath, file);
    window.SetDatabaseFile(Utf8FromPath(databasePath));
    window.exec();
    return 0;
}

}  // namespace zelkor
