#include "app/settings/settings.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "vocab/ini_file.h"

namespace zelkor {
namespace {

constexpr std::string_view kSection = "Main";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kSaveNameKey = "SaveName";
constexpr std::string_view kSaveUrlKey = "SaveUrl";
constexpr std::string_view kLastFolderKey = "LastFolder";
constexpr std::string_view kWindowSection = "Window";
constexpr std::string_view kWidthKey = "Width";
constexpr std::string_view kHeightKey = "Height";
constexpr std::string_view kLeftKey = "Left";
constexpr std::string_view kTopKey = "Top";
constexpr std::string_view kSoftkeyColumnsKey = "SoftkeyColumns";
constexpr std::string_view kItemColumnsKey = "ItemColumns";
constexpr std::string_view kPreviewKey = "Preview";
constexpr std::string_view kPreviewScaleKey = "PreviewScale";
constexpr std::string_view kFirmwareSection = "Firmware";
constexpr std::string_view kPanelKey = "Panel";
constexpr std::string_view kFolderKey = "Folder";
constexpr std::string_view kViewKey = "View";
// Larger sizes are taken for mistakes: no screen is that large.
constexpr int kMaxPixels = 100000;

bool StartsWithOne(const std::string& value) { return !value.empty() && value.front() == '1'; }

template <typename T>
HeldSetting<T> Held(T value) {
    return {value, value};
}

IniValue Flag(std::string_view key, bool on) {
    return {std::string(kSection), std::string(key), on ? "1" : "0"};
}

// A size in pixels, or 0 when the text is no number from 1 to kMaxPixels.
int Pixels(std::string_view text) {
    if (text.empty() || text.size() > 6) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= kMaxPixels ? value : 0;
}

// A place in pixels, "-" before a negative one; none when the text is no
// such number within kMaxPixels.
std::optional<int> Place(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text == "0") return 0;
    const int value = Pixels(text);
    if (value == 0) return std::nullopt;
    return negative ? -value : value;
}

std::vector<int> PixelList(std::string_view text) {
    std::vector<int> widths;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const int width = Pixels(text.substr(0, comma));
        if (width == 0) return {};
        widths.push_back(width);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return widths;
}

std::string PixelListText(const std::vector<int>& widths) {
    std::string text;
    for (int width : widths) {
        if (!text.empty()) text += ',';
        text += std::to_string(width);
    }
    return text;
}

IniValue WindowValue(std::string_view key, std::string value) {
    return {std::string(kWindowSection), std::string(key), std::move(value)};
}

IniValue FirmwareValue(std::string_view key, std::string value) {
    return {std::string(kFirmwareSection), std::string(key), std::move(value)};
}

}  // namespace

Language LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
        return language == "ru" ? Language::Russian : Language::English;
    }
    return Language::English;
}

IniKeyFilter SettingsKeys() {
    return [](std::string_view section, std::string_view key) {
        if (section == "window") {
            return key.empty() || key == "width" || key == "height" || key == "left" ||
                   key == "top" || key == "softkeycolumns" || key == "itemcolumns" ||
                   key == "preview" || key == "previewscale";
        }
        if (section == "firmware") {
            return key.empty() || key == "panel" || key == "width" || key == "folder" ||
                   key == "view";
        }
        return section == "main" && (key.empty() || key == "language" || key == "savename" ||
                                     key == "saveurl" || key == "lastfolder");
    };
}

Settings ReadSettings(const std::filesystem::path& iniPath, int* errorNumber,
                      Language languageWithoutFile) {
    const IniLoad load = IniFile::Load(iniPath, SettingsKeys());
    const bool firstStart = load.errorNumber == ENOENT;
    if (errorNumber != nullptr) *errorNumber = firstStart ? 0 : load.errorNumber;
    const IniFile& ini = load.ini;
    Settings settings;
    settings.language =
        Held(firstStart                                         ? languageWithoutFile
             : StartsWithOne(ini.Value(kSection, kLanguageKey)) ? Language::English
                                                                : Language::Russian);
    settings.saveName = Held(StartsWithOne(ini.Value(kSection, kSaveNameKey)));
    settings.saveUrl = Held(StartsWithOne(ini.Value(kSection, kSaveUrlKey)));
    settings.lastFolder = Held(ini.Value(kSection, kLastFolderKey));
    settings.windowWidth = Held(Pixels(ini.Value(kWindowSection, kWidthKey)));
    settings.windowHeight = Held(Pixels(ini.Value(kWindowSection, kHeightKey)));
    settings.windowLeft = Held(Place(ini.Value(kWindowSection, kLeftKey)));
    settings.windowTop = Held(Place(ini.Value(kWindowSection, kTopKey)));
    settings.softkeyColumns = Held(PixelList(ini.Value(kWindowSection, kSoftkeyColumnsKey)));
    settings.itemColumns = Held(PixelList(ini.Value(kWindowSection, kItemColumnsKey)));
    settings.preview = Held(StartsWithOne(ini.Value(kWindowSection, kPreviewKey)));
    const int scale = Pixels(ini.Value(kWindowSection, kPreviewScaleKey));
    settings.previewScale = Held(scale <= 4 ? scale : 0);
    settings.firmwarePanel = Held(StartsWithOne(ini.Value(kFirmwareSection, kPanelKey)));
    settings.firmwarePanelWidth = Held(Pixels(ini.Value(kFirmwareSection, kWidthKey)));
    settings.firmwareFolder = Held(ini.Value(kFirmwareSection, kFolderKey));
    settings.firmwareByFolders = Held(StartsWithOne(ini.Value(kFirmwareSection, kViewKey)));
    return settings;
}

