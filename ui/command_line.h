#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/preview/preview_layout.h"
#include "vocab/language.h"

namespace zelkor {

// What --export-preview asks for: the picture of the phone screen, written as
// PNG to `output` without a window.
struct PreviewRequest {
    std::string output;
    int scale = 1;  // phone pixels to picture pixels, 1 to 4
    int size = 0;   // with --size: the picture's longer side in pixels (0: by `scale`)
    std::optional<Language> language{};  // none: the settings' language
    int focus = 0;                       // index of the focused item (the option counts from 1)
    // --in-place: the picture goes into the output file itself, which a
    // thumbnailer's caller holds open; else it replaces the file, all or
    // nothing. "-" as the output is standard output.
    bool inPlace = false;
};

// What the editor's command line asks for: "zelkor [FILE.fs]", or
// "zelkor --export-preview OUT.png|- [options] FILE.fs", or --help, or
// --version. The shell has already split and unquoted the arguments.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError, ExportPreview };
    Action action = Action::Run;
    std::string file;   // Run: the FS menu file to open, or empty; ExportPreview: the menu shown
    std::string error;  // UsageError: what is wrong
    PreviewRequest preview{};  // ExportPreview
};

// The bounds of --size (--scale goes from kMinPreviewScale to kMaxPreviewScale).
inline constexpr int kMinPreviewSize = 16;
inline constexpr int kMaxPreviewSize = 2048;

// Reads the arguments after the program name. --help (-h) and --version take
// precedence over everything else; "--" ends the options; an unknown option, a second
// file, an option value out of its range, a preview option without
// --export-preview, or --in-place with "-" is a usage error. An option's
// value is the next argument or follows "=" ("--scale=2"); the last of a
// repeated option counts.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Whether `argument` may be one of Qt's own options ("-platform", "--style=x",
// "-reverse"), which QApplication takes out of the arguments (with its value)
// before ParseCommandLine reads them.
bool MayBeQtOption(const std::string& argument);

// "Usage: zelkor [FILE.fs | DIR]" with a line per option.
std::string UsageText();
// "zelkor " and the version number, e.g. "zelkor 0.4.2"
std::string VersionText();

}  // namespace zelkor
