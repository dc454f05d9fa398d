// Damaged and hostile images: every read ends in a document or an error,
// and an error leaves no rows behind.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fs_test_support.h"
#include "vocab/link_kinds.h"

namespace zelkor::test {
namespace {

// A small menu with softkeys, every icon group shape, conditions and keys.
Image SmallMenu() {
    Codec codec;
    AddSoftkey(codec.softkeys, "L", kInlineText, "New message", kPhoneFunction);
    AddSoftkey(codec.softkeys, "R", kInlineText, "http://r/", kBookmark);
    AddItem(codec.items, {.name = "A", .function = "1", .functionKind = kPhoneNumber});
    AddItem(codec.items, {.name = "B", .function = "b.fs", .functionKind = kFsFile, .animIcon = "Camera",
                          .animIconKind = 1, .staticIcon = "s.png", .submenuIcon = "I_HL_Setup",
                          .submenuIconKind = 1, .portalControl = true, .activeIfPortal = true, .hide = true});
    AddItem(codec.items, {.name = "C", .function = "http://c/", .functionKind = kBookmark, .animIcon = "a",
                          .staticIcon = "s", .hide = true});
    DocumentHeader header = MenuHeader("Menu");
    header.iconEnabled = true;
    header.iconName = "I_HL_Setup";
    return std::get<Image>(codec.Build(header, {}));
}

// Reads `image`; on an error no row may remain.
void ExpectDocumentOrCleanError(const Image& image, const std::string& what) {
    static Codec codec;
    codec.SetProperties("PropertiesStr000=Menu\r\nPropertiesStr001=L\r\n");
    const FsReadResult result = codec.Read(image);
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        EXPECT_EQ(codec.softkeys.Count(), 0) << what;
        EXPECT_EQ(codec.items.Count(), 0) << what;
        EXPECT_LE(error->offset, kMaxImageSize) << what;
        EXPECT_FALSE(error->field.empty()) << what;
    }
}

TEST(HostileInput, TruncationAtEveryOffset) {
    const Image full = SmallMenu();
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const Image cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        ExpectDocumentOrCleanError(cut, "cut at " + std::to_string(length));
    }
    // Cut right after the first item's name field: the zeros that follow are no icon group.
    Codec codec;
    const Image list = Hex(std::string(kListHead) + " 00 00 01 00 00 00 01 'A'");
    EXPECT_TRUE(std::holds_alternative<FsReadError>(codec.Read(list)));
}

TEST(HostileInput, TellingValuesAtEveryOffset) {
    // Codes, counts and lengths the format gives a meaning, and their neighbours.
    const std::vector<int> values = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0D, 0x10, 0x13,
                                     0x14, 0x3D, 0x63, 0x64, 0x65, 0x66, 0x7F, 0x80, 0xC0, 0xFE, 0xFF};
    const Image original = SmallMenu();
    for (std::size_t at = 0; at < original.size(); ++at) {
        Image damaged = original;
        for (int value : values) {
            damaged[at] = static_cast<std::uint8_t>(value);
            ExpectDocumentOrCleanError(damaged, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
    }
}

TEST(HostileInput, RandomBytes) {
    std::mt19937 random(42);
    for (int round = 0; round < 2000; ++round) {
        Image image(random() % 600);
        for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
        // Half of them start like a real file to get past the header.
        if (round % 2 == 0 && image.size() > 16) {
            const Image head = Hex(std::string(kListHead));
            std::copy(head.begin(), head.end(), image.begin());
        }
        ExpectDocumentOrCleanError(image, "round " + std::to_string(round));
    }
}

// 255 items of about 1,300 bytes each need more room than the image has.
Image PastTheBound(std::size_t fileLength) {
    const std::string text(255, 'x');
    const std::string icon = "FF 00 00 FF '" + text + "' 01 00 FF 00 00 FF '" + text + "' 00 00 FF FF";
    const std::string one = "00 00 00 FF '" + text + "' " + icon + " 03 64 00 FF '" + text + "' 00 01 00 FF '" + text + "'";
    Image image = Hex(std::string(kListHead) + " 00 00 FF");
    const Image item = Hex(one);
    while (image.size() < fileLength) image.insert(image.end(), item.begin(), item.end());
    image.resize(fileLength);
    return image;
}

TEST(HostileInput, AFieldReachingPastTheImageIsAnError) {
    struct Case {
        const char* what;
        std::size_t fileLength;
    };
    const std::vector<Case> cases = {
        {"a file of exactly the image size", kMaxImageSize},
        {"a longer file: the bytes past the bound do not count", kMaxImageSize + 50000},
    };
    for (const Case& c : cases) {
        Codec codec;
        const FsReadResult result = codec.Read(PastTheBound(c.fileLength));
        const auto* error = std::get_if<FsReadError>(&result);
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_NE(error->found.find("the image ends at 0x50000"), std::string::npos) << c.what << ": " << error->Describe();
        EXPECT_LT(error->offset, kMaxImageSize) << c.what;
        EXPECT_EQ(codec.items.Count(), 0) << c.what;
    }
}

TEST(HostileInput, AFileEndingAtTheBoundReads) {
    // Items of 1,584 bytes, and a last one whose name fills the image exactly.
    const ItemFields large{.name = std::string(255, 'n'), .function = std::string(255, '9'),
                         .functionKind = kPhoneNumber, .animIcon = std::string(255, 'a'),
                         .staticIcon = std::string(255, 's'), .submenuIcon = std::string(255, 'u'),
                         .submenuIconKind = 1, .portalControl = true, .hide = true};
    Codec writer;
    for (int i = 0; i < 207; ++i) AddItem(writer.items, large);
    writer.items.SetCell(206, 0, "");
    const std::size_t probe = std::get<Image>(writer.Build(ListHeader("M"), {.saveName = true})).size();
    writer.items.SetCell(206, 0, std::string(kMaxImageSize - probe, 'n'));
    const FsBuildResult built = writer.Build(ListHeader("M"), {.saveName = true});
    ASSERT_TRUE(std::holds_alternative<Image>(built));
    const Image& image = std::get<Image>(built);
    ASSERT_EQ(image.size(), kMaxImageSize);

    Codec reader;
    const FsReadResult result = reader.Read(image);
    ASSERT_TRUE(std::holds_alternative<DocumentHeader>(result)) << std::get<FsReadError>(result).Describe();
    ASSERT_EQ(reader.items.Count(), 207);
    EXPECT_EQ(ItemAt(reader.items, 206).name, std::string(kMaxImageSize - probe, 'n'));
    EXPECT_TRUE(ItemAt(reader.items, 206).hide);
}

}  // namespace
}  // namespace zelkor::test
