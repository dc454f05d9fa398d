#pragma once

#include <QString>
#include <QStringList>

#include "app/texts/phone_file_texts.h"
#include "vocab/language.h"

class QWidget;

namespace zelkor {

// Every message box and file dialog of the editor goes through a Prompter, so
// that tests answer them instead of blocking on a modal window.
class Prompter {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;
    // Error icon, OK button, no title of its own. `detail` may add a detailed text.
    virtual void ShowError(QWidget* owner, const QString& text, const QString& detail = {}) = 0;
    // Information icon, OK button.
    virtual void ShowInformation(QWidget* owner, const QString& text) = 0;
    // Question icon, Yes / No / Cancel. Closing the box answers Cancel.
    virtual Answer AskYesNoCancel(QWidget* owner, const QString& text) = 0;
    // Question icon, Yes / No, No the default: true for Yes. By default
    // AskYesNoCancel, where only Yes counts.
    virtual bool AskYesNo(QWidget* owner, const QString& text);
    // Open and save file dialogs; an empty result means cancelled. The open
    // dialog starts in `startFolder` (none: the working folder); the save
    // dialog with `startName`, a path whose folder it starts in.
    virtual QString ChooseOpenFile(QWidget* owner, const QString& startFolder) = 0;
    virtual QString ChooseSaveFile(QWidget* owner, const QString& startName) = 0;
    // The save dialog for a PNG picture, titled "Export preview", starting with `startName`.
    virtual QString ChoosePictureFile(QWidget* owner, const QString& startName) = 0;
    // The open dialog of a browse button for a file of `kind` (a linked menu,
    // an application, an icon's picture), starting in `startFolder`.
    virtual QString ChoosePhoneFile(QWidget* owner, const QString& startFolder,
                                    PhoneFileKind kind) = 0;
    // The folder dialog titled `title`, starting in `startFolder`; empty
    // when cancelled. By default the real dialog.
    virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder);
    // No owner, no icon, no title of its own, OK button: the one message shown
    // before any window exists (a bad function database). By default the real box.
    virtual void ShowPlainMessage(const QString& text);
};

// The filters of the open and save dialogs in `language`: menu files first.
QStringList FileDialogFilters(Language language);

// The prompter in use; by default the one with real message boxes and file dialogs.
Prompter& CurrentPrompter();
// Installs `prompter` (not owned); null restores the real one.
void SetPrompter(Prompter* prompter);

// Qt's own texts in the boxes and file dialogs (the standard buttons, the
// file dialog's labels and its type column), the file dialogs' filters
// ("FS files (*.fs)", "All files (*)") and the default QLocale (the dates and
// numbers Qt shows) follow `language`: Russian installs Qt's Russian
// translation from the system's Qt translations folder, English removes it.
// The system's messages of failed file operations are left as they are.
// False when Russian was asked for and the system has no such translation
// (Qt's English texts stay). Needs the application object.
bool UseStandardDialogLanguage(Language language);

}  // namespace zelkor
