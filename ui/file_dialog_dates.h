#pragma once

class QFileDialog;

namespace zelkor {

// Qt's file dialog writes the files' dates in the system's locale, which
// the interface language does not change: `dialog` shows them in the
// default QLocale instead, as the rest of its texts follow the language.
// Only the dialog Qt draws itself is affected.
void ShowDatesInDefaultLocale(QFileDialog& dialog);

}  // namespace zelkor
