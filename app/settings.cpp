#include "app/settings.h"

#include <string>
#include <string_view>

#include "vocab/ini_file.h"

namespace zelkor {
namespace {

constexpr std::string_view kSection = "Main";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kSaveNameKey = "SaveName";
constexpr std::string_view kSaveUrlKey = "SaveUrl";

bool StartsWithOne(const std::string& value) { return !value.empty() && value.front() == '1'; }

template <typename T>
HeldSetting<T> Held(T value) {
    return {value, value};
}

void WriteFlag(const std::filesystem::path& iniPath, std::string_view key, bool on) {
    WriteIniValue(iniPath, kSection, key, on ? "1" : "0");
}

}  // namespace

Settings ReadSettings(const std::filesystem::path& iniPath) {
    const IniFile ini = IniFile::Load(iniPath);
    Settings settings;
    settings.language = Held(StartsWithOne(ini.Value(kSection, kLanguageKey)) ? Language::English
                                                                             : Language::Russian);
    settings.saveName = Held(StartsWithOne(ini.Value(kSection, kSaveNameKey)));
    settings.saveUrl = Held(StartsWithOne(ini.Value(kSection, kSaveUrlKey)));
    return settings;
}

void WriteChangedSettings(const Settings& settings, const std::filesystem::path& iniPath) {
    if (settings.language.Changed()) {
        WriteFlag(iniPath, kLanguageKey, settings.language.current == Language::English);
    }
    if (settings.saveName.Changed()) WriteFlag(iniPath, kSaveNameKey, settings.saveName.current);
    if (settings.saveUrl.Changed()) WriteFlag(iniPath, kSaveUrlKey, settings.saveUrl.current);
}

}  // namespace zelkor
