// Another program changes the open menu file or its companion (the window
// looks at their stamps once a second): a document without unsaved changes
// is reloaded at once, keeping the focused rows; one with changes gets the
// bar with "Reload" and "Keep mine". The window's own saves are not told.

#include <memory>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "fs_bytes.h"
#include "scripted_prompter.h"
#include "shown_rows.h"
#include "ui/disk_change_bar.h"
#include "ui/main_window.h"
#include "ui/menu_bar.h"

using namespace zelkor;
using namespace zelkor::testing;

Q_DECLARE_METATYPE(zelkor::Language)

namespace {

// A list whose items have the names `names`.
QByteArray ListWith(const QList<QByteArray>& names) {
    QList<FsItemBytes> items;
    for (const QByteArray& name : names) items << FsItemBytes(name);
    return FsFileBytes().Items(items).Bytes();
}

// Writes `bytes` to `path` as an editor does: a new file renamed into place.
void ReplaceFile(const QString& path, const QByteArray& bytes) {
    const QString fresh = path + ".new";
    QFile file(fresh);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFile::remove(path);
    QVERIFY(QFile::rename(fresh, path));
}

}  // namespace

class DiskChangeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    QString MenuPath() const { return dir_.filePath("menu.fs"); }

    MainWindow& Open(Language language) {
        Settings settings;
        settings.language = {language, language};
        window_ =
            std::make_unique<MainWindow>(db_, settings, dir_.filePath("zelkor.ini").toStdString());
        window_->show();
        ReplaceFile(MenuPath(), ListWith({"A", "B", "C"}));
        if (!window_->OpenPath(MenuPath())) qFatal("cannot open");
        return *window_;
    }

    static bool Shown(QWidget* widget) { return widget->isVisibleTo(widget->window()); }

    // The window's size and its controls' places, the bar left out.
    struct Placed {
        QSize window;
        QSize least;
        QList<std::pair<QWidget*, QRect>> controls;
        static Placed Of(const MainWindow& w) {
            Placed placed{w.size(), w.minimumSize(), {}};
            for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child != w.DiskBar() && Shown(child)) {
                    placed.controls.push_back({child, child->geometry()});
                }
            }
            return placed;
        }
    };

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath("menu.properties"));
        prompter_ = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    // Unchanged in the window, the file is read again by itself; the focused
    // row stays, the last one when the list got shorter. A companion that
    // appears counts too.
    void unchangedDocumentReloadsByItself() {
        MainWindow& w = Open(Language::English);
        DiskChangeBar* bar = w.DiskBar();
        w.Items().SetFocused(2);
        ReplaceFile(MenuPath(), ListWith({"X", "Y", "Z", "W"}));
        QTRY_COMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"X", "Y", "Z", "W"}));
        QCOMPARE(w.Items().Focused(), 2);
        QVERIFY(!w.IsModified());
        QVERIFY(Shown(bar));
        QCOMPARE(bar->Text()->text(), QString("\"menu.fs\" changed on disk and was reloaded."));
        QVERIFY(!Shown(bar->ReloadButton()) && !Shown(bar->KeepMineButton()));

        w.Items().SetFocused(3);
        ReplaceFile(MenuPath(), ListWith({"P", "Q"}));
        QTRY_COMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"P", "Q"}));
        QCOMPARE(w.Items().Focused(), 1);

        QFile companion(dir_.filePath("menu.properties"));
        QVERIFY(companion.open(QIODevice::WriteOnly));
        companion.write("PropertiesStr000=M\n");
        companion.close();
        const FileStamp known = w.Seams().commands->KnownPropertiesStamp();
        QVERIFY(!known.exists);
        QTRY_VERIFY(w.Seams().commands->KnownPropertiesStamp().exists);
    }

    // Under an open dialog (an edit dialog works on the rows) nothing is
    // reloaded until it closes.
    void noReloadUnderADialog() {
        MainWindow& w = Open(Language::English);
        QDialog dialog(&w);
        dialog.setModal(true);
        dialog.show();
        ReplaceFile(MenuPath(), ListWith({"X"}));
        w.DiskBar()->CheckFiles();
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"A", "B", "C"}));
        dialog.close();
        QTRY_COMPARE(ShownColumn(w.ItemView(), 0), QStringList{"X"});
    }

    // With unsaved changes the bar asks; "Keep mine" keeps the rows and is
    // not asked again for the same change, "Reload" reads the file.
    void changedDocumentGetsTheBar_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reload");
        QTest::addColumn<QString>("keepMine");
        QTest::newRow("English") << Language::English
                                 << "\"menu.fs\" was changed on disk by another program."
                                 << "Reload"
                                 << "Keep mine";
        QTest::newRow("Russian") << Language::Russian
                                 << "Файл «menu.fs» изменён на диске другой программой."
                                 << "Перезагрузить"
                                 << "Оставить мои";
    }
    void changedDocumentGetsTheBar() {
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, reload);
        QFETCH(QString, keepMine);
        MainWindow& w = Open(language);
        DiskChangeBar* bar = w.DiskBar();
        const Placed before = Placed::Of(w);
        w.SetModified(true);
        ReplaceFile(MenuPath(), ListWith({"X"}));
        QTRY_VERIFY(Shown(bar));
        QCOMPARE(bar->Text()->text(), text);
        QCOMPARE(bar->ReloadButton()->text(), reload);
        QCOMPARE(bar->KeepMineButton()->text(), keepMine);
        QVERIFY(Shown(bar->ReloadButton()));
        // A band of its own above the softkeys: the window grows by it, the
        // controls from there down move below it and keep their size, and
        // nothing lies under the bar.
        const Placed shown = Placed::Of(w);
        const int room = shown.least.height() - before.least.height();
        QVERIFY(room > bar->height());
        QCOMPARE(shown.window, before.window + QSize(0, room));
        QCOMPARE(shown.controls.size(), before.controls.size());
        for (qsizetype c = 0; c < shown.controls.size(); ++c) {
            const auto& [control, at] = before.controls[c];
            const QRect now = shown.controls[c].second;
            QCOMPARE(now, at.top() >= bar->y() ? at.translated(0, room) : at);
            QVERIFY2(!now.intersects(bar->geometry()), qPrintable(control->objectName()));
        }
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"A", "B", "C"}));

        QTest::mouseClick(bar->KeepMineButton(), Qt::LeftButton);
        QVERIFY(!Shown(bar));
        // Hidden, it gives everything back.
        const Placed hidden = Placed::Of(w);
        QCOMPARE(hidden.window, before.window);
        QCOMPARE(hidden.least, before.least);
        for (qsizetype c = 0; c < hidden.controls.size(); ++c) {
            QCOMPARE(hidden.controls[c].second, before.controls[c].second);
        }
        bar->CheckFiles();
        QVERIFY(!Shown(bar));
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"A", "B", "C"}));
        QVERIFY(w.IsModified());

        ReplaceFile(MenuPath(), ListWith({"Y", "Z"}));
        QTRY_VERIFY(Shown(bar));
        QTest::mouseClick(bar->ReloadButton(), Qt::LeftButton);
        QVERIFY(!Shown(bar));
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"Y", "Z"}));
        QVERIFY(!w.IsModified());
    }

    // The bar names the files that changed: the companion alone, or both.
    void theBarNamesTheFilesThatChanged_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("menuToo");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("text");
        QTest::newRow("the companion") << Language::English << false << true
                                       << "\"menu.properties\" was changed on disk by another "
                                          "program.";
        QTest::newRow("both") << Language::English << true << true
                              << "\"menu.fs\" and \"menu.properties\" were changed on disk by "
                                 "another program.";
        QTest::newRow("both, Russian")
            << Language::Russian << true << true
            << "Файлы «menu.fs» и «menu.properties» изменены на диске другой программой.";
        QTest::newRow("the companion reloaded, Russian")
            << Language::Russian << false << false
            << "Файл «menu.properties» изменился на диске и перезагружен.";
        QTest::newRow("both reloaded") << Language::English << true << false
                                       << "\"menu.fs\" and \"menu.properties\" changed on disk "
                                          "and were reloaded.";
    }
    void theBarNamesTheFilesThatChanged() {
        QFETCH(Language, language);
        QFETCH(bool, menuToo);
        QFETCH(bool, modified);
        QFETCH(QString, text);
        MainWindow& w = Open(language);
        w.SetModified(modified);
        if (menuToo) ReplaceFile(MenuPath(), ListWith({"X"}));
        ReplaceFile(dir_.filePath("menu.properties"), "PropertiesStr000=M\n");
        QTRY_VERIFY(Shown(w.DiskBar()));
        QTRY_COMPARE(w.DiskBar()->Text()->text(), text);
    }

    // The window's own save changes the file without a word; a removed
    // file is told, with nothing to reload.
    void ownSavesAreNotTold() {
        MainWindow& w = Open(Language::English);
        DiskChangeBar* bar = w.DiskBar();
        w.SetModified(true);
        QVERIFY(w.SaveDocument(DocumentCommands::SaveKind::Save));
        QTest::qWait(1300);
        bar->CheckFiles();
        QVERIFY(!Shown(bar));
        QVERIFY(!w.IsModified());

        // Both files gone: nothing on disk is left to compare.
        QFile::remove(dir_.filePath("menu.properties"));
        QVERIFY(QFile::remove(MenuPath()));
        QTRY_VERIFY(Shown(bar));
        QCOMPARE(bar->Text()->text(),
                 QString("\"menu.fs\" and \"menu.properties\" were removed from disk by another "
                         "program."));
        QVERIFY(!Shown(bar->ReloadButton()));
        QCOMPARE(ShownColumn(w.ItemView(), 0), (QStringList{"A", "B", "C"}));
    }
};

QTEST_MAIN(DiskChangeTest)
#include "test_disk_change.moc"
