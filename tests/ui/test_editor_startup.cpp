/*
 * Checks two things the editor decides before a window exists: that it refuses a function database
 * whose lists differ in length, and how it reads its command line. Both tests are table driven, so
 * Qt Test runs a slot once per row added by its _data partner. The first prepares the environment,
 * a settings file and a database, calls RunEditor and reads what the scripted prompter recorded.
 * The second hands the arguments to ParseCommandLine and compares the action, the file and the
 * presence of an error text.
 */
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "scripted_prompter.h"
#include "ui/command_line.h"
#include "ui/editor_startup.h"

using namespace zelkor;
using zelkor::testing::ScriptedPrompter;

// Columns and QFETCH carry values through QVariant, which needs the enum declared as a metatype.
// The macro specialises a Qt template and so stands at global scope.
Q_DECLARE_METATYPE(zelkor::CommandLine::Action)

class EditorStartupTest : public QObject {
    Q_OBJECT

private slots:
    // On the first start (no Language key) the message is in the locale's language.
    void badDatabaseStopsWithItsMessage_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("first start, Russian locale")
            << QByteArray() << QByteArray("ru_RU.UTF-8") << "Ошибка в файле базы данных.";
        QTest::newRow("first start, another locale")
            << QByteArray() << QByteArray("de_DE.UTF-8") << "Bad database file.";
        // A Language key wins over the locale: the locale here is Russian and the message is still
        // English.
        QTest::newRow("English") << QByteArray("[Main]\nLanguage=1\n") << QByteArray("ru_RU.UTF-8")
                                 << "Bad database file.";
        QTest::newRow("Language=2 is Russian") << QByteArray("[Main]\nLanguage=2\n")
                                               << QByteArray("C") << "Ошибка в файле базы данных.";
    }

    void badDatabaseStopsWithItsMessage() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, locale);
        QFETCH(QString, message);
        // In the POSIX order both variables outrank LANG, so a value inherited from the shell
        // would hide the row's locale.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", locale);
        QTemporaryDir dir;
        const QString ini = dir.filePath("zelkor.ini");
        if (!settings.isEmpty()) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings);
        }
        // [Eng] one entry short of [Func] and [Rus].
        FunctionDatabase db;
        db.func = {"A", "B"};
        db.eng = {"a"};
        db.rus = {"а", "б"};
        // RunEditor is not given the prompter, yet its message is read from it below, so it has to
        // be alive during the call.
        ScriptedPrompter prompter;
        // A window would block in exec(); the message is shown before any window exists.
        QCOMPARE(RunEditor(db, ini.toStdString(), {}), 0);
        QCOMPARE(prompter.plainMessages, QStringList{message});
        QVERIFY(prompter.errors.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // A refused first start must not leave a settings file behind.
        QCOMPARE(QFile::exists(ini), !settings.isEmpty());
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<zelkor::CommandLine::Action>("action");
        QTest::addColumn<QString>("file");
        using Action = zelkor::CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << Action::Run << "";
        QTest::newRow("a file") << QStringList{"menu.fs"} << Action::Run << "menu.fs";
        QTest::newRow("a name with spaces")
            << QStringList{"my menus/main.fs"} << Action::Run << "my menus/main.fs";
        QTest::newRow("a file named like the program")
            << QStringList{"zelkor"} << Action::Run << "zelkor";
        QTest::newRow("help") << QStringList{"--help"} << Action::Help << "";
        // Two files alone are a usage error, but a help option after them still decides the
        // action.
        QTest::newRow("help wins") << QStringList{"a.fs", "b.fs", "-h"} << Action::Help << "";
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << "";
        QTest::newRow("second file") << QStringList{"a.fs", "b.fs"} << Action::UsageError << "";
        QTest::newRow("unknown option") << QStringList{"--fast"} << Action::UsageError << "";
        QTest::newRow("dash file after --") << QStringList{"--", "-x.fs"} << Action::Run << "-x.fs";
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(zelkor::CommandLine::Action, action);
        QFETCH(QString, file);
        std::vector<std::string> args;
        for (const QString& a : arguments) args.push_back(a.toStdString());
        const CommandLine line = ParseCommandLine(args);
        QCOMPARE(line.action, action);
        QCOMPARE(QString::fromStdString(line.file), file);
        // An error text goes with UsageError and with no other action.
        QCOMPARE(line.error.empty(), action != zelkor::CommandLine::Action::UsageError);
    }
};

QTEST_MAIN(EditorStartupTest)
#include "test_editor_startup.moc"
