/*
 * Builds a synthetic menu image byte by byte, with a matching properties text, and searches for
 * the longest icon name that still passes a read and a save. MenuImage and PropertiesFile both
 * take their keys from Key, so their numbering must agree: 0 for the menu name, 1 to 255 for the
 * softkeys, 256 to 510 for the items. MakeLargestMenu makes the text once, then has Fits try
 * images of different icon lengths against it.
 */
#include "bench/largest_menu.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"

namespace zelkor {
namespace {

constexpr int kRows = 255;
constexpr std::size_t kLongText = 255;
constexpr int kValueLetters = 20;  // property values: 20 Cyrillic letters, 40 bytes

std::string Key(KeyForm form, int number) {
    // The longer form takes 19 characters for numbers up to 510, so the final NUL fits too.
    char key[24];
    std::snprintf(key, sizeof key,
                  form == KeyForm::Standard ? "PropertiesStr%03d" : "menu.entry.%03d.name", number);
    return key;
}

// The number's parity picks the first letter, Щ for even and Ж for odd, so entries two apart have
// equal values.
std::string Value(int number) {
    std::string value;
    for (int i = 0; i < kValueLetters; ++i) value += (i + number) % 2 ? "Ж" : "Щ";
    return value;
}

// Appends the bytes of an FS image.
struct ImageBytes {
    std::vector<std::uint8_t> bytes;
    void Byte(int b) { bytes.push_back(static_cast<std::uint8_t>(b)); }
    void Text(const std::string& t) { bytes.insert(bytes.end(), t.begin(), t.end()); }
    // The size goes into one byte, so `t` may have at most 255 bytes: 256 would be written as 0.
    void Field(int lead, int type, const std::string& t) {
        Byte(lead);
        Byte(type);
        Byte(0);
        Byte(static_cast<int>(t.size()));
        Text(t);
    }
};

std::vector<std::uint8_t> MenuImage(std::size_t iconLength, bool cyrillic, KeyForm keys) {
    const char letter = cyrillic ? '\xE8' : 'i';  // Windows-1251 "и"
    const std::string url = "http://" + std::string(kLongText - 7, 'u');
    const std::string path = std::string(kLongText - 3, letter) + ".fs";
    const std::string icon(iconLength, letter);
    ImageBytes image;
    image.Byte(0x09);
    image.Byte(0x02);
    image.Field(0x00, kNamePropertyKey, Key(keys, 0));
    image.Byte(0x00);
    image.Byte(0x03);
    image.Text("1.5");
    image.Byte(0x01);
    image.Byte(0x00);
    image.Byte(10);
    image.Text("I_HL_Setup");
    image.Byte(0xFF);
    image.Byte(0x00);
    image.Byte(0xFF);
    image.Byte(0xFF);
    image.Byte(0x00);
    for (int i = 0; i < kRows; ++i) {
        // The first row's lead byte is the row count, 255, and later ones are 0; the items have
        // theirs written once, ahead of their loop.
        image.Field(i == 0 ? kRows : 0, kNamePropertyKey, Key(keys, 1 + i));
        image.Byte(0);
        image.Byte(i);
        image.Byte(0);
        image.Byte(0);
        image.Field(5, kFunctionTextInline, url);
        image.Byte(0);
    }
    image.Byte(0);
    image.Byte(0);
    image.Byte(kRows);
    for (int i = 0; i < kRows; ++i) {
        image.Field(0, kNamePropertyKey, Key(keys, 1 + kRows + i));
        // Each item holds the icon name three times, so one more letter adds 3 * 255 = 765 bytes
        // to the image.
        image.Field(0xFF, kIconOther, icon);
        image.Byte(0x01);
        image.Byte(0x00);
        image.Field(0xFF, kIconOther, icon);
        image.Byte(0x00);
        image.Byte(0x00);
        image.Field(0xFF, kIconStandard, icon);
        image.Byte(0xFF);
        image.Byte(0x00);
        image.Byte(0xFF);
        image.Field(2, kFunctionTextInline, path);
        image.Byte(1);
        image.Byte(0);
        image.Byte(20);
        image.Text("OperatorPortalActive");
        image.Byte(1);
        image.Byte(1);
        image.Byte(0);
        image.Byte(static_cast<int>(path.size()));
        image.Text(path);
    }
    return image.bytes;
}

// The 511 entries, last key first.
std::string PropertiesFile(KeyForm keys) {
    std::string file;
    for (int k = 2 * kRows; k >= 0; --k) {
        file.append(Key(keys, k)).append("=").append(Value(k)).append("\r\n");
    }
    return file;
}

// True when `image` reads and its rows, saved with names and addresses
// inline, fit the image.
bool Fits(const std::vector<std::uint8_t>& image, const std::string& properties) {
    PropertiesStore store;
    store.SetInput(properties, "largest.properties");
    const FsReadResult read = ReadFsMenu(image, store);
    if (!read.ok()) return false;  // past the image bound
    const FsBuildResult saved = BuildFsMenu(read->document, {.saveName = true, .saveUrl = true});
    return saved.ok();
}

}  // namespace

LargestMenu MakeLargestMenu(bool cyrillic, KeyForm keys) {
    LargestMenu menu;
    menu.properties = PropertiesFile(keys);
    // Longer icon names only make the image and the save larger: look for
    // the longest that fits by halving the range.
    std::size_t fits = 0;
    // 256 is taken as too long without a try, as a length byte cannot hold it. The first try is (0
    // + 256) / 2 = 128, then 192 if that fits or 64 if not; after eight tries the bounds are
    // adjacent.
    std::size_t tooLong = kLongText + 1;
    while (tooLong - fits > 1) {
        const std::size_t length = (fits + tooLong) / 2;
        if (Fits(MenuImage(length, cyrillic, keys), menu.properties)) {
            fits = length;
        } else {
            tooLong = length;
        }
    }
    // Length 0 is not tried itself: it remains only when 128, 64 and so on down to 1 have all
    // failed.
    if (fits == 0) {
        std::fprintf(stderr, "no benchmark menu fits the image\n");
        std::abort();
    }
    menu.iconLength = fits;
    menu.image = MenuImage(fits, cyrillic, keys);
    return menu;
}

}  // namespace zelkor
