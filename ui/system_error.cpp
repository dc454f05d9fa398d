#include "ui/system_error.h"

#include <cstring>

#include "ui/prompter.h"

namespace zelkor {

void ReportSystemError(QWidget* owner, int errorNumber) {
    CurrentPrompter().ShowError(owner, SystemErrorText(errorNumber));
}

QString SystemErrorText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace zelkor
