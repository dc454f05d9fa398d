#pragma once

// Why a menu file could not be opened or saved: a code, the file and the
// detail of the layer that failed. app/texts makes the sentences.

#include <cstdint>
#include <string>

#include "app/files/header_rule.h"
#include "base/replace_files.h"
#include "fsfile/fs_errors.h"
#include "fsfile/fs_writer.h"

namespace zelkor {

enum class MenuFileErrorCode : std::uint8_t {
    CannotRead,             // `errorNumber`: the system's, or an OwnErrorNumber
    InvalidFormat,          // `format`: where and why the file is not a menu file
    HeaderRefused,          // `header`: the header rule refuses the document
    BuildRefused,           // `build`: the writer refuses a field
    OwnPropertiesFile,      // the menu file's companion would be the menu file itself
    PropertiesLinkOutside,  // `file`, the companion, links to `linkTarget` out of the menu's folder
    OutputIsInput,          // `file` is one of the save's inputs (by another name, or a link)
    StandardOutputNeedsInlineTexts,  // texts need a properties file; `options` as given
    CannotWrite,                     // `write`: the replacement that failed
};

struct MenuFileError {
    MenuFileErrorCode code = MenuFileErrorCode::CannotRead;
    std::string file;  // the file concerned, as the caller named it
    int errorNumber = 0;
    FsReadError format{};
    HeaderRefusalCode header = HeaderRefusalCode::NeedMenuName;
    FsBuildError build{};
    FsBuildOptions options{};
    FileError write{};
    std::string linkTarget;
};

}  // namespace zelkor
