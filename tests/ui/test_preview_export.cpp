/*
 * Checks the export of a menu preview to PNG from the command line, on two levels.
 * ParseCommandLine() and MayBeQtOption() are called directly with argument lists, while the other
 * tests start the built editor as a child process through RunWithoutDisplay() and judge it by exit
 * code, error output and the files left behind. Those runs work in a temporary directory of their
 * own, which also holds the settings. Tests that depend on the database or could overwrite an
 * input copy the editor there first, so that the database beside it is theirs too.
 */
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/texts/tool_messages.h"
#include "ui/command_line.h"

using namespace zelkor;

// Lets the enum serve as a test data column. It has to stand at global scope, ahead of the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(zelkor::CommandLine::Action)

namespace {

// Runs `program` (the built editor by default) with `arguments` and no
// display, in English, with its settings in `dir`; waits for its end.
void RunWithoutDisplay(QProcess& editor, const QStringList& arguments, const QTemporaryDir& dir,
                       const QString& program = ZELKOR_EDITOR) {
    // Starts from the current environment, so whatever is not changed below reaches the editor as
    // it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The option itself must do without a display.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Keeps the run apart from the user's own settings. `dir` deletes its contents when destroyed,
    // so it has to outlive the process.
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("LC_ALL", "C");  // messages in English
    editor.setProcessEnvironment(environment);
    editor.start(program, arguments);
    // Waits up to 30 seconds. A failed QVERIFY returns from this helper only: the test is marked
    // as failed, but the caller still goes on to its own checks.
    QVERIFY(editor.waitForFinished(30000));
}

// A file that cannot be opened reads as empty, so callers that must tell a missing file from an
// empty one need a further check.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// No language given: -1.
int LanguageNumber(const std::optional<Language>& language) {
    return language ? static_cast<int>(*language) : -1;
}

}  // namespace

