/*
 * Builds the item and softkey edit layouts, each in Russian and English, from one table per
 * dialog, so that a position is written once for both languages. FindEditDialogLayout asks
 * ItemEditControls or SoftkeyEditControls for a language, and these pass their table through
 * InLanguage, which picks the caption and the width of each row. The item table is then reordered
 * for English, because the order of the rows is the tab order. The finished layouts are
 * function-local constants, and callers get pointers to them.
 */
#include <algorithm>
#include <initializer_list>

#include "res/control_ids.h"
#include "res/dialog_layout.h"

namespace zelkor {

namespace {

// One control of an edit dialog in both languages. The English layout uses
// `englishWidth` when it is set (a few check boxes and radio buttons are cut
// to their English caption).
struct BilingualControl {
    // A number need only be unique among the named controls of one layout: 1037 is the other-name
    // check box here but a radio button in the main window. Frames, labels and group boxes repeat
    // 0, so a search for 0 cannot single one out.
    int id;
    ControlKind kind;
    // Both captions are views and own no text. The tables below fill them with string literals,
    // which outlive the temporary table, so the copies in ControlLayout stay valid; text built at
    // run time would not.
    std::string_view russian;
    std::string_view english;
    int x, y, width, height;
    unsigned flags = kNoFlags;
    // Zero means the same width as in Russian. As the last member it can be left out of a row, but
    // a row that sets it must also write its flags, as the hide box does with kNoFlags, 126.
    int englishWidth = 0;
};

// Turns a two-language table into the controls of one language. The order of the rows is kept, and
// with it the tab order; everything but caption and width is the same in both languages.
std::vector<ControlLayout> InLanguage(std::initializer_list<BilingualControl> controls,
                                      bool english) {
    std::vector<ControlLayout> result;
    result.reserve(controls.size());
    for (const BilingualControl& c : controls) {
        // The hide box, with width 160 and englishWidth 126, becomes 160 wide in Russian and 126
        // in English. The Ok button has no englishWidth and stays 50 in both.
        const int width = english && c.englishWidth != 0 ? c.englishWidth : c.width;
        // The initializer is positional and stops at the flags, so ControlLayout::icon keeps its
        // default 0. A new member in ControlLayout before flags would shift these values.
        result.push_back(
            {c.id, c.kind, english ? c.english : c.russian, c.x, c.y, width, c.height, c.flags});
    }
    return result;
}

// Layouts 104 and 105, controls in the Russian tab order. Every radio button
// starts a group of its own: the dialog keeps each pair exclusive itself.
std::vector<ControlLayout> ItemEditControls(bool english) {
    using K = ControlKind;
    // Positions count from the dialog's corner, not from the group box around a control, so moving
    // a group box means moving its contents too. The height of a drop-down list reaches over the
    // rows beneath it: kAnimIconList spans y 93 to 212, while the next radio button sits at 114.
    std::vector<ControlLayout> controls = InLanguage(
        {
            {0, K::Panel, "", "", 1, 1, 353, 232},
            {kStandardFunctionRadio, K::RadioButton, "Стандартная", "Standart", 9, 14, 61, 8,
             kGroupStart},
            {kFunctionList, K::DropDownList, "", "", 9, 29, 158, 119, kSorted},
            {kLinkFunctionRadio, K::RadioButton, "Другая", "Other", 173, 13, 60, 10, kGroupStart},
            {kLinkKindList, K::DropDownList, "", "", 233, 12, 82, 55, kDisabled},
            {kLinkTargetEdit, K::Edit, "", "", 174, 29, 170, 13, kDisabled},
            {kOtherNameCheck, K::CheckBox, "Другое название", "Other name", 12, 48, 74, 10},
            {kNameEdit, K::Edit, "", "", 91, 46, 253, 13, kDisabled},
            {kAnimIconListRadio, K::RadioButton, "Стандартная", "Standart", 9, 82, 55, 10,
             kGroupStart},
            {kAnimIconList, K::DropDownList, "", "", 9, 93, 115, 119},
            {kAnimIconFileRadio, K::RadioButton, "Другая  (*.png)", "Other  (*.png)", 10, 114, 65,
             10, kGroupStart},
            {kAnimIconFileEdit, K::Edit, "", "", 10, 128, 150, 13, kDisabled},
            {kStaticIconListRadio, K::RadioButton, "Стандартная", "Standart", 9, 163, 55, 10,
             kGroupStart},
            {kStaticIconList, K::DropDownList, "", "", 9, 174, 115, 119},
            {kStaticIconFileRadio, K::RadioButton, "Другая  (*.png)", "Other  (*.png)", 10, 195, 65,
             10, kGroupStart, 63},
            {kStaticIconFileEdit, K::Edit, "", "", 10, 209, 150, 13, kDisabled},
            {kSubmenuIconCheck, K::CheckBox, "Вкл. иконку подменю", "Enable submenu icon", 179, 81,
             83, 10},
            {kSubmenuIconListRadio, K::RadioButton, "Стандартная", "Standart", 179, 94, 55, 10,
             kGroupStart | kDisabled},
            {kSubmenuIconList, K::DropDownList, "", "", 179, 105, 130, 119, kSorted | kDisabled},
            {kSubmenuIconFileRadio, K::RadioButton, "Другая  (*.png)", "Other  (*.png)", 180, 126,
             65, 10, kGroupStart | kDisabled, 66},
            {kSubmenuIconFileEdit, K::Edit, "", "", 180, 138, 165, 12, kDisabled},
            {0, K::GroupBox, "Portal control", "Portal control", 173, 161, 177, 43},
            {kPortalCheck, K::CheckBox, "Enable portal control", "Enable portal control", 179, 174,
             83, 10},
            {kActiveIfPortalList, K::DropDownList, "", "", 241, 188, 100, 43, kSorted | kDisabled},
            {kHideCheck, K::CheckBox, "Скрывать пункт если функция недоступна",
             "Hide item if function not accessible", 179, 212, 160, 10, kNoFlags, 126},
            {kOkButton, K::DefaultPushButton, "Ok", "Ok", 205, 237, 50, 14},
            {kCancelButton, K::PushButton, "Отмена", "Cancel", 267, 237, 50, 14},
            {0, K::Label, "Active if portal:", "Active if portal:", 179, 190, 56, 9},
            {0, K::GroupBox, "Иконка подменю", "Submenu icon", 173, 70, 178, 88},
            {0, K::GroupBox, "Функция", "Item function", 6, 3, 345, 61},
            {0, K::GroupBox, "Анимир. иконка", "Anim.icon", 5, 70, 162, 78},
            {0, K::GroupBox, "Статич. иконка", "Stat.icon", 5, 150, 162, 78},
            {kAnimIconPreview, K::Picture, "", "", 129, 86, 31, 27, kBorder},
            {kSubmenuIconPreview, K::Picture, "", "", 314, 97, 31, 27},
            {kStaticIconPreview, K::Picture, "", "", 129, 166, 31, 27},
        },
        english);
    // The table is written in Russian tab order, where the hide box comes before Ok and Cancel, so
    // only English needs the move.
    if (english) {
        // The English layout reaches the hide box last.
        const auto hide = std::find_if(controls.begin(), controls.end(),
                                       [](const ControlLayout& c) { return c.id == kHideCheck; });
        // Moves the one element at hide to the end and shifts those after it forward by one,
        // keeping their order, where a swap with the last element would also displace the static
        // icon preview. The table above holds kHideCheck, so hide is a real element; if that row
        // were removed, hide + 1 would step past the end.
        std::rotate(hide, hide + 1, controls.end());
    }
    return controls;
}

// Layouts 106 and 107. The two radio buttons form one group.
std::vector<ControlLayout> SoftkeyEditControls(bool english) {
    using K = ControlKind;
    // The second radio button has no kGroupStart, so it belongs to the group that
    // kStandardFunctionRadio opens; adding the flag would split the pair. No row sets an
    // englishWidth and the tab order is the same in both languages, so the result needs no further
    // change.
    return InLanguage(
        {
            {0, K::GroupBox, "Функция", "Function", 6, 3, 166, 80},
            {kStandardFunctionRadio, K::RadioButton, "Стандартная", "Standart", 10, 14, 59, 8,
             kGroupStart},
            {kFunctionList, K::DropDownList, "", "", 10, 25, 158, 119, kSorted},
            {kLinkFunctionRadio, K::RadioButton, "Другая ", "Other", 10, 43, 51, 10},
            {kLinkKindList, K::DropDownList, "", "", 64, 45, 103, 55, kDisabled},
            {kLinkTargetEdit, K::Edit, "", "", 10, 64, 157, 13, kDisabled},
            {kOtherNameCheck, K::CheckBox, "Другое название", "Other name", 11, 86, 74, 10},
            {kNameEdit, K::Edit, "", "", 10, 100, 157, 13, kDisabled},
            {kOkButton, K::DefaultPushButton, "Ok", "Ok", 33, 121, 50, 14},
            {kCancelButton, K::PushButton, "Отмена", "Cancel", 94, 121, 50, 14},
        },
        english);
}

}  // namespace

// The pointer leads to a constant that lives until the program ends, so the caller must not delete
// it and may keep it. Two calls with the same number return the same address.
const DialogLayout* FindEditDialogLayout(int id) {
    // All four layouts are built on the first call, whatever number is asked for, even one that
    // ends in null. Later calls only run the switch. The language guarantees that each static is
    // initialized once, also when threads call at the same time.
    static const DialogLayout itemRussian{
        kItemEditRussianLayoutId, "Редактирование пункта меню...", "Tahoma", 8, 355, 254,
        ItemEditControls(false)};
    // The English dialogs have the same outer size as the Russian ones, since they share the
    // positions in the table; a row that grows beyond 355 by 254 units needs both sizes changed.
    static const DialogLayout itemEnglish{
        kItemEditEnglishLayoutId, "Menu item edit...", "Tahoma", 8, 355, 254,
        ItemEditControls(true)};
    static const DialogLayout softkeyRussian{
        kSoftkeyEditRussianLayoutId, "Редактирование софтклв.", "Tahoma", 8, 178, 141,
        SoftkeyEditControls(false)};
    static const DialogLayout softkeyEnglish{
        kSoftkeyEditEnglishLayoutId, "Softkey edit...", "Tahoma", 8, 178, 141,
        SoftkeyEditControls(true)};
    switch (id) {
        case kItemEditRussianLayoutId:
            return &itemRussian;
        case kItemEditEnglishLayoutId:
            return &itemEnglish;
        case kSoftkeyEditRussianLayoutId:
            return &softkeyRussian;
        case kSoftkeyEditEnglishLayoutId:
            return &softkeyEnglish;
        default:
            return nullptr;
    }
}

}  // namespace zelkor
