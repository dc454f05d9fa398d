#include "app/messages.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

TEST(Messages, AReadErrorInOneLine) {
    FsReadError error;
    error.code = FsReadErrorCode::IconType;
    error.offset = 0x1f;
    error.role = FsRole::Item;
    error.row = 1;
    error.part = FsPart::AnimatedIconRecord;
    error.found[0] = 0x05;
    EXPECT_EQ(DescribeReadError(error, Language::English),
              "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01");
}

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
    EXPECT_EQ(CannotReadText("a\nb", 2, Language::English),
              "\"a\\nb\": cannot read: No such file or directory");
}

TEST(Messages, BadDatabaseInBothLanguages) {
    EXPECT_EQ(BadDatabaseMessage(Language::English), "Bad database file.");
    EXPECT_EQ(BadDatabaseMessage(Language::Russian), "Ошибка в файле базы данных.");
}

}  // namespace
}  // namespace zelkor
