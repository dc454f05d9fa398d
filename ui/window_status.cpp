// What the window shows of the document besides its rows: the title with
// the file name and the modified mark, the status line, the Undo and Redo
// entries and the row commands of the Edit menu, the recent files.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include "app/editor/editor_document.h"
#include "app/texts/editor_texts.h"
#include "res/control_ids.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zelkor {

void MainWindow::SetModified(bool modified) {
    document_->SetModified(modified);
    ShowDocumentTitle();
}

void MainWindow::SetCurrentFile(const QString& path) { commands_->SetCurrentFile(path); }

void MainWindow::ShowDocumentTitle() {
    if (CurrentFile().isEmpty() && !hasDocument_) {
        setWindowTitle(caption_);
        return;
    }
    QString name = CurrentFile().isEmpty() ? FromUtf8(EditorTexts(InterfaceLanguage()).untitled)
                                           : QFileInfo(CurrentFile()).fileName();
    // "[*]" is the platform title's modified mark; doubled it stands for itself.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (IsModified()) name += QLatin1Char('*');
    setWindowTitle(name + QStringLiteral(" \u2014 ") + caption_);
}

void MainWindow::ShowStatus() {
    if (status_ == nullptr) return;
    const Language language = InterfaceLanguage();
    const EditorTextSet& texts = EditorTexts(language);
    QStringList parts;
    if (hasDocument_) {
        parts << (CurrentFile().isEmpty() ? FromUtf8(texts.untitled)
                                          : QDir::toNativeSeparators(CurrentFile()));
        parts << FromUtf8(
            RowCountsText(document_->Softkeys().Count(), document_->Items().Count(), language));
    }
    if (settings_.saveName.current) parts << FromUtf8(texts.namesInFs);
    if (settings_.saveUrl.current) parts << FromUtf8(texts.bookmarksInFs);
    const QString text = parts.join(QStringLiteral(" \u00b7 "));
    status_->setToolTip(text);
    status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, status_->width()));
}

void MainWindow::ShowEditCommands() {
    const Language language = InterfaceLanguage();
    const std::optional<EditKind> undo = document_->UndoKind();
    const std::optional<EditKind> redo = document_->RedoKind();
    if (QAction* action = CommandAction(kCmdUndo)) {
        action->setText(FromUtf8(UndoText(undo ? &*undo : nullptr, language)));
        action->setEnabled(undo.has_value());
    }
    if (QAction* action = CommandAction(kCmdRedo)) {
        action->setText(FromUtf8(RedoText(redo ? &*redo : nullptr, language)));
        action->setEnabled(redo.has_value());
    }
    ShowRowCommands();
    // The commands on the shown document need one; "Back" a menu a link was followed from.
    for (int command : {kCmdExportPreview, kCmdCheck, kCmdGoToLink, kCmdClose}) {
        if (QAction* action = CommandAction(command)) action->setEnabled(hasDocument_);
    }
    if (QAction* action = CommandAction(kCmdBack)) action->setEnabled(!linkSteps_.empty());
}

// --- recent files ------------------------------------------------------------

void MainWindow::ShowRecentFiles() {
    if (recentMenu_ == nullptr) return;
    for (QAction* action : recentMenu_->actions()) {
        recentMenu_->removeAction(action);
        action->deleteLater();  // it may be the entry being chosen
    }
    int number = 0;
    const RecentFiles& files = commands_->Recent();
    const std::vector<RecentFileLabel> labels = RecentFileLabels(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = FromUtf8(files[i]);
        // A folder's entry ("/home/u/firmware/") shows "firmware/"; entries
        // of the same file name show their folders too.
        QString name = path.endsWith(QLatin1Char('/')) ? QDir(path).dirName() + QLatin1Char('/')
                                                       : FromUtf8(labels[i].name);
        if (!labels[i].folder.empty())
            name += QStringLiteral(" \u2014 ") + FromUtf8(labels[i].folder);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = recentMenu_->addAction(QStringLiteral("&") + QString::number(++number) +
                                                 QLatin1Char(' ') + name);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(action->toolTip());
        connect(action, &QAction::triggered, this, [this, path] { OpenChosenFile(path); });
    }
    recentMenu_->menuAction()->setEnabled(!commands_->Recent().empty());
}
}  // namespace zelkor
