/*
 * Checks the English and Russian sentences shown for failed reads, opens and saves and for
 * recovered saves. Each test fills an error value or passes a system error number, calls one text
 * function and compares the result, nearly always as a whole string, so a change of wording must
 * be made here too. English texts for ordinary system numbers are the C library's own messages,
 * while Russian ones come from the program's translations. The tests share no state.
 */
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "app/texts/file_messages.h"
#include "app/texts/menu_file_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/read_messages.h"
#include "app/texts/tool_messages.h"
#include "base/read_file.h"

namespace zelkor {
namespace {

// The sentence is put together from separate fields: the offset in hexadecimal, the role with its
// row, the part of the record, and the byte found. The allowed values at the end are not stored in
// the error value filled here.
TEST(Messages, AReadErrorInOneLine) {
    FsReadError error;
    error.code = FsReadErrorCode::IconType;
    error.offset = 0x1f;
    error.role = FsRole::Item;
    // Rows count from 0 and the text counts from 1, so row 1 reads "item 2".
    error.row = 1;
    error.part = FsPart::AnimatedIconRecord;
    error.found[0] = 0x05;
    EXPECT_EQ(DescribeReadError(error, Language::English),
              "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01");
}

// A name is quoted when it holds a control character, a quote, a backslash, bytes that are not
// UTF-8, or a blank at its start. Valid UTF-8 passes unchanged, so Cyrillic names stay readable,
// but a lone 0xC0 byte is not valid UTF-8 and is shown as \xC0. Inside the quotes, quotes and
// backslashes are escaped, so the shown form stays unambiguous.
TEST(Messages, FileNamesAreQuotedOnlyWhenTheyNeedIt) {
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"menus/main.fs", "menus/main.fs"},
        {"Главное меню.fs", "Главное меню.fs"},
        {"-", "-"},
        {"two\nlines.fs", "\"two\\nlines.fs\""},
        {"tab\there", "\"tab\\there\""},
        {"esc\x1B[0m", "\"esc\\x1B[0m\""},
        {"say \"hi\".fs", "\"say \\\"hi\\\".fs\""},
        {"back\\slash", "\"back\\\\slash\""},
        {" blank.fs", "\" blank.fs\""},
        {"cp1251-\xC0.fs", "\"cp1251-\\xC0.fs\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownFileName(c.path), c.shown) << c.path;
    // The number 2 is ENOENT. The line break in the name is escaped, which keeps the message on
    // one line.
    EXPECT_EQ(CannotReadText("a\nb", 2, Language::English),
              "\"a\\nb\": cannot read: No such file or directory");
}

// A system error names the file and the action, in the interface language.
TEST(Messages, FileErrorsNameTheFileAndTheAction) {
    // These sentences show the last part of the path and put it in quotes even when it is plain,
    // unlike CannotReadText, which leaves a plain name bare.
    EXPECT_EQ(FileActionErrorText(FileAction::Open, "/home/u/main.fs", ENOENT, Language::English),
              "Cannot open \"main.fs\": No such file or directory.");
    EXPECT_EQ(FileActionErrorText(FileAction::Open, "/home/u/main.fs", ENOENT, Language::Russian),
              "Не удаётся открыть \"main.fs\": нет такого файла или каталога.");
    // kFileTooLarge travels in the same parameter as a system error number, but its text is the
    // program's own and states the limit.
    EXPECT_EQ(FileActionErrorText(FileAction::ReadSettings, "zelkor.ini", kFileTooLarge,
                                  Language::English),
              "Cannot read the settings file \"zelkor.ini\": larger than 16 MiB.");
    FileError error;
    error.path = "/m/menu.properties";
    error.errorNumber = ENOSPC;
    // Adds the second sentence, which says that files saved before the failing one have their old
    // content again.
    error.putBack = true;
    EXPECT_EQ(SaveErrorText(error, Language::Russian),
              "Не удаётся сохранить \"menu.properties\": на устройстве не осталось места. "
              "Файлы, сохранённые до него, возвращены в прежнем виде.");
    // putBack is still true here, yet a file left with new content takes precedence: the text
    // names that file and the place of its old content instead of saying that the files were put
    // back.
    error.leftReplaced = "/m/menu.fs";
    error.oldContentKept = "/m/.menu.fs.oldAb12Cd";
    EXPECT_EQ(SaveErrorText(error, Language::English),
              "Cannot save \"menu.properties\": No space left on device. \"menu.fs\" could not "
              "be put back and holds the new content; its old content is kept as "
              "\".menu.fs.oldAb12Cd\".");
    // An error number without a translated text still gets the system's text and its number.
    EXPECT_EQ(FileErrorText(ENOTSUP, Language::Russian).rfind("системная ошибка ", 0), 0u);
}

// A read that would wait is a stream without data; a write that would wait
// met another program's lock.
TEST(Messages, AReadThatWouldWaitIsAStreamWithoutData) {
    // EWOULDBLOCK and EAGAIN are the same number on Linux, so the number alone cannot tell a
    // stream from a lock. The wording depends on whether the call is about reading or writing:
    // CannotReadText and FileAction::Open speak of a stream, CannotWriteText and FileAction::Save
    // of another program.
    EXPECT_EQ(CannotReadText("kmsg", EWOULDBLOCK, Language::Russian),
              "kmsg: не удаётся прочитать: это поток, который сейчас не даёт данных");
    EXPECT_EQ(FileActionErrorText(FileAction::Open, "/proc/kmsg", EAGAIN, Language::English),
              "Cannot open \"kmsg\": the file is a stream that gives no data now.");
    EXPECT_EQ(CannotWriteText("menu.fs", EWOULDBLOCK, Language::English),
              "menu.fs: cannot write: another program is saving it");
    EXPECT_EQ(FileActionErrorText(FileAction::Save, "menu.fs", EWOULDBLOCK, Language::Russian),
              "Не удаётся сохранить \"menu.fs\": его сохраняет другая программа.");
}

TEST(Messages, BadDatabaseInBothLanguages) {
    EXPECT_EQ(BadDatabaseMessage(Language::English), "Bad database file.");
    EXPECT_EQ(BadDatabaseMessage(Language::Russian), "Ошибка в файле базы данных.");
}

// The recovery notice of an open that met an interrupted save, as the editor
// shows it and as the tool's warning.
TEST(Messages, RecoveryNoticesInBothLanguages) {
    EXPECT_EQ(RecoveryNoticeText(Language::English, "main.fs", Recovery::Completed, 0),
              "An interrupted save of \"main.fs\" was completed.");
    EXPECT_EQ(RecoveryNoticeText(Language::Russian, "main.fs", Recovery::Undone, 0),
              "Прерванное сохранение \"main.fs\" отменено.");
    // The last number is the error met while recovering, 0 for none. With EROFS the same
    // Recovery::Undone no longer reads as done: the text gives the reason and says which state of
    // the menu is shown.
    EXPECT_EQ(RecoveryNoticeText(Language::English, "main.fs", Recovery::Undone, EROFS),
              "An interrupted save of \"main.fs\" could not be undone on disk: Read-only file "
              "system. The menu is shown as it was before that save.");
    // The warning is the notice's sentence behind a translated prefix, and its parameters come in
    // a different order from RecoveryNoticeText.
    EXPECT_EQ(RecoveryWarningText("main.fs", Recovery::Completed, 0, Language::Russian),
              "предупреждение: Прерванное сохранение \"main.fs\" завершено.");
}

// A failed open or save in the words of the command-line tool, in both
// languages; the header rule's refusals as the editor words them.
TEST(Messages, MenuFileErrorsAsSentences) {
    // Each error sets just the fields that its code needs: a file and a number for a failed read,
    // a header code for a refusal, a file alone for the properties clash.
    MenuFileError unreadable;
    unreadable.code = MenuFileErrorCode::CannotRead;
    unreadable.file = "main.fs";
    unreadable.errorNumber = ENOENT;
    MenuFileError refused;
    refused.code = MenuFileErrorCode::HeaderRefused;
    refused.header = HeaderRefusalCode::NeedMenuIcon;
    MenuFileError own;
    own.code = MenuFileErrorCode::OwnPropertiesFile;
    own.file = "out.properties";
    const struct {
        MenuFileError error;
        Language language;
        std::string text;
    } cases[] = {
        {unreadable, Language::English, "main.fs: cannot read: No such file or directory"},
        {unreadable, Language::Russian, CannotReadText("main.fs", ENOENT, Language::Russian)},
        {refused, Language::English, "Need menu icon!"},
        {refused, Language::Russian, "Не указана иконка меню!"},
        {own, Language::English,
         "out.properties: the menu file cannot be its own properties file."},
    };
    // The Russian case of the unreadable file is compared with CannotReadText itself, so the two
    // functions must agree on that sentence.
    for (const auto& c : cases) EXPECT_EQ(MenuFileErrorText(c.error, c.language), c.text);
    EXPECT_EQ(HeaderRefusalText(HeaderRefusalCode::NeedMenuName, Language::English),
              "Need menu name!");
}

}  // namespace
}  // namespace zelkor