std::vector<IniValue> ChangedSettingsValues(const Settings& settings) {
    std::vector<IniValue> values;
    if (settings.language.Changed()) {
        values.push_back(Flag(kLanguageKey, settings.language.current == Language::English));
    }
    if (settings.saveName.Changed())
        values.push_back(Flag(kSaveNameKey, settings.saveName.current));
    if (settings.saveUrl.Changed()) values.push_back(Flag(kSaveUrlKey, settings.saveUrl.current));
    if (settings.lastFolder.Changed()) {
        values.push_back(
            {std::string(kSection), std::string(kLastFolderKey), settings.lastFolder.current});
    }
    if (settings.windowWidth.Changed()) {
        values.push_back(WindowValue(kWidthKey, std::to_string(settings.windowWidth.current)));
    }
    if (settings.windowHeight.Changed()) {
        values.push_back(WindowValue(kHeightKey, std::to_string(settings.windowHeight.current)));
    }
    for (const auto& [key, place] :
         {std::pair{kLeftKey, &settings.windowLeft}, std::pair{kTopKey, &settings.windowTop}}) {
        if (place->Changed() && place->current) {
            values.push_back(WindowValue(key, std::to_string(*place->current)));
        }
    }
    if (settings.softkeyColumns.Changed()) {
        values.push_back(
            WindowValue(kSoftkeyColumnsKey, PixelListText(settings.softkeyColumns.current)));
    }
    if (settings.itemColumns.Changed()) {
        values.push_back(WindowValue(kItemColumnsKey, PixelListText(settings.itemColumns.current)));
    }
    if (settings.preview.Changed()) {
        values.push_back(WindowValue(kPreviewKey, settings.preview.current ? "1" : "0"));
    }
    if (settings.previewScale.Changed()) {
        values.push_back(
            WindowValue(kPreviewScaleKey, std::to_string(settings.previewScale.current)));
    }
    if (settings.firmwarePanel.Changed()) {
        values.push_back(FirmwareValue(kPanelKey, settings.firmwarePanel.current ? "1" : "0"));
    }
    if (settings.firmwarePanelWidth.Changed()) {
        values.push_back(
            FirmwareValue(kWidthKey, std::to_string(settings.firmwarePanelWidth.current)));
    }
    if (settings.firmwareFolder.Changed()) {
        values.push_back(FirmwareValue(kFolderKey, settings.firmwareFolder.current));
    }
    if (settings.firmwareByFolders.Changed()) {
        values.push_back(FirmwareValue(kViewKey, settings.firmwareByFolders.current ? "1" : "0"));
    }
    return values;
}

void MarkSettingsWritten(Settings& settings) {
    settings.language.atStart = settings.language.current;
    settings.saveName.atStart = settings.saveName.current;
    settings.saveUrl.atStart = settings.saveUrl.current;
    settings.lastFolder.atStart = settings.lastFolder.current;
    settings.windowWidth.atStart = settings.windowWidth.current;
    settings.windowHeight.atStart = settings.windowHeight.current;
    settings.windowLeft.atStart = settings.windowLeft.current;
    settings.windowTop.atStart = settings.windowTop.current;
    settings.softkeyColumns.atStart = settings.softkeyColumns.current;
    settings.itemColumns.atStart = settings.itemColumns.current;
    settings.preview.atStart = settings.preview.current;
    settings.previewScale.atStart = settings.previewScale.current;
    settings.firmwarePanel.atStart = settings.firmwarePanel.current;
    settings.firmwarePanelWidth.atStart = settings.firmwarePanelWidth.current;
    settings.firmwareFolder.atStart = settings.firmwareFolder.current;
    settings.firmwareByFolders.atStart = settings.firmwareByFolders.current;
}

Status<FileError> WriteChangedSettings(const Settings& settings,
                                       const std::filesystem::path& iniPath) {
    return WriteIniValues(iniPath, ChangedSettingsValues(settings));
}

}  // namespace zelkor
