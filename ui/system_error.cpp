/*
 * Shows file and save failures in the current prompter's error box, with the wording taken from
 * the app's message functions; FileErrorMessage gives the file error text without showing it.
 */
#include "ui/system_error.h"

#include "ui/prompter.h"

namespace zelkor {

void ReportFileError(QWidget* owner, FileAction action, std::string_view path, int errorNumber,
                     Language language) {
    CurrentPrompter().ShowError(owner, FileErrorMessage(action, path, errorNumber, language));
}

void ReportSaveError(QWidget* owner, const FileError& error, Language language) {
    CurrentPrompter().ShowError(owner, QString::fromStdString(SaveErrorText(error, language)));
}

QString FileErrorMessage(FileAction action, std::string_view path, int errorNumber,
                         Language language) {
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(FileActionErrorText(action, path, errorNumber, language));
}

}  // namespace zelkor
