// The properties lookup against the lookup rules written out the plain way:
// only the first 327,680 bytes of the data count; the first place where the
// whole key lies within them decides; the byte right after it must be "=";
// the value is every byte after "=" up to the next CR or the end of the
// counted data; an empty value, an empty key or a key not found gives none.
// A key field of the menu file stands for its bytes up to the first NUL and
// shows its value, cut to 255 characters, or else itself read as
// Windows-1251. Checked for FindValue (SetInput and TakeInput alike), for
// FindValues with many keys at once, for ResolvePropertyKey and for the
// reader, whose menu name, softkey name and bookmark address are key fields
// (their texts and the key fields the reader reports in propertyKeys).
//
// Input: a flags byte, a key length byte K, K bytes of key, then the data.
// The flags 0x01, 0x11, 0x21 and 0x31 put the data behind filler bytes so
// that the bound of 327,680 bytes falls inside it (at the offset that the
// two bytes after the key give); bits 4-5 choose the filler byte.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_encoding.h"
#include "fsfile/fs_errors.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/row_snapshot.h"
#include "model/menu_document.h"
#include "vocab/link_kinds.h"

// Keeps the fuzzer's instrumentation out of a function.
#if defined(__clang__)
#define ZELKOR_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define ZELKOR_NO_COVERAGE
#endif

