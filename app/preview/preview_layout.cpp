/*
 * Turns a menu document into rectangles, texts and picture references for the phone screen, and
 * answers which item lies under a pixel and where a joystick step takes the focus. LayoutPreview
 * fills one PreviewLayout in stages: the item count and focus, then the grid or the list with its
 * row numbers and visible cells, then the scroll bar computed from those rows, the title and the
 * softkeys. Nothing is remembered here between calls, so a caller that wants steady scrolling
 * hands the previous `firstRow` back in PreviewInputs. ItemAt and MoveFocus work from a finished
 * layout and do not need the document.
 */
#include "app/preview/preview_layout.h"

#include <algorithm>

#include "app/texts/row_cells.h"
#include "vocab/builtin_icons.h"
#include "vocab/standard_menus.h"

namespace zelkor {
namespace {

// The name a placeholder shows for a picture file: the last name of its path.
std::string FileNameOf(const std::string& phonePath) {
    const std::vector<std::string> names = PhonePathNames(phonePath);
    // A path that yields no names is shown whole, which also keeps back() off an empty vector.
    return names.empty() ? phonePath : names.back();
}

PreviewPicture Builtin(int index) { return {PictureSource::Builtin, index, {}, {}}; }
PreviewPicture StandardMenu(int index) { return {PictureSource::StandardMenu, index, {}, {}}; }
PreviewPicture Missing(std::string name) {
    return {PictureSource::Missing, -1, {}, std::move(name)};
}

// A standard icon: in menus a standard-menu id first, in lists a built-in
// icon name first; a name of neither table shows as a placeholder.
PreviewPicture StandardPicture(const std::string& text, DocumentKind kind) {
    // The static ids are tried before the animated ones; either way the result is an index of a
    // standard menu.
    const auto standard = [&]() -> std::optional<int> {
        if (auto k = StandardMenuIndexByStaticId(text)) return k;
        return StandardMenuIndexByAnimatedId(text);
    };
    // The order matters only for a text that both tables know; any other text gives the same
    // picture in menus and lists.
    if (kind == DocumentKind::Menu) {
        if (const auto k = standard()) return StandardMenu(*k);
        if (const auto i = BuiltinIconIndex(text)) return Builtin(*i);
    } else {
        if (const auto i = BuiltinIconIndex(text)) return Builtin(*i);
        if (const auto k = standard()) return StandardMenu(*k);
    }
    return Missing(text);
}

// An empty text means no picture at all, not a placeholder. A standard icon is settled by the
// tables alone; any other kind is a path looked up through `files`, and becomes a placeholder when
// `files` is null or finds nothing.
PreviewPicture PictureOf(const Icon& icon, DocumentKind kind, PhoneFiles* files) {
    if (icon.text.empty()) return {};
    if (icon.kind == IconKind::Standard) return StandardPicture(icon.text, kind);
    std::string name = FileNameOf(icon.text);
    if (files != nullptr) {
        if (auto found = files->Find(icon.text)) {
            return {PictureSource::File, -1, std::move(*found), std::move(name)};
        }
    }
    return Missing(std::move(name));
}

// The focused item shows its animated picture, the others their static one;
// when one of the two is empty, the other is shown.
const Icon& ShownIcon(const ItemRow& item, bool focused) {
    const Icon& first = focused ? item.animIcon : item.staticIcon;
    const Icon& second = focused ? item.staticIcon : item.animIcon;
    // With both texts empty this returns an empty icon, which PictureOf turns into no picture. The
    // reference points into the row, so it must not outlive the document's items.
    return first.text.empty() ? second : first;
}

// The top row that keeps `focusRow` in view, moving from `firstRow` no
// further than needed.
int ScrolledFirstRow(int firstRow, int focusRow, int visibleRows, int rowCount) {
    // Without a focus (-1) only the clamp below applies. Example with 7 visible rows: from first
    // row 0, focus row 9 gives 9 - 7 + 1 = 3, which puts the focus on the bottom row.
    if (focusRow >= 0) {
        if (focusRow < firstRow) firstRow = focusRow;
        if (focusRow >= firstRow + visibleRows) firstRow = focusRow - visibleRows + 1;
    }
    // Also corrects a `firstRow` left over from a longer document. The inner max keeps the upper
    // bound from going below 0 when all rows fit, since std::clamp needs ordered bounds.
    return std::clamp(firstRow, 0, std::max(0, rowCount - visibleRows));
}

// Reads `contentRect`, `rowCount`, `visibleRows` and `firstRow`, so it must run after the grid or
// list is laid out. Example: 10 list rows with 7 visible give a thumb of 140 * 7 / 10 = 98 pixels
// and a travel of 42; at first row 3 the thumb starts at 20 + 42 * 3 / 3 = 62 and ends at 160, the
// bottom of the content.
void LayOutScrollBar(PreviewLayout& layout) {
    layout.scrollBar = layout.rowCount > layout.visibleRows;
    if (!layout.scrollBar) return;
    const PreviewRect& content = layout.contentRect;
    layout.scrollTrack = {content.x + content.width - kPreviewScrollBarWidth, content.y,
                          kPreviewScrollBarWidth, content.height};
    // Multiplying before dividing keeps the integer result from dropping to 0; the minimum keeps
    // the thumb visible in very long lists.
    const int thumb =
        std::max(kPreviewMarkSize, content.height * layout.visibleRows / layout.rowCount);
    const int travel = content.height - thumb;
    // At least 1 here, because of the early return above, so the division below is defined.
    const int hidden = layout.rowCount - layout.visibleRows;
    layout.scrollThumb = {layout.scrollTrack.x, content.y + travel * layout.firstRow / hidden,
                          kPreviewScrollBarWidth, thumb};
}

void MarkCell(PreviewCell& cell, const ItemRow& item) {
    cell.dimmed = item.hide;
    cell.hiddenMark = item.hide;
    cell.portalMark = item.portalControl;
}

void LayOutGrid(const MenuDocument& document, const PreviewInputs& inputs, PreviewLayout& layout) {
    const bool names = document.header.itemsNameUnderIcon;
    const DisplayContext context{inputs.db, inputs.language, DocumentKind::Menu};
    layout.visibleRows = kPreviewContentHeight / kPreviewCellHeight;
    // Rounds up, so a part-filled last row counts: 10 items make 4 rows, and no items make 0.
    layout.rowCount = (layout.itemCount + kPreviewGridColumns - 1) / kPreviewGridColumns;
    // The test is needed because -1 / 3 is 0 in C++, which would pass for a focus on the top row.
    const int focusRow = layout.focus >= 0 ? layout.focus / kPreviewGridColumns : -1;
    layout.firstRow =
        ScrolledFirstRow(inputs.firstRow, focusRow, layout.visibleRows, layout.rowCount);
    // The rows that fit are centred in the content.
    const int top =
        kPreviewContentTop + (kPreviewContentHeight - layout.visibleRows * kPreviewCellHeight) / 2;
    const int first = layout.firstRow * kPreviewGridColumns;
    const int end = std::min(layout.itemCount, first + layout.visibleRows * kPreviewGridColumns);
    const int pictureX = (kPreviewCellWidth - kPreviewCellPicture) / 2;
    // With names the picture moves up to 2 pixels below the cell's top, leaving 11 pixels of
    // height for the name; without them it is centred, 7 pixels down.
    const int pictureY = names ? 2 : (kPreviewCellHeight - kPreviewCellPicture) / 2;
    for (int i = first; i < end; ++i) {
        const ItemRow& item = document.items[static_cast<std::size_t>(i)];
        PreviewCell cell;
        cell.item = i;
        cell.focused = i == layout.focus;
        const int x = (i % kPreviewGridColumns) * kPreviewCellWidth;
        const int y = top + (i / kPreviewGridColumns - layout.firstRow) * kPreviewCellHeight;
        cell.rect = {x, y, kPreviewCellWidth, kPreviewCellHeight};
        cell.pictureRect = {x + pictureX, y + pictureY, kPreviewCellPicture, kPreviewCellPicture};
        cell.picture = PictureOf(ShownIcon(item, cell.focused), DocumentKind::Menu, inputs.files);
        if (names) {
            const int nameY = y + pictureY + kPreviewCellPicture;
            cell.name = {{x + 1, nameY, kPreviewCellWidth - 2, y + kPreviewCellHeight - 1 - nameY},
                         NameText(item.name, context),
                         TextAlign::Center};
        }
        MarkCell(cell, item);
        // Both mark rectangles are set for every cell of the grid, marked or not; the flags from
        // MarkCell tell whether a mark is there.
        cell.portalMarkRect = {x + 1, y + 1, kPreviewMarkSize, kPreviewMarkSize};
        cell.hiddenMarkRect = {x + kPreviewCellWidth - kPreviewMarkSize - 1, y + 1,
                               kPreviewMarkSize, kPreviewMarkSize};
        layout.cells.push_back(std::move(cell));
    }
}

void LayOutList(const MenuDocument& document, const PreviewInputs& inputs, PreviewLayout& layout) {
    const bool pictures = !document.header.disableIcons;
    const DisplayContext context{inputs.db, inputs.language, DocumentKind::List};
    layout.visibleRows = kPreviewContentHeight / kPreviewRowHeight;
    layout.rowCount = layout.itemCount;
    layout.firstRow =
        ScrolledFirstRow(inputs.firstRow, layout.focus, layout.visibleRows, layout.rowCount);
    // Rows give up the bar's 2 pixels and 1 more as a gap, leaving 129. The condition repeats the
    // one in LayOutScrollBar, which runs later, so the two must stay the same.
    const int width =
        kPhoneScreenWidth - (layout.rowCount > layout.visibleRows ? kPreviewScrollBarWidth + 1 : 0);
    const int end = std::min(layout.itemCount, layout.firstRow + layout.visibleRows);
    const int pictureY = (kPreviewRowHeight - kPreviewRowPicture) / 2;
    const int markY = (kPreviewRowHeight - kPreviewMarkSize) / 2;
    for (int i = layout.firstRow; i < end; ++i) {
        const ItemRow& item = document.items[static_cast<std::size_t>(i)];
        PreviewCell cell;
        cell.item = i;
        cell.focused = i == layout.focus;
        const int y = kPreviewContentTop + (i - layout.firstRow) * kPreviewRowHeight;
        cell.rect = {0, y, width, kPreviewRowHeight};
        int textX = 3;
        if (pictures) {
            cell.pictureRect = {2, y + pictureY, kPreviewRowPicture, kPreviewRowPicture};
            cell.picture =
                PictureOf(ShownIcon(item, cell.focused), DocumentKind::List, inputs.files);
            textX = 2 + kPreviewRowPicture + 3;
        }
        // Must come before the mark positions below, which depend on the flags it sets.
        MarkCell(cell, item);
        // The marks sit at the right end, the hidden one outermost.
        int right = width - 1;
        if (cell.hiddenMark) {
            right -= kPreviewMarkSize;
            cell.hiddenMarkRect = {right, y + markY, kPreviewMarkSize, kPreviewMarkSize};
            right -= 1;
        }
        if (cell.portalMark) {
            right -= kPreviewMarkSize;
            cell.portalMarkRect = {right, y + markY, kPreviewMarkSize, kPreviewMarkSize};
            right -= 1;
        }
        // The name takes what is left between the picture and the innermost mark. With a picture,
        // both marks and no scroll bar, `right` goes from 131 to 115 and the name gets 115 - 23 =
        // 92 pixels.
        cell.name = {{textX, y, right - textX, kPreviewRowHeight},
                     NameText(item.name, context),
                     TextAlign::Left};
        layout.cells.push_back(std::move(cell));
    }
}

void LayOutTitle(const MenuDocument& document, const PreviewInputs& inputs, PreviewLayout& layout) {
    const DocumentHeader& header = document.header;
    layout.titleRect = {0, 0, kPhoneScreenWidth, kPreviewTitleHeight};
    int textX = 3;
    if (header.iconEnabled && !header.iconName.empty()) {
        const int at = (kPreviewTitleHeight - kPreviewTitlePicture) / 2;
        layout.titlePictureRect = {at, at, kPreviewTitlePicture, kPreviewTitlePicture};
        // The header icon is looked up in list order, built-in names first, even when the document
        // is a menu.
        layout.titlePicture = StandardPicture(header.iconName, DocumentKind::List);
        textX = at + kPreviewTitlePicture + 3;
    }
    const DisplayContext context{inputs.db, inputs.language, header.documentKind};
    // A menu without names under its icons names the focused item up here.
    const bool itemName = header.documentKind == DocumentKind::Menu && !header.itemsNameUnderIcon &&
                          layout.focus >= 0;
    layout.title = {
        {textX, 0, kPhoneScreenWidth - 3 - textX, kPreviewTitleHeight},
        itemName ? NameText(document.items[static_cast<std::size_t>(layout.focus)].name, context)
                 : HeaderNameText(header, context),
        TextAlign::Left};
}

void LayOutSoftkeys(const MenuDocument& document, const PreviewInputs& inputs,
                    PreviewLayout& layout) {
    const int y = kPhoneScreenHeight - kPreviewSoftkeyHeight;
    layout.softkeyRect = {0, y, kPhoneScreenWidth, kPreviewSoftkeyHeight};
    const int half = kPhoneScreenWidth / 2;
    // Each label gets 62 pixels, starting at 2 and at 68, which leaves a gap of 4 around the
    // middle of the screen.
    layout.leftSoftkey = {{2, y, half - 4, kPreviewSoftkeyHeight}, {}, TextAlign::Left};
    layout.rightSoftkey = {{half + 2, y, half - 4, kPreviewSoftkeyHeight}, {}, TextAlign::Right};
    const DisplayContext context{inputs.db, inputs.language, document.header.documentKind};
    const auto& softkeys = document.softkeys;
    if (!softkeys.empty()) layout.leftSoftkey.text = NameText(softkeys[0].name, context);
    if (softkeys.size() > 1) layout.rightSoftkey.text = NameText(softkeys[1].name, context);
    // Appended after the label is assigned above, since that assignment would overwrite it.
    // Softkeys from the third on appear only as this mark.
    if (softkeys.size() > 2) layout.leftSoftkey.text += kMoreSoftkeysMark;
    // A single label may take the whole bar.
    if (softkeys.size() == 1) layout.leftSoftkey.rect.width = kPhoneScreenWidth - 4;
}

}  // namespace

PreviewLayout LayoutPreview(const MenuDocument& document, const PreviewInputs& inputs) {
    PreviewLayout layout;
    layout.documentKind = document.header.documentKind;
    layout.itemCount = static_cast<int>(document.items.size());
    // No items is handled apart because std::clamp would get an upper bound of -1, below its lower
    // one. The later stages index the items with this focus and rely on it being -1 or in range.
    layout.focus = layout.itemCount == 0 ? -1 : std::clamp(inputs.focus, 0, layout.itemCount - 1);
    layout.contentRect = {0, kPreviewContentTop, kPhoneScreenWidth, kPreviewContentHeight};
    if (layout.documentKind == DocumentKind::Menu) {
        LayOutGrid(document, inputs, layout);
    } else {
        LayOutList(document, inputs, layout);
    }
    // The order counts: this stage needs the row numbers set by the grid or list just before.
    LayOutScrollBar(layout);
    LayOutTitle(document, inputs, layout);
    LayOutSoftkeys(document, inputs, layout);
    return layout;
}

int ItemAt(const PreviewLayout& layout, int x, int y) {
    // Only visible cells can be hit. The title, the softkeys, the empty places of a part-filled
    // grid row and the strip a list leaves for its scroll bar give -1.
    for (const PreviewCell& cell : layout.cells) {
        if (cell.rect.Contains(x, y)) return cell.item;
    }
    return -1;
}

int MoveFocus(const PreviewLayout& layout, int focus, JoystickDirection direction) {
    const int count = layout.itemCount;
    if (count == 0) return -1;
    // A focus outside the items is first brought to the nearest one, so the steps below start from
    // a valid index.
    focus = std::clamp(focus, 0, count - 1);
    const int last = count - 1;
    const auto previous = [&] { return focus == 0 ? last : focus - 1; };
    const auto next = [&] { return focus == last ? 0 : focus + 1; };
    if (layout.documentKind == DocumentKind::List) {
        switch (direction) {
            case JoystickDirection::Up:
                return previous();
            case JoystickDirection::Down:
                return next();
            default:
                return focus;
        }
    }
    const int columns = kPreviewGridColumns;
    const int column = focus % columns;
    switch (direction) {
        case JoystickDirection::Left:
            return previous();
        case JoystickDirection::Right:
            return next();
        case JoystickDirection::Up:
            // From the top row to the lowest cell of the same column.
            return focus >= columns ? focus - columns
                                    : (last - column) / columns * columns + column;
        case JoystickDirection::Down:
            // When no item lies directly below, the focus goes to the column's top cell, even from
            // the last row but one: with 8 items, down from 5 gives 2.
            return focus + columns <= last ? focus + columns : column;
    }
    return focus;
}

}  // namespace zelkor
