#pragma once

#include <filesystem>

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
struct Settings {
    HeldSetting<Language> language{Language::Russian, Language::Russian};
    HeldSetting<bool> saveName{false, false};
    HeldSetting<bool> saveUrl{false, false};
};

// Reads the settings; current and start values are the same afterwards.
// A value whose first character is "1" selects English / switches the option
// on; anything else, an empty value, a missing key or a missing file gives
// Russian / off.
Settings ReadSettings(const std::filesystem::path& iniPath);

// Writes "0" or "1" to each key of section "Main" whose current value differs
// from its start value, leaving the rest of the file as it was; an unchanged
// key is not written, so nothing changed means no file is touched. A failed
// write is not reported.
void WriteChangedSettings(const Settings& settings, const std::filesystem::path& iniPath);

}  // namespace zelkor