class PreviewExportTest : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<zelkor::CommandLine::Action>("action");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("language");  // -1 none, 0 Russian, 1 English
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("inPlace");
        using Action = zelkor::CommandLine::Action;
        const Action usage = Action::UsageError;
        // With no options the scale is 1, the size 0 (none asked for), the language unset and the
        // focus on the first row, 0.
        QTest::newRow("defaults") << QStringList{"--export-preview", "o.png", "m.fs"}
                                  << Action::ExportPreview << "o.png" << 1 << 0 << -1 << 0 << false;
        // Focus counts from 1 on the command line and from 0 in the result, so --focus 4 is
        // expected as 3.
        QTest::newRow("every option")
            << QStringList{"--export-preview=o.png",
                           "--scale",
                           "3",
                           "--lang",
                           "ru",
                           "--focus",
                           "4",
                           "m.fs"}
            << Action::ExportPreview << "o.png" << 3 << 0 << 0 << 3 << false;
        QTest::newRow("size, values after =")
            << QStringList{"m.fs", "--size=128", "--lang=en", "--export-preview", "o.png"}
            << Action::ExportPreview << "o.png" << 1 << 128 << 1 << 0 << false;
        QTest::newRow("the last of a repeated option")
            << QStringList{"--export-preview", "o.png", "--scale", "2", "--scale", "4", "m.fs"}
            << Action::ExportPreview << "o.png" << 4 << 0 << -1 << 0 << false;
        QTest::newRow("in place, as the thumbnailer asks")
            << QStringList{"--export-preview", "o.png", "--in-place", "--size", "128", "m.fs"}
            << Action::ExportPreview << "o.png" << 1 << 128 << -1 << 0 << true;
        QTest::newRow("standard output")
            << QStringList{"--export-preview", "-", "m.fs"} << Action::ExportPreview << "-" << 1
            << 0 << -1 << 0 << false;
        // There is no menu file here, which is an error in the row "no menu file" below; --help
        // takes precedence over that check.
        QTest::newRow("help wins") << QStringList{"--export-preview", "o.png", "--help"}
                                   << Action::Help << "" << 1 << 0 << -1 << 0 << false;
        // Adds a refused command line. The values after the action are only fillers, because
        // commandLine() returns before comparing them.
        const auto error = [&](const char* name, QStringList arguments) {
            QTest::newRow(name) << arguments << usage << "" << 1 << 0 << -1 << 0 << false;
        };
        // Together with the accepted rows this pins the upper limit: scale 4 passes above, 5 does
        // not.
        error("scale too large", {"--export-preview", "o.png", "--scale", "5", "m.fs"});
        error("scale zero", {"--export-preview", "o.png", "--scale", "0", "m.fs"});
        error("scale not a number", {"--export-preview", "o.png", "--scale", "2x", "m.fs"});
        error("size too small", {"--export-preview", "o.png", "--size", "8", "m.fs"});
        error("scale and size",
              {"--export-preview", "o.png", "--scale", "2", "--size", "64", "m.fs"});
        error("unknown language", {"--export-preview", "o.png", "--lang", "de", "m.fs"});
        error("focus zero", {"--export-preview", "o.png", "--focus", "0", "m.fs"});
        error("focus past the rows", {"--export-preview", "o.png", "--focus", "256", "m.fs"});
        error("no menu file", {"--export-preview", "o.png"});
        error("no output", {"--export-preview"});
        error("empty output", {"--export-preview=", "m.fs"});
        error("two menu files", {"--export-preview", "o.png", "a.fs", "b.fs"});
        error("a preview option alone", {"--scale", "2", "m.fs"});
        error("in place without the export", {"--in-place", "m.fs"});
        // Writing in place needs a named output file, so it cannot be combined with "-".
        error("in place to standard output", {"--export-preview", "-", "--in-place", "m.fs"});
        error("in place with a value", {"--export-preview", "o.png", "--in-place=1", "m.fs"});
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(zelkor::CommandLine::Action, action);
        QFETCH(QString, output);
        QFETCH(int, scale);
        QFETCH(int, size);
        QFETCH(int, language);
        QFETCH(int, focus);
        QFETCH(bool, inPlace);
        std::vector<std::string> args;
        for (const QString& a : arguments) args.push_back(a.toStdString());
        const CommandLine line = ParseCommandLine(args);
        QCOMPARE(line.action, action);
        // The error text is filled exactly when the command line is refused; a request for help
        // leaves it empty.
        QCOMPARE(line.error.empty(), action != zelkor::CommandLine::Action::UsageError);
        if (action != zelkor::CommandLine::Action::ExportPreview) return;
        QCOMPARE(QString::fromStdString(line.file), QString("m.fs"));
        QCOMPARE(QString::fromStdString(line.preview.output), output);
        QCOMPARE(line.preview.scale, scale);
        QCOMPARE(line.preview.size, size);
        QCOMPARE(LanguageNumber(line.preview.language), language);
        QCOMPARE(line.preview.focus, focus);
        QCOMPARE(line.preview.inPlace, inPlace);
    }

    // The editor run as `zelkor --export-preview OUT.png ARGUMENTS`, without a
    // display: the exit code, and the picture's size when one was written.
    void exportRun_data() {
        QTest::addColumn<QStringList>("arguments");
        // 0 means the picture was written, 1 that the export failed and 2 that the command line
        // was wrong. Rows that fail carry an invalid QSize, which is not compared.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QSize>("size");
        const QString examples = ZELKOR_EXAMPLES_DIR;
        // At scale 1 this example gives 132 by 176 (see standardOutput()), so scale 2 doubles both
        // sides to 264 by 352.
        QTest::newRow("scale 2") << QStringList{"--scale", "2", examples + "/main.fs"} << 0
                                 << QSize(264, 352);
        // The size limits the longer side and keeps the proportions: 176 becomes 128, and 132 *
        // 128 / 176 = 96.
        QTest::newRow("longer side 128, with picture files")
            << QStringList{"--size", "128", "--lang", "ru", examples + "/firmware/main.fs"} << 0
            << QSize(96, 128);
        // The command line is accepted without knowing how long the list is, so a focus past its
        // end has to be coped with while drawing. The export still succeeds, at the usual size.
        QTest::newRow("a list, focused past its end")
            << QStringList{"--focus", "200", examples + "/tools.fs"} << 0 << QSize(132, 176);
        // The temporary directory does not exist yet when the rows are built, so names starting
        // with % hold the place of paths that exportRun() fills in.
        QTest::newRow("malformed") << QStringList{"%malformed"} << 1 << QSize();
        QTest::newRow("missing") << QStringList{"%missing"} << 1 << QSize();
        QTest::newRow("wrong command line")
            << QStringList{"--scale", "9", examples + "/main.fs"} << 2 << QSize();
    }

    void exportRun() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QFile bad(dir.filePath("bad.fs"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\x09\x02\x00\x05\xff\xff");
        // Closing flushes the buffered bytes, so the editor process finds them on disk.
        bad.close();
        arguments.replaceInStrings("%malformed", bad.fileName());
        arguments.replaceInStrings("%missing", dir.filePath("none.fs"));
        const QString output = dir.filePath("out.png");

        QProcess editor;
        RunWithoutDisplay(editor, QStringList{"--export-preview", output} + arguments, dir);
        const QString errors = QString::fromUtf8(editor.readAllStandardError());
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), exitCode);
        if (exitCode == 0) {
            const QImage picture(output, "PNG");
            QCOMPARE(picture.size(), size);
        } else {
            // A failed export must not leave a picture behind, not even an empty or partial one.
            QVERIFY(!QFile::exists(output));
            QVERIFY2(errors.contains(exitCode == 1 ? "zelkor: " : "Usage: zelkor"),
                     qPrintable(errors));
        }
        // `arguments` does not include the export option added for the run, so its first entry is
        // the menu file in both rows with exit code 1. Only the malformed one has to name the
        // format as the reason.
        if (exitCode == 1 && arguments.first().endsWith("bad.fs")) {
            QVERIFY2(errors.contains("Invalid format!"), qPrintable(errors));
        }
    }

    // "-" sends the PNG bytes to standard output, but never to a terminal.
    void standardOutput() {
        QTemporaryDir dir;
        const QStringList arguments{"--export-preview", "-",
                                    QString(ZELKOR_EXAMPLES_DIR) + "/main.fs"};
        QProcess toPipe;
        RunWithoutDisplay(toPipe, arguments, dir);
        QCOMPARE(toPipe.exitCode(), 0);
        // Decoding what came through the pipe shows that the picture arrived whole, at the
        // unscaled size.
        QCOMPARE(QImage::fromData(toPipe.readAllStandardOutput(), "PNG").size(), QSize(132, 176));
        QVERIFY(!QFile::exists(dir.filePath("-")));

        // The terminal: the far end of a pseudo-terminal.
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(terminal >= 0);
        // Both calls have to succeed before the far end can be opened by name.
        QVERIFY(::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
        QProcess toTerminal;
        // ptsname() returns a static buffer, so the name is copied into a QString at once. This
        // process keeps the near end open, to read whatever the editor might write.
        toTerminal.setStandardOutputFile(QString::fromLocal8Bit(::ptsname(terminal)));
        RunWithoutDisplay(toTerminal, arguments, dir);
        QCOMPARE(toTerminal.exitCode(), 1);
        const QString errors = QString::fromUtf8(toTerminal.readAllStandardError());
        const std::string message = "zelkor: " + PictureToTerminalText(Language::English) + "\n";
        QVERIFY2(errors.endsWith(QString::fromStdString(message)), qPrintable(errors));
        // Nothing reached the terminal.
        ::fcntl(terminal, F_SETFL, O_NONBLOCK);
        char byte = 0;
        // Without O_NONBLOCK this read could wait forever for a byte that is not meant to come. A
        // result of 0 or -1 both mean that none arrived.
        QVERIFY(::read(terminal, &byte, 1) <= 0);
        ::close(terminal);
    }

    // A thumbnailer's caller creates the output, holds it open and reads the
    // picture through its own descriptor: --in-place writes into that very
    // file, where the export's usual replacement leaves the descriptor on
    // the old, empty one.
    void inPlaceReachesTheCallersDescriptor_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("in place") << true;
        QTest::newRow("replaced") << false;
    }

    void inPlaceReachesTheCallersDescriptor() {
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString output = dir.filePath("thumbnail.png");
        // Stays open during the whole run. Opening the file again by name afterwards would find
        // the new one in either case and hide the difference under test.
        QFile held(output);
        QVERIFY(held.open(QIODevice::ReadWrite));  // created empty, as the caller does
        QStringList arguments{"--export-preview", output, "--size", "128"};
        if (inPlace) arguments << "--in-place";
        QProcess run;
        RunWithoutDisplay(run, arguments << QString(ZELKOR_EXAMPLES_DIR) + "/main.fs", dir);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(held.seek(0));
        const QByteArray throughDescriptor = held.readAll();
        const QByteArray byPath = ReadAll(output);
        // Needed in both rows: if the export wrote nothing, two empty reads would still be equal
        // in the final comparison of the in-place row.
        QCOMPARE(QImage::fromData(byPath, "PNG").size(), QSize(96, 128));
        QCOMPARE(throughDescriptor, inPlace ? byPath : QByteArray());
    }

    void qtOptions() {
        // One or two dashes and a value after = are all recognised.
        for (const char* argument : {"-platform", "--platform", "-style=fusion", "-reverse"}) {
            QVERIFY2(MayBeQtOption(argument), argument);
        }
        // The editor's own options, the "-" for standard output and file names are not taken for
        // Qt's. "-platforms" shows that merely starting with a Qt option's name is not enough.
        for (const char* argument : {"--scale", "-h", "-", "a.fs", "-platforms"}) {
            QVERIFY2(!MayBeQtOption(argument), argument);
        }
    }

    // A wrong command line is answered without a display, with or without
    // --export-preview; Qt's own options are left to Qt.
    void usageErrorWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("two files") << QStringList{"a.fs", "b.fs"} << "only one file can be opened";
        QTest::newRow("unknown option")
            << QStringList{"--bogus", "a.fs"} << "unknown option --bogus";
        QTest::newRow("a preview option alone")
            << QStringList{"--scale", "2", "a.fs"} << "--scale goes with --export-preview";
        // A Qt option and its value on the same line must not keep the error about two files from
        // being reported.
        QTest::newRow("beside a Qt option") << QStringList{"-platform", "offscreen", "a.fs", "b.fs"}
                                            << "only one file can be opened";
    }

    void usageErrorWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QProcess editor;
        RunWithoutDisplay(editor, arguments, dir);
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), 2);
        const QString errors = QString::fromUtf8(editor.readAllStandardError());
        // The usage text has to follow the problem directly, on the next line. contains() allows
        // for other output around the two.
        QVERIFY2(errors.contains("zelkor: " + problem + "\nUsage: zelkor"), qPrintable(errors));
    }

    // The picture never replaces a file the export reads: the menu file, its
    // companion or the database beside the editor, by name or through a link.
    void outputThatIsAnInputIsRefused_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("linkTo");  // empty: the output is the file itself
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("the menu file") << "main.fs" << QString() << false;
        QTest::newRow("its companion") << "main.properties" << QString() << false;
        QTest::newRow("a symbolic link to its companion") << "out.png"
                                                          << "main.properties" << false;
        QTest::newRow("a hard link to its companion") << "out.png"
                                                      << "main.properties" << true;
        QTest::newRow("the database") << "zelkor.dbf" << QString() << false;
        QTest::newRow("a symbolic link to the database") << "out.png"
                                                         << "zelkor.dbf" << false;
    }

    void outputThatIsAnInputIsRefused() {
        QFETCH(QString, output);
        QFETCH(QString, linkTo);
        QFETCH(bool, hardLink);
        QTemporaryDir dir;
        const QString editor = dir.filePath("zelkor");
        // The database is looked for beside the editor, so the program is copied along with it.
        // With the inputs copied as well, an export that wrongly goes ahead damages only temporary
        // files.
        QVERIFY(QFile::copy(ZELKOR_EDITOR, editor));
        QVERIFY(QFile::copy(ZELKOR_DATABASE, dir.filePath("zelkor.dbf")));
        for (const char* name : {"main.fs", "main.properties"}) {
            QVERIFY(QFile::copy(QString(ZELKOR_EXAMPLES_DIR) + '/' + name, dir.filePath(name)));
        }
        const QString outputPath = dir.filePath(output);
        // QFile::link() makes symbolic links, so the hard link needs the system call. Such a link
        // has no target path to follow: both names are equal entries for one file, and only the
        // file's identity gives the match away.
        if (hardLink) {
            QVERIFY(::link(QFile::encodeName(dir.filePath(linkTo)).constData(),
                           QFile::encodeName(outputPath).constData()) == 0);
        } else if (!linkTo.isEmpty()) {
            QVERIFY(QFile::link(dir.filePath(linkTo), outputPath));
        }
        // The input at risk: the file behind the link, or the output itself when there is none.
        // For "out.png" linked to "main.properties" it is "main.properties".
        const QString target = linkTo.isEmpty() ? output : linkTo;
        const QByteArray before = ReadAll(dir.filePath(target));

        QProcess run;
        RunWithoutDisplay(run, {"--export-preview", outputPath, dir.filePath("main.fs")}, dir,
                          editor);
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        // The message names the output as it was given on the command line, not the file a link
        // leads to.
        const std::string message =
            "zelkor: " + OutputIsTheInputText(outputPath.toStdString(), Language::English) + "\n";
        const QString errors = QString::fromUtf8(run.readAllStandardError());
        QVERIFY2(errors.endsWith(QString::fromStdString(message)), qPrintable(errors));
        // The exit code alone would not show whether the input was overwritten before the export
        // gave up.
        QCOMPARE(ReadAll(dir.filePath(target)), before);
    }

    // A database that zelkor-fs refuses stops the export with its message.
    void badDatabaseStopsTheExport() {
        QTemporaryDir dir;
        // The copy makes the editor pick up the database written below instead of the one beside
        // the built program.
        const QString editor = dir.filePath("zelkor");
        QVERIFY(QFile::copy(ZELKOR_EDITOR, editor));
        QFile database(dir.filePath("zelkor.dbf"));
        QVERIFY(database.open(QIODevice::WriteOnly));
        database.write("[Func]\r\nfunc000=CNCT_PREFRDBOOK\r\n");
        // Has to come before the run, so that the editor reads the complete text and not what is
        // still buffered.
        database.close();
        const QString output = dir.filePath("out.png");
        QProcess run;
        RunWithoutDisplay(run,
                          {"--export-preview", output, QString(ZELKOR_EXAMPLES_DIR) + "/main.fs"},
                          dir, editor);
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        // Qt may warn before it (of XDG_RUNTIME_DIR).
        const QString errors = QString::fromUtf8(run.readAllStandardError());
        QVERIFY2(errors.endsWith("zelkor: Bad database file.\n"), qPrintable(errors));
        // The database is refused before any picture is written, although the menu file itself is
        // a working example.
        QVERIFY(!QFile::exists(output));
    }
};

QTEST_MAIN(PreviewExportTest)
#include "test_preview_export.moc"
