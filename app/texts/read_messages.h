#pragma once

// The sentences for a file that is not an FS menu file: where the reader
// stopped and what it found there.

#include <string>
#include <string_view>

#include "fsfile/fs_errors.h"
#include "vocab/language.h"

namespace zelkor {

// Where and why a file is not an FS menu file, e.g.
// "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01",
// or, for a file cut short, "the file ends at byte 23, inside item 1 animated
// icon record".
std::string DescribeReadError(const FsReadError& error, Language language);
// Its two parts: the field ("item 1 animated icon record") and what was
// found there ("type byte 0x05, expected 0x00 or 0x01").
std::string ReadErrorFieldText(const FsReadError& error, Language language);
std::string ReadErrorFoundText(const FsReadError& error, Language language);

// "main.fs: Invalid format! offset 0x17: ...": a menu file with a format error.
std::string InvalidFormatText(std::string_view path, const FsReadError& error, Language language);

}  // namespace zelkor
