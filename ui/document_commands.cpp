// The editor window's commands on whole documents: new menu, new list, open,
// save, save as, the "Save changes?" question and closing.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "app/messages.h"
#include "base/read_file.h"
#include "base/replace_files.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "app/editor_document.h"
#include "ui/combo_lists.h"
#include "ui/header_panel.h"
#include "ui/row_list_panel.h"
#include "ui/document_files.h"
#include "ui/edit_dialog_support.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

std::span<const std::uint8_t> ImageOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string_view BytesOf(const std::vector<std::uint8_t>& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

}  // namespace

// --- new menu, new list ------------------------------------------------------

void MainWindow::NewDocument(DocumentKind kind) {
    if (IsModified() && !AskSaveChanges()) return;

    // The item dialog sees the new kind and the style box of that kind
    // unchecked; a cancelled dialog gets both back.
    QCheckBox* styleBox =
        kind == DocumentKind::Menu ? header_->NamesUnderIcons() : header_->DisableIcons();
    const bool styleWasChecked = styleBox->isChecked();
    const DocumentKind previousKind = document_->Kind();
    document_->SetKind(kind);
    styleBox->setChecked(false);
    std::optional<ItemRow> first = RunDialog(static_cast<const ItemRow*>(nullptr));
    if (!first) {
        styleBox->setChecked(styleWasChecked);
        document_->SetKind(previousKind);
        return;
    }

    // The new header: the first function as its name, the first icon, both
    // switches off.
    header_->Clear();
    hasDocument_ = true;
    linkSteps_.clear();
    DocumentHeader header;
    header.documentKind = kind;
    header.nameFromFunction = true;
    header.iconEnabled = true;
    EnableEditing();
    header_->Show(header, InterfaceLanguage());
    header = header_->Read(kind);  // the first entries' ids
    header_->Show(header, InterfaceLanguage());
    header_->EnableInput();
    // A new document counts as changed from its first moment.
    document_->Reset(MenuDocument{header, {}, {std::move(*first)}}, true);
    SetSaveCommands(true, true);
    SetCurrentFile({});
}

// --- open --------------------------------------------------------------------

void MainWindow::OpenDocument() {
    if (IsModified() && !AskSaveChanges()) return;
    const QString start = !currentFile_.isEmpty() ? QFileInfo(currentFile_).absolutePath()
                                                  : FromUtf8(settings_.lastFolder.current);
    const QString path = CurrentPrompter().ChooseOpenFile(this, start);
    if (path.isEmpty()) return;
    OpenPath(path);
}

bool MainWindow::OpenPath(const QString& path) {
    const FileRead file = ReadFileStart(LocalPath(path), kMaxImageSize);
    if (!file.ok()) {
        ReportFileError(this, FileAction::Open, LocalPath(path), file.errorNumber,
                        InterfaceLanguage());
        return false;
    }

    // The companion file is needed only while the keys are resolved.
    PropertiesStore properties;
    LoadProperties(properties, LocalPath(path));
    header_->FillLists(InterfaceLanguage());

    const Language language = InterfaceLanguage();
    FsReadResult result = ReadFsMenu(ImageOf(file.bytes), properties);
    const auto* error = std::get_if<FsReadError>(&result);
    if (error) {
        // No row of the broken file may remain; the detail says where it broke.
        ResetToEmpty();
        CurrentPrompter().ShowError(this, FromUtf8(UiTexts(language).invalidFormat),
                                    FromUtf8(DescribeReadError(*error, language)));
        return false;
    }

    FsRead& read = std::get<FsRead>(result);
    diskStamp_ = StampOf(LocalPath(path));
    // Keys were met while the companion file had nothing to give: they show
    // as they are, and the notice says so, once per open. (A file that does
    // not read shows its error alone.)
    if (read.propertiesMissing) {
        if (const std::string name = PropertiesNoticeFileName(properties); !name.empty()) {
            CurrentPrompter().ShowInformation(this, FromUtf8(PropertiesNoticeText(language, name)));
        }
    }
    hasDocument_ = true;
    EnableEditing();
    header_->Show(read.document.header, language);
    header_->EnableInput();
    // The document's header is the one the controls show (an icon name the
    // list lacks selects none, and is asked for at a save).
    read.document.header = header_->Read(read.document.header.documentKind);
    document_->Reset(std::move(read.document), false);
    SetSaveCommands(true, true);
    SetCurrentFile(path);
    NoteRecentFile(path);
    FitColumnsToContent();
    return true;
}

void MainWindow::ShowDocumentHeader(const DocumentHeader& header) {
    hasDocument_ = true;
    header_->EnableInput();
    header_->Show(header, InterfaceLanguage());
    header_->EnableInput();
    softkeyPanel_->SetEnabled(true);
    document_->Reset(MenuDocument{header_->Read(header.documentKind), document_->Softkeys().Rows(),
                                  document_->Items().Rows()},
                     IsModified());
}

