// Damaged and hostile images: every read ends in a document or a located
// error, and a document holds only what the format can describe.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fs_test_support.h"

namespace zelkor::test {
namespace {

// A small menu with softkeys, every icon group shape, conditions and keys.
Image SmallMenu() {
    DocumentHeader header = MenuHeader("Menu");
    header.iconEnabled = true;
    header.iconName = "I_HL_Setup";
    // The three items cover the icon group shapes: none, animated and static with a submenu icon,
    // and animated and static alone.
    const MenuDocument document =
        Document(header,
                 {PlainItem(),
                  Item{.name = InlineName("B"),
                       .function = Link(FunctionKind::FsFile, "b.fs"),
                       .animIcon = StandardIcon("ELSE_INTRCAMERA"),
                       .staticIcon = OtherIcon("s.png"),
                       .submenuIcon = StandardIcon("I_HL_Setup"),
                       .portalControl = true,
                       .activeIfPortal = true,
                       .hide = true},
                  Item{.name = InlineName("C"),
                       .function = Link(FunctionKind::Bookmark, "http://c/"),
                       .animIcon = OtherIcon("a"),
                       .staticIcon = OtherIcon("s"),
                       .hide = true}},
                 {Softkey(InlineName("L"), PhoneFunction("MESG_NEWMESSAGE")),
                  Softkey(InlineName("R"), Link(FunctionKind::Bookmark, "http://r/"))});
    // Default options store names as properties keys instead of inline texts, so damage to this
    // image also hits key fields.
    return BuildOrFail(document, {});
}

// Reads `image`: a document holds only codes the format defines; an error
// has an offset within the image and a non-empty description.
void ExpectDocumentOrLocatedError(const Image& image, const std::string& what) {
    // Static because the tests below call this function for each offset and value. It resolves two
    // keys only, so reads of other keys take the path for a key that is not found.
    static const PropertiesStore properties =
        Properties("PropertiesStr000=Menu\r\nPropertiesStr001=L\r\n");
    const FsReadResult result = ReadFsMenu(image, properties);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        // The limit is the image bound and not image.size(): bytes past the end of a short file
        // read as zeros, so an error may lie behind the last real byte.
        EXPECT_LE(error.offset, kMaxImageSize) << what;
        EXPECT_FALSE(Describe(error).empty()) << what;
        return;
    }
    const MenuDocument& document = result.value().document;
    EXPECT_LE(document.softkeys.size(), kMaxRows) << what;
    EXPECT_LE(document.items.size(), kMaxRows) << what;
    // Compares the codes as numbers, which catches a value cast into the enum without matching a
    // named kind.
    auto rowCodes = [&](const RowName& name, const RowFunction& function) {
        EXPECT_LE(static_cast<unsigned>(name.kind), kHighestNameKind) << what;
        EXPECT_LE(static_cast<unsigned>(function.kind), kHighestFunctionKind) << what;
    };
    for (const SoftkeyRow& softkey : document.softkeys) rowCodes(softkey.name, softkey.function);
    for (const ItemRow& item : document.items) {
        rowCodes(item.name, item.function);
        // The submenu icon is checked even when the item has none, so its unused value must hold a
        // defined kind as well.
        for (const Icon* icon : {&item.animIcon, &item.staticIcon, &item.submenuIcon}) {
            EXPECT_LE(static_cast<unsigned>(icon->kind), kHighestIconKind) << what;
        }
    }
}

TEST(HostileInput, TruncationAtEveryOffset) {
    const Image full = SmallMenu();
    // Runs from the empty image up to and including the undamaged one.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const Image cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        ExpectDocumentOrLocatedError(cut, "cut at " + std::to_string(length));
    }
    // Cut right after the first item's name field: the zeros that follow are no icon group.
    const Image list = Hex(std::string(kListHead) + " 00 00 01 00 00 00 01 'A'");
    EXPECT_FALSE(ReadImage(list).ok());
}

