#include "ui/prompter.h"

#include <cstring>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include "app/texts/preview_texts.h"
#include "ui/file_dialog_columns.h"
#include "ui/qt_text.h"

namespace zelkor {

namespace {

// The language of the dialogs' own texts, as UseStandardDialogLanguage set it.
Language dialogLanguage = Language::English;

// Built anew on each call, so a change of language shows in the next dialog.
QStringList FsFileFilters() { return FileDialogFilters(dialogLanguage); }

// Qt's translation limited to the texts of its boxes and dialogs. The
// messages of failed file operations stay as the system gives them, in
// every interface language.
class DialogTextTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    static constexpr std::pair<const char*, const char*> kTypeTexts[] = {
        {"Folder", "Папка"}, {"File Folder", "Папка"}, {"Drive", "Диск"},
        {"File", "Файл"},    {"%1 File", "Файл %1"},
    };

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        static const char* const kDialogContexts[] = {
            "QPlatformTheme",
            "QGnomeTheme",
            "QMessageBox",
            "QDialogButtonBox",
            "QDialog",
            "QFileDialog",
            "QFileSystemModel",
            "QDirModel",
            "QLineEdit",
            "QWidgetTextControl",
            "QUnicodeControlCharacterMenu",
            "QComboBox",
            "QAbstractSpinBox",
            "QInputDialog",
            "QErrorMessage",
        };
        if (context == nullptr) return {};
        // The type column of the file dialog, which Qt's own Russian
        // translation leaves in English.
        if (std::strcmp(context, "QAbstractFileIconProvider") == 0 && sourceText != nullptr) {
            for (const auto& [english, russian] : kTypeTexts) {
                if (std::strcmp(sourceText, english) == 0) return QString::fromUtf8(russian);
            }
        }
        for (const char* dialogContext : kDialogContexts) {
            if (std::strcmp(context, dialogContext) == 0) {
                return QTranslator::translate(context, sourceText, disambiguation, n);
            }
        }
        return {};
    }
};

// Qt's Russian translation, loaded the first time one of Qt's own texts is
// to be shown in Russian: before a box or file dialog opens, or a context
// menu (a line edit's, a spin box's) is built. Until then the program keeps
// neither the file's pages nor the translation's work at start-up.
class StandardTexts : public QObject {
public:
    // The one of the application object now (a new one after a new application object).
    static StandardTexts& Of() {
        static QPointer<StandardTexts> texts;
        if (!texts) texts = new StandardTexts(QCoreApplication::instance());
        return *texts;
    }

    // Russian is wanted: installs the translation when it is loaded already,
    // else waits for the first need. False when the system has none.
    bool Want() {
        wanted_ = true;
        if (translator_ != nullptr) return Install();
        return QFile::exists(Folder() + QStringLiteral("/qtbase_ru.qm"));
    }

    // Qt's English texts again.
    void Remove() {
        wanted_ = false;
        if (installed_) QCoreApplication::removeTranslator(translator_);
        installed_ = false;
    }

    // Installs the translation if it is wanted and not installed yet.
    void Load() {
        if (!wanted_ || installed_) return;
        if (translator_ == nullptr) {
            auto* translator = new DialogTextTranslator(this);
            if (!translator->load(QStringLiteral("qtbase_ru"), Folder())) {
                delete translator;
                wanted_ = false;  // the system has none: Qt's English texts stay
                return;
            }
            translator_ = translator;
            // Loaded once: a later switch to Russian installs it at once
            // (Want), so no event need be looked at any more.
            QCoreApplication::instance()->removeEventFilter(this);
        }
        Install();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) Load();
        return QObject::eventFilter(watched, event);
    }

private:
    explicit StandardTexts(QObject* application) : QObject(application) {
        application->installEventFilter(this);
    }

    static QString Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

    bool Install() {
        installed_ = QCoreApplication::installTranslator(translator_);
        return installed_;
    }

    QTranslator* translator_ = nullptr;
    bool wanted_ = false;
    bool installed_ = false;
};

void LoadStandardTexts() { StandardTexts::Of().Load(); }

