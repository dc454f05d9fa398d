// The format's own examples, built byte for byte and read back.

#include <gtest/gtest.h>

#include "fs_test_support.h"
#include "vocab/link_kinds.h"

namespace zelkor::test {
namespace {

const Image& Built(const FsBuildResult& result) {
    static const Image none;
    if (const auto* error = std::get_if<FsBuildError>(&result)) {
        ADD_FAILURE() << error->message;
        return none;
    }
    return std::get<Image>(result);
}

DocumentHeader ReadHeader(Codec& codec, const Image& image) {
    const FsReadResult result = codec.Read(image);
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        ADD_FAILURE() << error->Describe();
        return {};
    }
    return std::get<DocumentHeader>(result);
}

TEST(FormatExamples, ThirtySixByteList) {
    const Image expected = Hex(kListExample);
    ASSERT_EQ(expected.size(), 36u);

    Codec codec;
    AddItem(codec.items, {.name = "A", .function = "112", .functionKind = kPhoneNumber});
    EXPECT_EQ(HexText(Built(codec.Build(ListHeader("M"), {.saveName = true}))), HexText(expected));

    Codec reader;
    const DocumentHeader header = ReadHeader(reader, expected);
    EXPECT_EQ(header.documentKind, DocumentKind::List);
    EXPECT_EQ(header.name, "M");
    EXPECT_FALSE(header.nameFromFunction);
    EXPECT_FALSE(header.iconEnabled);
    EXPECT_TRUE(header.disableIcons);
    EXPECT_EQ(reader.softkeys.Count(), 0);
    ASSERT_EQ(reader.items.Count(), 1);
    // "112" is also a listed function id; as a phone number it stays the number.
    EXPECT_EQ(ItemAt(reader.items, 0), (ItemFields{.name = "A", .function = "112", .functionKind = kPhoneNumber}));
    EXPECT_EQ(reader.items.Cell(0, 5), "Disable");
    EXPECT_EQ(reader.items.Kind(0), 0x00030000u);
}

TEST(FormatExamples, TwoSoftkeyBlock) {
    const Image expected = Hex(kSoftkeyExample);

    Codec codec;
    AddSoftkey(codec.softkeys, "L", kInlineText, "1", kPhoneNumber);
    AddSoftkey(codec.softkeys, "R", kInlineText, "2", kPhoneNumber);
    EXPECT_EQ(HexText(Built(codec.Build(ListHeader("M"), {.saveName = true}))), HexText(expected));

    Codec reader;
    ReadHeader(reader, expected);
    ASSERT_EQ(reader.softkeys.Count(), 2);
    EXPECT_EQ(reader.softkeys.Cell(0, 0), "L");
    EXPECT_EQ(reader.softkeys.Cell(0, 1), "1");
    EXPECT_EQ(reader.softkeys.Cell(1, 0), "R");
    EXPECT_EQ(reader.softkeys.Cell(1, 1), "2");
    EXPECT_EQ(reader.softkeys.Kind(0), 0x00030000u);
    EXPECT_EQ(reader.softkeys.Kind(1), 0x00030001u);
    EXPECT_EQ(reader.items.Count(), 0);
}

TEST(FormatExamples, MenuItemRecord) {
    const Image expected = Hex(kItemRecordExample);
    const ItemFields item{.name = "B",
                        .function = "j",
                        .functionKind = kJarFile,
                        .animIcon = "a.png",
                        .staticIcon = "s.png",
                        .submenuIcon = "I_HL_Setup",
                        .submenuIconKind = kStandardIcon,
                        .portalControl = true,
                        .activeIfPortal = true,
                        .hide = true};

    Codec codec;
    AddItem(codec.items, item);
    DocumentHeader header = MenuHeader("M");
    header.itemsNameUnderIcon = true;
    EXPECT_EQ(HexText(Built(codec.Build(header, {.saveName = true}))), HexText(expected));

    Codec reader;
    const DocumentHeader read = ReadHeader(reader, expected);
    EXPECT_EQ(read.documentKind, DocumentKind::Menu);
    EXPECT_TRUE(read.itemsNameUnderIcon);
    EXPECT_FALSE(read.disableIcons);
    ASSERT_EQ(reader.items.Count(), 1);
    EXPECT_EQ(ItemAt(reader.items, 0), item);
    EXPECT_EQ(reader.items.Cell(0, 5), "Enable");
    EXPECT_EQ(reader.items.Cell(0, 6), "TRUE");
    EXPECT_EQ(reader.items.Cell(0, 7), "Yes");
}

}  // namespace
}  // namespace zelkor::test
