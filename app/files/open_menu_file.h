#pragma once

// Reading a menu file from disk (or standard input) with its companion
// properties file: the one way every command opens a menu.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/files/menu_file_error.h"
#include "base/file_stamp.h"
#include "base/recover_replacement.h"
#include "base/result.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"

namespace zelkor {

// The file name that stands for standard input (and, for a save, standard output).
inline constexpr std::string_view kStandardStreamName = "-";

struct OpenOptions {
    bool standardInput = false;  // "-" reads standard input (which has no properties file)
    bool readProperties = true;  // false: keys stay as they are stored
    // false: the pair's stamps are not taken (they stay "not there"), for a
    // reader that never writes the files back.
    bool stamps = true;
};

// A menu file as read.
struct LoadedMenu {
    FsRead read;                 // the document and what the read met
    PropertiesStore properties;  // the companion file as loaded (no data when none was read)
    int propertiesError = 0;     // why the companion file gave no data (errno), or 0
    std::size_t imageSize = 0;   // the bytes of the menu file read
    FileStamp stamp;             // of the menu file right after it was read
    FileStamp propertiesStamp;   // of its companion as the read found it (exists: false for none)
    bool fromStandardInput = false;
    // Keys were met while the properties gave nothing for them: the file
    // name the properties notice names, or empty when no notice is due (none
    // is for standard input, which has no such file; see keysFromStandardInput).
    std::string propertiesNotice;
    bool keysFromStandardInput = false;  // standard input met a property key
    // An interrupted save of this menu was met and completed or undone: the
    // menu file's name that the recovery notice names (else empty), what
    // became of the save, and why that is not on disk (0 when it is; then
    // the files were read where the outcome's content lies).
    std::string recoveryNotice;
    Recovery recovery = Recovery::None;
    int recoveryError = 0;
};

using OpenResult = Result<LoadedMenu, MenuFileError>;

// Reads at most kMaxImageSize bytes of the menu file `path` (standard input
// for "-" when options allow it), loads its companion properties file
// (unless options say not to; standard input has none) and reads the menu.
// The notice's file name is the companion's name also for a bare file name.
// A save of the pair that was cut short (a crash between its renames) is
// first completed or undone (RecoverReplacement), so that the two files read
// belong together.
// Errors: CannotRead (a missing file, a folder, a FIFO), InvalidFormat.
OpenResult OpenMenuFile(const std::string& path, const OpenOptions& options = {});

// Reads the menu file image `image` (bytes in memory, named `file` in an
// error) with the companion `properties` given; stamp and notice stay empty.
// Error: InvalidFormat.
OpenResult ReadMenuImage(std::string_view image, PropertiesStore properties,
                         const std::string& file);

}  // namespace zelkor
