// zelkor-fs run as a process: the bundled examples, the check lines, the
// refusals of build, round trips through dump and build in both languages,
// the properties files, standard input and output, the command line, the
// help and the manual page.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/temp_folder.h"
#include "tests/cli/tool_runner.h"
#include "tests/fixtures/small_list.h"

namespace zelkor::testing {
namespace {

namespace fs = std::filesystem;

// The constants of this file are initialised in the order they stand, and the paths below are
// joined from this one, so it has to stay first. A path defined above it would be built from an
// object that does not exist yet.
const fs::path kSource = ZELKOR_SOURCE_DIR;
const fs::path kExamples = kSource / "examples";
const fs::path kExpected = kSource / "tests" / "cli" / "expected";
// A string, not a path, because the cases put it straight into argument lists, which are vectors
// of strings. Runs that pass it do not depend on which database lies beside the tool; the runs
// that leave out --db do.
const std::string kDatabase = (kSource / "data" / "zelkor.dbf").string();
const fs::path kManualPage = kSource / "cli" / "zelkor-fs.1";

// Feeds the bytes to the tool's standard input and leaves the other streams at their defaults. The
// string may hold NUL bytes, as the menu files passed through here do, so callers must build it
// with its full length and not from a bare C string.
RunStreams WithInput(std::string bytes) {
    RunStreams streams;
    streams.input = std::move(bytes);
    return streams;
}

// Sends the tool's standard output to a file or device, which is how the test with /dev/full makes
// writes fail. The other streams keep their defaults.
RunStreams WithOutput(fs::path file) {
    RunStreams streams;
    streams.output = std::move(file);
    return streams;
}

// Every message on stderr begins with "zelkor-fs: " (the usage that follows
// a wrong command line aside); the run's stderr without those prefixes, so
// that the cases below show the messages themselves.
ToolRun WithoutProgramName(ToolRun run) {
    // The colon is part of the prefix: it tells a message, "zelkor-fs: no command given", from a
    // line of the usage, which names the tool with a space after it, as in "Usage: zelkor-fs
    // dump".
    constexpr std::string_view kProgram = "zelkor-fs: ";
    std::string err;
    std::size_t begin = 0;
    while (begin < run.err.size()) {
        std::size_t end = run.err.find('\n', begin);
        // Each line is taken with its newline, so that joining the pieces gives back the same text
        // without the prefixes. A last line that has no newline runs to the end of the string, and
        // the loop then stops because begin equals the size.
        end = end == std::string::npos ? run.err.size() : end + 1;
        // The view points into run.err, so run.err must stay untouched until the loop is over.
        // This is why the result is collected in a string of its own and moved into the run only
        // at the end.
        std::string_view line(run.err.data() + begin, end - begin);
        // The four beginnings cover the first usage line, the further commands indented under it
        // by the width of "Usage: ", their continuation lines, and the closing hint. If the layout
        // of the usage changes, this list must follow, or the tests that print a usage fail here.
        const bool usage = line.starts_with("Usage: ") || line.starts_with("       zelkor-fs ") ||
                           line.starts_with("                ") || line.starts_with("Try ");
        if (line.starts_with(kProgram)) {
            line.remove_prefix(kProgram.size());
        } else {
            // The failure is recorded without stopping, and the line is still kept as it is, so
            // the caller's own comparison shows it too. A message with a raw newline in it also
            // ends up here, because its second line has no prefix.
            EXPECT_TRUE(usage) << "a message without the program's name: " << line;
        }
        err += line;
        begin = end;
    }
    run.err = std::move(err);
    return run;
}

// The fixture gives each test a temporary folder, root, in which the tool runs. Names in arguments
// are therefore relative, and messages repeat them in that short form, which lets the cases spell
// out whole messages without knowing where the folder is.
class ZelkorFs : public TempFolderTest {
protected:
    // The prefix check of WithoutProgramName runs here too, so a test that looks at nothing but
    // the exit code still fails when a message lacks the program's name. Tests that need another
    // working folder or another copy of the tool call RunTool or RunProgram themselves.
    ToolRun Run(const std::vector<std::string>& arguments, const RunStreams& streams = {}) {
        return WithoutProgramName(RunTool(arguments, root, streams));
    }

    // Copies the one named file and not its companion: a test that wants the texts of main.fs must
    // copy main.properties as well, and several tests leave it out on purpose to see the property
    // keys. An earlier copy is replaced.
    void CopyExample(const std::string& name) {
        fs::copy_file(kExamples / name, root / name, fs::copy_options::overwrite_existing);
    }

