/*
 * Turns the program's arguments into a CommandLine value and holds the texts for help and version;
 * it prints nothing and opens no file. ParseCommandLine first looks for help and version, then
 * walks the arguments once from left to right, storing values in the result and keeping the first
 * problem it meets. Rules between options are checked after the walk, because options may come in
 * any order. A problem at any point ends in a UsageError that carries only its message.
 * MayBeQtOption stands apart from the parse and judges one argument by its name.
 */
#include "ui/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "app/files/open_menu_file.h"
#include "base/version.h"
#include "model/menu_document.h"

namespace zelkor {
namespace {

// `text` as a whole number from `lowest` to `highest`, or none.
std::optional<int> NumberIn(const std::string& text, int lowest, int highest) {
    constexpr std::size_t kMaxDigits = 6;
    // Six digits at most keep the value below 1000000, so the sum below cannot overflow an int.
    // Leading zeros count as digits: "0002" is 2, but "0000002" is refused.
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        // Signs, spaces and decimal points are refused too, so "+2" and "2.0" are no numbers here.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// Gets the same constants as NumberIn, so an error message names the limits that were tested.
std::string Range(int lowest, int highest) {
    return std::to_string(lowest) + " to " + std::to_string(highest);
}

// An option listed here needs its own branch in ParseCommandLine: the last branch there takes
// whatever is left as --focus.
bool TakesValue(const std::string& option) {
    return option == "--export-preview" || option == "--scale" || option == "--size" ||
           option == "--lang" || option == "--focus";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // A pass of its own, so that help and version win even after a faulty option. It looks at
    // every argument, including those after "--" and those that would be an option's value:
    // "--scale --help" asks for help.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return {CommandLine::Action::Help, {}, {}, {}};
        if (argument == "--version") return {CommandLine::Action::Version, {}, {}, {}};
    }
    CommandLine result;
    std::string error;  // the first problem found
    // Later problems are dropped, so the walk can go on after an error and the message still names
    // the leftmost one.
    const auto fail = [&error](std::string problem) {
        if (error.empty()) error = std::move(problem);
    };
    bool options = true;
    bool haveFile = false;
    bool exporting = false;
    bool scaled = false;
    bool sized = false;
    std::string previewOption;  // the first option that needs --export-preview
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // A lone "-" is not an option but a file name. After "--" everything is a file name, so
        // "-- -a.fs" names the file "-a.fs".
        if (options && argument.size() > 1 && argument[0] == '-') {
            std::string option = argument;
            std::string value;
            bool hasValue = false;
            // Only names with two dashes are split: "--scale=2" gives "--scale" and "2". "--size="
            // gives an empty value that still counts as given, so the next argument is not taken
            // for it and NumberIn refuses it.
            if (const std::size_t equals = argument.find('=');
                argument.starts_with("--") && equals != std::string::npos) {
                option = argument.substr(0, equals);
                value = argument.substr(equals + 1);
                hasValue = true;
            }
            // "--in-place=x" does not match here and ends as an unknown option.
            if (option == "--in-place" && !hasValue) {
                result.preview.inPlace = true;
                if (previewOption.empty()) previewOption = option;
                continue;
            }
            // Tested before a value is fetched, so an unknown option does not swallow the argument
            // after it.
            if (!TakesValue(option)) {
                fail("unknown option " + argument);
                continue;
            }
            if (!hasValue) {
                if (i + 1 == arguments.size()) {
                    fail(option + " needs a value");
                    continue;
                }
                // The next argument is the value whatever it looks like, which lets
                // "--export-preview -" name standard output. Advancing i keeps the loop from
                // reading it again as an option or file.
                value = arguments[++i];
            }
            if (option == "--export-preview") {
                exporting = true;
                if (value.empty()) fail("--export-preview needs an output file");
                result.preview.output = value;
                continue;
            }
            // Reached by the options that only shape the picture; the first one is remembered so
            // that the message can name it if --export-preview never comes.
            if (previewOption.empty()) previewOption = option;
            if (option == "--scale") {
                scaled = true;
                if (const auto n = NumberIn(value, kMinPreviewScale, kMaxPreviewScale)) {
                    result.preview.scale = *n;
                } else {
                    fail("--scale takes a whole number from " +
                         Range(kMinPreviewScale, kMaxPreviewScale) + ", not " + value);
                }
            } else if (option == "--size") {
                sized = true;
                if (const auto n = NumberIn(value, kMinPreviewSize, kMaxPreviewSize)) {
                    result.preview.size = *n;
                } else {
                    fail("--size takes a number of pixels from " +
                         Range(kMinPreviewSize, kMaxPreviewSize) + ", not " + value);
                }
            } else if (option == "--lang") {
                if (value == "en") {
                    result.preview.language = Language::English;
                } else if (value == "ru") {
                    result.preview.language = Language::Russian;
                } else {
                    fail("--lang takes en or ru, not " + value);
                }
            } else if (const auto n = NumberIn(value, 1, static_cast<int>(kMaxRows))) {
                // Stored as an index from 0: "--focus 1" gives 0. The upper bound is the limit
                // kMaxRows, not the number of items in the file.
                result.preview.focus = *n - 1;
            } else {
                fail("--focus takes an item number from " + Range(1, static_cast<int>(kMaxRows)) +
                     ", not " + value);
            }
            continue;
        }
        // A flag rather than a test of result.file, because an empty argument also counts as the
        // file.
        if (haveFile) {
            fail("only one file can be opened");
            continue;
        }
        haveFile = true;
        result.file = argument;
    }
    // At most one of these rules reports, and fail ignores it when the walk already found a
    // problem. "--scale 2 a.fs" ends here with "--scale goes with --export-preview".
    if (!exporting && !previewOption.empty()) {
        fail(previewOption + " goes with --export-preview");
    } else if (exporting && !haveFile) {
        fail("--export-preview needs a menu file");
    } else if (scaled && sized) {
        // Needs the flags, as the values cannot tell: "--scale 1" stores the same number as the
        // default.
        fail("--scale and --size cannot be given together");
    } else if (result.preview.inPlace && result.preview.output == kStandardStreamName) {
        fail("--in-place needs an output file, not standard output");
    }
    // The result is built anew, so a caller finds no half-read file or preview beside the error.
    if (!error.empty()) return {CommandLine::Action::UsageError, {}, error, {}};
    if (exporting) result.action = CommandLine::Action::ExportPreview;
    return result;
}

bool MayBeQtOption(const std::string& argument) {
    // The options of QGuiApplication, QApplication and the X11 platform.
    static constexpr std::string_view kQtOptions[] = {"-platform",      "-platformpluginpath",
                                                      "-platformtheme", "-plugin",
                                                      "-qmljsdebugger", "-qwindowgeometry",
                                                      "-qwindowicon",   "-qwindowtitle",
                                                      "-reverse",       "-session",
                                                      "-display",       "-geometry",
                                                      "-title",         "-icon",
                                                      "-name",          "-visual",
                                                      "-nograb",        "-dograb",
                                                      "-sync",          "-style",
                                                      "-stylesheet",    "-widgetcount",
                                                      "-testability",   "-dialogs",
                                                      "-fontengine",    "-qdevicepixelratio"};
    // A view into the argument, cut down without copying: "--style=x" becomes "-style=x", then
    // "-style". The remaining name must match whole, so "-styles" is not found.
    std::string_view name = argument;
    // Qt takes "--platform" as "-platform".
    if (name.starts_with("--")) name.remove_prefix(1);
    name = name.substr(0, name.find('='));
    return std::find(std::begin(kQtOptions), std::end(kQtOptions), name) != std::end(kQtOptions);
}

// The limits and defaults are written out in the text; a change of the constants or of the
// defaults in PreviewRequest has to be repeated here.
std::string UsageText() {
    return "Usage: zelkor [FILE.fs | DIR]\n"
           "       zelkor --export-preview OUT.png [--scale N | --size N] [--lang en|ru]\n"
           "              [--focus N] [--in-place] FILE.fs\n"
           "Edits the menu and list files of Siemens x65-x75 phones; opens FILE.fs when given,\n"
           "or shows the menus of the firmware folder DIR in the firmware panel.\n"
           "  --export-preview OUT.png  write the phone's screen showing FILE.fs as a PNG\n"
           "                            picture and exit, without a window; \"-\" writes it\n"
           "                            to standard output (not to a terminal)\n"
           "  --scale N                 picture pixels per phone pixel, 1 to 4 (default 1)\n"
           "  --size N                  the picture's longer side in pixels, 16 to 2048\n"
           "  --lang en|ru              the language of function names (default: the\n"
           "                            interface language of the settings)\n"
           "  --focus N                 the focused item, 1 for the first (default 1)\n"
           "  --in-place                write into OUT.png itself, which the caller holds\n"
           "                            open (a thumbnailer's), instead of replacing it\n"
           "  -h, --help                show this help and exit\n"
           "  --version                 show the version and exit\n";
}

std::string VersionText() { return std::string("zelkor ") + kVersion; }

}  // namespace zelkor
