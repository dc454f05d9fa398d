#pragma once

// The sentences for files the system refuses to read or write, in both
// interface languages: the reason for an error number, what the editor or
// the tool was doing, and the files put back after a failed save.

#include <string>
#include <string_view>

#include "base/recover_replacement.h"
#include "base/replace_files.h"
#include "vocab/language.h"

namespace zelkor {

// The system's text for an error number of a file operation ("No such file
// or directory"), and for kNotRegularFile and kNotReplaceable (a FIFO or a
// device, which is neither read nor replaced) a text of the program's own.
std::string FileErrorText(int errorNumber, Language language);

// The same for a failed read, where EWOULDBLOCK (EAGAIN) is no lock but a
// non-blocking stream that has no data yet: "the file is a stream that gives
// no data now".
std::string ReadErrorText(int errorNumber, Language language);

// What the editor was doing with a file when the system refused.
enum class FileAction { Open, Save, ReadSettings, WriteSettings, ReadDatabase };

// "Cannot open "main.fs": No such file or directory." (the file by its name,
// in quotes, with control characters escaped; the reason in the language).
std::string FileActionErrorText(FileAction action, std::string_view path, int errorNumber,
                                Language language);

// A failed save: as above for the file that failed, and, when files saved
// before it in the same step were put back, a sentence saying so (or naming
// the one that could not be put back).
std::string SaveErrorText(const FileError& error, Language language);

// Asked before a save over a file that another program changed since it was
// opened or last saved: "The file was changed by another program. Overwrite it?"
std::string_view FileChangedOnDiskQuestion(Language language);

// The properties notice: the companion properties file `fileName` is missing,
// unreadable or empty while the menu file refers to its keys.
std::string PropertiesNoticeText(Language language, std::string_view fileName);

// The recovery notice: an interrupted save of the menu file `fileName` was
// completed or undone at the open ("An interrupted save of "main.fs" was
// completed."), or, with `errorNumber`, could not be on disk and is only
// shown so.
std::string RecoveryNoticeText(Language language, std::string_view fileName, Recovery recovery,
                               int errorNumber);

// Start-up refuses a function database whose three lists differ in length.
std::string_view BadDatabaseMessage(Language language);

// "main.fs: cannot read: No such file or directory" (the system's text of
// `errorNumber`), and the same for writing.
std::string CannotReadText(std::string_view path, int errorNumber, Language language);
std::string CannotWriteText(std::string_view path, int errorNumber, Language language);
// The same for a failed replacement, adding when files written before the
// failing one were put back (or naming the one that could not be).
std::string CannotWriteText(const FileError& error, Language language);

}  // namespace zelkor