// Message boxes and file dialogs of the platform.
class RealPrompter : public Prompter {
public:
    void ShowError(QWidget* owner, const QString& text, const QString& detail) override {
        LoadStandardTexts();
        QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, owner);
        if (!detail.isEmpty()) box.setDetailedText(detail);
        box.exec();
    }

    void ShowInformation(QWidget* owner, const QString& text) override {
        LoadStandardTexts();
        QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, owner);
        box.exec();
    }

    Answer AskYesNoCancel(QWidget* owner, const QString& text) override {
        LoadStandardTexts();
        QMessageBox box(QMessageBox::Question, QString(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
            case QMessageBox::Yes:
                return Answer::Yes;
            case QMessageBox::No:
                return Answer::No;
            default:
                return Answer::Cancel;
        }
    }

    bool AskYesNo(QWidget* owner, const QString& text) override {
        LoadStandardTexts();
        QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    QString ChooseOpenFile(QWidget* owner, const QString& startFolder) override {
        LoadStandardTexts();
        QFileDialog dialog(owner);
        ShowColumnsInInterfaceLanguage(dialog);
        if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(FsFileFilters());
        dialog.selectNameFilter(FsFileFilters().first());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    QString ChooseSaveFile(QWidget* owner, const QString& startName) override {
        LoadStandardTexts();
        QFileDialog dialog(owner);
        ShowColumnsInInterfaceLanguage(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(FsFileFilters());
        dialog.selectNameFilter(FsFileFilters().first());
        dialog.setDefaultSuffix(QStringLiteral("fs"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!startName.isEmpty()) dialog.selectFile(startName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    QString ChoosePhoneFile(QWidget* owner, const QString& startFolder,
                            PhoneFileKind kind) override {
        LoadStandardTexts();
        QFileDialog dialog(owner, FromUtf8(PhoneFileDialogTitle(kind, dialogLanguage)),
                           startFolder);
        ShowColumnsInInterfaceLanguage(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({FromUtf8(PhoneFileFilter(kind, dialogLanguage)),
                               FromUtf8(PhoneFileTexts(dialogLanguage).allFilesFilter)});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    QString ChoosePictureFile(QWidget* owner, const QString& startName) override {
        LoadStandardTexts();
        QFileDialog dialog(owner);
        ShowColumnsInInterfaceLanguage(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowTitle(FromUtf8(PreviewTexts(dialogLanguage).exportTitle));
        dialog.setNameFilter(FromUtf8(PreviewTexts(dialogLanguage).pngFilter));
        dialog.setDefaultSuffix(QStringLiteral("png"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!startName.isEmpty()) dialog.selectFile(startName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }
};

// Made at the first use and kept until the program ends, so references to it stay valid.
RealPrompter& Real() {
    static RealPrompter prompter;
    return prompter;
}

// Null means that the real prompter answers.
Prompter* installed = nullptr;

}  // namespace

void Prompter::ShowPlainMessage(const QString& text) {
    LoadStandardTexts();
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

QString Prompter::ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    LoadStandardTexts();
    return QFileDialog::getExistingDirectory(owner, title, startFolder);
}

// Lets a prompter that implements only the three-way question answer this one too; No and Cancel
// both come out as false.
bool Prompter::AskYesNo(QWidget* owner, const QString& text) {
    return AskYesNoCancel(owner, text) == Answer::Yes;
}

// The order matters: the open and save dialogs preselect the first entry.
QStringList FileDialogFilters(Language language) {
    // "*", not "*.*": names without a dot are files too.
    if (language == Language::Russian) {
        return {QString::fromUtf8("Файлы FS (*.fs)"), QString::fromUtf8("Все файлы (*)")};
    }
    return {QStringLiteral("FS files (*.fs)"), QStringLiteral("All files (*)")};
}

Prompter& CurrentPrompter() { return installed != nullptr ? *installed : Real(); }

void SetPrompter(Prompter* prompter) { installed = prompter; }

bool UseStandardDialogLanguage(Language language) {
    dialogLanguage = language;
    // Qt's own dialogs take dates, numbers and file types from the default locale.
    QLocale::setDefault(language == Language::Russian
                            ? QLocale(QLocale::Russian, QLocale::Russia)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
    StandardTexts& texts = StandardTexts::Of();
    if (language == Language::English) {
        texts.Remove();
        return true;
    }
    return texts.Want();
}

}  // namespace zelkor