namespace zelkor::fuzz {
namespace {

// The rules' own numbers, not the code's constants.
constexpr std::size_t kCountedBytes = 327680;
constexpr std::size_t kShownCharacters = 255;

// The value of `key` in `data` by the rules.
// Not instrumented for coverage: its comparisons over 327,680 bytes would
// slow every run down, and the code under test is what the fuzzer follows.
ZELKOR_NO_COVERAGE std::optional<std::string> PlainSearch(std::string_view data,
                                                          std::string_view key) {
    std::size_t size = data.size();
    if (size > kCountedBytes) size = kCountedBytes;
    if (key.empty()) return std::nullopt;
    for (std::size_t at = 0; at + key.size() <= size; ++at) {
        bool same = true;
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (data[at + i] != key[i]) {
                same = false;
                break;
            }
        }
        if (!same) continue;
        // The first occurrence decides, whatever follows it.
        const std::size_t equals = at + key.size();
        if (equals >= size || data[equals] != '=') return std::nullopt;
        std::string value;
        for (std::size_t i = equals + 1; i < size && data[i] != '\r'; ++i) value += data[i];
        if (value.empty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// Keys already searched for in the data of the current input.
std::map<std::string, std::optional<std::string>, std::less<>> knownValues;

// PlainSearch, each key searched for once per input (the scans of 327,680
// bytes are what takes the time).
std::optional<std::string> PlainFindValue(std::string_view data, std::string_view key) {
    if (const auto found = knownValues.find(key); found != knownValues.end()) return found->second;
    return knownValues.emplace(std::string(key), PlainSearch(data, key)).first->second;
}

// Bytes the character at `pos` takes: a well-formed UTF-8 sequence (no
// overlong form, no surrogate, nothing above U+10FFFF), else one byte.
std::size_t PlainCharacterLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    unsigned long cp = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 1;
    }
    if (pos + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (next & 0x3F);
    }
    if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 1;
    }
    return length;
}

// The first 255 characters of `text`.
std::string PlainFirstCharacters(const std::string& text) {
    std::size_t pos = 0;
    for (std::size_t count = 0; count < kShownCharacters && pos < text.size(); ++count) {
        pos += PlainCharacterLength(text, pos);
    }
    return text.substr(0, pos);
}

// What a key field holding `keyBytes` stands for, before the cut to 255
// characters. The 8-bit reading of a key kept as text is the conversion's
// own (checked in the fs_reader target).
std::string PlainResolve(std::string_view data, std::string_view keyBytes) {
    std::string key;
    for (const char c : keyBytes) {
        if (c == '\0') break;
        key += c;
    }
    if (const auto value = PlainFindValue(data, key)) return *value;
    return Windows1251ToUtf8(key);
}

// "PropertiesStr" and the three characters after it, at every place where
// it occurs in `data` (up to `most`), bound or no bound. Not instrumented,
// like PlainSearch.
ZELKOR_NO_COVERAGE void AddStandardKeysOf(std::string_view data, std::vector<std::string>& keys,
                                          std::size_t most) {
    const std::string_view prefix = "PropertiesStr";
    for (std::size_t at = 0; at + prefix.size() <= data.size() && most > 0; ++at) {
        std::size_t same = 0;
        while (same < prefix.size() && data[at + same] == prefix[same]) ++same;
        if (same < prefix.size()) continue;
        keys.emplace_back(data.substr(at, 16));
        --most;
    }
}

// The keys to look up: the input's key, whole and without its last byte;
// the standard keys the data holds (also past the bound); standard keys
// numbered by the key's bytes; keys of other shapes; pieces of the data.
std::vector<std::string> KeysFor(std::string_view key, std::string_view data, bool bounded) {
    std::vector<std::string> keys = {std::string(key)};
    if (!key.empty()) keys.emplace_back(key.substr(0, key.size() - 1));
    if (bounded) {
        // Each lookup scans 327,680 bytes: the keys around the bound, and few others.
        AddStandardKeysOf(data, keys, 2);
        AddStandardKeysOf(data.substr(kCountedBytes - 20), keys, 6);
        keys.emplace_back("PropertiesStr000");
        keys.emplace_back("");
        return keys;
    }
    AddStandardKeysOf(data, keys, 24);
    for (std::size_t i = 0; i + 2 < key.size() && i < 9; i += 3) {
        std::string standard = "PropertiesStr";
        for (std::size_t k = 0; k < 3; ++k) {
            standard += static_cast<char>('0' + static_cast<unsigned char>(key[i + k]) % 10);
        }
        keys.push_back(standard);
    }
    for (const char* other : {"PropertiesStr000", "PropertiesStr", "PropertiesStr0000",
                              "PropertiesStr00a", "propertiesstr000", "=", "\r", "\n", ""}) {
        keys.emplace_back(other);
    }
    if (!data.empty()) {
        for (std::size_t i = 0; i + 1 < key.size() && i < 8; i += 2) {
            const std::size_t at = (static_cast<unsigned char>(key[i]) * 131u) % data.size();
            const std::size_t length = 1 + static_cast<unsigned char>(key[i + 1]) % 24;
            keys.emplace_back(data.substr(at, length));
        }
    }
    return keys;
}

// A list whose menu name, softkey name and softkey bookmark address are the
// keys PropertiesStr000-002, and the offsets of the three keys in its image.
struct KeyedImage {
    std::vector<std::uint8_t> image;
    std::array<std::size_t, 3> keyAt{};
};

const KeyedImage& Template() {
    static const KeyedImage keyed = [] {
        MenuDocument document;
        document.header.name = "N";
        document.softkeys.push_back({{NameKind::InlineText, "S"}, {FunctionKind::Bookmark, "U"}});
        const FsBuildResult built = BuildFsMenu(document, {.saveName = false, .saveUrl = false});
        FuzzCheck(built.ok(), "the keyed list builds");
        KeyedImage result{built.value().image, {}};
        const std::string_view bytes(reinterpret_cast<const char*>(result.image.data()),
                                     result.image.size());
        for (std::size_t i = 0; i < 3; ++i) {
            result.keyAt[i] = bytes.find("PropertiesStr00" + std::to_string(i));
            FuzzCheck(result.keyAt[i] != std::string_view::npos && result.keyAt[i] >= 4 &&
                          bytes[result.keyAt[i] - 1] == 16,
                      "the keyed list holds its three keys");
        }
        return result;
    }();
    return keyed;
}

// The keyed list with `keys` (at most 255 bytes each) in the key fields.
std::vector<std::uint8_t> ImageWithKeys(const std::array<std::string_view, 3>& keys) {
    const KeyedImage& keyed = Template();
    std::vector<std::uint8_t> image;
    std::size_t from = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        image.insert(image.end(), keyed.image.begin() + static_cast<std::ptrdiff_t>(from),
                     keyed.image.begin() + static_cast<std::ptrdiff_t>(keyed.keyAt[i] - 1));
        image.push_back(static_cast<std::uint8_t>(keys[i].size()));
        image.insert(image.end(), keys[i].begin(), keys[i].end());
        from = keyed.keyAt[i] + 16;
    }
    image.insert(image.end(), keyed.image.begin() + static_cast<std::ptrdiff_t>(from),
                 keyed.image.end());
    return image;
}

void CheckReader(const PropertiesStore& store, std::string_view data,
                 const std::array<std::string_view, 3>& keys) {
    const FsReadResult result = ReadFsMenu(ImageWithKeys(keys), store);
    FuzzCheck(result.ok(), "the keyed list reads");
    const FsRead& read = result.value();
    FuzzCheck(read.propertiesMissing == data.empty(), "the notice is due exactly without data");
    const MenuDocument& document = read.document;
    FuzzCheck(document.softkeys.size() == 1 && document.items.empty(),
              "the keyed list has one softkey");
    const std::string name = PlainFirstCharacters(PlainResolve(data, keys[0]));
    FuzzCheck(
        document.header.name == name && !document.header.nameFromFunction,
        "the menu name read differs from the plain lookup: header " + Describe(document.header));
    const SoftkeyRow expected{
        {NameKind::PropertyKey, PlainFirstCharacters(PlainResolve(data, keys[1]))},
        {FunctionKind::BookmarkFromProperties, PlainFirstCharacters(PlainResolve(data, keys[2]))}};
    // The key fields the reader reports: the keys up to their first NUL,
    // their places, and whether the data had a value.
    const FsPlace places[3] = {{FsRole::Header, 0, FsField::Name},
                               {FsRole::Softkey, 0, FsField::Name},
                               {FsRole::Softkey, 0, FsField::Function}};
    FuzzCheck(read.propertyKeys.size() == 3, "the reader tells of three key fields");
    for (std::size_t i = 0; i < 3; ++i) {
        const PropertyKeyUse& use = read.propertyKeys[i];
        const std::string_view key = keys[i].substr(0, keys[i].find('\0'));
        FuzzCheck(use.key == key && use.place == places[i],
                  "the reader tells of another key field");
        FuzzCheck(use.found == PlainFindValue(data, key).has_value(),
                  "the reader tells whether \"" + use.key +
                      "\" was found otherwise than the plain lookup");
    }
    FuzzCheck(document.softkeys[0] == expected,
              "the softkey read differs from the plain lookup:\n  expected " + Describe(expected) +
                  "\n  read     " + Describe(document.softkeys[0]));
}

