/*
 * Checks how an icon name is matched to a built-in icon, how a header is made ready for the
 * editor, and how a changed header becomes a single edit. The edit for the icon switch is also
 * applied to a document and taken back, to show that it carries all that an undo needs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/editor/header_edit.h"

namespace zelkor {
namespace {

// Both icons start as a standard one, so that the test of the icon switch has something to see
// emptied.
ItemRow IconItem(const std::string& name) {
    ItemRow item;
    item.name = {NameKind::InlineText, name};
    item.animIcon = item.staticIcon = {IconKind::Standard, kDefaultListIcon};
    return item;
}

TEST(HeaderEdit, AnIconNameSelectsTheBuiltinIconItBeginsLike) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "I_HL_Calculator"},                 // none: the first
        {"I_HL_Calculator", "I_HL_Calculator"},  // the first itself
        {"I_HL_Camera_TMO", "I_HL_Camera_TMO"},
        {"i_hl_camera", "I_HL_Camera"},    // letter case ignored
        {"I_HL_Ca", "I_HL_Camera"},        // the search begins after the first
        {"i_hl_calc", "I_HL_Calculator"},  // and ends with it
        {"I_ML_", "I_ML_IMS_others_detailsavailable"},
        {"I_HL_Cameras", ""},  // no built-in icon begins so
    };
    // The name has to be a beginning of the icon's name, not the reverse. "I_HL_Ca" fits both
    // Calculator and Camera and gives Camera, because Calculator, the first icon, is tried last;
    // "I_HL_Cameras" is longer than the name it resembles and gives an empty result.
    for (const auto& [name, icon] : cases) EXPECT_EQ(BuiltinIconFor(name), icon) << name;
}

TEST(HeaderEdit, TheEditorTakesAHeaderWithAFunctionAndABuiltinIcon) {
    DocumentHeader header;
    header.nameFromFunction = true;
    // Incomplete and in lower case on purpose: the header must come back with the full name of the
    // icon as the built-in list spells it.
    header.iconName = "i_hl_setup_o";
    const DocumentHeader taken = EditableHeader(header, "MESG_MESSGEMENU");
    EXPECT_EQ(taken.name, "MESG_MESSGEMENU");
    EXPECT_EQ(taken.iconName, "I_HL_Setup_ORG");

    // The function passed as the second argument only fills an empty name; one already chosen is
    // kept.
    header.name = "PB_FIRST";
    EXPECT_EQ(EditableHeader(header, "MESG_MESSGEMENU").name, "PB_FIRST");
    header.nameFromFunction = false;
    header.name.clear();  // a text name may be empty; a save refuses it
    EXPECT_EQ(EditableHeader(header, "MESG_MESSGEMENU").name, "");
}

TEST(HeaderEdit, AChangeOfTheHeaderIsOneEdit) {
    DocumentHeader before;
    before.name = "Main";
    DocumentHeader after = before;
    // Equal headers give no edit, so leaving a field unchanged adds no step to undo. The focus row
    // is -1 here because there are no items.
    EXPECT_FALSE(HeaderEditOf(before, {}, -1, after, EditKind::MenuName).edit);

    after.name = "Other";
    const HeaderEditResult result =
        HeaderEditOf(before, {IconItem("a")}, 0, after, EditKind::MenuName);
    ASSERT_TRUE(result.edit);
    EXPECT_FALSE(result.outsideHistory);
    EXPECT_EQ(result.edit->kind, EditKind::MenuName);
    EXPECT_EQ(result.edit->header, (HeaderChange{before, after}));
    // A new name leaves the rows alone, so the edit carries no change of items.
    EXPECT_FALSE(result.edit->items);
}

TEST(HeaderEdit, DisableIconsChangesEveryItemsIcons) {
    DocumentHeader before;
    DocumentHeader after = before;
    after.disableIcons = true;

    // Without items the file holds nothing of the switch: no step to undo.
    const HeaderEditResult empty = HeaderEditOf(before, {}, -1, after, EditKind::DisableIcons);
    EXPECT_FALSE(empty.edit);
    // The new header is returned apart from any edit, so the caller can still take over the
    // switch.
    EXPECT_EQ(empty.outsideHistory, after);

    MenuDocument document{before, {}, {IconItem("a"), IconItem("b")}};
    const HeaderEditResult result =
        HeaderEditOf(before, document.items, 1, after, EditKind::DisableIcons);
    ASSERT_TRUE(result.edit && result.edit->items);
    // The rows are replaced where they stand, so the focus is on row 1 both after the edit and
    // after its undo.
    EXPECT_EQ(result.edit->items->focusBefore, 1);
    EXPECT_EQ(result.edit->items->focusAfter, 1);
    // Copied before ApplyEdit, which changes the document in place.
    const MenuDocument original = document;
    ASSERT_TRUE(ApplyEdit(document, *result.edit));
    EXPECT_TRUE(document.header.disableIcons);
    for (const ItemRow& item : document.items) {
        EXPECT_TRUE(item.animIcon.text.empty() && item.staticIcon.text.empty());
    }
    // The inverse has to bring back the icon texts as well as the switch, which is why the whole
    // document is compared and not just its header.
    ASSERT_TRUE(ApplyEdit(document, Inverse(*result.edit)));
    EXPECT_EQ(document, original);
}

}  // namespace
}  // namespace zelkor
