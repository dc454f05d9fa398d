#pragma once

// What a save must leave on disk: the files read back give the document that
// was saved, apart from the changes the file format itself makes, and
// writing the document read back gives the same bytes again.

#include <optional>
#include <string>

#include "fsfile/fs_writer.h"
#include "model/menu_document.h"

namespace zelkor::monkey {

// The document as a save with `options` must read back. `titleFromText` is
// set when a typed text equal to a title key will read as its function (the
// second write then stores the key, not the text).
MenuDocument AfterSave(MenuDocument document, const FsBuildOptions& options, bool& titleFromText);

// Readable forms of values for failure messages; bytes outside printable
// ASCII as \xNN.
std::string Describe(const SoftkeyRow& softkey);
std::string Describe(const ItemRow& item);
std::string Describe(const DocumentHeader& header);

// Where `found` first differs from `expected`; empty when equal.
std::string Difference(const MenuDocument& expected, const MenuDocument& found);

// Checks the files of a save of `saved` with `options`: the menu file's
// bytes and its companion file as found beside it (none: no such file).
// Empty when they read back as they must, else what is wrong.
std::string CheckSavedFiles(const MenuDocument& saved, const FsBuildOptions& options,
                            const std::string& menuBytes,
                            const std::optional<std::string>& propertiesBytes,
                            const std::string& propertiesPath);

}  // namespace zelkor::monkey
