// The document commands on a document of their own, without a window: a
// DocumentView that shows nothing replaces the main window.

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/editor/editor_document.h"
#include "fs_bytes.h"
#include "scripted_prompter.h"
#include "ui/document_commands.h"
#include "ui/prompter.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;

namespace {

// Counts the calls it receives instead of drawing, so a test can check what the commands asked of
// the view. Its firstItem is the scripted reply to AskFirstItem, and while it is unset the reply
// is no row at all.
class BlankView : public DocumentView {
public:
    QWidget* Owner() override { return nullptr; }
    Language InterfaceLanguage() const override { return Language::English; }
    std::string DefaultMenuName() override { return "MESG_MESSGEMENU"; }
    void ShowDocument(bool) override { ++shown; }
    void ShowEmpty() override { ++emptied; }
    std::optional<ItemRow> AskFirstItem(DocumentKind) override { return firstItem; }
    void ShowFileState() override { ++fileStates; }
    void FitColumns() override {}

    std::optional<ItemRow> firstItem;
    int shown = 0;
    int emptied = 0;
    int fileStates = 0;
};

}  // namespace

class DocumentCommandsAloneTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
    EditorDocument document_;
    BlankView view_;
    Settings settings_;
    // Declared last so that it is destroyed first, while the view, document and settings it was
    // built on still exist.
    std::unique_ptr<DocumentCommands> commands_;

    // Returns the full path inside the temporary folder. The bytes are flushed when the local
    // QFile closes on return, so callers can open the path at once.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write");
        file.write(bytes);
        return file.fileName();
    }

    // A file that cannot be opened reads as empty, which makes a comparison with non-empty bytes
    // fail.
    QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this before each test function. It renews the view, settings and commands, but
    // document_ and prompter_ keep whatever the previous test left in them.
    void init() {
        SetPrompter(&prompter_);
        view_ = BlankView{};
        settings_ = Settings{};
        settings_.saveName = {true, true};
        commands_ = std::make_unique<DocumentCommands>(view_, document_, settings_,
                                                       dir_.filePath("zelkor.ini").toStdString());
    }

    // Clears the global pointer after each test, so it does not outlive the prompter_ member.
    void cleanup() { SetPrompter(nullptr); }

    // Open, change, undo, save: the same bytes, the file among the recent ones.
    void openAndSaveKeepTheBytes() {
        const QByteArray bytes =
            FsFileBytes().Name(0, "Main").Icon("I_HL_Setup").Items({FsItemBytes("One")}).Bytes();
        const QString path = Write("main.fs", bytes);
        QVERIFY(commands_->OpenPath(path));
        QCOMPARE(commands_->CurrentFile(), path);
        QCOMPARE(document_.Items().Count(), 1);
        QVERIFY(!document_.IsModified());
        QCOMPARE(commands_->Recent().size(), std::size_t{1});
        QCOMPARE(settings_.lastFolder.current, dir_.path().toStdString());

        // Deleting row 0 of the one-row list leaves it empty and undo brings the row back, so the
        // save has to write the restored row exactly as it was read.
        document_.Apply({EditKind::DeleteItem, {}, {}, RemoveRow(document_.Items().Rows(), 0)});
        document_.History().undo();
        QVERIFY(commands_->Save(DocumentCommands::SaveKind::Save));
        QCOMPARE(Read(path), bytes);
    }

    // A malformed file empties the view; a new document is modified and
    // untitled; its Save opens the save dialog, starting with "new_list.fs"
    // in the folder used last.
    void newAndBrokenDocuments() {
        QVERIFY(!commands_->OpenPath(Write("broken.fs", "\x09")));
        QCOMPARE(view_.emptied, 1);
        QCOMPARE(prompter_.errors.size(), 1);

        ItemRow first;
        first.name = {NameKind::InlineText, "First"};
        // Must be set before New, which asks the view for the first row.
        view_.firstItem = first;
        commands_->New(DocumentKind::List);
        QVERIFY(document_.IsModified());
        QVERIFY(commands_->CurrentFile().isEmpty());
        QCOMPARE(document_.Header().name, std::string("MESG_MESSGEMENU"));

        // Changed after the commands were built: they work on this same Settings object, so the
        // next save dialog starts in the new folder.
        settings_.lastFolder.current = "/somewhere";
        QVERIFY(!commands_->Save(DocumentCommands::SaveKind::Save));  // the dialog cancelled
        // (On Windows the folder is on the working folder's drive.)
        QCOMPARE(prompter_.saveStartNames,
                 QStringList{QFileInfo("/somewhere/new_list.fs").absoluteFilePath()});
        // With a path scripted, the same Save now succeeds, and the untitled document takes that
        // path and counts as unmodified.
        prompter_.saveFile = dir_.filePath("new.fs");
        QVERIFY(commands_->Save(DocumentCommands::SaveKind::Save));
        QCOMPARE(commands_->CurrentFile(), dir_.filePath("new.fs"));
        QVERIFY(!document_.IsModified());
    }
};

// Generates main, which runs the private slots; the moc output is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(DocumentCommandsAloneTest)
#include "test_document_commands_alone.moc"
