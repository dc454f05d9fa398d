#pragma once

// The sentences of the command-line tool zelkor-fs (and of the editor's
// --export-preview) about their inputs and outputs, and the line of
// "zelkor-fs check". Every file is named as
// ShownFileName shows it.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/recover_replacement.h"
#include "model/menu_document.h"
#include "vocab/language.h"

namespace zelkor {

// "same.json: is the input; writing it would lose the input."
std::string OutputIsTheInputText(std::string_view path, Language language);

// An input longer than `limit` bytes, which is not read.
std::string InputTooLargeText(std::string_view path, std::size_t limit, Language language);

// A --db file that cannot be read: the function lists stay empty.
std::string DatabaseUnreadableText(std::string_view path, int errorNumber, Language language);

// A menu read from standard input holds a property key: there is no properties file to look in.
std::string StandardInputHasNoPropertiesText(std::string_view path, Language language);

// Standard output cannot take the properties file that the texts need; names
// the options that keep them in the menu file (those not given).
std::string StandardOutputNeedsInlineTextsText(bool saveNameGiven, bool saveUrlGiven,
                                               Language language);

// The properties path of the menu file `path` is `path` itself.
std::string MenuFileIsItsOwnPropertiesText(std::string_view path, Language language);

// The companion `path` of a save is a symbolic link to `target` out of the
// menu's folder: "main.properties: a link to "../x.txt" outside the menu's
// folder; nothing was written."
std::string PropertiesLinkOutsideText(std::string_view path, std::string_view target,
                                      Language language);

// "-" as the picture of `zelkor --export-preview` when standard output is
// a terminal, which would show the PNG bytes as garbage.
std::string PictureToTerminalText(Language language);
// The recovery notice (RecoveryNoticeText) as the tool's warning on
// standard error: "warning: An interrupted save of "main.fs" was completed."
std::string RecoveryWarningText(std::string_view fileName, Recovery recovery, int errorNumber,
                                Language language);

// The line of "zelkor-fs check" for a menu file that reads, in English in
// both languages, as scripts read it: "main.fs: menu, 2 softkeys, 9 items".
std::string CheckSummaryText(std::string_view path, DocumentKind kind, std::size_t softkeys,
                             std::size_t items);

}  // namespace zelkor
