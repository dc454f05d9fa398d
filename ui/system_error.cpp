#include "ui/system_error.h"

#include <QFileDevice>
#include <cstring>

#include "ui/prompter.h"

namespace zelkor {

void ReportSystemError(QWidget* owner, const QString& systemText) {
    CurrentPrompter().ShowError(owner, systemText);
}

void ReportFileError(QWidget* owner, const QFileDevice& file) {
    ReportSystemError(owner, file.errorString());
}

QString SystemErrorText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace zelkor
