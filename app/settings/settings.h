#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vocab/ini_file.h"
#include "vocab/language.h"

namespace zelkor {

// A setting's value as read at start beside its current value; it is written
// back at close only when the two differ.
template <typename T>
struct HeldSetting {
    T atStart{};
    T current{};
    bool Changed() const { return current != atStart; }
};

// The settings file, section "Main": "Language" ("0" Russian, "1" English),
// "SaveName" and "SaveUrl" (names / bookmark addresses stored inside the menu
// file when on, in the companion properties file when off).
//
// Section "Window" keeps what the user made of the main window: "Width" and
// "Height" in pixels, and the column widths of the two lists
// ("SoftkeyColumns", "ItemColumns", pixels separated by commas), whether
// the phone preview is shown ("Preview", "1" for shown) and its scale
// ("PreviewScale", 1 to 4), and the window's place on the desktop ("Left"
// and "Top", pixels, negative on a screen left of or above the first). A
// missing or unreadable value is 0 or empty: the layout's own size and
// widths, the window centred.
// Section "Main" also keeps "LastFolder", the folder a file was last opened
// from or saved to (UTF-8), where the file dialogs start without a document.
// Section "Firmware" keeps the firmware panel: "Panel" ("1" for shown),
// "Width" in pixels (0: its own), "Folder" (the folder open in it, UTF-8)
// and "View" ("1" for the view by folders, else by links).
struct Settings {
    HeldSetting<Language> language{Language::Russian, Language::Russian};
    HeldSetting<bool> saveName{false, false};
    HeldSetting<bool> saveUrl{false, false};
    HeldSetting<std::string> lastFolder{};
    HeldSetting<int> windowWidth{};
    HeldSetting<int> windowHeight{};
    HeldSetting<std::optional<int>> windowLeft{};
    HeldSetting<std::optional<int>> windowTop{};
    HeldSetting<std::vector<int>> softkeyColumns{};
    HeldSetting<std::vector<int>> itemColumns{};
    HeldSetting<bool> preview{};      // "Preview": the phone preview shown
    HeldSetting<int> previewScale{};  // "PreviewScale": 1 to 4; 0 the default
    HeldSetting<bool> firmwarePanel{};
    HeldSetting<int> firmwarePanelWidth{};
    HeldSetting<std::string> firmwareFolder{};
    HeldSetting<bool> firmwareByFolders{};
};

// Reads the settings; current and start values are the same afterwards.
// A value whose first character is "1" selects English / switches the option
// on; anything else, an empty value, a missing key or a missing file gives
// Russian / off, except that without any settings file (a first start) the
// language is `languageWithoutFile`; a file without a "Language" key reads
// as Russian. A file that exists but cannot be read (or is larger than
// kMaxTextFileSize) reads as one without keys, its error number in
// `errorNumber` (0 otherwise) when given.
Settings ReadSettings(const std::filesystem::path& iniPath, int* errorNumber = nullptr,
                      Language languageWithoutFile = Language::Russian);

// The language of the user's locale as the environment names it (LC_ALL,
// then LC_MESSAGES, then LANG, the first that is set and not empty):
// Russian for "ru" ("ru_RU.UTF-8", "ru"), English for anything else.
Language LocaleLanguage();

// The keys of section "Main" that hold the settings (for IniFile::Load).
IniKeyFilter SettingsKeys();

// "0" or "1" for each key of section "Main" whose current value differs
// from its start value; an unchanged key is not written.
std::vector<IniValue> ChangedSettingsValues(const Settings& settings);

// The current values become the start values, as after a write.
void MarkSettingsWritten(Settings& settings);

// Writes ChangedSettingsValues into the file, leaving the rest of it as it
// was; nothing changed means no file is touched. The error names the file
// and the error number of the failed read or write.
Status<FileError> WriteChangedSettings(const Settings& settings,
                                       const std::filesystem::path& iniPath);

}  // namespace zelkor
