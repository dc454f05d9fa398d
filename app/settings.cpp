#include "app/settings.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vocab/ini_file.h"

namespace zelkor {
namespace {

constexpr std::string_view kSection = "Main";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kSaveNameKey = "SaveName";
constexpr std::string_view kSaveUrlKey = "SaveUrl";

// Looks at the first character alone: "1" and "10" are on, while "true", "0" and an empty text are
// off.
bool StartsWithOne(const std::string& value) { return !value.empty() && value.front() == '1'; }

// Both halves get the same value, so a setting just read does not count as changed.
template <typename T>
HeldSetting<T> Held(T value) {
    return {value, value};
}

IniValue Flag(std::string_view key, bool on) {
    return {std::string(kSection), std::string(key), on ? "1" : "0"};
}

}  // namespace

Language LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset and the next one is tried. The first one with a text
        // decides alone: LC_ALL=C gives English even when LANG is ru_RU.UTF-8.
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        // Cuts off territory, encoding and modifier, so "ru_RU.UTF-8" becomes "ru". When none of
        // the marks is there, the whole text is kept.
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        return language == "ru" ? Language::Russian : Language::English;
    }
    return Language::English;
}

IniKeyFilter SettingsKeys() {
    return [](std::string_view section, std::string_view key) {
        return section == "main" &&
               (key.empty() || key == "language" || key == "savename" || key == "saveurl");
    };
}

Settings ReadSettings(const std::filesystem::path& iniPath, int* errorNumber,
                      Language languageWithoutKey) {
    const IniLoad load = IniFile::Load(iniPath, SettingsKeys());
    if (errorNumber != nullptr) *errorNumber = load.errorNumber == ENOENT ? 0 : load.errorNumber;
    const IniFile& ini = load.ini;
    Settings settings;
    if (!ini.Has(kSection, kLanguageKey)) {
        settings.language = Held(languageWithoutKey);
    } else {
        settings.language = Held(StartsWithOne(ini.Value(kSection, kLanguageKey)) ? Language::English
                                                                                 : Language::Russian);
    }
    settings.saveName = Held(StartsWithOne(ini.Value(kSection, kSaveNameKey)));
    settings.saveUrl = Held(StartsWithOne(ini.Value(kSection, kSaveUrlKey)));
    return settings;
}

std::vector<IniValue> ChangedSettingsValues(const Settings& settings) {
    std::vector<IniValue> values;
    if (settings.language.Changed()) {
        values.push_back(Flag(kLanguageKey, settings.language.current == Language::English));
    }
    if (settings.saveName.Changed()) values.push_back(Flag(kSaveNameKey, settings.saveName.current));
    if (settings.saveUrl.Changed()) values.push_back(Flag(kSaveUrlKey, settings.saveUrl.current));
    return values;
}

// Takes the settings as const and leaves the start values as they are, whether the write succeeds
// or fails, so after a failure a later call tries the same values again.
int WriteChangedSettings(const Settings& settings, const std::filesystem::path& iniPath) {
    return WriteIniValues(iniPath, ChangedSettingsValues(settings));
}

}  // namespace zelkor
