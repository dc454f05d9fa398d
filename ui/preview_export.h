#pragma once

// The phone preview as a PNG file: for "Export preview..." and for
// `zelkor --export-preview`, which needs no window and no display.

#include <string>

#include <QImage>

#include "base/replace_files.h"
#include "model/menu_document.h"
#include "ui/command_line.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

struct PreviewExportOptions {
    double scale = 1;  // picture pixels per phone pixel; need not be whole
    Language language = Language::English;
    int focus = 0;  // the focused item
};

// The screen showing `document`, its picture files looked up in the folder of
// `menuFile` (empty: an unsaved document, whose picture files are all missing).
QImage PreviewImage(const MenuDocument& document, const FunctionDatabase& db,
                    const std::string& menuFile, const PreviewExportOptions& options);

// How the picture reaches its output.
enum class OutputWrite {
    Replace,         // the file is replaced, all or nothing (ReplaceFiles)
    InPlace,         // written into the file itself, which another program holds open
    StandardOutput,  // the bytes go to standard output; `output` names it in errors
};

// Writes PreviewImage as PNG to `output` as `write` says; the path and the
// error number when it could not be written.
Status<FileError> ExportPreviewPng(const MenuDocument& document, const FunctionDatabase& db,
                                   const std::string& menuFile, const PreviewExportOptions& options,
                                   const std::string& output,
                                   OutputWrite write = OutputWrite::Replace);

// `zelkor --export-preview`: reads the menu file `line.file` with its
// properties file and exports its preview as `line.preview` asks, in its
// language or else in `settingsLanguage`: to standard output for "-",
// into the output file itself with --in-place, else replacing it. Returns
// the exit code: 0 when written; 1, the message on standard error as
// "zelkor: " and the text of app/texts, when the menu cannot be read, is no
// menu file, the output is one of the files read (the menu file, its
// companion, or `databasePath`, the database's file; by another name or a
// link), "-" is a terminal, or the picture cannot be written.
int RunPreviewExport(const CommandLine& line, const FunctionDatabase& db, Language settingsLanguage,
                     const std::string& databasePath);

}  // namespace zelkor
