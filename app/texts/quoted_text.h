#pragma once

// How messages show the texts and the file names they quote, so that a
// quoted text keeps to its line and a file name can never forge a line of
// its own.

#include <string>
#include <string_view>

namespace zelkor {

// A file name as the tool's messages and lines show it: as it is, or, when
// it holds a control character, a quote, a backslash, bytes that are not
// UTF-8 or blanks at either end, in double quotes with those escaped (\n,
// \t, \r, \xNN, \", \\). Every message that names a file shows it so.
std::string ShownFileName(std::string_view path);

// A file in the middle of a sentence: as ShownFileName shows it, and always
// in quotes (ShownFileName quotes only what needs it).
std::string QuotedFileName(std::string_view path);

// The last part of a path (after the last "/", on Windows after either
// slash): what a message names a file by.
std::string_view FileNameOf(std::string_view path);

// A text quoted in a message, without the quotes: at most 60 characters of
// it ("..." after a cut), control characters and quotes escaped ("\n",
// "\x1B", "\""); backslashes stay, as phone paths hold them.
std::string QuotedTextPart(std::string_view text);

}  // namespace zelkor
