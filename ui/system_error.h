#pragma once

#include <string_view>

#include <QString>

#include "app/texts/file_messages.h"
#include "base/replace_files.h"
#include "vocab/language.h"

class QWidget;

namespace zelkor {

// Shows why the system refused an action on a file, naming the file and the
// action in the interface language ("Cannot open "main.fs": No such file or
// directory."), in an error box (error icon, OK, no title of its own) over
// `owner` when given. Goes through CurrentPrompter().
void ReportFileError(QWidget* owner, FileAction action, std::string_view path, int errorNumber,
                     Language language);

// The same for a failed save, which also says whether files saved before the
// failing one were put back.
void ReportSaveError(QWidget* owner, const FileError& error, Language language);

// The text ReportFileError shows.
QString FileErrorMessage(FileAction action, std::string_view path, int errorNumber,
                         Language language = Language::English);

}  // namespace zelkor
