/*
 * Checks the geometry and content that LayoutPreview computes for a menu document: which items are
 * visible, their pictures, names and marks, the title, the softkey labels and the scroll position.
 * The helpers build small documents and pass them through Lay, which supplies a fixed function
 * database. The resulting layout is then examined directly or handed to ItemAt and MoveFocus,
 * which answer clicks and joystick moves from it. Nothing is drawn, so no window is needed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/preview/preview_layout.h"
#include "temp_folder.h"

namespace zelkor {
namespace {

// The three lists run in parallel: a function's position in func selects its name in eng and rus.
// An entry added to one list needs its partner at the same position in the others.
FunctionDatabase Database() {
    FunctionDatabase db;
    db.func = {"CNCT_PREFRDBOOK", "MESG_MESSGEMENU"};
    db.eng = {"Phonebook", "Messages"};
    db.rus = {"Телефонная книга", "Сообщения"};
    return db;
}

// Both icons get the same kind, so one call cannot mix a standard icon with a file.
ItemRow Item(std::string name, std::string anim, std::string stat,
             IconKind kind = IconKind::Standard) {
    ItemRow item;
    item.name = {NameKind::InlineText, std::move(name)};
    item.animIcon = {kind, std::move(anim)};
    item.staticIcon = {kind, std::move(stat)};
    return item;
}

// The animated and static icons differ on purpose: the picture chosen for a cell then shows
// whether it was laid out as focused.
MenuDocument Document(DocumentKind kind, int items) {
    MenuDocument document;
    document.header.documentKind = kind;
    document.header.name = "Menu";
    for (int i = 0; i < items; ++i) {
        document.items.push_back(Item("item " + std::to_string(i), "I_HL_Camera", "I_HL_Setup"));
    }
    return document;
}

// By default there is no folder to search for picture files, and scrolling starts at the first
// row. Tests about scrolling pass the row shown before as firstRow.
PreviewLayout Lay(const MenuDocument& document, int focus, int firstRow = 0,
                  Language language = Language::English, PhoneFiles* files = nullptr) {
    // Built on the first call and shared by the later ones, which only read it.
    static const FunctionDatabase db = Database();
    return LayoutPreview(document, {db, language, focus, firstRow, files});
}

// Gives the item numbers in the order of the cells, so one comparison covers both which items are
// visible and their order.
std::vector<int> ShownItems(const PreviewLayout& layout) {
    std::vector<int> items;
    for (const PreviewCell& cell : layout.cells) items.push_back(cell.item);
    return items;
}

// Four items in a grid three columns wide put the last one alone in the second row. The same
// document is laid out again with the focus and the header flags changed, to show what each of
// them affects.
TEST(PreviewLayout, MenuGridWithAndWithoutNamesUnderIcons) {
    MenuDocument document = Document(DocumentKind::Menu, 0);
    document.header.nameFromFunction = true;
    document.header.name = "MESG_MESSGEMENU";
    document.header.iconEnabled = true;
    document.header.iconName = "I_HL_Main_Menu";
    ItemRow first = Item("", "CNCT_PREFRDBOOK", "MESG_MESSGEMENU");
    first.name = {NameKind::FunctionId, "CNCT_PREFRDBOOK"};
    document.items = {first, Item("Wap", "A_MM_Camera_ORG", "I_MM_Camera_ORG"),
                      Item("Setup", "STUP_SETPUPMENU", "STUP_SETPUPMENU"),
                      Item("Other", "I_HL_Setup", "")};

    // With names under the icons the title is free for the menu's own name; without them it shows
    // the focused item's name, as checked further down.
    document.header.itemsNameUnderIcon = true;
    PreviewLayout layout = Lay(document, 0, 0, Language::Russian);
    EXPECT_EQ(layout.title.text, "Сообщения");  // the menu's name, by its function
    EXPECT_EQ(layout.titlePicture, (PreviewPicture{PictureSource::Builtin, 36, {}, {}}));
    ASSERT_EQ(ShownItems(layout), (std::vector<int>{0, 1, 2, 3}));
    const PreviewCell& focused = layout.cells[0];
    EXPECT_TRUE(focused.focused);
    // Item 0 has the focus, so its animated icon CNCT_PREFRDBOOK is used, giving index 0. Once the
    // focus moves to item 1, its static icon MESG_MESSGEMENU gives index 5.
    EXPECT_EQ(focused.picture.index, 0);  // the animated picture
    EXPECT_EQ(focused.name.text, "Телефонная книга");
    EXPECT_EQ(layout.cells[1].picture, (PreviewPicture{PictureSource::StandardMenu, 18, {}, {}}));
    // The second row, first column; a built-in name in a menu, an empty static icon.
    EXPECT_EQ(layout.cells[3].rect.x, 0);
    EXPECT_EQ(layout.cells[3].rect.y, layout.cells[0].rect.y + kPreviewCellHeight);
    // The static icon is empty, so the unfocused cell falls back to the animated name I_HL_Setup,
    // which is index 52.
    EXPECT_EQ(layout.cells[3].picture, (PreviewPicture{PictureSource::Builtin, 52, {}, {}}));
    EXPECT_GT(layout.cells[3].name.rect.y, layout.cells[3].pictureRect.y);

    layout = Lay(document, 1);
    EXPECT_EQ(layout.title.text, "Messages");
    EXPECT_EQ(layout.cells[0].picture.index, 5);  // not focused: the static picture

    document.header.itemsNameUnderIcon = false;
    layout = Lay(document, 1);
    EXPECT_EQ(layout.title.text, "Wap");  // the focused item's name in the title
    // The names are gone from the cells, the focused one included, as the title now carries the
    // focused name.
    for (const PreviewCell& cell : layout.cells) EXPECT_TRUE(cell.name.text.empty());
    document.header.iconEnabled = false;
    EXPECT_EQ(Lay(document, 1).titlePicture.source, PictureSource::None);
}

// Item 0 is plain, item 1 hidden, item 2 both hidden and under portal control, so each mark can be
// checked alone and together.
TEST(PreviewLayout, ListWithAndWithoutIconsAndMarks) {
    MenuDocument document = Document(DocumentKind::List, 3);
    document.items[1].hide = true;
    document.items[2].portalControl = true;
    document.items[2].hide = true;
    PreviewLayout layout = Lay(document, 0);
    ASSERT_EQ(layout.cells.size(), 3u);
    EXPECT_EQ(layout.cells[0].picture, (PreviewPicture{PictureSource::Builtin, 1, {}, {}}));
    // An unfocused row uses the static icon I_HL_Setup, index 52, while the focused row above
    // shows the animated I_HL_Camera, index 1.
    EXPECT_EQ(layout.cells[1].picture.index, 52);
    EXPECT_EQ(layout.cells[1].rect.y, kPreviewContentTop + kPreviewRowHeight);
    // The picture's last pixel column is x + width - 1, so a name starting right at the picture's
    // edge still passes.
    EXPECT_GT(layout.cells[0].name.rect.x,
              layout.cells[0].pictureRect.x + layout.cells[0].pictureRect.width - 1);
    EXPECT_FALSE(layout.cells[0].dimmed || layout.cells[0].hiddenMark ||
                 layout.cells[0].portalMark);
    EXPECT_TRUE(layout.cells[1].dimmed && layout.cells[1].hiddenMark);
    EXPECT_FALSE(layout.cells[1].portalMark);
    EXPECT_TRUE(layout.cells[2].portalMark && layout.cells[2].hiddenMark);
    // The marks take their room from the name.
    EXPECT_LT(layout.cells[2].name.rect.width, layout.cells[1].name.rect.width);
    // With both marks present the portal mark stands to the left of the hidden mark.
    EXPECT_LT(layout.cells[2].portalMarkRect.x, layout.cells[2].hiddenMarkRect.x);

    document.header.disableIcons = true;
    layout = Lay(document, 0);
    for (const PreviewCell& cell : layout.cells) {
        EXPECT_EQ(cell.picture.source, PictureSource::None);
        // Without pictures the names move left into the space that the picture column took.
        EXPECT_LT(cell.name.rect.x, kPreviewRowPicture);
    }
    EXPECT_EQ(layout.title.text, "Menu");
}

// The first softkey is labelled on the left and the second on the right. A third has no label of
// its own: the left label gets an ellipsis instead, "key 0" becoming "key 0…".
TEST(PreviewLayout, SoftkeyLabels) {
    struct Case {
        int softkeys;
        std::string left, right;
    };
    const std::vector<Case> cases = {
        {0, "", ""},
        {1, "key 0", ""},
        {2, "key 0", "key 1"},
        {3, "key 0\u2026", "key 1"},
    };
    for (const Case& c : cases) {
        MenuDocument document = Document(DocumentKind::Menu, 1);
        for (int i = 0; i < c.softkeys; ++i) {
            document.softkeys.push_back({{NameKind::InlineText, "key " + std::to_string(i)}, {}});
        }
        const PreviewLayout layout = Lay(document, 0);
        EXPECT_EQ(layout.leftSoftkey.text, c.left) << c.softkeys;
        EXPECT_EQ(layout.rightSoftkey.text, c.right) << c.softkeys;
        // Alignment is set even when the label is empty, since the case without softkeys passes
        // through here too.
        EXPECT_EQ(layout.rightSoftkey.align, TextAlign::Right);
        EXPECT_EQ(layout.leftSoftkey.rect.y, kPhoneScreenHeight - kPreviewSoftkeyHeight);
    }
}

// The focus is first brought into the range of items, then the view moves by the fewest rows that
// show it. In a list, focus 10 from row 0 gives 10 - 7 + 1 = 4. In a grid, item 19 is in row 19 /
// 3 = 6, so the first row is 6 - 3 + 1 = 4 and the cells run from item 4 * 3 = 12 to 19.
TEST(PreviewLayout, ScrollsOnlyAsFarAsTheFocusNeeds) {
    struct Case {
        DocumentKind kind;
        // firstRowBefore and firstRow count rows, not items: in a grid, first row 1 starts at item
        // 3.
        int items, focus, firstRowBefore;
        int focused, firstRow, firstItem, lastItem;
    };
    // Lists show 7 rows, grids 3 rows of 3.
    const std::vector<Case> cases = {
        {DocumentKind::List, 20, 3, 0, 3, 0, 0, 6},
        {DocumentKind::List, 20, 10, 0, 10, 4, 4, 10},    // down: the focus at the bottom
        {DocumentKind::List, 20, 6, 4, 6, 4, 4, 10},      // still in view: no scroll
        {DocumentKind::List, 20, 2, 4, 2, 2, 2, 8},       // up: the focus at the top
        {DocumentKind::List, 20, 99, 0, 19, 13, 13, 19},  // past the end: the last item
        {DocumentKind::List, 20, -5, 9, 0, 0, 0, 6},
        {DocumentKind::List, 4, 3, 8, 3, 0, 0, 3},  // all fit: never scrolled
        {DocumentKind::Menu, 20, 19, 0, 19, 4, 12, 19},
        {DocumentKind::Menu, 20, 4, 4, 4, 1, 3, 11},
    };
    for (const Case& c : cases) {
        const PreviewLayout layout = Lay(Document(c.kind, c.items), c.focus, c.firstRowBefore);
        SCOPED_TRACE(::testing::Message()
                     << (c.kind == DocumentKind::List ? "list" : "menu") << " focus " << c.focus);
        EXPECT_EQ(layout.focus, c.focused);
        EXPECT_EQ(layout.firstRow, c.firstRow);
        ASSERT_FALSE(layout.cells.empty());
        EXPECT_EQ(layout.cells.front().item, c.firstItem);
        EXPECT_EQ(layout.cells.back().item, c.lastItem);
        // Seven is the number of rows in a list. The grid cases have 20 items, more than the nine
        // a grid shows, so the same condition serves them.
        EXPECT_EQ(layout.scrollBar, c.items > 7);
        for (const PreviewCell& cell : layout.cells) {
            EXPECT_EQ(cell.focused, cell.item == c.focused);
            EXPECT_GE(cell.rect.y, layout.contentRect.y);
            // Cells lie wholly inside the content area: a row that would be cut off at the bottom
            // is not laid out.
            EXPECT_LE(cell.rect.y + cell.rect.height,
                      layout.contentRect.y + layout.contentRect.height);
            // Hit testing must agree with the layout after scrolling too, so a point just inside a
            // cell has to give the item's number in the document, not its position on the screen.
            EXPECT_EQ(ItemAt(layout, cell.rect.x + 1, cell.rect.y + 1), cell.item);
        }
    }
    const PreviewLayout empty = Lay(Document(DocumentKind::Menu, 0), 0);
    // An empty document has no item to focus, and -1 stands for "none" both here and in ItemAt.
    EXPECT_EQ(empty.focus, -1);
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_EQ(ItemAt(empty, 10, 30), -1);
}

// In a grid, left and right step through the items in reading order, going on from row to row and
// from the last item to the first. Up and down keep the column and wrap within it, passing over a
// short last row: up from 1 gives 4, because row 2 has no second column. In a list, left and right
// do nothing.
TEST(PreviewLayout, JoystickWrapsAtTheEnds) {
    struct Case {
        DocumentKind kind;
        int focus;
        JoystickDirection direction;
        int moved;
    };
    using enum JoystickDirection;
    // Seven items: a grid of rows 0 1 2 / 3 4 5 / 6.
    const std::vector<Case> cases = {
        {DocumentKind::Menu, 1, Right, 2}, {DocumentKind::Menu, 2, Right, 3},
        {DocumentKind::Menu, 6, Right, 0}, {DocumentKind::Menu, 0, Left, 6},
        {DocumentKind::Menu, 4, Up, 1},    {DocumentKind::Menu, 0, Up, 6},
        {DocumentKind::Menu, 1, Up, 4},    {DocumentKind::Menu, 3, Down, 6},
        {DocumentKind::Menu, 4, Down, 1},  {DocumentKind::Menu, 6, Down, 0},
        {DocumentKind::List, 0, Up, 6},    {DocumentKind::List, 6, Down, 0},
        {DocumentKind::List, 3, Down, 4},  {DocumentKind::List, 3, Left, 3},
        {DocumentKind::List, 3, Right, 3},
    };
    for (const Case& c : cases) {
        // Seven items fit both a list and a grid, so scrolling plays no part in these moves.
        const PreviewLayout layout = Lay(Document(c.kind, 7), c.focus);
        EXPECT_EQ(MoveFocus(layout, c.focus, c.direction), c.moved)
            << (c.kind == DocumentKind::List ? "list " : "menu ") << c.focus << " "
            << static_cast<int>(c.direction);
    }
    // With no items the answer is -1, whatever focus is passed in.
    EXPECT_EQ(MoveFocus(Lay(Document(DocumentKind::List, 0), 0), 0, Down), -1);
}

class PreviewPictureFiles : public testing::TempFolderTest {};

// Phone paths are matched to real files without regard to letter case and with either kind of
// slash. Item 0 has the focus, so its animated path with the drive 4: is looked up below the root;
// the other two cells use their static icons.
TEST_F(PreviewPictureFiles, FoundBesideTheMenuOrPlaceholders) {
    WriteFile(root / "Pictures" / "Tools.png", "png");
    MenuDocument document = Document(DocumentKind::Menu, 0);
    document.items = {
        Item("found", "4:\\PICTURES\\tools.png", "pictures/TOOLS.PNG", IconKind::Other),
        Item("missing", "", "4:\\pictures\\none.png", IconKind::Other),
        Item("unknown", "", "NO_SUCH_MENU")};
    PhoneFiles files(root);
    const PreviewLayout layout = Lay(document, 0, 0, Language::English, &files);
    ASSERT_EQ(layout.cells.size(), 3u);
    // The path has the spelling found on disk, while the label keeps the spelling of the menu,
    // without its folders. The index is -1 because no built-in picture is meant.
    EXPECT_EQ(
        layout.cells[0].picture,
        (PreviewPicture{PictureSource::File, -1, root / "Pictures" / "Tools.png", "tools.png"}));
    EXPECT_EQ(layout.cells[1].picture,
              (PreviewPicture{PictureSource::Missing, -1, {}, "none.png"}));
    // An unknown standard name ends up as the same kind of placeholder as a missing file, labelled
    // with the whole name.
    EXPECT_EQ(layout.cells[2].picture,
              (PreviewPicture{PictureSource::Missing, -1, {}, "NO_SUCH_MENU"}));
    // Without a folder to look in, every file is missing.
    EXPECT_EQ(Lay(document, 0).cells[0].picture.source, PictureSource::Missing);
}

}  // namespace
}  // namespace zelkor
