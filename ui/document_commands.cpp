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
#include "ui/combo_lists.h"
#include "ui/document_files.h"
#include "ui/edit_dialog_support.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

void SelectFirstEntry(QComboBox* combo) {
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

std::span<const std::uint8_t> ImageOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string_view BytesOf(const std::vector<std::uint8_t>& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

}  // namespace

// --- new menu, new list ------------------------------------------------------

void MainWindow::NewDocument(DocumentKind kind) {
    if (modified_ && !AskSaveChanges()) return;

    // The item dialog sees the new kind and the style box of that kind
    // unchecked; a cancelled dialog gets both back.
    QCheckBox* styleBox = kind == DocumentKind::Menu ? namesUnderIcons_ : disableIcons_;
    const DocumentKind previousKind = documentKind_;
    const bool styleWasChecked = styleBox->isChecked();
    styleBox->setChecked(false);
    SetKind(kind);
    std::optional<ItemRow> first = RunDialog(static_cast<const ItemRow*>(nullptr));
    if (!first) {
        styleBox->setChecked(styleWasChecked);
        SetKind(previousKind);
        return;
    }

    const bool menu = kind == DocumentKind::Menu;
    namesUnderIcons_->setVisible(menu);
    disableIcons_->setVisible(!menu);
    namesUnderIcons_->setEnabled(true);
    if (!menu) disableIcons_->setEnabled(true);
    disableIcons_->setChecked(false);
    namesUnderIcons_->setChecked(false);

    EnableEditing();
    standardName_->setEnabled(true);
    otherName_->setEnabled(true);
    iconEnabled_->setEnabled(true);
    SelectFirstEntry(functions_);
    SelectFirstEntry(icons_);
    ShowMenuIconPicture();
    standardName_->setChecked(true);
    otherName_->setChecked(false);
    iconEnabled_->setChecked(true);
    nameEdit_->clear();
    nameEdit_->setEnabled(false);

    softkeys_.Clear();
    items_.Assign({std::move(*first)});

    // A new document counts as changed from its first moment.
    SetModified(true);
    SetSaveCommands(true, false);
    SetCurrentFile({});
}

// --- open --------------------------------------------------------------------

void MainWindow::OpenDocument() {
    if (modified_ && !AskSaveChanges()) return;
    const QString path = CurrentPrompter().ChooseOpenFile(this);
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
    softkeys_.Clear();
    items_.Clear();
    FillFunctionList();
    FillBuiltinIconNames(icons_);
    ShowMenuIconPicture();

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
    ShowDocumentHeader(read.document.header);
    softkeys_.Assign(std::move(read.document.softkeys));
    items_.Assign(std::move(read.document.items));
    SetModified(false);
    SetSaveCommands(true, true);
    SetCurrentFile(path);
    NoteRecentFile(path);
    EnableEditing();
    if (otherName_->isChecked()) functions_->setEnabled(false);
    if (!iconEnabled_->isChecked()) icons_->setEnabled(false);

    return true;
}

void MainWindow::ShowDocumentHeader(const DocumentHeader& header) {
    nameAsRead_.clear();
    if (header.nameFromFunction) {
        // A function id the database does not list is added and stays in
        // kMenuNameFunctionList until the list is filled again.
        SelectComboId(functions_, FunctionEntry(&db_, InterfaceLanguage(), header.name), true);
        nameEdit_->clear();
        standardName_->setChecked(true);
        functions_->setEnabled(true);
        otherName_->setChecked(false);
        nameEdit_->setEnabled(false);
    } else {
        nameEdit_->setText(FromUtf8(header.name));
        // Bytes that are no UTF-8 show as replacement marks; unedited, the
        // name goes back as it was read.
        nameAsRead_ = header.name;
        standardName_->setChecked(false);
        functions_->setEnabled(false);
        otherName_->setChecked(true);
        nameEdit_->setEnabled(true);
    }

    if (header.iconEnabled) {
        SelectComboPrefix(icons_, FromUtf8(header.iconName));
        ShowMenuIconPicture();
        iconEnabled_->setChecked(true);
        icons_->setEnabled(true);
    } else {
        iconEnabled_->setChecked(false);
        icons_->setEnabled(false);
    }
    iconEnabled_->setEnabled(true);

    SetKind(header.documentKind);
    if (header.documentKind == DocumentKind::Menu) {
        namesUnderIcons_->setChecked(header.itemsNameUnderIcon);
        namesUnderIcons_->show();
        disableIcons_->hide();
    } else {
        disableIcons_->setChecked(header.disableIcons);
        disableIcons_->show();
        namesUnderIcons_->hide();
    }

    namesUnderIcons_->setEnabled(true);
    disableIcons_->setEnabled(true);
    standardName_->setEnabled(true);
    otherName_->setEnabled(true);
    softkeyView_->setEnabled(true);
    SetSoftkeyButtonsEnabled(true);
}

// --- save, save as -----------------------------------------------------------

std::string_view MainWindow::HeaderRefusal() const {
    const UiTextSet& texts = UiTexts(InterfaceLanguage());
    const bool noName = standardName_->isChecked() ? functions_->currentIndex() < 0
                                                   : nameEdit_->text().isEmpty();
    if (noName) return texts.needMenuName;
    // Also when the icon is switched off: the list must still name one.
    if (icons_->currentIndex() < 0) return texts.needMenuIcon;
    return {};
}

bool MainWindow::WriteFiles(const std::vector<FileContent>& files) {
    FileError error;
    if (ReplaceFiles(files, error, replaceFault_)) return true;
    ReportSaveError(this, error, InterfaceLanguage());
    return false;
}

bool MainWindow::SaveDocument(SaveKind kind) {
    if (const std::string_view refusal = HeaderRefusal(); !refusal.empty()) {
        CurrentPrompter().ShowError(this, FromUtf8(refusal));
        return false;
    }

    // "Save" of an untitled document happens only through "Save changes?".
    QString target = currentFile_;
    if (kind == SaveKind::SaveAs || target.isEmpty()) {
        target = CurrentPrompter().ChooseSaveFile(this, lastSaveName_);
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
    SetModified(false);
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
    if (modified_ && !AskSaveChanges()) return;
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
    settings_.language.atStart = settings_.language.current;
    settings_.saveName.atStart = settings_.saveName.current;
    settings_.saveUrl.atStart = settings_.saveUrl.current;
    QDialog::reject();
}

}  // namespace zelkor
