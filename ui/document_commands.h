#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "app/settings/recent_files.h"
#include "app/settings/settings.h"
#include "base/file_stamp.h"
#include "base/replace_files.h"
#include "model/menu_document.h"
#include "vocab/language.h"

class QWidget;

namespace zelkor {

class EditorDocument;

// What the document commands need of the window that shows the document.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    // The owner of the dialogs and message boxes.
    virtual QWidget* Owner() = 0;
    virtual Language InterfaceLanguage() const = 0;
    // The function id a menu name from a function takes when it has none:
    // the first entry of the menu name list.
    virtual std::string DefaultMenuName() = 0;
    // A document was opened (`opened`) or made, and the document holds it:
    // its header is shown in the header controls, every control takes
    // input. An opened file's header is shown in lists filled anew, a new
    // one's with their first entries selected.
    virtual void ShowDocument(bool opened) = 0;
    // The empty state: no document, every control grayed.
    virtual void ShowEmpty() = 0;
    // The item dialog for the first item of a new document of `kind`; none
    // when it was cancelled, and then the window is as it was.
    virtual std::optional<ItemRow> AskFirstItem(DocumentKind kind) = 0;
    // The current file, the recent files or the modified mark changed.
    virtual void ShowFileState() = 0;
    // A file was opened: the columns fit its texts.
    virtual void FitColumns() = 0;
};

// The commands on whole documents: new menu, new list, open, save, save as,
// the "Save changes?" question, the recent files and the current file, and
// what the window writes to the settings file at close.
class DocumentCommands {
public:
    // `document`, `settings` (its lastFolder and the two storage options)
    // and `view` must outlive the commands; the recent files are read from
    // `settingsPath`.
    DocumentCommands(DocumentView& view, EditorDocument& document, Settings& settings,
                     std::filesystem::path settingsPath);

    // "New menu..." / "New list...": asks "Save changes?" for a modified
    // document, then the item dialog for the first item. Accepted: a
    // modified untitled document of `kind` with that item alone, no history.
    void New(DocumentKind kind);
    // "Open file...": "Save changes?", then the open dialog, starting in the
    // current file's folder, else in the folder used last.
    void Open();
    // Opens the FS menu file `path`; see MainWindow::OpenPath.
    bool OpenPath(const QString& path);
    // A recent file or a dropped one; see MainWindow::OpenChosenFile.
    bool OpenChosen(const QString& path);

    enum class SaveKind { Save, SaveAs };
    // See MainWindow::SaveDocument.
    bool Save(SaveKind kind);
    // "Save changes?": Yes saves and goes on when that succeeded, No goes
    // on, Cancel stops. True to go on.
    bool AskSaveChanges();

    // The current file (empty: untitled or no document).
    const QString& CurrentFile() const { return currentFile_; }
    void SetCurrentFile(const QString& path);
    // The recent files, newest first (UTF-8 paths, absolute).
    const RecentFiles& Recent() const { return recent_; }

    // Writes the changed settings and, when they changed, the recent files
    // in one write; a failure is shown. Later calls write only what changed since.
    void WriteSettings();

    // Makes steps of the file replacements of saves fail (tests).
    void SetReplaceFault(ReplaceFault fault) { replaceFault_ = std::move(fault); }

private:
    void NoteRecentFile(const QString& path);

    DocumentView& view_;
    EditorDocument& document_;
    Settings& settings_;
    std::filesystem::path settingsPath_;
    RecentFiles recent_;
    RecentFiles recentAtStart_;
    QString currentFile_;
    QString lastSaveName_;  // the save dialog starts with it
    FileStamp diskStamp_;   // the current file as last opened or saved
    ReplaceFault replaceFault_;
};

}  // namespace zelkor