void CheckLookups(std::string_view key, std::string_view data, bool bounded) {
    knownValues.clear();
    PropertiesStore copied;
    copied.SetInput(data, "menus/main.properties");
    PropertiesStore taken;
    taken.TakeInput(std::string(data), "menus/main.properties");
    const std::size_t counted = data.size() < kCountedBytes ? data.size() : kCountedBytes;
    FuzzCheck(copied.InputSize() == counted && taken.InputSize() == counted,
              "only 327,680 bytes count");

    const std::vector<std::string> keys = KeysFor(key, data, bounded);
    for (const std::string& probe : keys) {
        const std::optional<std::string> expected = PlainFindValue(data, probe);
        // With the bound inside the data every search takes long: there the
        // second store and ResolvePropertyKey are left to the inputs without
        // it (the reader below still resolves three keys).
        const bool all = !bounded;
        for (const PropertiesStore* store : {&copied, &taken}) {
            if (store == &taken && !all) continue;
            const std::optional<std::string_view> found = store->FindValue(probe);
            FuzzCheck(found.has_value() == expected.has_value() && (!found || *found == *expected),
                      "FindValue of \"" + probe + "\" differs from the plain lookup");
        }
        if (!all) continue;
        FuzzCheck(ResolvePropertyKey(copied, probe) == PlainResolve(data, probe),
                  "ResolvePropertyKey of \"" + probe + "\" differs from the plain lookup");
    }

    // All keys in one batch (standard ones from the index, the others in one
    // search together), and again in the reverse order with the input's key
    // twice more.
    std::vector<std::string_view> batch(keys.begin(), keys.end());
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            std::reverse(batch.begin(), batch.end());
            batch.insert(batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2), keys[0]);
            batch.push_back(keys[0]);
        }
        const std::vector<std::optional<std::string_view>> values = copied.FindValues(batch);
        FuzzCheck(values.size() == batch.size(), "FindValues gives a value for each key");
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const std::optional<std::string> expected = PlainFindValue(data, batch[i]);
            FuzzCheck(
                values[i].has_value() == expected.has_value() &&
                    (!values[i] || *values[i] == *expected),
                "FindValues of \"" + std::string(batch[i]) + "\" differs from the plain lookup");
        }
    }

    // Through the reader: the input's key, the first standard key the data
    // holds (or a fixed one) and one more.
    const std::size_t spare = keys.size() > 3 ? keys.size() - 3 : 1;
    const std::size_t third = std::min(
        keys.size() - 1, 3 + (key.empty() ? 0 : static_cast<unsigned char>(key[0])) % spare);
    std::array<std::string_view, 3> fields = {keys[0], keys[2], keys[third]};
    for (std::string_view& field : fields) {
        if (field.size() > 255) field = field.substr(0, 255);
    }
    CheckReader(copied, data, fields);
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelkor::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() < 2) {
        CheckLookups(bytes, {}, false);
        return 0;
    }
    const auto flags = static_cast<unsigned char>(bytes[0]);
    const std::size_t keyLength =
        std::min<std::size_t>(static_cast<unsigned char>(bytes[1]), bytes.size() - 2);
    const std::string_view key = bytes.substr(2, keyLength);
    std::string_view rest = bytes.substr(2 + keyLength);
    if ((flags & 0xCF) != 0x01) {
        CheckLookups(key, rest, false);
        return 0;
    }
    // Filler, then the data, the bound falling at `split` bytes into it.
    std::size_t split = 0;
    if (rest.size() >= 2) {
        split = (static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8) %
                (rest.size() + 1);
    }
    constexpr char kFillers[] = {'x', '=', '\r', '\0'};
    std::string file(kCountedBytes - std::min(split, kCountedBytes), kFillers[(flags >> 4) & 3]);
    file.append(rest);
    CheckLookups(key, file, true);
    return 0;
}