TEST(HostileInput, TellingValuesAtEveryOffset) {
    // Codes, counts and lengths the format gives a meaning, and their neighbours.
    const std::vector<int> values = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09,
                                     0x0D, 0x10, 0x13, 0x14, 0x3D, 0x63, 0x64, 0x65,
                                     0x66, 0x7F, 0x80, 0xC0, 0xFE, 0xFF};
    const Image original = SmallMenu();
    for (std::size_t at = 0; at < original.size(); ++at) {
        // A fresh copy for each offset, so exactly one position is ever damaged; the inner loop
        // just overwrites that same byte.
        Image damaged = original;
        for (int value : values) {
            damaged[at] = static_cast<std::uint8_t>(value);
            ExpectDocumentOrLocatedError(
                damaged, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
    }
}

TEST(HostileInput, RandomBytes) {
    // With a fixed seed std::mt19937 gives the same sequence in each run, so the round number in a
    // failure message identifies the image. Adding a draw changes the images that follow.
    std::mt19937 random(42);
    for (int round = 0; round < 2000; ++round) {
        Image image(random() % 600);
        for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
        // Half of them start like a real file to get past the header.
        if (round % 2 == 0 && image.size() > 16) {
            const Image head = Hex(std::string(kListHead));
            // The head is 15 bytes and the check above lets through images of 17 or more, so the
            // copy stays inside.
            std::copy(head.begin(), head.end(), image.begin());
        }
        ExpectDocumentOrLocatedError(image, "round " + std::to_string(round));
    }
}

// 255 items of about 1,300 bytes each need more room than the image has.
Image PastTheBound(std::size_t fileLength) {
    // One item is 1,301 bytes: name 259, icon group 524, function 259, portal byte 1 and hide
    // record 258. With 18 bytes before the items, 255 of them would end at 331,773, past the bound
    // 0x50000 = 327,680. Item 252 is the one that crosses it, from 326,569 to 327,870.
    const std::string text(255, 'x');
    const std::string icon =
        "FF 00 00 FF '" + text + "' 01 00 FF 00 00 FF '" + text + "' 00 00 FF FF";
    const std::string one = "00 00 00 FF '" + text + "' " + icon + " 03 64 00 FF '" + text +
                            "' 00 01 00 FF '" + text + "'";
    Image image = Hex(std::string(kListHead) + " 00 00 FF");
    const Image item = Hex(one);
    while (image.size() < fileLength) image.insert(image.end(), item.begin(), item.end());
    // The loop adds whole items and so may overshoot; this cuts the file to the exact length asked
    // for.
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
        const FsReadResult result = ReadImage(PastTheBound(c.fileLength));
        ASSERT_FALSE(result.ok()) << c.what;
        const FsReadError& error = result.error();
        EXPECT_EQ(error.code, FsReadErrorCode::PastImageEnd) << c.what;
        // Together with the last check this says that the field starts inside the image and ends
        // outside it.
        EXPECT_GT(error.offset + error.needed, kMaxImageSize) << c.what;
        EXPECT_NE(Describe(error).find("the image ends at 0x50000"), std::string::npos)
            << c.what << ": " << Describe(error);
        EXPECT_LT(error.offset, kMaxImageSize) << c.what;
    }
}

TEST(HostileInput, AFileEndingAtTheBoundReads) {
    // Items of 1,584 bytes, and a last one whose name fills the image exactly.
    const ItemRow large = Item{.name = InlineName(std::string(255, 'n')),
                               .function = PhoneNumber(std::string(255, '9')),
                               .animIcon = OtherIcon(std::string(255, 'a')),
                               .staticIcon = OtherIcon(std::string(255, 's')),
                               .submenuIcon = StandardIcon(std::string(255, 'u')),
                               .portalControl = true,
                               .hide = true};
    // Before the last item there are 18 bytes of head, softkey block and count plus 206 items of
    // 1,584 bytes, 326,322 in all.
    MenuDocument document = Document(ListHeader("M"), std::vector<ItemRow>(207, large));
    document.items[206].name.text.clear();
    // Measures the file with the last name empty: 326,322 + 1,329 = 327,651 bytes. That leaves 29
    // bytes to the bound, and the length field has a fixed size, so a name of 29 ASCII letters
    // fills the image exactly.
    const std::size_t probe = BuildOrFail(document, {.saveName = true}).size();
    document.items[206].name.text = std::string(kMaxImageSize - probe, 'n');
    const Image image = BuildOrFail(document, {.saveName = true});
    // Fatal, since the reads below prove nothing about the bound unless the image reaches it.
    ASSERT_EQ(image.size(), kMaxImageSize);

    const FsRead read = ReadOrFail(image);
    ASSERT_EQ(read.document.items.size(), 207u);
    EXPECT_EQ(read.document.items[206].name.text, std::string(kMaxImageSize - probe, 'n'));
    EXPECT_TRUE(read.document.items[206].hide);
    EXPECT_EQ(read.document.items, document.items);
}

}  // namespace
}  // namespace zelkor::test
