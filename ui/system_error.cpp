#include "ui/system_error.h"


#include "app/messages.h"
#include "ui/prompter.h"

namespace zelkor {

void ReportSystemError(QWidget* owner, int errorNumber, Language language) {
    CurrentPrompter().ShowError(owner, SystemErrorText(errorNumber, language));
}

QString SystemErrorText(int errorNumber, Language language) {
    return QString::fromUtf8(FileErrorText(errorNumber, language));
}

}  // namespace zelkor
