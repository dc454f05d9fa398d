#include "ui/prompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace zelkor {

namespace {

const QStringList& FsFileFilters() {
    static const QStringList filters{QStringLiteral("FS files (*.fs)"),
                                     QStringLiteral("All files (*.*)")};
    return filters;
}

// Message boxes and file dialogs of the platform.
class RealPrompter : public Prompter {
public:
    void ShowError(QWidget* owner, const QString& text, const QString& detail) override {
        QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, owner);
        if (!detail.isEmpty()) box.setDetailedText(detail);
        box.exec();
    }

    void ShowInformation(QWidget* owner, const QString& text) override {
        QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, owner);
        box.exec();
    }

    Answer AskYesNoCancel(QWidget* owner, const QString& text) override {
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

    QString ChooseOpenFile(QWidget* owner) override {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(FsFileFilters());
        dialog.selectNameFilter(FsFileFilters().first());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

    QString ChooseSaveFile(QWidget* owner, const QString& startName) override {
        QFileDialog dialog(owner);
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
};

RealPrompter& Real() {
    static RealPrompter prompter;
    return prompter;
}

Prompter* installed = nullptr;

}  // namespace

void Prompter::ShowPlainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

Prompter& CurrentPrompter() {
    return installed != nullptr ? *installed : Real();
}

void SetPrompter(Prompter* prompter) {
    installed = prompter;
}

}  // namespace zelkor
