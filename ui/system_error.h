#pragma once

#include <QString>

#include "vocab/language.h"

class QWidget;

namespace zelkor {

// Shows the system's own message text for a failed platform call, given by
// its error number, in an error box (error icon, OK, no title of its own),
// over `owner` when given. Goes through CurrentPrompter().
void ReportSystemError(QWidget* owner, int errorNumber, Language language);

// The message text of an errno value (strerror), or of kNotRegularFile.
QString SystemErrorText(int errorNumber, Language language = Language::English);

}  // namespace zelkor
