// End to end through the editor window: the bundled example menu opened,
// one item edited in the real item dialog, saved under a new name, reopened.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "app/settings.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/kind_word.h"
#include "scripted_prompter.h"
#include "ui/dialog_builder.h"
#include "ui/edit_dialog_support.h"
#include "ui/main_window.h"
#include "vocab/function_database.h"

using namespace zelkor;
using zelkor::testing::ScriptedPrompter;

namespace {

// The source tree: examples/ and the starter function database in data/.
QString SourcePath(const QString& relative) {
    return QDir(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../..")
        .absoluteFilePath(relative);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Every cell of every row, for comparing documents.
QStringList AllCells(const RowList& list) {
    QStringList cells;
    for (int row = 0; row < list.Count(); ++row) {
        QStringList line;
        for (int column = 0; column < list.ColumnCount(); ++column) {
            line << QString::fromStdString(list.Cell(row, column));
        }
        cells << line.join('|');
    }
    return cells;
}

constexpr int kEditedRow = 2;  // "Built-in camera"

}  // namespace

class DocumentRoundTripTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // The example as the codec reads it, with the edit made directly in its rows.
    struct Expected {
        QByteArray menuFile;
        QByteArray companion;
        QStringList items;
    };
    Expected ExpectedAfterEdit(const QString& name) {
        PropertiesStore properties;
        LoadProperties(properties, PathOf("main.fs").toStdString());
        RowList softkeys(kSoftkeyColumns), items(kItemColumns);
        const FsReadContext context{db_, Language::English, properties, {}};
        const FsReadResult read = ReadFsMenu(Bytes(ReadAll(PathOf("main.fs"))), context, softkeys, items);
        if (!std::holds_alternative<DocumentHeader>(read)) qFatal("example does not read");
        items.SetCell(kEditedRow, 0, name.toStdString());
        items.SetKind(kEditedRow, SetKindField(items.Kind(kEditedRow), kNameTyped, kNameKindShift));
        const FsBuildResult built = BuildFsMenu(std::get<DocumentHeader>(read), softkeys, items,
                                                FsBuildOptions{}, db_, Language::English, properties);
        const auto* image = std::get_if<std::vector<std::uint8_t>>(&built);
        if (image == nullptr) qFatal("edited example does not build");
        return {QByteArray(reinterpret_cast<const char*>(image->data()),
                           static_cast<qsizetype>(image->size())),
                QByteArray::fromStdString(properties.PropertiesFileBytes()), AllCells(items)};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        db_ = LoadFunctionDatabase(SourcePath("data/zelkor.dbf").toStdString());
        QVERIFY(!db_.func.empty());
        for (const char* name : {"main.fs", "main.properties"}) {
            QVERIFY2(QFile::copy(SourcePath(QStringLiteral("examples/") + name), PathOf(name)), name);
        }
    }

    void init() {
        prompter_ = std::make_unique<ScriptedPrompter>();
        Settings settings;
        settings.language = {Language::English, Language::English};
        window_ = std::make_unique<MainWindow>(db_, settings, PathOf("zelkor.ini").toStdString());
        window_->show();
    }

    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    // Saved unchanged, the example comes back byte for byte.
    void unchangedExampleSavesAsItWas() {
        MainWindow& w = *window_;
        prompter_->openFile = PathOf("main.fs");
        w.RunCommand(kCmdOpen);
        QCOMPARE(w.CurrentFile(), PathOf("main.fs"));
        QCOMPARE(w.Items().Count(), 9);
        QCOMPARE(w.Softkeys().Count(), 2);
        QVERIFY(prompter_->notices.isEmpty());

        prompter_->saveFile = PathOf("copy.fs");
        w.RunCommand(kCmdSaveAs);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QCOMPARE(ReadAll(PathOf("copy.fs")), ReadAll(PathOf("main.fs")));
        QCOMPARE(ReadAll(PathOf("copy.properties")), ReadAll(PathOf("main.properties")));
    }

    void editSaveAsReopen() {
        MainWindow& w = *window_;
        prompter_->openFile = PathOf("main.fs");
        w.RunCommand(kCmdOpen);
        QCOMPARE(w.Items().Cell(kEditedRow, 0), std::string("Built-in camera"));

        // The item dialog, opened by Enter on the focused item, gets a name
        // of its own typed in and is closed with its Ok button.
        QString loadedFunction;
        QTimer::singleShot(0, &w, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog == &w) return;
            QTest::mouseClick(Control<QCheckBox>(dialog, 1037), Qt::LeftButton);
            QLineEdit* name = Control<QLineEdit>(dialog, 1038);
            name->selectAll();
            QTest::keyClicks(name, "My camera");
            QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        w.Items().SetFocused(kEditedRow);
        w.ItemView()->setFocus();
        QTest::keyClick(w.ItemView(), Qt::Key_Return);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QCOMPARE(w.Items().Cell(kEditedRow, 0), std::string("My camera"));
        QVERIFY(w.IsModified());

        prompter_->saveFile = PathOf("edited.fs");
        w.RunCommand(kCmdSaveAs);
        QVERIFY2(prompter_->errors.isEmpty(), qPrintable(prompter_->errors.join('|')));
        QVERIFY(!w.IsModified());
        QCOMPARE(w.CurrentFile(), PathOf("edited.fs"));

        const Expected expected = ExpectedAfterEdit("My camera");
        QCOMPARE(ReadAll(PathOf("edited.fs")), expected.menuFile);
        QCOMPARE(ReadAll(PathOf("edited.properties")), expected.companion);
        QVERIFY(expected.companion.contains("=My camera\r\n"));
        // The file opened keeps its bytes.
        QCOMPARE(ReadAll(PathOf("main.fs")), ReadAll(SourcePath("examples/main.fs")));

        // Reopened, the edit is there and everything else as in the example.
        prompter_->openFile = PathOf("main.fs");
        w.RunCommand(kCmdOpen);
        const QStringList original = AllCells(w.Items());
        prompter_->openFile = PathOf("edited.fs");
        w.RunCommand(kCmdOpen);
        QCOMPARE(w.CurrentFile(), PathOf("edited.fs"));
        QCOMPARE(AllCells(w.Items()), expected.items);
        QCOMPARE(w.Items().Cell(kEditedRow, 0), std::string("My camera"));
        for (int row = 0; row < original.size(); ++row) {
            if (row != kEditedRow) QCOMPARE(AllCells(w.Items())[row], original[row]);
        }
        QVERIFY(prompter_->notices.isEmpty());
    }
};

QTEST_MAIN(DocumentRoundTripTest)
#include "test_document_roundtrip.moc"