    // Looks at the top level and returns bare names, with folders, links and FIFOs among them.
    // Comparing the whole set, rather than asking for single files, is what catches a temporary
    // file left behind by a build or an output that should not have been made.
    std::set<std::string> FilesInRoot() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(root)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(ZelkorFs, DumpOfTheExamplesMatchesTheExpectedJson) {
    struct Case {
        std::string example;
        std::vector<std::string> options;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"main", {"--db", kDatabase}, "main.json"},
        {"main", {"--lang", "ru", "--db", kDatabase}, "main.ru.json"},
        // The starter database beside the tool is found without --db.
        {"tools", {}, "tools.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The options go between the command and the file, so the first case becomes: dump --db
        // FILE main.fs. The tool runs in the examples folder itself, where main.properties lies
        // beside main.fs, so the texts are resolved and stderr has to stay empty.
        std::vector<std::string> arguments{"dump"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(c.example + ".fs");
        const ToolRun run = WithoutProgramName(RunTool(arguments, kExamples));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ReadFile(kExpected / c.expected));
    }
}

TEST_F(ZelkorFs, BuildReproducesTheExamplesByteForByte) {
    struct Case {
        fs::path source;
        std::vector<std::string> options;
        std::string example;
    };
    // The tools example holds its names and addresses in the menu file itself. Without these two
    // options build would move them to a properties file, and the bytes would no longer match
    // tools.fs. The trailing underscore is there because inline is a keyword.
    const std::vector<std::string> inline_ = {"--save-name", "--save-url"};
    const std::vector<Case> cases = {
        {kExamples / "main.json", {}, "main"},
        // A dump builds back to the file it came from, in either language.
        {kExpected / "main.json", {}, "main"},
        {kExpected / "main.ru.json", {"--lang", "ru"}, "main"},
        {kExamples / "tools.json", inline_, "tools"},
        {kExpected / "tools.json", inline_, "tools"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.string());
        // Each case starts from an empty folder, since several build the same main.fs and a file
        // left from the case before would hide one that was not written. The folder is made again
        // at once because the tool is started in it.
        fs::remove_all(root);
        fs::create_directories(root);
        std::vector<std::string> arguments{"build", "--db", kDatabase};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(c.source.string());
        arguments.push_back(c.example + ".fs");
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");

        // The set of files to expect depends on the example: one with a companion must give two
        // files, one without must give the menu file alone. A properties file written needlessly
        // thus fails the comparison of the sets, though its contents are never looked at.
        std::set<std::string> written{c.example + ".fs"};
        EXPECT_EQ(ReadFile(root / (c.example + ".fs")), ReadFile(kExamples / (c.example + ".fs")));
        const fs::path properties = kExamples / (c.example + ".properties");
        if (fs::exists(properties)) {
            written.insert(c.example + ".properties");
            EXPECT_EQ(ReadFile(root / (c.example + ".properties")), ReadFile(properties));
        }
        // Nothing else is left behind, no temporary file either.
        EXPECT_EQ(FilesInRoot(), written);
    }
}

TEST_F(ZelkorFs, CheckPrintsOneLine) {
    struct Case {
        std::string file;
        // The cut and damaged files are made from the small list by position. Keeping 34 bytes
        // leaves offsets 0 to 33, so the first byte put after them stands at offset 34, which is
        // the 0x22 of the expected message; keeping 23 gives "ends at byte 23".
        std::string bytes;  // copied from the examples when empty
        std::string line;   // the printed line begins with this
        int exitCode;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"main.fs", "", "main.fs: menu, 2 softkeys, 9 items\n", 0},
        {"tools.fs", "", "tools.fs: list, 0 softkeys, 4 items\n", 0},
        {"small.fs", kSmallList, "small.fs: list, 0 softkeys, 1 item\n", 0},
        // Zero bytes after the end: the header separator is missing.
        {"empty.fs", std::string("\0", 1),
         "empty.fs: Invalid format! the file ends at byte 1, inside header separator\n", 1},
        // The file ends after the item's name field.
        {"cut.fs", kSmallList.substr(0, 23),
         "cut.fs: Invalid format! the file ends at byte 23, inside item 1 animated icon record\n", 1},
        {"bad-tail.fs", kSmallList.substr(0, 34) + "\x01\x01",
         "bad-tail.fs: Invalid format! offset 0x22: item 1 condition tail", 1},
        {"missing.fs", "", "missing.fs: cannot read: No such file or directory\n", 1},
        // A name cannot forge a line of its own or send terminal controls.
        {"a\nb.fs: list, 0 softkeys, 9 items", kSmallList,
         "\"a\\nb.fs: list, 0 softkeys, 9 items\": list, 0 softkeys, 1 item\n", 0},
        {"red\x1B[31m.fs", "", "\"red\\x1B[31m.fs\": cannot read: No such file or directory\n", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Three sources for a file: the bytes of the case, a bundled example of that name, or
        // none. In the last case nothing is created, and that absence is what the "cannot read"
        // lines rely on. The names differ between cases, so files of earlier cases do no harm.
        if (!c.bytes.empty()) {
            WriteFile(root / c.file, c.bytes);
        } else if (fs::exists(kExamples / c.file)) {
            CopyExample(c.file);
        }
        const ToolRun run = Run({"check", c.file});
        EXPECT_EQ(run.exitCode, c.exitCode);
        // rfind with position 0 can match at the very beginning and nowhere else, so a result of 0
        // means "starts with". The other tests use the same form for the beginning of a message,
        // where the rest may vary.
        EXPECT_EQ(run.out.rfind(c.line, 0), 0u) << run.out;
        // The comparison above accepts more text after the expected line; counting newlines closes
        // that gap. For the file name that holds a newline it proves that the name was escaped, as
        // a raw one would make the count 2.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ZelkorFs, DumpReportsFormatErrorsAndMissingFilesOnStderr) {
    struct Case {
        std::string language;
        std::string file;
        std::string message;  // stderr begins with this
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"en", "cut.fs", "cut.fs: Invalid format! the file ends at byte 23, inside item 1 animated icon record"},
        {"ru", "cut.fs",
         "cut.fs: Неверный формат! файл кончается на байте 23, внутри: пункт 1 запись анимированной иконки"},
        {"en", "missing.fs", "missing.fs: cannot read: No such file or directory\n"},
        {"ru", "missing.fs", "missing.fs: не удаётся прочитать: нет такого файла или каталога\n"},
        // A FIFO is refused without blocking on it.
        {"en", "fifo.fs", "fifo.fs: cannot read: not a regular file\n"},
        {"ru", "fifo.fs", "fifo.fs: не удаётся прочитать: не обычный файл\n"},
    };
    // clang-format on
    WriteFile(root / "cut.fs", kSmallList.substr(0, 23));
    // Opening a FIFO to read normally blocks until somebody opens it to write, and nobody does
    // here. A tool that opened it in the plain way would hang the test instead of failing it.
    // ASSERT stops the test if the FIFO cannot be made, as its cases would then mean nothing.
    ASSERT_EQ(::mkfifo((root / "fifo.fs").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " " + c.file);
        const ToolRun run = Run({"dump", "--lang", c.language, "--db", kDatabase, c.file});
        EXPECT_EQ(run.exitCode, 1);
        // A failed dump must leave stdout empty, so that a caller who redirects it never receives
        // half a JSON document. The cut file is the telling case, since part of it can be read
        // before the error is met.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    }
}

TEST_F(ZelkorFs, DumpWithoutPropertiesFileShowsTheNoticeOnceAndTheKeys) {
    struct Case {
        std::string language;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"en", "Unable to read \"main.properties\" file. Some data will be displayed untrue.\n"},
        {"ru",
         "Не в состоянии прочитать \"main.properties\" файл. Некоторые данные будут "
         "отображаться неверно.\n"},
    };
    // Only the menu file is copied, so main.properties is absent beside it. The file refers to its
    // texts by keys such as PropertiesStr000, and the dump has to show these keys where the texts
    // would be, and still exit with 0.
    CopyExample("main.fs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const ToolRun run = Run({"dump", "--lang", c.language, "--db", kDatabase, "main.fs"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.notice);  // three keys, one notice
        EXPECT_NE(run.out.find("\"name\": \"PropertiesStr000\""), std::string::npos);
        EXPECT_NE(run.out.find("\"function\": \"PropertiesStr002\""), std::string::npos);
    }
    // A FIFO in place of the properties file is not opened (no blocking): it
    // gives no properties, like a file that cannot be read.
    ASSERT_EQ(::mkfifo((root / "main.properties").c_str(), 0600), 0);
    // No --lang here: a run without locale variables speaks English, so the first case's notice is
    // the one to expect. An exact comparison also shows that the FIFO brings no message of its
    // own.
    const ToolRun run = Run({"dump", "--db", kDatabase, "main.fs"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, cases[0].notice);
}

// A file that does not read shows its error alone, even after a key was read
// without properties.
TEST_F(ZelkorFs, DumpOfABrokenFileShowsNoPropertiesNotice) {
    CopyExample("main.fs");
    const std::string bytes = ReadFile(root / "main.fs");
    WriteFile(root / "main.fs", bytes.substr(0, bytes.size() / 2));  // cut inside an item
    // The folder has no main.properties, so the notice would be due if the file could be read. The
    // error must come alone, which means the notice has to be held back until the whole menu file
    // has been read.
    const ToolRun run = Run({"dump", "--db", kDatabase, "main.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("main.fs: Invalid format! ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("Unable to read"), std::string::npos) << run.err;
}

TEST_F(ZelkorFs, MissingDatabaseGivesEmptyListsAndAWarning) {
    // A path in the temporary folder where nothing was created. The run itself takes place in the
    // examples folder, so that main.properties is found and the database warning is the only thing
    // to be expected on stderr.
    const std::string missing = (root / "none.dbf").string();
    const ToolRun run =
        WithoutProgramName(RunTool({"dump", "--db", missing, "main.fs"}, kExamples));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "warning: cannot read the function database \"" + missing +
                           "\": No such file or directory; the function lists are empty.\n");
    // Functions show their ids.
    EXPECT_NE(run.out.find("\"function\": \"CNCT_PREFRDBOOK\""), std::string::npos);
    // Phonebook is the English name of CNCT_PREFRDBOOK in the bundled database. Its absence shows
    // that the tool used the empty lists and did not fall back to the database beside it when the
    // one it was given could not be read.
    EXPECT_EQ(run.out.find("Phonebook"), std::string::npos);
}

TEST_F(ZelkorFs, BuildRefusesAndWritesNothing) {
    // Document texts that sit just past a limit. This one has 256 empty rows where 255 fit; the
    // comma goes before each row but the first, since JSON allows none after the last.
    std::string manyItems = R"({"name": "M", "items": [)";
    for (int i = 0; i < 256; ++i) manyItems += std::string(i ? "," : "") + "{}";
    manyItems += "]}";
    // 255 named rows are still allowed as rows. With the menu's own name they make 256 texts, each
    // of which needs a property, and so the case reaches the limit of 255 properties and not the
    // limit on rows.
    std::string manyNames = R"({"name": "M", "items": [)";
    for (int i = 0; i < 255; ++i) manyNames += std::string(i ? "," : "") + R"({"name": "x"})";
    manyNames += "]}";
    // Two different limits: the menu name of 300 letters is measured in bytes of the stored field,
    // while the 256 letters of the other text are one character more than a cell takes and are
    // refused with the path of the member.
    const std::string longName(300, 'a');
    const std::string longCell(256, 'b');
    // The stored id and the shown text name two different functions. Two empty rows come first, so
    // that the message has to carry the right index, items[2]. The text is shared because it is
    // tried in both languages.
    const std::string contradiction =
        R"({"name": "M", "items": [{}, {}, {"function": "Messages", "functionId": "CNCT_PREFRDBOOK"}]})";

    // The defaults let most cases give three values. An empty detail is found at position 0 of any
    // text, so the check for it passes by itself. A case that sets detail must also spell out
    // "out.fs", because aggregate values are given in order.
    struct Case {
        std::string json;
        std::vector<std::string> options;
        // Worked numbers of two cases: {"name": "M"} is 13 bytes long, so a NUL put after it
        // stands at offset 13. The quote of 60 bytes is 52 times x and the 8 characters of
        // <U+0001>, which stand for the control byte.
        std::string message;  // stderr begins with this
        std::string out = "out.fs";
        std::string detail = "";  // and holds this
    };
    // clang-format off
    const std::vector<Case> cases = {
        // The checks of the save command.
        {R"({"documentKind": "menu"})", {}, "Need menu name!\n"},
        {R"({"documentKind": "menu"})", {"--lang", "ru"}, "Не указано название меню!\n"},
        {R"({"name": "M", "iconEnabled": true})", {}, "Need menu icon!\n"},
        // The icon list of the editor selects no entry for it.
        {R"({"name": "M", "iconEnabled": true, "iconName": "No_Such_Icon"})", {}, "Need menu icon!\n"},
        // Texts the file cannot hold faithfully.
        {R"({"name": ")" + longName + R"("})", {"--save-name"},
         "Menu name: the text needs 300 bytes; at most 255 fit.\n"},
        {R"({"name": "M", "items": [{"animIcon": "☺.png", "staticIcon": "s.png"}]})", {},
         "Item 1, animated icon: the character \"☺\" cannot be stored in this field.\n"},
        {manyNames, {}, "The menu needs more than 255 properties.\n"},
        {R"({"name": "M", "items": [{"name": ")" + longCell + R"("}]})", {},
         "in.json: items[0].name: the text has 256 characters; at most 255 fit.\n"},
        {manyItems, {}, "in.json: items: 256 rows; at most 255 fit.\n"},
        // JSON that does not describe a document.
        {"{", {}, "in.json: not JSON: "},
        // The parser's quote of a byte that is not UTF-8 is shown as <FF>.
        {"{\"name\": \"\xFF\"}", {}, "in.json: not JSON: ", "out.fs", "\"<FF>"},
        // A long text is quoted by its last 60 bytes.
        {R"({"name": ")" + std::string(1 << 20, 'x') + "\x01" + R"("})", {}, "in.json: not JSON: ",
         "out.fs", "last read: '..." + std::string(52, 'x') + "<U+0001>'\n"},
        {"[]", {}, "in.json: the document must be a JSON object\n"},
        // Nothing is taken silently: a member given twice, text after a NUL.
        {R"({"name": "M", "items": [{"name": "a"}], "items": []})", {},
         "in.json: items: the member is given twice; which one counts is not clear.\n"},
        {R"({"name": "M", "items": [{}, {"name": "a", "name": "b"}]})", {"--lang", "ru"},
         "in.json: items[1].name: член указан дважды; неясно, какой из них считать.\n"},
        {std::string(R"({"name": "M"})") + '\0' + R"({"items": 1})", {},
         "in.json: not JSON: a NUL byte at offset 13\n"},
        {R"({"format": 3, "name": "M"})", {}, "in.json: format: expected 1 or 2, the formats this version reads, found 3\n"},
        {R"({"documentKind": "tree", "name": "M"})", {},
         "in.json: documentKind: expected \"menu\" or \"list\", found \"tree\"\n"},
        {R"({"name": "M", "iconEnabled": "yes"})", {}, "in.json: iconEnabled: expected true or false\n"},
        {R"({"name": "M", "softkeys": [{"name": 7}]})", {}, "in.json: softkeys[0].name: expected a string\n"},
        {R"({"name": "M", "softkeys": {}})", {}, "in.json: softkeys: expected an array\n"},
        {R"({"name": "M", "items": [{"nameKind": 4}]})", {},
         "in.json: items[0].nameKind: expected 0 to 3, found 4\n"},
        {R"({"name": "M", "items": [{}, {"animIconKind": "1"}]})", {},
         "in.json: items[1].animIconKind: expected 0 to 1, found \"1\"\n"},
        {R"({"name": "M", "items": [{"functionKind": -1}]})", {"--lang", "ru"},
         "in.json: items[0].functionKind: ожидается от 0 до 15, найдено -1\n"},
        {R"({"name": "M", "items": [{"portalControl": "enable"}]})", {},
         "in.json: items[0].portalControl: expected \"Enable\", \"Disable\", \"\", true or false, "
         "found \"enable\"\n"},
        // A shown text beside its stored form must be one of its names.
        {contradiction, {}, "in.json: items[2].function: \"Messages\" is not a name of function "
                            "\"CNCT_PREFRDBOOK\"\n"},
        {contradiction, {"--lang", "ru"}, "in.json: items[2].function: \"Messages\" не является "
                                          "названием функции \"CNCT_PREFRDBOOK\"\n"},
        {R"({"name": "M", "softkeys": [{"name": "Messaging", "nameId": "CNCT_PREFRDBOOK", "nameKind": 2}]})",
         {}, "in.json: softkeys[0].name: \"Messaging\" is not a name of function \"CNCT_PREFRDBOOK\"\n"},
        {R"({"nameFromFunction": true, "name": "Phonebook", "nameId": "MESG_MESSGEMENU"})", {},
         "in.json: name: \"Phonebook\" is not a name of function \"MESG_MESSGEMENU\"\n"},
        {R"({"documentKind": "menu", "name": "M", "items": [
            {"animIcon": "Camera", "animIconId": "A_MM_Camera_TMO", "animIconKind": 1}]})", {},
         "in.json: items[0].animIcon: \"Camera\" is not a name of standard menu \"A_MM_Camera_TMO\"\n"},
        // clang-format on
        // The static slot holds static ids: an animated id there has no name.
        {R"({"documentKind": "menu", "name": "M", "items": [{"animIconKind": 1, "staticIconKind": 1,
            "staticIcon": "Камера T-Mobile", "staticIconId": "A_MM_Camera_TMO"}]})",
         {"--lang", "ru"},
         "in.json: items[0].staticIcon: \"Камера T-Mobile\" не является названием стандартного "
         "меню "
         "\"A_MM_Camera_TMO\"\n"},
        // Stored forms where the text has none.
        {R"({"name": "M", "items": [{"function": "112", "functionKind": 3, "functionId": "112"}]})",
         {},
         "in.json: items[0].functionId: only a function of kind 0 has a function id\n"},
        {R"({"name": "M", "softkeys": [{"name": "A", "nameId": "CNCT_PREFRDBOOK"}]})",
         {},
         "in.json: softkeys[0].nameId: only a name of kind 2 has a function id\n"},
        {R"({"name": "M", "nameId": "CNCT_PREFRDBOOK"})",
         {},
         "in.json: nameId: only a menu name from a function (nameFromFunction) has a function "
         "id\n"},
        {R"({"name": "M", "items": [{"animIcon": "I_HL_Setup", "animIconId": "I_HL_Setup", "animIconKind": 1}]})",
         {},
         "in.json: items[0].animIconId: only a standard icon (kind 1) of a menu has a standard "
         "menu id\n"},
        {R"({"documentKind": "menu", "name": "M", "items": [{"staticIcon": "s.png", "staticIconId": "s.png"}]})",
         {"--lang", "ru"},
         "in.json: items[0].staticIconId: идентификатор стандартного меню бывает только у "
         "стандартной "
         "иконки (вида 1) в меню\n"},
        // A stored form is a string that a row can hold.
        {R"({"name": "M", "items": [{"functionId": 7}]})",
         {},
         "in.json: items[0].functionId: expected a string\n"},
        {R"({"nameFromFunction": true, "nameId": null})",
         {},
         "in.json: nameId: expected a string\n"},
        {R"({"name": "M", "items": [{"functionId": ")" + longCell + R"("}]})",
         {},
         "in.json: items[0].functionId: the text has 256 characters; at most 255 fit.\n"},
        // The menu file and its properties file would be one file.
        {R"({"name": "M"})",
         {},
         "out.properties: the menu file cannot be its own properties file.\n",
         "out.properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Both outputs are put back with known old contents for each case, so a build that wrote
        // before its last check is noticed whichever of the two files it touched. WriteFile
        // creates the folder again after it was removed.
        fs::remove_all(root);
        WriteFile(root / "in.json", c.json);
        WriteFile(root / "out.fs", "old menu");
        WriteFile(root / "out.properties", "old properties");
        std::vector<std::string> arguments{"build", "--db", kDatabase};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("in.json");
        arguments.push_back(c.out);
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.detail), std::string::npos) << run.err;
        // Messages quote from the input, and one input here is longer than a mebibyte. The bound
        // makes sure that such a quote is shortened and that a refusal remains something a person
        // can read.
        EXPECT_LT(run.err.size(), 400u);
        EXPECT_EQ(ReadFile(root / "out.fs"), "old menu");
        EXPECT_EQ(ReadFile(root / "out.properties"), "old properties");
        // Besides the input and the two old files nothing may be there, so a refused build must
        // also clear away any temporary file it had begun.
        EXPECT_EQ(FilesInRoot(), (std::set<std::string>{"in.json", "out.fs", "out.properties"}));
    }
}

