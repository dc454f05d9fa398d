#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_error.h"
#include "base/result.h"

namespace zelkor {

// The companion properties file: lines "key=value" ended by CR LF, values in
// UTF-8, beside the FS menu file. Only its first kMaxPropertiesSize bytes count.
constexpr std::size_t kMaxPropertiesSize = 327680;
// One save stores at most this many texts as properties (the counter is one byte).
constexpr std::size_t kMaxPropertiesPerSave = 255;
// Keys are this prefix and three decimal digits: 16 bytes.
constexpr std::string_view kPropertyKeyPrefix = "PropertiesStr";
constexpr std::size_t kPropertyKeyLength = 16;

// The properties read at the last open, and the entries built by the current
// or last save. The two sides are independent.
class PropertiesStore {
public:
    // Takes the data read at an open (only the first kMaxPropertiesSize bytes
    // count) and the properties path.
    void SetInput(std::string_view data, std::string propertiesPath);
    // The same, taking over `data` instead of copying it.
    void TakeInput(std::string data, std::string propertiesPath);
    // Bytes read at the last open; 0: no properties are available.
    std::size_t InputSize() const { return input_.size(); }
    std::string_view InputData() const { return input_; }
    const std::string& PropertiesPath() const { return propertiesPath_; }

    // The value of `key` by the lookup rules of the file: the first place where
    // the key's bytes occur anywhere in the data decides; the byte right after
    // it must be "="; the value runs up to the next CR or the end of the data.
    // None when the key is empty, does not occur, is not followed by "=" there,
    // or has an empty value. Fast: standard keys come from an index built by
    // SetInput; other keys are searched for.
    std::optional<std::string_view> FindValue(std::string_view key) const;
    // FindValue of each key, with one pass over the data for all keys that
    // are not of the standard form together.
    std::vector<std::optional<std::string_view>> FindValues(
        std::span<const std::string_view> keys) const;

    // Entries stored since the last BeginPropertiesOutput.
    std::size_t PropertyCount() const { return propertyCount_; }
    // The file content: each entry as key "=" value CR LF, in the order stored.
    const std::string& PropertiesFileBytes() const { return output_; }
    std::string TakePropertiesFileBytes() { return std::move(output_); }

private:
    friend void BeginPropertiesOutput(PropertiesStore& store);
    friend std::optional<std::string> StoreAsProperty(PropertiesStore& store,
                                                      std::string_view text);
    void IndexStandardKeys();
    // The first offset of standard key `number`, or npos.
    std::size_t StandardKeyAt(int number) const;
    // The value of `key` found at `at` (npos: not found) by the lookup rules.
    std::optional<std::string_view> ValueAt(std::size_t at, std::string_view key) const;

    std::string input_;
    std::string propertiesPath_;
    // First offset of "PropertiesStr" + ddd in input_, for ddd 000-999; -1: none.
    std::array<std::int32_t, 1000> standardKeyOffset_{};
    std::string output_;
    std::size_t propertyCount_ = 0;
};

// The companion path of an FS menu file: the file-name part (after the last
// "/" or "\") has everything from its last "." replaced by ".properties", or
// ".properties" appended when it has no ".". menus.old/main gives
// menus.old/main.properties.
std::string PropertiesPathFor(std::string_view fsPath);

// Reads at most kMaxPropertiesSize bytes of the companion file of `fsPath`
// into the store (TakeInput). A missing or unreadable file gives no data, and
// the error names that file and why.
Status<FileError> LoadProperties(PropertiesStore& store, const std::string& fsPath);

// The same for the properties file `propertiesPath` itself.
Status<FileError> LoadPropertiesFile(PropertiesStore& store, std::string propertiesPath);

// The text a key field of the menu file stands for. The key is the field's
// bytes up to the first NUL. The key's value (UTF-8, unchanged), or the key
// itself when the store holds no data or FindValue finds none. A key kept as
// text is read as Windows-1251, which leaves an ASCII key as it is.
std::string ResolvePropertyKey(const PropertiesStore& store, std::string_view keyBytes);

// The file name that the properties notice names: the part of the store's
// properties path after its last "/" or "\"; empty when the path has no
// separator, and then no notice is shown.
std::string PropertiesNoticeFileName(const PropertiesStore& store);

// Starts the entries of a save: none stored, the next key is PropertiesStr000.
void BeginPropertiesOutput(PropertiesStore& store);

// Appends the entry "PropertiesStr" + three-digit counter "=" text CR LF and
// returns its key (16 bytes). Refuses (none, nothing stored) the 256th entry
// of a save and a text longer than 255 bytes.
std::optional<std::string> StoreAsProperty(PropertiesStore& store, std::string_view text);

}  // namespace zelkor
