#pragma once

// Writing a menu file and its companion properties file: the one way every
// command saves a menu.

#include <string>
#include <vector>

#include "app/files/menu_file_error.h"
#include "app/files/open_menu_file.h"
#include "base/file_stamp.h"
#include "base/replace_files.h"
#include "base/result.h"
#include "fsfile/fs_writer.h"
#include "model/menu_document.h"

namespace zelkor {

struct SaveOptions {
    FsBuildOptions build;
    // Files the save must not write over (the input a menu is built from).
    std::vector<std::string> inputs;
    // "-" is standard output: the menu file alone, which the caller writes.
    bool standardOutput = false;
    ReplaceFault fault;  // makes steps of the replacement fail (tests)
};

// The files of a save, built and checked, not yet written.
struct MenuFiles {
    std::string menuPath;
    FsImage image;
    std::string propertiesPath;  // the companion, beside the menu's real file
    // The menu file first, then, when a text went to a property, its companion
    // (else an existing companion stays as it is). Views into `image`.
    std::vector<FileContent> Contents() const;
    bool ToStandardOutput() const { return menuPath == kStandardStreamName; }
};

struct Saved {
    std::vector<std::string> written;  // the files replaced, in order
    FileStamp stamp;                   // of the menu file as written
    FileStamp propertiesStamp;         // of its companion after the save (exists: false for none)
};

using BuildFilesResult = Result<MenuFiles, MenuFileError>;
using SaveResult = Result<Saved, MenuFileError>;

// The files `document` is saved as at `path`, in the order of the checks:
// the header rule (HeaderRefused), the writer with its read-back
// (BuildRefused), standard output that cannot take a properties file
// (StandardOutputNeedsInlineTexts), a target that would be its own
// companion (OwnPropertiesFile), a companion that is a link out of the
// menu's folder (PropertiesLinkOutside), a target that is one of the inputs
// (OutputIsInput). Writes nothing.
BuildFilesResult BuildMenuFiles(const MenuDocument& document, const SaveOptions& options,
                                const std::string& path);

// Writes the files built, all or none (ReplaceFiles); CannotWrite names the
// file that failed. Not for standard output.
SaveResult WriteMenuFiles(const MenuFiles& files, const ReplaceFault& fault = {});

// The document as a save with `options` would write it, read back from the
// files built in memory (no header rule): what the checks of an unsaved
// document look at. Errors: BuildRefused, InvalidFormat.
OpenResult MenuAsSaved(const MenuDocument& document, const FsBuildOptions& options);

// BuildMenuFiles and then WriteMenuFiles.
SaveResult SaveMenuFile(const MenuDocument& document, const SaveOptions& options,
                        const std::string& path);

}  // namespace zelkor
