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
    // The document was written to the current file.
    virtual void FileSaved() {}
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
    // document, then the item dialog for the first item. Cancelled: the
    // previous document stays. Accepted: a modified untitled document of
    // `kind` with that item alone, no softkeys, no history.
    void New(DocumentKind kind);
    // "Open file...": asks "Save changes?" for a modified document, then the
    // open dialog, starting in the current file's folder, else in the folder
    // used last; the chosen file is opened by OpenPath.
    void Open();
    // Opens the FS menu file `path` (made absolute, against the working
    // folder) with its companion properties file. A
    // file that cannot be opened or read: the system's message, nothing
    // changed, false. A format error: the empty state, no current file,
    // "Invalid format!" with the reader's detail, false. Success: the
    // document shown (ShowDocument(true)), `path` the current file and first
    // among the recent files, not modified, no history, the columns fitted,
    // and the properties notice when the file refers to keys of a companion
    // file that has no data; true.
    bool OpenPath(const QString& path);
    // Opens `path` for a recent file entry or a dropped file. A file that
    // cannot be read shows the system's message and changes nothing (a
    // recent entry of a missing file is removed from the list); otherwise a
    // modified document gets "Save changes?" first, and Cancel keeps it.
    // Then OpenPath. True when the file was opened.
    bool OpenChosen(const QString& path);

    enum class SaveKind { Save, SaveAs };
    // Saves the document. A header without a menu name or a selected menu
    // icon is refused with "Need menu name!" / "Need menu icon!". The target
    // is the current file for Save, else chosen in the save dialog, which
    // starts with the current file, else with "new_menu.fs" or "new_list.fs"
    // (by the document's kind) in the folder used last (cancelled: false,
    // nothing shown); the chosen target is made absolute. The writer's
    // refusal is shown and nothing is written. Before the current file is
    // written over, a file changed on disk since it was opened or saved
    // (FileStamp) asks FileChangedOnDiskQuestion (No the default); No saves
    // nothing; the companion properties file counts too, and one that
    // appeared or vanished since counts as changed. A target that is the
    // function database or the settings file (by another name, or a link) is
    // refused with the output-is-the-input message, and nothing is written.
    // The menu file and, when a text went to a property, the
    // companion properties file are replaced together, all or nothing; a
    // failure shows the system's message and leaves both files as they were. On success: true,
    // the document marked saved, SaveAs makes the target the current file,
    // and the target goes first among the recent files. The writer stores
    // the ids and texts the rows hold, so a file opened and saved unchanged
    // keeps its bytes.
    bool Save(SaveKind kind);
    // "Save changes?": Yes runs Save(SaveKind::Save) and returns whether it
    // succeeded, No returns true, Cancel or closing the box returns false.
    bool AskSaveChanges();

    // The current file (empty: untitled or no document).
    const QString& CurrentFile() const { return currentFile_; }
    void SetCurrentFile(const QString& path);
    // The recent files, newest first (UTF-8 paths, absolute).
    const RecentFiles& Recent() const { return recent_; }
    // The current file and its companion as the last open or save left them
    // (exists: false for none).
    const FileStamp& KnownStamp() const { return diskStamp_; }
    const FileStamp& KnownPropertiesStamp() const { return diskPropertiesStamp_; }
    // Puts `folder`, opened as a firmware folder, first among the recent
    // files, its entry ended by "/".
    void NoteRecentFolder(const QString& folder);

    // Writes the changed settings and, when they changed, the recent files
    // in one write; a failure is shown. Later calls write only what changed since.
    // A settings file that is the function database, the current file or its
    // companion (by another name, or a link) is not written: the
    // output-is-the-input message is shown.
    void WriteSettings();

    // The function database file the editor read (empty: none), which no
    // save and no settings write may write over.
    void SetDatabaseFile(std::string path) { databaseFile_ = std::move(path); }

    // Makes steps of the file replacements of saves fail (tests).
    void SetReplaceFault(ReplaceFault fault) { replaceFault_ = std::move(fault); }

private:
    void NoteRecentFile(const QString& path);
    // The settings file is the database, the current file or its companion.
    bool SettingsFileIsAnInput() const;

    DocumentView& view_;
    EditorDocument& document_;
    Settings& settings_;
    std::filesystem::path settingsPath_;
    RecentFiles recent_;
    RecentFiles recentAtStart_;
    QString currentFile_;
    FileStamp diskStamp_;            // the current file as last opened or saved
    FileStamp diskPropertiesStamp_;  // its companion then (exists: false for none)
    std::string databaseFile_;
    ReplaceFault replaceFault_;
};

}  // namespace zelkor
