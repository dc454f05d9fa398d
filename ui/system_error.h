#pragma once

#include <QString>

class QFileDevice;
class QWidget;

namespace zelkor {

// Shows the system's own message text for a failed platform call in an error
// box (error icon, OK, no title of its own), over `owner` when given. Goes
// through CurrentPrompter().
void ReportSystemError(QWidget* owner, const QString& systemText);

// The message of the last failure of `file` (its error string).
void ReportFileError(QWidget* owner, const QFileDevice& file);

// The message text of an errno value (strerror).
QString SystemErrorText(int errorNumber);

}  // namespace zelkor
