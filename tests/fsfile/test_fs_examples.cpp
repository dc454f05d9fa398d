// The format's own examples, built byte for byte and read back.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/texts/row_cells.h"
#include "fs_test_support.h"

namespace zelkor::test {
namespace {

// The examples as documents: built with names inline, each gives its bytes,
// and read, each gives its document back (with what a read infers).
MenuDocument ListExample() {
    // A read sets disableIcons on a list by looking at its items, so the document has to carry the
    // flag to equal what comes back.
    MenuDocument document = Document(ListHeader("M"), {PlainItem("A", "112")});
    document.header.disableIcons = true;  // the last item has no animated icon
    return document;
}

MenuDocument SoftkeyExample() {
    MenuDocument document = Document(
        ListHeader("M"), {},
        {Softkey(InlineName("L"), PhoneNumber("1")), Softkey(InlineName("R"), PhoneNumber("2"))});
    document.header.disableIcons = true;  // no items
    return document;
}

MenuDocument ItemRecordExample() {
    // Fills each optional part of an item: three icons, both portal flags and the hide record.
    MenuDocument document =
        Document(MenuHeader("M"), {Item{.name = InlineName("B"),
                                        .function = Link(FunctionKind::JarFile, "j"),
                                        .animIcon = OtherIcon("a.png"),
                                        .staticIcon = OtherIcon("s.png"),
                                        .submenuIcon = StandardIcon("I_HL_Setup"),
                                        .portalControl = true,
                                        .activeIfPortal = true,
                                        .hide = true}});
    // The style byte 00 in a menu head means names under icons; the same byte in a list head
    // leaves the flag off.
    document.header.itemsNameUnderIcon = true;
    return document;
}

TEST(FormatExamples, BuildTheirBytesAndReadBack) {
    struct Case {
        const char* what;
        const char* hex;
        MenuDocument document;
    };
    const std::vector<Case> cases = {
        {"the 36-byte list", kListExample, ListExample()},
        {"the two-softkey block", kSoftkeyExample, SoftkeyExample()},
        {"the menu item record", kItemRecordExample, ItemRecordExample()},
    };
    for (const Case& c : cases) {
        const Image expected = Hex(c.hex);
        // saveName keeps the names in the image, which is why the properties must come out empty
        // below.
        const FsBuildResult built = BuildFsMenu(c.document, {.saveName = true});
        EXPECT_EQ(BuiltHex(built), HexText(expected)) << c.what;
        // value() is touched for a successful build only; a refusal has already failed the
        // comparison above.
        if (built.ok()) {
            const FsImage& files = built.value();
            EXPECT_EQ(files.propertyCount, 0u) << c.what;
            EXPECT_EQ(files.properties, "") << c.what;
        }
        // Reads the handwritten bytes and not the built ones, so a writer that goes wrong cannot
        // affect the reader's half of the test.
        const FsRead read = ReadOrFail(expected);
        EXPECT_EQ(read.document, c.document) << c.what;
        EXPECT_FALSE(read.propertiesMissing) << c.what;
    }
    // Pins the constant itself: 18 bytes up to the item count and 18 for the item.
    EXPECT_EQ(Hex(kListExample).size(), 36u);
}

TEST(FormatExamples, ShowTheirRowsAsTheListsDo) {
    const FunctionDatabase db = TestDatabase();
    const DisplayContext list{db, Language::English, DocumentKind::List};
    const DisplayContext menu{db, Language::English, DocumentKind::Menu};
    // auto copies the row out of the temporary read; a reference would dangle after this
    // statement. If the read failed there are no rows, and at() throws.
    const auto listRow = ReadOrFail(Hex(kListExample)).document.items.at(0);
    // "112" is also a listed function id; as a phone number it shows the number.
    EXPECT_EQ(ItemCells(listRow, list), (std::array<std::string, kItemColumnCount>{
                                            "A", "112", "", "", "", "Disable", "", ""}));
    const auto menuRow = ReadOrFail(Hex(kItemRecordExample)).document.items.at(0);
    // The last three cells come from the portal, active and hide flags. With the portal flag off,
    // as in the list row above, the active cell is blank instead of FALSE.
    EXPECT_EQ(ItemCells(menuRow, menu),
              (std::array<std::string, kItemColumnCount>{"B", "j", "a.png", "s.png", "I_HL_Setup",
                                                         "Enable", "TRUE", "Yes"}));
    const auto softkeys = ReadOrFail(Hex(kSoftkeyExample)).document.softkeys;
    // Stops the test here when a row is lacking, since the indexing below is unchecked.
    ASSERT_EQ(softkeys.size(), 2u);
    EXPECT_EQ(SoftkeyCells(softkeys[0], list),
              (std::array<std::string, kSoftkeyColumnCount>{"L", "1"}));
    EXPECT_EQ(SoftkeyCells(softkeys[1], list),
              (std::array<std::string, kSoftkeyColumnCount>{"R", "2"}));
}

}  // namespace
}  // namespace zelkor::test
