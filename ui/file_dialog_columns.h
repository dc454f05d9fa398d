#pragma once

class QFileDialog;

namespace zelkor {

// Qt's file dialog writes the files' dates in the system's locale, which
// the interface language does not change, and calls a file whose type the
// system does not know "unknown": `dialog` shows the dates in the default
// QLocale instead, and such a file's type by its suffix in Qt's own
// translated words, as the rest of its texts follow the language. Only the
// dialog Qt draws itself is affected.
void ShowColumnsInInterfaceLanguage(QFileDialog& dialog);

}  // namespace zelkor
