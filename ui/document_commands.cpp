#include "ui/document_commands.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "app/editor/editor_document.h"
#include "app/editor/header_edit.h"
#include "app/files/companion_file.h"
#include "app/files/header_rule.h"
#include "app/files/open_menu_file.h"
#include "app/files/save_menu_file.h"
#include "app/texts/build_messages.h"
#include "app/texts/file_messages.h"
#include "app/texts/menu_file_messages.h"
#include "app/texts/read_messages.h"
#include "app/texts/tool_messages.h"
#include "app/texts/ui_text_set.h"
#include "base/read_file.h"
#include "base/utf8_path.h"
#include "fsfile/properties_store.h"
#include "ui/document_files.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

// The form in which a file is kept among the recent files.
std::string RecentFormOf(const QString& path) {
    return ToUtf8(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// The name a new document of `kind` is first saved as, in `folder` (empty:
// the working folder), as an absolute path.
QString NewFileName(DocumentKind kind, const QString& folder) {
    const QString name =
        kind == DocumentKind::List ? QStringLiteral("new_list.fs") : QStringLiteral("new_menu.fs");
    return AbsolutePath(folder.isEmpty() ? name : QDir(folder).filePath(name));
}

}  // namespace

DocumentCommands::DocumentCommands(DocumentView& view, EditorDocument& document, Settings& settings,
                                   std::filesystem::path settingsPath)
    : view_(view),
      document_(document),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      recent_(ReadRecentFiles(settingsPath_)),
      recentAtStart_(recent_) {}

void DocumentCommands::SetCurrentFile(const QString& path) {
    currentFile_ = path;
    view_.ShowFileState();
}

void DocumentCommands::NoteRecentFile(const QString& path) {
    AddRecentFile(recent_, RecentFormOf(path));
    settings_.lastFolder.current = ToUtf8(QFileInfo(path).absolutePath());
    view_.ShowFileState();
}

void DocumentCommands::NoteRecentFolder(const QString& folder) {
    // A folder's entry ends with "/": a file that became a folder is no folder entry.
    AddRecentFile(recent_, RecentFormOf(folder) + '/');
    view_.ShowFileState();
}

// --- new menu, new list ------------------------------------------------------

void DocumentCommands::New(DocumentKind kind) {
    if (document_.IsModified() && !AskSaveChanges()) return;
    std::optional<ItemRow> first = view_.AskFirstItem(kind);
    if (!first) return;
    // The name is the first function, the icon the first one, both switches off.
    DocumentHeader header;
    header.documentKind = kind;
    header.nameFromFunction = true;
    header.iconEnabled = true;
    header = EditableHeader(header, view_.DefaultMenuName());
    // A new document counts as changed from its first moment.
    document_.Reset(MenuDocument{header, {}, {std::move(*first)}}, true);
    view_.ShowDocument(false);
    SetCurrentFile({});
}

// --- open --------------------------------------------------------------------

void DocumentCommands::Open() {
    if (document_.IsModified() && !AskSaveChanges()) return;
    const QString start = !currentFile_.isEmpty() ? QFileInfo(currentFile_).absolutePath()
                                                  : FromUtf8(settings_.lastFolder.current);
    const QString path = CurrentPrompter().ChooseOpenFile(view_.Owner(), start);
    if (path.isEmpty()) return;
    OpenPath(path);
}

bool DocumentCommands::OpenPath(const QString& given) {
    // The current file is kept absolute: the dialogs, the links and the
    // preview's pictures start from its folder whatever the working folder.
    const QString path = AbsolutePath(given);
    const Language language = view_.InterfaceLanguage();
    OpenResult opened = OpenMenuFile(LocalPath(path));
    if (!opened.ok()) {
        const MenuFileError& error = opened.error();
        if (error.code != MenuFileErrorCode::InvalidFormat) {
            ReportFileError(view_.Owner(), FileAction::Open, LocalPath(path), error.errorNumber,
                            language);
            return false;
        }
        // No row of the broken file may remain; the detail gives the place of the error.
        view_.ShowEmpty();
        currentFile_.clear();
        CurrentPrompter().ShowError(view_.Owner(), FromUtf8(UiTexts(language).invalidFormat),
                                    FromUtf8(DescribeReadError(error.format, language)));
        return false;
    }

    LoadedMenu& loaded = opened.value();
    FsRead& read = loaded.read;
    diskStamp_ = loaded.stamp;
    diskPropertiesStamp_ = loaded.propertiesStamp;
    // The open completed or undid a save of the pair that was cut short.
    if (!loaded.recoveryNotice.empty()) {
        CurrentPrompter().ShowInformation(
            view_.Owner(), FromUtf8(RecoveryNoticeText(language, loaded.recoveryNotice,
                                                       loaded.recovery, loaded.recoveryError)));
    }
    // The file has property keys but the companion file gave no data: the keys
    // are shown as they are, and one information box per open says so. (A
    // file that does not read shows only its error.)
    if (!loaded.propertiesNotice.empty()) {
        CurrentPrompter().ShowInformation(
            view_.Owner(), FromUtf8(PropertiesNoticeText(language, loaded.propertiesNotice)));
    }
    // The icon name selects a built-in icon (one that selects none is asked
    // for at a save).
    read.document.header = EditableHeader(read.document.header, view_.DefaultMenuName());
    document_.Reset(std::move(read.document), false);
    view_.ShowDocument(true);
    currentFile_ = path;
    NoteRecentFile(path);
    view_.FitColumns();
    return true;
}

bool DocumentCommands::OpenChosen(const QString& path) {
    // Nothing is asked or discarded for a file that cannot be read.
    if (const FileBytes probe = ReadFileStart(PathFromUtf8(LocalPath(path)), 0); !probe.ok()) {
        if (!QFileInfo::exists(path) && RemoveRecentFile(recent_, RecentFormOf(path))) {
            view_.ShowFileState();
        }
        ReportFileError(view_.Owner(), FileAction::Open, LocalPath(path), probe.error().errorNumber,
                        view_.InterfaceLanguage());
        return false;
    }
    if (document_.IsModified() && !AskSaveChanges()) return false;
    return OpenPath(path);
}

// --- save, save as -----------------------------------------------------------

bool DocumentCommands::Save(SaveKind kind) {
    QWidget* owner = view_.Owner();
    const Language language = view_.InterfaceLanguage();
    // The header rule of every save, before a file is asked for.
    const MenuDocument document = document_.Document();
    if (const auto refusal = HeaderRefusal(document.header)) {
        CurrentPrompter().ShowError(owner, FromUtf8(HeaderRefusalText(*refusal, language)));
        return false;
    }

    QString target = currentFile_;
    if (kind == SaveKind::SaveAs || target.isEmpty()) {
        const QString start =
            !currentFile_.isEmpty()
                ? currentFile_
                : NewFileName(document.header.documentKind, FromUtf8(settings_.lastFolder.current));
        target = CurrentPrompter().ChooseSaveFile(owner, start);
        if (target.isEmpty()) return false;
        target = AbsolutePath(target);
    }

    SaveOptions options;
    options.build = FsBuildOptions{settings_.saveName.current, settings_.saveUrl.current};
    // The files the editor read and writes on its own: the database and the settings.
    if (!databaseFile_.empty()) options.inputs.push_back(databaseFile_);
    options.inputs.push_back(Utf8FromPath(settingsPath_));
    const std::string menuPath = LocalPath(target);
    const BuildFilesResult files = BuildMenuFiles(document, options, menuPath);
    if (!files.ok()) {
        const MenuFileError& error = files.error();
        // The message names the target by its file name alone.
        const std::string message =
            error.code == MenuFileErrorCode::OwnPropertiesFile
                ? MenuFileIsItsOwnPropertiesText(ToUtf8(QFileInfo(target).fileName()), language)
                : MenuFileErrorText(error, language);
        CurrentPrompter().ShowError(owner, FromUtf8(message));
        return false;
    }

    // Another program may have changed the file or its companion since they
    // were read; a companion that appeared or vanished counts as changed.
    if (target == currentFile_ && diskStamp_.exists) {
        const FileStamp now = StampOf(menuPath);
        const bool changed =
            now != diskStamp_ || StampOf(CompanionFileOf(menuPath).path) != diskPropertiesStamp_;
        if (now.exists && changed &&
            !CurrentPrompter().AskYesNo(owner, FromUtf8(FileChangedOnDiskQuestion(language)))) {
            return false;
        }
    }

    // No text went to a property: an existing companion file stays untouched.
    const SaveResult saved = WriteMenuFiles(files.value(), replaceFault_);
    if (!saved.ok()) {
        ReportSaveError(owner, saved.error().write, language);
        return false;
    }
    diskStamp_ = saved->stamp;
    diskPropertiesStamp_ = saved->propertiesStamp;
    if (kind == SaveKind::SaveAs || currentFile_.isEmpty()) currentFile_ = target;
    document_.MarkSaved();
    NoteRecentFile(target);
    view_.FileSaved();
    return true;
}

// --- "Save changes?", the settings at close -----------------------------------

bool DocumentCommands::AskSaveChanges() {
    const QString question = FromUtf8(UiTexts(view_.InterfaceLanguage()).saveChanges);
    switch (CurrentPrompter().AskYesNoCancel(view_.Owner(), question)) {
        case Prompter::Answer::Yes:
            // A failed or cancelled save returns false: the calling command stops.
            return Save(SaveKind::Save);
        case Prompter::Answer::No:
            return true;
        case Prompter::Answer::Cancel:
            break;
    }
    return false;
}

bool DocumentCommands::SettingsFileIsAnInput() const {
    std::vector<std::string> inputs;
    if (!databaseFile_.empty()) inputs.push_back(databaseFile_);
    if (!currentFile_.isEmpty()) {
        const std::string menuPath = LocalPath(currentFile_);
        inputs.push_back(menuPath);
        inputs.push_back(CompanionFileOf(menuPath).path);
    }
    const std::string settings = Utf8FromPath(settingsPath_);
    return std::any_of(inputs.begin(), inputs.end(),
                       [&](const std::string& input) { return IsSameFile(input, settings); });
}

void DocumentCommands::WriteSettings() {
    // Written over the database or the open menu, the settings would lose them.
    if (SettingsFileIsAnInput()) {
        CurrentPrompter().ShowError(
            view_.Owner(),
            FromUtf8(OutputIsTheInputText(Utf8FromPath(settingsPath_), view_.InterfaceLanguage())));
        return;
    }
    // The changed settings and recent files go into the file in one write.
    std::vector<IniValue> values = ChangedSettingsValues(settings_);
    int errorNumber = 0;
    if (recent_ != recentAtStart_) {
        const IniLoad load = IniFile::Load(settingsPath_, RecentFilesKeys());
        errorNumber = load.errorNumber == ENOENT ? 0 : load.errorNumber;
        // Another editor may have stored files of its own since this one started.
        const RecentFiles merged =
            MergedRecentFiles(recent_, recentAtStart_, RecentFilesFromIni(load.ini));
        for (IniValue& value : RecentFilesValues(merged, load.ini))
            values.push_back(std::move(value));
    }
    if (errorNumber == 0) {
        const Status<FileError> written = WriteIniValues(settingsPath_, values, replaceFault_);
        if (!written.ok()) errorNumber = written.error().errorNumber;
    }
    if (errorNumber != 0) {
        ReportFileError(view_.Owner(), FileAction::WriteSettings, Utf8FromPath(settingsPath_),
                        errorNumber, view_.InterfaceLanguage());
    }
    recentAtStart_ = recent_;
    MarkSettingsWritten(settings_);
}

}  // namespace zelkor
