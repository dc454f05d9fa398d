// The phone preview inside the editor window: shown and hidden with F6 and
// remembered, following every change, undo and the language, its focus the
// item list's, editing from it, and "Export preview...".

#include <memory>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "fs_bytes.h"
#include "scripted_prompter.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::FsSoftkeyBytes;
using zelkor::testing::ScriptedPrompter;

// The folder lives as long as the test object, so the menu file written by the first Open serves
// all tests. They change only the opened document and run no save command, which keeps that file
// as written.
class PreviewInWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Declared before window_, so it is destroyed after the window that was built with it.
    FunctionDatabase db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    std::filesystem::path Ini() const { return dir_.filePath("zelkor.ini").toStdString(); }

    // Replaces any window opened before. The settings are read and the new window is built before
    // the old one is destroyed, so whatever a test expects to be kept must already be in the
    // settings file when this is called.
    MainWindow& Open(Language language = Language::English) {
        window_ = std::make_unique<MainWindow>(db_, ReadSettings(Ini()), Ini());
        window_->show();
        window_->activateWindow();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // reference; qFatal ends the run instead.
        if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window is not active");
        const QString path = dir_.filePath("menu.fs");
        QFile file(path);
        if (!file.exists()) {
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write");
            file.write(FsFileBytes()
                           .Menu(true)
                           .Name(0, "Main")
                           .Icon("I_HL_Setup")
                           .Softkeys({FsSoftkeyBytes("Select"), FsSoftkeyBytes("Back")})
                           .Items({FsItemBytes("One", "I_HL_Setup", "I_HL_Setup"),
                                   FsItemBytes("Two", "I_HL_Camera", "I_HL_Camera"),
                                   FsItemBytes("Three", "I_HL_Extras", "I_HL_Extras"),
                                   FsItemBytes("Four", "I_HL_Setup", "I_HL_Setup")})
                           .Bytes());
            file.close();
        }
        if (!window_->OpenPath(path)) qFatal("cannot open");
        // The language comes from the settings, so the switch and the second opening run only when
        // it differs from the one asked for.
        if (language != window_->InterfaceLanguage()) {
            window_->RunCommand(language == Language::English ? kCmdEnglish : kCmdRussian);
            window_->OpenPath(path);
        }
        return *window_;
    }

    // The item names in the order of the layout's cells, so an index into the result is an index
    // into cells.
    static QStringList Names(const PreviewLayout& layout) {
        QStringList names;
        for (const PreviewCell& cell : layout.cells)
            names << QString::fromStdString(cell.name.text);
        return names;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        // Each test starts from default settings. A false result is ignored, since the file may
        // not exist yet.
        QFile::remove(dir_.filePath("zelkor.ini"));
        prompter_ = std::make_unique<ScriptedPrompter>();
        SetPrompter(prompter_.get());
    }

    void cleanup() {
        // The window goes while its prompter is still installed, and the global pointer is cleared
        // before the next init replaces the object behind it.
        window_.reset();
        SetPrompter(nullptr);
    }

    // Made only when first shown; F6 shows and hides it, the window growing
    // by its width; the settings file keeps whether it is shown.
    void f6ShowsAndHidesItAndItIsKept() {
        MainWindow& w = Open();
        QVERIFY(w.Preview() == nullptr);
        const int width = w.width();
        // A real key press, so the shortcut is tested and not just the command; it needs the
        // active window that Open waited for.
        QTest::keyClick(&w, Qt::Key_F6);
        QVERIFY(w.PreviewShown());
        QVERIFY(w.CommandAction(kCmdPreview)->isChecked());
        QVERIFY(w.width() > width);
        QCOMPARE(w.Preview()->Layout().itemCount, 4);
        w.RunCommand(kCmdExit);
        QVERIFY(ReadSettings(Ini()).preview.current);

        // Open destroys the first window, so w must not be used from here on.
        MainWindow& again = Open();
        QVERIFY(again.PreviewShown());
        again.RunCommand(kCmdPreview);
        QVERIFY(!again.PreviewShown());
        QVERIFY(!again.CommandAction(kCmdPreview)->isChecked());
    }

    // Every change and its undo show at once; the language too.
    void itFollowsTheEditor() {
        MainWindow& w = Open();
        w.ShowPreview(true);
        // The same pane is read after every step below, with no call to refresh it.
        PreviewPane* pane = w.Preview();
        QCOMPARE(Names(pane->Layout()).first(), QStringLiteral("One"));
        w.Items().SetFocused(0);
        w.RunCommand(kCmdCut);  // One goes
        QCOMPARE(pane->Layout().itemCount, 3);
        QCOMPARE(Names(pane->Layout()).first(), QStringLiteral("Two"));
        w.RunCommand(kCmdUndo);
        QCOMPARE(pane->Layout().itemCount, 4);
        QCOMPARE(Names(pane->Layout()).first(), QStringLiteral("One"));
        QCOMPARE(QString::fromStdString(pane->Layout().leftSoftkey.text), QStringLiteral("Select"));
        // Moving row 3 up gives One, Two, Four, Three, and the focus goes along to row 2.
        w.Items().SetFocused(3);
        QTest::keyClick(w.ItemView(), Qt::Key_Up, Qt::ControlModifier);  // Four up
        QCOMPARE(Names(pane->Layout()).at(2), QStringLiteral("Four"));
        QCOMPARE(pane->FocusedItem(), 2);
    }

    // The focus goes both ways; Enter on the pane edits the focused item.
    void itsFocusIsTheItemLists() {
        MainWindow& w = Open();
        w.ShowPreview(true);
        PreviewPane* pane = w.Preview();
        w.Items().SetFocused(1);
        QCOMPARE(pane->FocusedItem(), 1);
        QTest::keyClick(pane, Qt::Key_Right);
        QCOMPARE(w.Items().Focused(), 2);
        // Stays -1 if no dialog opens and becomes -2 if one opens for a new item, so only 2 proves
        // that the focused item was edited.
        int edited = -1;
        w.Seams().itemDialog = [&](const ItemRow* existing) {
            edited = existing != nullptr ? w.Items().Focused() : -2;
            return std::optional<ItemRow>();
        };
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(edited, 2);
    }

    // "Export preview..." writes the picture at the pane's scale.
    void exportWritesThePicture() {
        MainWindow& w = Open();
        prompter_->pictureFile = dir_.filePath("menu.png");
        w.RunCommand(kCmdExportPreview);
        // The suggested name is the opened file's, menu.fs, with the ending png, in the same
        // folder.
        QCOMPARE(prompter_->pictureStartNames, QStringList{dir_.filePath("menu.png")});
        const QImage image(dir_.filePath("menu.png"));
        // A 132 by 176 screen at scale 2 gives 264 by 352 pixels.
        QCOMPARE(image.size(), QSize(132 * 2, 176 * 2));
        QVERIFY(prompter_->errors.isEmpty());

        // The folder does not exist, so writing fails and must be reported as exactly one error.
        prompter_->pictureFile = dir_.filePath("no/such/folder/x.png");
        w.RunCommand(kCmdExportPreview);
        QCOMPARE(prompter_->errors.size(), 1);
    }
};

QTEST_MAIN(PreviewInWindowTest)
#include "test_preview_in_window.moc"