// The header rule of the editor's save: an icon name that begins an entry of
// the built-in list (in any case) is one, and with the icon off no name is
// asked for, so that a file read with its icon off builds back.
TEST_F(ZelkorFs, BuildTakesTheHeaderRuleOfTheEditorsSave) {
    // The first document gives the icon name in lower case with the icon on; the second has the
    // icon off and an empty name. Both must build, in contrast to the "Need menu icon!" cases of
    // the refusals, where the icon is on without a known name.
    for (const std::string json : {R"({"name": "M", "iconEnabled": true, "iconName": "i_hl_calc"})",
                                   R"({"name": "M", "iconEnabled": false, "iconName": ""})"}) {
        SCOPED_TRACE(json);
        WriteFile(root / "in.json", json);
        // With --save-name the menu's name is stored in the menu file, so out.fs is complete
        // without a companion. The second round writes over the out.fs of the first, and check
        // then reads the new file back.
        const ToolRun run = Run({"build", "--db", kDatabase, "--save-name", "in.json", "out.fs"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Run({"check", "out.fs"}).exitCode, 0);
    }
}

TEST_F(ZelkorFs, BuildFailsWhenItCannotReadOrWrite) {
    struct Case {
        std::string in;
        std::string out;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"none.json", "out.fs", "none.json: cannot read: No such file or directory\n"},
        {"in.json", "no/out.fs", "no/out.fs: cannot write: No such file or directory\n"},
        // Endless input is not read into memory without bound.
        {"huge.json", "out.fs", "huge.json: larger than 16 MiB; no menu needs that much.\n"},
        // The input is never written over, by its own name or through a link.
        {"in.json", "in.json", "in.json: is the input; writing it would lose the input.\n"},
        {"in.json", "link.fs", "link.fs: is the input; writing it would lose the input.\n"},
        // A read-only file (mode 0444) is not replaced, not even by root.
        {"in.json", "read-only.fs", "read-only.fs: cannot write: Permission denied\n"},
    };
    WriteFile(root / "in.json", R"({"name": "M"})");
    // The text alone is 16 MiB, and the JSON around it adds 12 bytes, which puts the file just
    // over the limit of 16777216 bytes. It is valid JSON, so the size is the sole reason to refuse
    // it.
    WriteFile(root / "huge.json", R"({"name": ")" + std::string(16 << 20, 'x') + R"("})");
    WriteFile(root / "read-only.fs", "old");
    fs::permissions(root / "read-only.fs", fs::perms::owner_read);
    // The target of a link is resolved from the folder the link lies in, so the bare name leads to
    // in.json in root. Building in.json to link.fs would then write into the input, although the
    // two names on the command line differ.
    fs::create_symlink("in.json", root / "link.fs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = Run({"build", "--db", kDatabase, c.in, c.out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message);
        // The same set is expected after each case, as no case may create out.fs or anything else.
        // link.fs must still be listed too: a build that replaced or removed the link would have
        // changed more than it said.
        EXPECT_EQ(FilesInRoot(),
                  (std::set<std::string>{"huge.json", "in.json", "link.fs", "read-only.fs"}));
        EXPECT_EQ(ReadFile(root / "in.json"), R"({"name": "M"})");
        EXPECT_EQ(ReadFile(root / "read-only.fs"), "old");
    }
}

