#include "app/messages.h"

#include <gtest/gtest.h>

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

TEST(Messages, BadDatabaseInBothLanguages) {
    EXPECT_EQ(BadDatabaseMessage(Language::English), "Bad database file.");
    EXPECT_EQ(BadDatabaseMessage(Language::Russian), "Ошибка в файле базы данных.");
}

}  // namespace
}  // namespace zelkor
