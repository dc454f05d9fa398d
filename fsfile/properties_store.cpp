#include "fsfile/properties_store.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "base/read_file.h"
#include "base/text_encoding.h"
#include "base/utf8_path.h"
#include "fsfile/fs_format.h"
#include "fsfile/key_search.h"

namespace zelkor {

namespace {

constexpr char kCr = '\r';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of a standard key ("PropertiesStr" and three digits), or none.
std::optional<int> StandardKeyNumber(std::string_view key) {
    if (key.size() != kPropertyKeyLength || !key.starts_with(kPropertyKeyPrefix))
        return std::nullopt;
    const std::string_view digits = key.substr(kPropertyKeyPrefix.size());
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// Position where the file-name part of `path` begins (after the last "/" or "\").
std::size_t FileNameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

void PropertiesStore::SetInput(std::string_view data, std::string propertiesPath) {
    input_.assign(data.substr(0, std::min(data.size(), kMaxPropertiesSize)));
    propertiesPath_ = std::move(propertiesPath);
    IndexStandardKeys();
}

// Same result as SetInput, but takes over the caller's buffer instead of copying it. The index
// must be rebuilt after every change of the input, or its offsets would point into the old text.
void PropertiesStore::TakeInput(std::string data, std::string propertiesPath) {
    if (data.size() > kMaxPropertiesSize) data.resize(kMaxPropertiesSize);
    input_ = std::move(data);
    propertiesPath_ = std::move(propertiesPath);
    IndexStandardKeys();
}

void PropertiesStore::IndexStandardKeys() {
    standardKeyOffset_.fill(-1);
    const std::string_view data = input_;
    // "PropertiesStr" cannot overlap itself, so stepping past each
    // occurrence visits every place where a standard key can begin.
    for (std::size_t at = data.find(kPropertyKeyPrefix); at != std::string_view::npos;
         at = data.find(kPropertyKeyPrefix, at + kPropertyKeyPrefix.size())) {
        // Later occurrences would lie even closer to the end, so none of them could hold a whole
        // key either.
        if (at + kPropertyKeyLength > data.size()) break;
        if (const auto number = StandardKeyNumber(data.substr(at, kPropertyKeyLength))) {
            std::int32_t& first = standardKeyOffset_[static_cast<std::size_t>(*number)];
            // Only the first place is kept, even inside another entry's value, so that the index
            // answers just as a plain search from the start would.
            if (first < 0) first = static_cast<std::int32_t>(at);
        }
    }
}

// Reads the value of a key that begins at offset `at`. In "PropertiesStr000=Menu" and CR LF, with
// `at` 0, the "=" is at 16, the value starts at 17 and the CR is at 21, which gives "Menu". A key
// without "=" right after it has no value, and no later occurrence is tried.
std::optional<std::string_view> PropertiesStore::ValueAt(std::size_t at,
                                                         std::string_view key) const {
    // Must come before the addition below, which would wrap around for npos.
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view data = input_;
    const std::size_t equals = at + key.size();
    if (equals >= data.size() || data[equals] != '=') return std::nullopt;
    const std::size_t valueStart = equals + 1;
    const std::size_t cr = data.find(kCr, valueStart);
    // The last entry may lack a CR; its value then runs to the end of the data.
    const std::size_t valueEnd = cr == std::string_view::npos ? data.size() : cr;
    if (valueEnd == valueStart) return std::nullopt;
    return data.substr(valueStart, valueEnd - valueStart);
}

std::size_t PropertiesStore::StandardKeyAt(int number) const {
    const std::int32_t offset = standardKeyOffset_[static_cast<std::size_t>(number)];
    return offset < 0 ? std::string_view::npos : static_cast<std::size_t>(offset);
}

std::optional<std::string_view> PropertiesStore::FindValue(std::string_view key) const {
    // An empty key would otherwise match at offset 0.
    if (key.empty() || key.size() > input_.size()) return std::nullopt;
    if (const auto number = StandardKeyNumber(key)) return ValueAt(StandardKeyAt(*number), key);
    const std::string_view data = input_;
    const auto found = std::search(data.begin(), data.end(),
                                   std::boyer_moore_horspool_searcher(key.begin(), key.end()));
    if (found == data.end()) return std::nullopt;
    return ValueAt(static_cast<std::size_t>(found - data.begin()), key);
}

std::vector<std::optional<std::string_view>> PropertiesStore::FindValues(
    std::span<const std::string_view> keys) const {
    std::vector<std::optional<std::string_view>> values(keys.size());
    // Standard keys come from the index; all others from one search.
    std::vector<std::string_view> others;
    // Runs parallel to `others`: the position in `keys` each one came from, so that results return
    // in the caller's order. Empty keys are in neither list and keep no value.
    std::vector<std::size_t> otherIndex;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const auto number = StandardKeyNumber(keys[i])) {
            values[i] = ValueAt(StandardKeyAt(*number), keys[i]);
        } else if (!keys[i].empty()) {
            others.push_back(keys[i]);
            otherIndex.push_back(i);
        }
    }
    if (others.empty()) return values;
    const std::vector<std::size_t> places = FirstOccurrences(input_, others);
    for (std::size_t j = 0; j < others.size(); ++j) {
        values[otherIndex[j]] = ValueAt(places[j], others[j]);
    }
    return values;
}

std::string PropertiesPathFor(std::string_view fsPath) {
    const std::size_t nameStart = FileNameStart(fsPath);
    const std::size_t dot = fsPath.rfind('.');
    const std::size_t stemEnd =
        (dot != std::string_view::npos && dot >= nameStart) ? dot : fsPath.size();
    std::string path(fsPath.substr(0, stemEnd));
    path += ".properties";
    return path;
}

Status<FileError> LoadProperties(PropertiesStore& store, const std::string& fsPath) {
    return LoadPropertiesFile(store, PropertiesPathFor(fsPath));
}

Status<FileError> LoadPropertiesFile(PropertiesStore& store, std::string path) {
    FileBytes read = ReadFileStart(PathFromUtf8(path), kMaxPropertiesSize);
    if (!read.ok()) {
        store.TakeInput(std::string(), std::move(path));
        return read.error();
    }
    store.TakeInput(std::move(read).value(), std::move(path));
    return Done{};
}

std::string ResolvePropertyKey(const PropertiesStore& store, std::string_view keyBytes) {
    // The key ends at the first NUL byte, or is the whole field when there is none.
    const std::string_view key = keyBytes.substr(0, keyBytes.find('\0'));
    if (const auto value = store.FindValue(key)) return std::string(*value);
    // With no value found, the key itself is shown, converted from Windows-1251; a found value is
    // returned with its bytes unchanged.
    return Windows1251ToUtf8(key);
}

std::string PropertiesNoticeFileName(const PropertiesStore& store) {
    const std::string& path = store.PropertiesPath();
    const std::size_t nameStart = FileNameStart(path);
    // Gives a name only when the path has a directory part: "a/menu.properties" gives
    // "menu.properties", but a bare "menu.properties" gives an empty string.
    return nameStart > 0 ? path.substr(nameStart) : std::string();
}

void BeginPropertiesOutput(PropertiesStore& store) {
    store.output_.clear();
    store.propertyCount_ = 0;
}

std::optional<std::string> StoreAsProperty(PropertiesStore& store, std::string_view text) {
    if (store.propertyCount_ >= kMaxPropertiesPerSave || text.size() > kMaxStoredText)
        return std::nullopt;
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03zu", store.propertyCount_);
    std::string key(kPropertyKeyPrefix);
    key += digits;
    store.output_ += key;
    store.output_ += '=';
    store.output_ += text;
    store.output_ += "\r\n";
    ++store.propertyCount_;
    return key;
}

}  // namespace zelkor