// A menu named through a link is written through it with the companion of
// its real file; a companion that links out of the menu's folder is refused.
TEST_F(ZelkorFs, BuildThroughALinkWritesTheCompanionOfTheRealFile) {
    WriteFile(root / "in.json", R"({"name": "Mine"})");
    fs::create_directories(root / "real");
    fs::create_symlink("real/main.fs", root / "link.fs");
    ToolRun run = Run({"build", "--db", kDatabase, "in.json", "link.fs"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Writing a temporary file and renaming it over link.fs would turn the link into a plain file.
    // So the link has to be resolved first, and the companion's name taken from the result:
    // main.properties in real, not link.properties beside the link.
    EXPECT_TRUE(fs::is_symlink(root / "link.fs"));
    EXPECT_FALSE(fs::exists(root / "link.properties"));
    EXPECT_NE(ReadFile(root / "real/main.properties").find("Mine"), std::string::npos);
    // Dump must resolve the link in the same way as build. If it looked for link.properties, it
    // would show a property key instead of "Mine" and print the notice about an unreadable
    // properties file.
    run = Run({"dump", "--db", kDatabase, "link.fs"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(R"("name": "Mine")"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");

    const std::string menu = ReadFile(root / "real/main.fs");
    fs::remove(root / "real/main.properties");
    // From the folder real the target ../in.json is the input file in root. A build that followed
    // this companion link would write properties over its own input, outside the folder of the
    // menu.
    fs::create_symlink("../in.json", root / "real/main.properties");
    run = Run({"build", "--db", kDatabase, "in.json", "link.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "real/main.properties: a link to \"../in.json\" outside the menu's folder; "
              "nothing was written.\n");
    // Both files of the pair and the input keep their contents: the link is found before the first
    // write, so there is no state in which the menu file is new and its companion is not.
    EXPECT_EQ(ReadFile(root / "real/main.fs"), menu);
    EXPECT_EQ(ReadFile(root / "in.json"), R"({"name": "Mine"})");
}

// Nor is the database build was told to read: not as the menu file, not as
// its companion, not through a link.
TEST_F(ZelkorFs, BuildNeverWritesOverItsDatabase) {
    // The database is named relative to the temporary folder, so it can be the output itself, the
    // companion that out.fs would get, or the target of a link given as output. The refusal names
    // the output path that would have hit it, which in the last case is link.fs.
    struct Case {
        std::string database;
        std::string out;
        std::string refused;
    };
    const std::vector<Case> cases = {
        {"db.fs", "db.fs", "db.fs"},
        {"out.properties", "out.fs", "out.properties"},
        {"db.fs", "link.fs", "link.fs"},
    };
    const std::string database = ReadFile(kDatabase);
    WriteFile(root / "in.json", R"({"name": "M"})");
    // Copies of the bundled database, since the tool has to accept it as one before it can refuse
    // to write over it, and the bundled file itself must not be put at risk by the test.
    WriteFile(root / "db.fs", database);
    WriteFile(root / "out.properties", database);
    fs::create_symlink("db.fs", root / "link.fs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const ToolRun run = Run({"build", "--db", c.database, "in.json", c.out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.refused + ": is the input; writing it would lose the input.\n");
        EXPECT_EQ(FilesInRoot(),
                  (std::set<std::string>{"db.fs", "in.json", "link.fs", "out.properties"}));
        EXPECT_EQ(ReadFile(root / "db.fs"), database);
        EXPECT_EQ(ReadFile(root / "out.properties"), database);
    }
}

// A member build does not read is named, and ignored or, with --strict,
// refused.
TEST_F(ZelkorFs, UnknownMembersAreNamed) {
    // One misspelt member stands at the top level and one inside a row, so that the path in the
    // message is tested as well: items[0].nmae. Both are reported in one run, in the order they
    // have in the document.
    WriteFile(root / "in.json",
              R"({"name": "M", "itmes": [], "items": [{"name": "A", "nmae": "B"}]})");
    ToolRun run = Run({"build", "--save-name", "in.json", "out.fs"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "in.json: itmes: unknown member, ignored\n"
              "in.json: items[0].nmae: unknown member, ignored\n");
    // The first run succeeded and left its output. Without removing it, the check at the end could
    // not tell whether the strict run had written a file.
    fs::remove(root / "out.fs");
    run = Run({"build", "--strict", "--lang", "ru", "--save-name", "in.json", "out.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "in.json: itmes: неизвестный член\n"
              "in.json: items[0].nmae: неизвестный член\n");
    EXPECT_FALSE(fs::exists(root / "out.fs"));
}

// check takes any number of files, one line each, and goes on after a file
// that does not read; --json gives one object a line.
TEST_F(ZelkorFs, CheckTakesManyFiles) {
    CopyExample("main.fs");
    CopyExample("tools.fs");
    // The three kinds of trouble are a cut file, a folder with the name of a menu file and a name
    // that does not exist. They stand between two good files, so the line for tools.fs shows that
    // check did not stop at the first failure.
    WriteFile(root / "cut.fs", kSmallList.substr(0, 23));
    fs::create_directory(root / "folder.fs");
    ToolRun run = Run({"check", "main.fs", "cut.fs", "folder.fs", "none.fs", "tools.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.out,
        "main.fs: menu, 2 softkeys, 9 items\n"
        "cut.fs: Invalid format! the file ends at byte 23, inside item 1 animated icon record\n"
        "folder.fs: cannot read: Is a directory\n"
        "none.fs: cannot read: No such file or directory\n"
        "tools.fs: list, 0 softkeys, 4 items\n");
    EXPECT_EQ(Run({"check", "main.fs", "tools.fs"}).exitCode, 0);

    // In the JSON form the position comes as separate members: offset 23 is the length of the cut
    // file, and row counts from 1 as in the message text. A file that cannot be opened has neither
    // list nor row nor offset.
    run = Run({"check", "--json", "main.fs", "cut.fs", "none.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.out,
        "{\"format\":2,\"file\":\"main.fs\",\"ok\":true,\"documentKind\":\"menu\",\"softkeys\":2,"
        "\"items\":9}\n"
        "{\"format\":2,\"file\":\"cut.fs\",\"ok\":false,\"error\":\"endOfFile\",\"offset\":23,"
        "\"list\":\"items\",\"row\":1,\"part\":\"animIconRecord\",\"message\":\"the file ends at "
        "byte 23, inside item 1 animated icon record\"}\n"
        "{\"format\":2,\"file\":\"none.fs\",\"ok\":false,\"error\":\"cannotRead\",\"message\":"
        "\"cannot read: No such file or directory\"}\n");
    // Standard input can be read once, so naming it twice is a wrong command line, status 2, and
    // not a file that fails, status 1.
    EXPECT_EQ(Run({"check", "-", "-"}).exitCode, 2);
}

// lint: a line a finding, exit 1 when there is one, 0 when not; a file that
// does not read has its own line and the others are still looked at.
TEST_F(ZelkorFs, LintFindsWhatIsMissing) {
    CopyExample("tools.fs");
    fs::create_directory(root / "folder.fs");
    ToolRun run = Run({"lint", "--db", kDatabase, "folder.fs", "tools.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.out,
        "folder.fs: cannot read: Is a directory\n"
        "tools.fs: item 1, function: the application \"4:\\Java\\jam\\Calculator\\Calculator.jar\" "
        "is not found\n"
        "tools.fs: item 2, function: the application \"4:\\Java\\jam\\Converter\\Converter.jar\" "
        "is not found\n");
    // With the applications where the phone has them (names in another case).
    WriteFile(root / "java" / "JAM" / "Calculator" / "calculator.jar", "jar");
    // On a case-sensitive file system java and Java are two folders, and each holds one of the two
    // applications. A lookup that ignored case but settled for the first folder that fits would
    // find one application and report the other as absent.
    WriteFile(root / "Java" / "jam" / "Converter" / "Converter.jar", "jar");
    run = Run({"lint", "--db", kDatabase, "--json", "--lang", "ru", "tools.fs"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // No findings means no output, with --json too: there is no empty list and no closing summary,
    // so a script can read an empty stdout as a good result.
    EXPECT_EQ(run.out, "");
    // Found through --root from elsewhere.
    fs::create_directory(root / "elsewhere");
    // Away from the folder that holds Java, the path 4:\Java\jam\... of the menu leads nowhere,
    // and lint reports it again. With --root . the same path is looked up from the temporary
    // folder, and the result changes from 1 to 0 without a change to the menu.
    fs::rename(root / "tools.fs", root / "elsewhere" / "tools.fs");
    EXPECT_EQ(Run({"lint", "--db", kDatabase, "elsewhere/tools.fs"}).exitCode, 1);
    EXPECT_EQ(Run({"lint", "--db", kDatabase, "--root", ".", "elsewhere/tools.fs"}).exitCode, 0);
    EXPECT_EQ(Run({"lint", "--root"}).exitCode, 2);
}

// The bundled copy of a phone's files: its menus link to each other, to
// applications and to pictures, and all are there.
TEST_F(ZelkorFs, TheFirmwareExampleLintsClean) {
    const fs::path firmware = kExamples / "firmware";
    // Menus from two levels of the tree are given at once, with full paths because the tool runs
    // in the temporary folder. The links in them are written for the phone's drives, so --root has
    // to name the top of the tree for them to be found.
    const ToolRun run = Run(
        {"lint", "--db", kDatabase, "--root", firmware.string(), (firmware / "main.fs").string(),
         (firmware / "Menus" / "tools.fs").string(), (firmware / "Menus" / "games.fs").string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
}

TEST_F(ZelkorFs, DiffTellsSameDifferentAndTrouble) {
    CopyExample("main.fs");
    CopyExample("main.properties");
    CopyExample("tools.fs");
    ToolRun run = Run({"diff", "--db", kDatabase, "main.fs", "main.fs"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    // The exit codes differ from those of check and lint: 0 for equal files, 1 for a difference,
    // and 2 when a file cannot be read. A caller can thus tell "different" from "could not
    // compare", which a shared 1 would not allow.
    run = Run({"diff", "--db", kDatabase, "main.fs", "tools.fs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("document kind: menu -> list\n", 0), 0u) << run.out;
    run = Run({"diff", "main.fs", "none.fs"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "none.fs: cannot read: No such file or directory\n");
}

// Each line of --json without its "message", which always comes last.
std::string WithoutMessages(const std::string& lines) {
    // Takes a backslash together with the character after it, so a quote escaped inside the
    // message does not end the match early. The match includes the closing brace and the newline,
    // which are put back: {"row":1,"message":"x"} becomes {"row":1}. The expression is compiled
    // once, at the first call.
    static const std::regex message(R"(,"message":"(?:[^"\\]|\\.)*"\}\n)");
    return std::regex_replace(lines, message, "}\n");
}

// lint --json and diff --json say the same in every language apart from
// "message": the languages given by --lang and by the locale.
TEST_F(ZelkorFs, JsonLinesAreTheSameInEveryLanguage) {
    for (const char* name : {"main.fs", "main.properties", "tools.fs"}) CopyExample(name);
    // Copied under a new name, since the folder already has the main.fs of the examples. The two
    // menus differ, which gives diff something to report between two files of the same kind.
    fs::copy_file(kExamples / "firmware" / "main.fs", root / "firmware.fs");
    const std::vector<std::vector<std::string>> commands = {
        {"diff", "--json", "main.fs", "tools.fs"},
        {"diff", "--json", "main.fs", "firmware.fs"},
        {"lint", "--json", "main.fs", "tools.fs", "firmware.fs", "none.fs"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command.back());
        std::vector<std::string> english = command;
        // The language goes last on purpose: the Russian command is made by replacing the last
        // element, and the run that takes its language from the locale is made by leaving out the
        // last two.
        english.insert(english.end(), {"--db", kDatabase, "--lang", "en"});
        std::vector<std::string> russian = english;
        russian.back() = "ru";
        const ToolRun en = Run(english);
        const ToolRun ru = Run(russian);
        RunStreams locale;
        locale.environment = {"LANG=ru_RU.UTF-8"};
        // The braces hold two iterators, and as an iterator does not convert to a string, this
        // builds the vector from the range and not from a list of two elements. The command then
        // has no --lang, and LANG decides.
        const ToolRun byLocale = Run({english.begin(), english.end() - 2}, locale);
        EXPECT_EQ(en.exitCode, 1);
        EXPECT_NE(en.out, "");
        // Position 1 is right after the opening brace, so format is the first member of the line.
        // A reader of the output can look at it before it relies on the rest.
        EXPECT_EQ(en.out.find("\"format\":2,"), 1u) << en.out;
        EXPECT_EQ(WithoutMessages(ru.out), WithoutMessages(en.out));
        EXPECT_EQ(byLocale.out, ru.out);
        // Guards the two comparisons above: if the messages were not translated at all, the
        // outputs would be equal in each language and the test would pass without having tested
        // anything.
        EXPECT_NE(ru.out, en.out);
    }
}

// Without --lang, messages are in the language of the locale: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; Russian for ru*.
TEST_F(ZelkorFs, MessagesFollowTheLocaleWithoutLang) {
    // The two reference messages come from the tool itself, for a file that does not exist. The
    // cases then compare with them and need not repeat the wording, and the assertion below makes
    // sure that the two can be told apart.
    const std::string english = Run({"dump", "--lang", "en", "none.fs"}).err;
    const std::string russian = Run({"dump", "--lang", "ru", "none.fs"}).err;
    ASSERT_NE(english, russian);
    // The first variable that is set and not empty decides alone: LC_ALL=POSIX gives English
    // though LC_MESSAGES names a Russian locale, while an empty LC_ALL is passed over. The
    // language part must be exactly ru, so "rus" does not count.
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> options;
        bool inRussian;
    };
    const std::vector<Case> cases = {
        {{}, {}, false},
        {{"LANG=ru_RU.UTF-8"}, {}, true},
        {{"LANG=ru"}, {}, true},
        {{"LANG=de_DE.UTF-8"}, {}, false},
        {{"LC_MESSAGES=ru_RU.KOI8-R", "LANG=en_GB.UTF-8"}, {}, true},
        {{"LC_ALL=ru_RU.UTF-8", "LC_MESSAGES=C", "LANG=C"}, {}, true},
        {{"LC_ALL=C", "LANG=ru_RU.UTF-8"}, {}, false},
        {{"LC_ALL=", "LC_MESSAGES=", "LANG=ru_UA.UTF-8"}, {}, true},
        {{"LC_ALL=POSIX", "LC_MESSAGES=ru_RU.UTF-8"}, {}, false},
        {{"LANG=rus"}, {}, false},
        // --lang wins over the locale.
        {{"LANG=ru_RU.UTF-8"}, {"--lang", "en"}, false},
        {{"LC_ALL=en_US.UTF-8"}, {"--lang=ru"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.environment));
        RunStreams streams;
        streams.environment = c.environment;
        std::vector<std::string> arguments{"dump"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("none.fs");
        EXPECT_EQ(Run(arguments, streams).err, c.inRussian ? russian : english);
    }
}

// Two builds to one output at the same time: the pair is always one build's
// menu file with the same build's properties.
TEST_F(ZelkorFs, BuildsAtOnceNeverMixTheirPairs) {
    const std::string inputs[] = {R"({"name": "Alpha", "items": [{"name": "One"}]})",
                                  R"({"name": "Beta", "items": [{"name": "Two"}, {"name": "3"}]})"};
    // The pairs that single builds give, each menu file with its own properties file. The two
    // documents differ in the number of rows and in their texts, so that both files of one pair
    // differ from those of the other.
    std::set<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 2; ++i) {
        const std::string json = "in" + std::to_string(i) + ".json";
        WriteFile(root / json, inputs[i]);
        ASSERT_EQ(Run({"build", json, "out.fs"}).exitCode, 0);
        pairs.insert({ReadFile(root / "out.fs"), ReadFile(root / "out.properties")});
    }
    // With equal pairs a mixture could not be recognised, so the rounds are worth running only
    // when there are two.
    ASSERT_EQ(pairs.size(), 2u);
    for (int round = 0; round < 30; ++round) {
        // Each thread starts a process of its own, so what is tested is the exclusion between
        // processes and not between threads. Which build finishes last is open, and either pair is
        // accepted; a menu file of one with the properties of the other is not.
        std::thread first([&] { Run({"build", "in0.json", "out.fs"}); });
        std::thread second([&] { Run({"build", "in1.json", "out.fs"}); });
        first.join();
        second.join();
        EXPECT_EQ(pairs.count({ReadFile(root / "out.fs"), ReadFile(root / "out.properties")}), 1u)
            << "round " << round;
    }
    // Looked at after all the rounds, when both builds have ended: whatever they used to take
    // turns or to prepare their files must be gone by then.
    EXPECT_EQ(FilesInRoot(),
              (std::set<std::string>{"in0.json", "in1.json", "out.fs", "out.properties"}));
}

TEST_F(ZelkorFs, PropertiesFileIsReplacedOnlyWhenTextsGoThere) {
    // Both texts inline: the existing properties file stays.
    WriteFile(root / "tools.properties", "PropertiesStr000=kept\r\n");
    // With both options no text goes to a properties file, so build has nothing to put into
    // tools.properties. The old one must not be emptied or removed either, as its contents are not
    // build's to discard.
    ToolRun run = Run({"build", "--db", kDatabase, "--save-name", "--save-url",
                       (kExamples / "tools.json").string(), "tools.fs"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(root / "tools.properties"), "PropertiesStr000=kept\r\n");
    EXPECT_EQ(ReadFile(root / "tools.fs"), ReadFile(kExamples / "tools.fs"));

    // Texts stored as properties: both files are replaced, and a replaced
    // menu file keeps its permissions.
    WriteFile(root / "main.fs", "old");
    WriteFile(root / "main.properties", "old");
    // An unusual mode, 0640, so that a file newly created with common defaults would be told from
    // one that took over the mode of the file it replaced.
    fs::permissions(root / "main.fs",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    run = Run({"build", "--db", kDatabase, (kExamples / "main.json").string(), "main.fs"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(root / "main.fs"), ReadFile(kExamples / "main.fs"));
    EXPECT_EQ(ReadFile(root / "main.properties"), ReadFile(kExamples / "main.properties"));
    EXPECT_EQ(fs::status(root / "main.fs").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ZelkorFs, SwitchCellsAlsoTakeBooleans) {
    // The two documents say the same in cells and in booleans, and also leave some members out to
    // fix their defaults: the second row has no hide, which equals false, and the third has no
    // activeIfPortal, which equals true.
    const std::string asCells = R"({"name": "M", "items": [
        {"portalControl": "Enable", "activeIfPortal": "FALSE", "hide": "Yes"},
        {"portalControl": "Disable", "activeIfPortal": "TRUE"},
        {"portalControl": "Enable"}]})";
    const std::string asBooleans = R"({"name": "M", "items": [
        {"portalControl": true, "activeIfPortal": false, "hide": true},
        {"portalControl": false, "activeIfPortal": true, "hide": false},
        {"portalControl": true, "activeIfPortal": true}]})";
    WriteFile(root / "cells.json", asCells);
    WriteFile(root / "booleans.json", asBooleans);
    ASSERT_EQ(Run({"build", "--save-name", "cells.json", "cells.fs"}).exitCode, 0);
    ASSERT_EQ(Run({"build", "--save-name", "booleans.json", "booleans.fs"}).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "cells.fs"), ReadFile(root / "booleans.fs"));
    // Dump writes booleans even when the file was built from cells. The three lines searched for
    // can come from the third row alone, since the first has activeIfPortal false and the second
    // has portalControl false; they show the defaults written out.
    const ToolRun dump = Run({"dump", "cells.fs"});
    EXPECT_NE(dump.out.find(R"("portalControl": true,
      "activeIfPortal": true,
      "hide": false)"),
              std::string::npos)
        << dump.out;
}

// A function database as the editor reads it (INI in Windows-1251): two
// functions that share their names in both languages, and the phonebook.
const std::string kSharedNamesDatabase =
    "[Func]\r\nfunc000=FIRST_FUNC\r\nfunc001=SECOND_FUNC\r\nfunc002=CNCT_PREFRDBOOK\r\n"
    "[Eng]\r\neng000=Same\r\neng001=Same\r\neng002=Phonebook\r\n"
    "[Rus]\r\nrus000=\xCE\xE4\xED\xEE\r\nrus001=\xCE\xE4\xED\xEE\r\n"
    "rus002=\xD2\xE5\xEB\xE5\xF4\xEE\xED\xED\xE0\xFF \xEA\xED\xE8\xE3\xE0\r\n";

// A dump without its stored-form members: the shown texts alone.
std::string WithoutStoredForms(const std::string& json) {
    // The match begins at the newline before the member and ends with its comma, so the whole line
    // disappears and the JSON stays valid. This relies on dump never writing one of these members
    // last in its object, and on ids without quotes in them.
    static const std::regex storedForm(
        "\n *\"(nameId|functionId|animIconId|staticIconId)\": \"[^\"\n]*\",");
    return std::regex_replace(json, storedForm, "");
}

TEST_F(ZelkorFs, DumpInOneLanguageBuildsInTheOtherByteForByte) {
    const std::vector<std::string> inline_ = {"--save-name", "--save-url"};
    const std::string shared = (root / "shared.dbf").string();
    WriteFile(shared, kSharedNamesDatabase);
    // In the shared database both FIRST_FUNC and SECOND_FUNC are shown as "Same". A dump of
    // SECOND_FUNC therefore reads "Same" with the id beside it; from the text alone build would
    // choose FIRST_FUNC, and the bytes would change.
    struct Case {
        std::string file;  // in src/, with its properties file when it has one
        std::string json;  // src/file is built from this; empty: copied from the examples
        std::string database;
        std::vector<std::string> options;  // of every build
        std::string storedForm;            // a member that the dumps hold
    };
    const std::vector<Case> cases = {
        {"main.fs", "", kDatabase, {}, R"("functionId": "CNCT_PREFRDBOOK")"},
        {"tools.fs", "", kDatabase, inline_, R"("nameId": "ORGZ_ORGANIZMNU")"},
        // Two functions of one name: the second keeps its id.
        {"shared.fs", R"({"documentKind": "menu", "nameFromFunction": true, "nameId": "SECOND_FUNC",
            "softkeys": [{"nameKind": 2, "nameId": "SECOND_FUNC", "functionId": "SECOND_FUNC"}],
            "items": [{"nameKind": 2, "nameId": "SECOND_FUNC", "functionId": "SECOND_FUNC"},
                      {"nameKind": 2, "nameId": "FIRST_FUNC", "functionId": "FIRST_FUNC"}]})",
         shared, inline_, R"("functionId": "SECOND_FUNC")"},
        // Stored texts that are display names, not ids.
        {"raw.fs", R"({"name": "Raw", "items": [
            {"name": "A", "functionId": "Phonebook"},
            {"name": "B", "functionId": "Телефонная книга"},
            {"nameKind": 2, "nameId": "Same", "functionId": "CNCT_PREFRDBOOK"}]})",
         shared, inline_, R"("functionId": "Phonebook")"},
        // Standard-menu icons (one with different animated and static ids),
        // and standard icons whose texts are standard menu names or no
        // standard menu at all.
        {"icons.fs", R"({"documentKind": "menu", "name": "Icons", "items": [
            {"name": "T", "functionId": "CNCT_PREFRDBOOK", "animIconKind": 1,
             "animIconId": "A_MM_Camera_TMO", "staticIconKind": 1, "staticIconId": "I_MM_Camera_TMO"},
            {"name": "U", "functionId": "CNCT_PREFRDBOOK", "animIconKind": 1, "animIconId": "Camera",
             "staticIconKind": 1, "staticIconId": "Камера", "submenuIcon": "I_HL_Setup",
             "submenuIconKind": 1},
            {"name": "V", "functionId": "CNCT_PREFRDBOOK", "animIconKind": 1,
             "animIconId": "I_HL_Setup", "staticIcon": "s.png"}]})",
         kDatabase, inline_, R"("animIconId": "Camera")"},
    };
    // Dump language first, build language second, and the two are never the same. The shown texts
    // are thus foreign to the build, which has to rely on the ids stored beside them.
    const std::vector<std::pair<std::string, std::string>> languages = {{"ru", "en"}, {"en", "ru"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string stem = fs::path(c.file).stem().string();
        const fs::path source = root / "src" / c.file;
        const fs::path sourceProperties = root / "src" / (stem + ".properties");
        fs::create_directories(root / "src");
        // The source files either come from the examples or are built here first from JSON that
        // gives ids. In both ways they end up in src, with the companion beside them when there is
        // one, and the rest of the loop treats them alike.
        if (c.json.empty()) {
            fs::copy_file(kExamples / c.file, source);
            if (fs::exists(kExamples / (stem + ".properties"))) {
                fs::copy_file(kExamples / (stem + ".properties"), sourceProperties);
            }
        } else {
            WriteFile(root / (stem + ".json"), c.json);
            std::vector<std::string> arguments{"build", "--db", c.database};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            arguments.push_back(stem + ".json");
            arguments.push_back("src/" + c.file);
            const ToolRun built = Run(arguments);
            ASSERT_EQ(built.exitCode, 0) << built.err;
        }
        for (const auto& [dumpLanguage, buildLanguage] : languages) {
            SCOPED_TRACE(dumpLanguage + " to " + buildLanguage);
            const ToolRun dump =
                Run({"dump", "--lang", dumpLanguage, "--db", c.database, "src/" + c.file});
            ASSERT_EQ(dump.exitCode, 0) << dump.err;
            EXPECT_EQ(dump.err, "");
            // Checked before the rebuild, because the comparison below would say little about
            // stored forms if the dump held none.
            EXPECT_NE(dump.out.find(c.storedForm), std::string::npos) << dump.out;
            for (const bool storedForms : {true, false}) {
                SCOPED_TRACE(storedForms ? "with stored forms" : "shown texts only");
                // The output folder is emptied for each of the four builds of a case, so that a
                // properties file left from an earlier one cannot pass for the result of this one.
                fs::remove_all(root / "out");
                fs::create_directories(root / "out");
                std::vector<std::string> arguments{"build", "--lang", buildLanguage, "--db",
                                                   c.database};
                arguments.insert(arguments.end(), c.options.begin(), c.options.end());
                arguments.push_back("-");
                arguments.push_back("out/" + c.file);
                const std::string json = storedForms ? dump.out : WithoutStoredForms(dump.out);
                const ToolRun build = Run(arguments, WithInput(json));
                ASSERT_EQ(build.exitCode, 0) << build.err;
                EXPECT_EQ(build.err, "");
                const std::string rebuilt = ReadFile(root / "out" / c.file);
                if (storedForms) {
                    EXPECT_EQ(rebuilt, ReadFile(source));
                    const fs::path properties = root / "out" / (stem + ".properties");
                    // Both directions count: a companion that was there must be written again, and
                    // where there was none, none may appear. The bytes are compared only when
                    // there is something to compare.
                    EXPECT_EQ(fs::exists(properties), fs::exists(sourceProperties));
                    if (fs::exists(sourceProperties)) {
                        EXPECT_EQ(ReadFile(properties), ReadFile(sourceProperties));
                    }
                } else {
                    // Without stored forms the shown texts are looked up by name: in
                    // the other language, or a name shared by two functions gives the
                    // first one, so the rebuilt file differs.
                    EXPECT_NE(rebuilt, ReadFile(source));
                }
            }
        }
    }
}

// The small list with its menu name and its item's name both 41 FF 42: no
// UTF-8, which the JSON keeps as hex beside the shown text.
TEST_F(ZelkorFs, DumpAndBuildKeepNamesThatAreNotUtf8ByteForByte) {
    std::string file = kSmallList;
    // The first byte is the length, 3, followed by the three bytes of the name. The literal is
    // split because A and B are hexadecimal digits: written in one piece, they would be read as
    // part of the escapes before them.
    const std::string bytesName =
        "\x03"
        "A\xFF"
        "B";
    // Length and text are replaced together, two bytes by four, since a name without its new
    // length would shift the fields that follow. The second search cannot hit the name just
    // inserted, as the byte before its A is 03 and not 01.
    file.replace(file.find("\x01M"), 2, bytesName);
    file.replace(file.find("\x01"
                           "A"),
                 2, bytesName);
    WriteFile(root / "bytes.fs", file);
    ASSERT_EQ(Run({"check", "bytes.fs"}).exitCode, 0);
    const ToolRun dump = Run({"dump", "bytes.fs"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // EF BF BD is the replacement character in UTF-8, which stands for the byte FF in the shown
    // name. The byte itself cannot be recovered from it, so nameBytes carries the three bytes as
    // hex, 41ff42, and build has to prefer them.
    EXPECT_NE(dump.out.find("\"name\": \"A\xEF\xBF\xBD"
                            "B\",\n  \"nameBytes\": \"41ff42\""),
              std::string::npos)
        << dump.out;
    const ToolRun build = Run({"build", "--save-name", "-", "out.fs"}, WithInput(dump.out));
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(build.err, "");
    EXPECT_EQ(ReadFile(root / "out.fs"), file);
}

TEST_F(ZelkorFs, ShownTextBesideItsStoredFormMayBeAnyOfItsNames) {
    // Shown texts of the menu name, an item's name, function and icons.
    struct Shown {
        std::string menuName, name, function, animIcon, staticIcon;
    };
    // Builds the same document with or without shown texts: for a null pointer the members with
    // names are left out and the ids stay. The documents thus differ in nothing but the texts
    // under test, and any difference in the built files is due to them.
    const auto document = [](const Shown* shown) {
        // Takes a pointer to one of the fields of Shown and gives the member with a comma after
        // it, for example "name": "Messaging", followed by a space. The comma always fits, because
        // a stored id follows in each place where this is used.
        const auto member = [shown](const char* name, const std::string Shown::*text) {
            return shown ? "\"" + std::string(name) + "\": \"" + shown->*text + "\", "
                         : std::string();
        };
        return R"({"documentKind": "menu", "nameFromFunction": true, )" +
               member("name", &Shown::menuName) + R"("nameId": "STUP_SETPUPMENU", "items": [{)" +
               member("name", &Shown::name) + R"("nameId": "MESG_MESSGEMENU", "nameKind": 2, )" +
               member("function", &Shown::function) + R"("functionId": "CNCT_PREFRDBOOK", )" +
               member("animIcon", &Shown::animIcon) + R"("animIconId": "A_MM_Camera_TMO", )" +
               member("staticIcon", &Shown::staticIcon) +
               R"("staticIconId": "I_MM_Camera_TMO", "animIconKind": 1, "staticIconKind": 1}]})";
    };
    const Shown english{"Phone settings", "Messaging", "Phonebook", "Camera T-Mobile",
                        "Camera T-Mobile"};
    const Shown russian{"Параметры телефона", "Сообщения и почта", "Телефонная книга",
                        "Камера T-Mobile", "Камера T-Mobile"};
    // An id written as the shown text counts as one of the names as well, which is what a dump
    // gives when the database has no name for it.
    const Shown ids{"STUP_SETPUPMENU", "MESG_MESSGEMENU", "CNCT_PREFRDBOOK", "A_MM_Camera_TMO",
                    "I_MM_Camera_TMO"};
    struct Case {
        std::string language;
        const Shown* shown;
    };
    const std::vector<Case> cases = {
        {"en", &english}, {"en", &russian}, {"ru", &english}, {"ru", &russian}, {"en", &ids},
    };
    // The reference is built from ids alone. Each case must give the same bytes, which shows that
    // a matching text in either language is accepted and has no influence on what is stored.
    WriteFile(root / "ids.json", document(nullptr));
    ASSERT_EQ(Run({"build", "--db", kDatabase, "--save-name", "ids.json", "ids.fs"}).exitCode, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " " + c.shown->name);
        WriteFile(root / "shown.json", document(c.shown));
        const ToolRun run = Run({"build", "--lang", c.language, "--db", kDatabase, "--save-name",
                                 "shown.json", "shown.fs"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadFile(root / "shown.fs"), ReadFile(root / "ids.fs"));
    }
}

TEST_F(ZelkorFs, CheckNeedsNoFunctionDatabase) {
    // A copy of the tool with a database beside it that dump refuses, and
    // with none: check reads the file the same either way.
    fs::create_directories(root / "bin");
    const fs::path tool = root / "bin" / "zelkor-fs";
    // A copy is needed because the tool looks for its database beside itself; changing the one
    // beside the real tool would disturb other tests.
    fs::copy_file(ZELKOR_FS_TOOL, tool);
    CopyExample("main.fs");
    WriteFile(root / "bin" / "zelkor.dbf", "[Func]\r\nfunc000=CNCT_PREFRDBOOK\r\n");
    // The dump proves that the copy really finds the database beside it and refuses it. Without
    // this, a check that succeeds would not show that the database was left alone.
    const ToolRun dump = WithoutProgramName(RunProgram(tool.string(), {"dump", "main.fs"}, root));
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.err, "Bad database file.\n");
    for (const bool database : {true, false}) {
        SCOPED_TRACE(database ? "a bad database beside" : "no database beside");
        if (!database) fs::remove(root / "bin" / "zelkor.dbf");
        // Called without WithoutProgramName, as stderr has to be empty anyway. The bad database
        // comes first and is then removed, so the two rounds cover a file that cannot be used and
        // none at all.
        const ToolRun check = RunProgram(tool.string(), {"check", "main.fs"}, root);
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_EQ(check.out, "main.fs: menu, 2 softkeys, 9 items\n");
        EXPECT_EQ(check.err, "");
    }
}

TEST_F(ZelkorFs, CommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;  // stdout begins with this
        std::string err;  // stderr begins with this
    };
    // The first line of the usage is enough, since outputs are compared by their beginning. For a
    // wrong command line it comes after the message, which is why those cases join the two.
    const std::string usage = "Usage: zelkor-fs dump [--lang en|ru] [--db FILE] FILE.fs\n";
    const std::vector<Case> cases = {
        {{"--help"}, 0, usage, ""},
        {{"help"}, 0, usage, ""},
        // A command's own help.
        {{"build", "in.json", "-h"}, 0, "Usage: zelkor-fs build ", ""},
        {{"help", "lint"}, 0, "Usage: zelkor-fs lint ", ""},
        {{"--lang", "ru", "diff", "--help"}, 0, "Usage: zelkor-fs diff ", ""},
        {{"help", "frob"}, 2, "", "no help for frob\n"},
        // Options before the command.
        {{"--lang", "ru", "--db=none.dbf", "dump", "x.fs"},
         1,
         "",
         "предупреждение: не удаётся прочитать базу функций \"none.dbf\""},
        {{"--version"}, 0, "zelkor-fs ", ""},
        {{}, 2, "", "no command given\n" + usage},
        {{"frob", "x.fs"}, 2, "", "unknown command frob\n" + usage},
        {{"dump"}, 2, "", "dump takes FILE.fs\n" + usage},
        {{"dump", "a.fs", "b.fs"}, 2, "", "dump takes FILE.fs, nothing more\n"},
        {{"build", "in.json"}, 2, "", "build takes IN.json and OUT.fs\n"},
        {{"check", "--lang", "ru", "x.fs"}, 2, "", "unknown option --lang for check\n"},
        {{"dump", "--save-name", "x.fs"}, 2, "", "unknown option --save-name for dump\n"},
        {{"dump", "--lang", "de", "x.fs"}, 2, "", "--lang takes en or ru, not \"de\"\n"},
        {{"dump", "x.fs", "--db"}, 2, "", "--db needs a value\n"},
        {{"dump", "--db", "-", "-"}, 2, "", "--db takes a file, not standard input\n"},
        // Values after "=", options after the files, "--" before a file named like an option.
        {{"check", "--", "--x.fs"}, 1, "--x.fs: cannot read", ""},
        {{"dump", "x.fs", "--lang=ru", "--db=none.dbf"},
         1,
         "",
         "предупреждение: не удаётся прочитать базу функций \"none.dbf\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        // Any text begins with an empty one, so the comparisons above pass by themselves for a
        // case that expects nothing. These two checks turn an empty expectation into "prints
        // nothing", and so help must stay off stderr and errors off stdout.
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        }
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST_F(ZelkorFs, DashReadsStandardInputAndWritesStandardOutput) {
    const std::string mainJson = ReadFile(kExamples / "main.json");
    const std::string toolsJson = ReadFile(kExamples / "tools.json");
    const std::string toolsFs = ReadFile(kExamples / "tools.fs");
    // The expected bytes of the smallest menu are given with their length, 18, because they hold
    // NULs at which a plain literal would end. The literal is cut before "1.5", as the digit 1
    // would otherwise be read into the escape for the byte 03.
    struct Case {
        std::vector<std::string> arguments;  // after the command and --db
        std::string input;
        int exitCode;
        std::string out;  // stdout exactly
        std::string err;  // stderr begins with this; empty: stderr is empty
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"check", "-"}, ReadFile(kExamples / "main.fs"), 0, "-: menu, 2 softkeys, 9 items\n", ""},
        {{"check", "-"}, kSmallList, 0, "-: list, 0 softkeys, 1 item\n", ""},
        // An empty input is reported as ending at byte 0.
        {{"check", "-"}, "", 1, "-: Invalid format! the file ends at byte 0, inside header separator\n",
         ""},
        // A file without property keys needs no properties file: no notice.
        {{"dump", "--db", kDatabase, "-"}, toolsFs, 0, ReadFile(kExpected / "tools.json"), ""},
        {{"dump", "--db", kDatabase, "-"}, kSmallList.substr(0, 23), 1, "",
         "-: Invalid format! the file ends at byte 23, inside item 1 animated icon record"},
        // The menu file goes to stdout byte for byte, from a file or from stdin.
        {{"build", "--db", kDatabase, "--save-name", "--save-url", "tools.json", "-"}, "", 0,
         toolsFs, ""},
        {{"build", "--db", kDatabase, "--save-name", "--save-url", "-", "-"}, toolsJson, 0,
         toolsFs, ""},
        {{"build", "--db", kDatabase, "--save-name", "--save-url", "-", "-"}, R"({"name": "M"})", 0,
         std::string("\x09\x01\x00\x00\x00\x01M" "\x00\x03" "1.5" "\xFF\xFF\x00" "\x00\x00" "\x00", 18),
         ""},
        // Texts that need a properties file: the options that avoid it are named.
        {{"build", "--db", kDatabase, "-", "-"}, mainJson, 1, "",
         "-: standard output cannot take the properties file that these texts need; give "
         "--save-name --save-url, or an OUT.fs file name.\n"},
        // main.json keeps a bookmark address outside the menu file...
        {{"build", "--db", kDatabase, "--save-name", "-", "-"}, mainJson, 1, "",
         "-: standard output cannot take the properties file that these texts need; give "
         "--save-url, or an OUT.fs file name.\n"},
        // ...and names.
        {{"build", "--db", kDatabase, "--save-url", "-", "-"}, mainJson, 1, "",
         "-: standard output cannot take the properties file that these texts need; give "
         "--save-name, or an OUT.fs file name.\n"},
        {{"build", "--lang", "ru", "--db", kDatabase, "tools.json", "-"}, "", 1, "",
         "-: стандартный вывод не может принять файл свойств для этих текстов; укажите "
         "--save-name --save-url или имя файла OUT.fs.\n"},
        // Refusals name "-" as the JSON file.
        {{"build", "--db", kDatabase, "-", "out.fs"}, "{", 1, "", "-: not JSON: "},
        {{"build", "--db", kDatabase, "-", "out.fs"}, R"({"name": "M", "items": [{"nameKind": 9}]})", 1,
         "", "-: items[0].nameKind: expected 0 to 3, found 9\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // Only tools.json is put back for each case, so a file called "-" or a companion written
        // by one case is seen in that case and not blamed on the next.
        fs::remove_all(root);
        WriteFile(root / "tools.json", toolsJson);
        const ToolRun run = Run(c.arguments, WithInput(c.input));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        }
        // Nothing is written beside: no "-" file, no properties file.
        EXPECT_EQ(FilesInRoot(), std::set<std::string>{"tools.json"});
    }
}

TEST_F(ZelkorFs, BuildFromStandardInputWritesTheFiles) {
    // Here only the input is a dash. The output has a name, so the properties file has a place to
    // go, and the build that is refused for standard output succeeds with the same document.
    const ToolRun run = Run({"build", "--db", kDatabase, "-", "main.fs"},
                            WithInput(ReadFile(kExamples / "main.json")));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(root / "main.fs"), ReadFile(kExamples / "main.fs"));
    EXPECT_EQ(ReadFile(root / "main.properties"), ReadFile(kExamples / "main.properties"));
}

TEST_F(ZelkorFs, DumpOfStandardInputShowsTheKeysWithOneNote) {
    struct Case {
        std::string language;
        std::string note;
    };
    const std::vector<Case> cases = {
        {"en", "-: standard input has no properties file; property keys are shown as they are.\n"},
        {"ru", "-: у стандартного ввода нет файла свойств; ключи свойств показаны как есть.\n"},
    };
    // The main example without its properties file shows the same keys.
    CopyExample("main.fs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::vector<std::string> options{"dump", "--lang", c.language, "--db", kDatabase};
        std::vector<std::string> fromFile = options;
        fromFile.push_back("main.fs");
        std::vector<std::string> fromInput = options;
        fromInput.push_back("-");
        // The run on the file serves as the reference for stdout. Its stderr is not compared,
        // because it has the notice about an unreadable main.properties, where the run on standard
        // input has a note of its own.
        const ToolRun file = Run(fromFile);
        const ToolRun input = Run(fromInput, WithInput(ReadFile(kExamples / "main.fs")));
        EXPECT_EQ(input.exitCode, 0);
        EXPECT_EQ(input.err, c.note);  // three keys, one note
        EXPECT_EQ(input.out, file.out);
        EXPECT_NE(input.out.find("\"name\": \"PropertiesStr000\""), std::string::npos);
    }
}

TEST_F(ZelkorFs, FailedWriteToStandardOutputIsAnError) {
    // Each write to this Linux device fails for lack of space. Short output may stay in a buffer
    // until it is flushed, so a tool that does not check the result at the very end would exit
    // with 0 and lose the output.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::vector<std::vector<std::string>> cases = {
        {"dump", "--db", kDatabase, (kExamples / "tools.fs").string()},
        {"build", "--save-name", "--save-url", (kExamples / "tools.json").string(), "-"},
        // Every command, also those that only print lines.
        {"--help"},
        {"--version"},
        {"check", (kExamples / "tools.fs").string()},
        {"diff", (kExamples / "tools.fs").string(), (kExamples / "main.fs").string()},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[0]);
        const ToolRun run = Run(arguments, WithOutput("/dev/full"));
        EXPECT_EQ(run.exitCode, 1);
        // The message matters as much as the status: for diff, status 1 is also the normal answer
        // for two files that differ, and only this line tells the failed write from it.
        EXPECT_EQ(run.err, "-: cannot write: No space left on device\n");
    }
}

// Every command and option, and every member that dump writes.
std::vector<std::string> DocumentedWords() {
    // Commands and options are listed by hand, so a new one has to be added here before the help
    // and the manual page are checked for it.
    std::vector<std::string> words = {
        "dump",       "build",       "check",      "lint",      "diff",   "--lang",
        "--db",       "--save-name", "--save-url", "--strict",  "--json", "--root",
        "-h",         "--help",      "--version",  "--",        "find",   "--text",
        "--function", "--icon",      "--link",     "--bookmark"};
    // The members of the dumps of a list and of a menu (the JSON member names).
    const std::regex member("\"([A-Za-z]+)\":");
    // Member names are taken from the expected dumps, and so a member newly written by dump must
    // be documented without a change here. The set removes the repetitions, as the rows of a dump
    // repeat their members.
    std::set<std::string> members;
    for (const char* name : {"tools.json", "main.json"}) {
        std::ifstream file(kExpected / name);
        const std::string dump{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
        for (auto it = std::sregex_iterator(dump.begin(), dump.end(), member);
             it != std::sregex_iterator(); ++it) {
            members.insert((*it)[1]);
        }
    }
    words.insert(words.end(), members.begin(), members.end());
    return words;
}

TEST_F(ZelkorFs, HelpNamesEveryCommandOptionMemberAndExitStatus) {
    const ToolRun run = Run({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string& word : DocumentedWords()) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
    // Two spaces on each side and a newline in front, so that a digit in an example or in running
    // text does not pass for an entry in the table of exit statuses.
    for (const std::string_view status : {"\n  0  ", "\n  1  ", "\n  2  "}) {
        EXPECT_NE(run.out.find(status), std::string::npos) << status;
    }
    EXPECT_NE(run.out.find("\"-\""), std::string::npos);
    // Lines fit a terminal of 80 columns.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

// The folder in PATH that holds `program`, or empty.
fs::path FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // An unset PATH gives an empty stream and with it an empty result. Empty entries, which a
    // shell takes for the current folder, are passed over, so nothing is picked up from wherever
    // the tests happen to run.
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) {
            // What is returned is the full path of the program, ready to be started, from the
            // first folder in PATH order that has it. Callers test the result for being empty to
            // skip what depends on an optional program.
            return fs::path(folder) / program;
        }
    }
    return {};
}

TEST_F(ZelkorFs, ManualPageRendersWithoutWarningsAndDocumentsTheTool) {
    ASSERT_TRUE(fs::is_regular_file(kManualPage));
    const fs::path man = FindInPath("man");
    if (man.empty()) GTEST_SKIP() << "man is not installed";
    // man-db passes --warnings on to troff, whose warnings go to stderr;
    // without hyphenation every word can be found whole.
    const ToolRun run =
        RunProgram(man.string(), {"--warnings", "--nh", "--nj", "-l", kManualPage.string()}, root);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string_view section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS",
                                           "JSON FORMAT", "FILES", "EXIT STATUS", "EXAMPLES"}) {
        // A heading has to stand alone on its line from the first column. The same word in running
        // text or in the indented body of a section does not count.
        EXPECT_NE(run.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
    }
    for (const std::string& word : DocumentedWords()) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
    // whatis finds the page by its NAME line.
    const fs::path lexgrog = FindInPath("lexgrog");
    // An optional extra check: where lexgrog is not installed, the test ends as passed and is not
    // skipped, since the rendering was checked before.
    if (!lexgrog.empty()) {
        const ToolRun whatis = RunProgram(lexgrog.string(), {kManualPage.string()}, root);
        EXPECT_EQ(whatis.exitCode, 0) << whatis.out << whatis.err;
        EXPECT_NE(whatis.out.find("zelkor-fs - "), std::string::npos) << whatis.out;
    }
}

// The editor's page: its sections, options and both languages' menus.
TEST_F(ZelkorFs, TheEditorsManualPageRendersWithoutWarnings) {
    const fs::path page = kSource / "ui" / "zelkor.1";
    ASSERT_TRUE(fs::is_regular_file(page));
    const fs::path man = FindInPath("man");
    if (man.empty()) GTEST_SKIP() << "man is not installed";
    // Justification would widen the gaps between words and hyphenation would split them, and then
    // an entry of two words such as "Open file..." could not be found. Hence --nj and --nh, as for
    // the other page.
    const ToolRun run =
        RunProgram(man.string(), {"--warnings", "--nh", "--nj", "-l", page.string()}, root);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string_view section : {"NAME", "SYNOPSIS", "DESCRIPTION", "MENUS", "OPTIONS",
                                           "FILES", "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"}) {
        EXPECT_NE(run.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
    }
    for (const std::string_view word :
         {"--help", "--version", "Open file...", "Открыть файл...", "Check...", "Проверить...",
          "zelkor.ini", "zelkor.dbf", "XDG_CONFIG_HOME"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

// find over the firmware example and over folders that give each exit code.
TEST_F(ZelkorFs, FindListsTheFieldsOfAFolderThatMatch) {
    const std::string firmware = (kExamples / "firmware").string();
    // The link menus/TOOLS finds 0:\Menus\tools.xml, so case is ignored and both kinds of slash
    // are equal. In the second case the bookmark matches nothing, yet both icon fields are listed:
    // several options are alternatives, not conditions that must hold together.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {{"find", "--link", "menus/TOOLS", firmware},
         0,
         firmware + "/main.fs: item 2, function: 0:\\Menus\\tools.xml\n",
         ""},
        {{"find", "--icon", "GAMES.PNG", "--bookmark", "none", firmware},
         0,
         firmware + "/main.fs: item 3, animated icon: pictures\\games.png\n" + firmware +
             "/main.fs: item 3, static icon: pictures\\games.png\n",
         ""},
        {{"find", "--text", "no such text", firmware}, 1, "", ""},
        {{"find", "--text", "x", (root / "none").string()},
         2,
         "",
         (root / "none").string() + ": not a folder: No such file or directory\n"},
        {{"find", firmware},
         2,
         "",
         "find needs --text, --function, --icon, --link or --bookmark\n"},
        {{"find", "--text=", firmware}, 2, "", "--text needs a text\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
    }
    // A menu file that does not read is trouble, whatever else is found.
    WriteFile(root / "broken.fs", std::string("\x09\x02", 2));
    // A good list under a name that does not end in .fs. The hit expected in it shows that find
    // does not choose files by their extension, and that the broken file beside it did not stop
    // the search.
    ASSERT_TRUE(fs::copy_file(kExamples / "tools.fs", root / "list.bin"));
    const ToolRun broken = Run({"find", "--text", "e", root.string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.out.find("/list.bin: "), std::string::npos);
    EXPECT_NE(broken.err.find("broken.fs"), std::string::npos);
}

TEST_F(ZelkorFs, FindWritesOneJsonObjectALineWithItsFormat) {
    const std::string firmware = (kExamples / "firmware").string();
    const ToolRun run = Run({"find", "--json", "--lang", "ru", "--link", "menus/games", firmware});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Builds the expected object for one hit. The backslashes are doubled twice, once for C++ and
    // once for JSON, so the stored text is 0:\Menus\games.xml. Under --lang ru the message is
    // Russian, while list and field keep their English names for programs to read.
    const auto line = [&](const std::string& file, int row) {
        const std::string path = firmware + "/" + file;
        return "{\"format\":2,\"file\":\"" + path +
               "\",\"place\":{\"list\":\"items\",\"row\":" + std::to_string(row) +
               ",\"field\":\"function\"},\"text\":\"0:\\\\Menus\\\\games.xml\","
               "\"message\":\"" +
               path + ": пункт " + std::to_string(row) + ", функция: 0:\\\\Menus\\\\games.xml\"}\n";
    };
    // An exact comparison, so the order of files is fixed as well: Menus/tools.fs comes before
    // main.fs, which agrees with byte order, where M (4D) stands before m (6D). The order in which
    // the file system lists a folder must not show through.
    EXPECT_EQ(run.out, line("Menus/tools.fs", 2) + line("main.fs", 3));
}

}  // namespace
}  // namespace zelkor::testing