// --- save, save as -----------------------------------------------------------

bool MainWindow::WriteFiles(const std::vector<FileContent>& files) {
    FileError error;
    if (ReplaceFiles(files, error, replaceFault_)) return true;
    ReportSaveError(this, error, InterfaceLanguage());
    return false;
}

bool MainWindow::SaveDocument(SaveKind kind) {
    if (const std::string_view refusal = header_->Refusal(InterfaceLanguage());
        !refusal.empty()) {
        CurrentPrompter().ShowError(this, FromUtf8(refusal));
        return false;
    }

    // "Save" of an untitled document happens only through "Save changes?".
    QString target = currentFile_;
    if (kind == SaveKind::SaveAs || target.isEmpty()) {
        QString start = !currentFile_.isEmpty() ? currentFile_ : lastSaveName_;
        if (start.isEmpty() && !settings_.lastFolder.current.empty()) {
            start = FromUtf8(settings_.lastFolder.current) + QLatin1Char('/');
        }
        target = CurrentPrompter().ChooseSaveFile(this, start);
        if (target.isEmpty()) return false;
    }

    const Language language = InterfaceLanguage();
    const FsBuildOptions options{settings_.saveName.current, settings_.saveUrl.current};
    const FsBuildResult built = BuildFsMenu(Document(), options);
    if (const auto* refusal = std::get_if<FsBuildError>(&built)) {
        CurrentPrompter().ShowError(this, FromUtf8(DescribeBuildError(*refusal, language)));
        return false;
    }
    const FsImage& image = std::get<FsImage>(built);

    // A target named "*.properties" would be its own companion file: the
    // texts would be written over the menu just saved.
    const std::string menuPath = LocalPath(target);
    if (image.propertyCount > 0 && PropertiesPathFor(menuPath) == menuPath) {
        CurrentPrompter().ShowError(
            this, FromUtf8(MenuFileIsItsOwnPropertiesText(
                      ToUtf8(QFileInfo(target).fileName()), language)));
        return false;
    }

    // Another program may have changed the file since it was read.
    if (target == currentFile_ && diskStamp_.exists) {
        const FileStamp now = StampOf(menuPath);
        if (now.exists && now != diskStamp_ &&
            !CurrentPrompter().AskYesNo(this, FromUtf8(FileChangedOnDiskQuestion(language)))) {
            return false;
        }
    }

    // The menu file and its companion are written together, all or nothing:
    // a pair that does not belong together would put names on other rows.
    // No text went to a property: an existing companion file stays untouched.
    std::vector<FileContent> files{{menuPath, BytesOf(image.image)}};
    if (image.propertyCount > 0) files.push_back({PropertiesPathFor(menuPath), image.properties});
    if (!WriteFiles(files)) return false;
    diskStamp_ = StampOf(menuPath);
    lastSaveName_ = target;
    NoteRecentFile(target);
    if (kind == SaveKind::SaveAs) {
        SetCurrentFile(target);
        SetSaveCommands(true, true);
    }
    document_->MarkSaved();
    ShowDocumentTitle();
    return true;
}

// --- "Save changes?", close --------------------------------------------------

bool MainWindow::AskSaveChanges() {
    const QString question = FromUtf8(UiTexts(InterfaceLanguage()).saveChanges);
    switch (CurrentPrompter().AskYesNoCancel(this, question)) {
    case Prompter::Answer::Yes:
        // A failed or cancelled save stops the command that asked.
        return SaveDocument(SaveKind::Save);
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}

void MainWindow::reject() {
    if (IsModified() && !AskSaveChanges()) return;
    // The window's size as the user left it, when it is not the layout's own.
    if (size() != layoutSize_ || settings_.windowWidth.atStart != 0) {
        settings_.windowWidth.current = width();
        settings_.windowHeight.current = height();
    }
    // The changed settings and recent files go into the file in one write; a
    // failure is shown, and the window closes all the same.
    std::vector<IniValue> values = ChangedSettingsValues(settings_);
    int errorNumber = 0;
    if (recent_ != recentAtStart_) {
        const IniLoad load = IniFile::Load(settingsPath_, RecentFilesKeys());
        errorNumber = load.errorNumber == ENOENT ? 0 : load.errorNumber;
        for (IniValue& value : RecentFilesValues(recent_, load.ini)) values.push_back(std::move(value));
    }
    if (errorNumber == 0) errorNumber = WriteIniValues(settingsPath_, values, replaceFault_);
    if (errorNumber != 0) {
        ReportFileError(this, FileAction::WriteSettings, settingsPath_.string(), errorNumber,
                        InterfaceLanguage());
    }
    recentAtStart_ = recent_;
    // Written once: a later close has nothing new to write.
    MarkSettingsWritten(settings_);
    QDialog::reject();
}

}  // namespace zelkor
