#pragma once

// What the phone shows of a document, laid out in the phone's own pixels
// (the 132 x 176 screen of the x65-x75 models): the title bar, the visible
// cells of a menu's grid or the visible rows of a list, the two softkey
// labels. Every text is already the one the phone shows, every picture is a
// reference the painter resolves; measuring and cutting texts is the
// painter's. Nothing here draws.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/files/phone_files.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

inline constexpr int kPhoneScreenWidth = 132;
inline constexpr int kPhoneScreenHeight = 176;
// Previews show the screen 1 to 4 times its own size.
inline constexpr int kMinPreviewScale = 1;
inline constexpr int kMaxPreviewScale = 4;

// The screen's parts, top to bottom.
inline constexpr int kPreviewTitleHeight = 20;
inline constexpr int kPreviewSoftkeyHeight = 16;
inline constexpr int kPreviewContentTop = kPreviewTitleHeight;
inline constexpr int kPreviewContentHeight =
    kPhoneScreenHeight - kPreviewTitleHeight - kPreviewSoftkeyHeight;

// A menu's grid: three cells a row, each with a 32 x 32 picture.
inline constexpr int kPreviewGridColumns = 3;
inline constexpr int kPreviewCellWidth = kPhoneScreenWidth / kPreviewGridColumns;
inline constexpr int kPreviewCellHeight = 46;
inline constexpr int kPreviewCellPicture = 32;
// A list: rows with an 18 x 18 picture.
inline constexpr int kPreviewRowHeight = 20;
inline constexpr int kPreviewRowPicture = 18;
inline constexpr int kPreviewTitlePicture = 16;
// The marks of hidden and portal-controlled items.
inline constexpr int kPreviewMarkSize = 7;
// The scroll bar at the right edge of the content when not everything fits.
inline constexpr int kPreviewScrollBarWidth = 2;

struct PreviewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};

// Where a picture comes from.
enum class PictureSource {
    None,          // no picture in this place
    Builtin,       // the built-in icon `index` (24 x 24 picture 700 + index)
    StandardMenu,  // the standard menu `index` (32 x 32 picture 600 + index)
    File,          // the picture file `path` (a PNG the painter decodes)
    Missing,       // a picture file that is not there: a placeholder showing `name`
};

struct PreviewPicture {
    PictureSource source = PictureSource::None;
    int index = -1;
    std::filesystem::path path{};
    std::string name{};  // File and Missing: the file's name, as the placeholder shows it
    friend bool operator==(const PreviewPicture&, const PreviewPicture&) = default;
};

enum class TextAlign { Left, Center, Right };

struct PreviewText {
    PreviewRect rect{};
    std::string text{};
    TextAlign align = TextAlign::Left;
    friend bool operator==(const PreviewText&, const PreviewText&) = default;
};

// One visible cell of the grid or row of the list.
struct PreviewCell {
    int item = 0;  // index in the document's items
    PreviewRect rect{};
    PreviewRect pictureRect{};  // the picture is scaled into it, keeping its shape
    PreviewPicture picture{};
    PreviewText name{};  // empty text in a grid without names under the icons
    bool focused = false;
    bool dimmed = false;  // a hidden item
    bool hiddenMark = false;
    bool portalMark = false;
    PreviewRect hiddenMarkRect{};
    PreviewRect portalMarkRect{};
};

struct PreviewLayout {
    DocumentKind documentKind = DocumentKind::List;
    int itemCount = 0;
    int focus = -1;  // the focused item, -1 without items

    PreviewRect titleRect{};
    PreviewRect titlePictureRect{};
    PreviewPicture titlePicture{};  // None when the header has no icon
    PreviewText title{};

    PreviewRect contentRect{};
    std::vector<PreviewCell> cells{};  // the visible ones, in item order
    int firstRow = 0;                  // the grid row or list row at the top of the content
    int visibleRows = 0;               // rows that fit the content
    int rowCount = 0;                  // rows of all items
    bool scrollBar = false;
    PreviewRect scrollTrack{};
    PreviewRect scrollThumb{};

    PreviewRect softkeyRect{};
    PreviewText leftSoftkey{};
    PreviewText rightSoftkey{};
};

struct PreviewInputs {
    const FunctionDatabase& db;
    Language language = Language::English;
    int focus = 0;     // the focused item; kept within the items
    int firstRow = 0;  // the top row shown before: scrolled only as far as the focus needs
    // Where picture files are looked for (a folder beside the menu file);
    // none: every picture file is missing.
    PhoneFiles* files = nullptr;
};

// The screen for `document` with the item `inputs.focus` focused. Only the
// visible cells are laid out and only their pictures looked up.
PreviewLayout LayoutPreview(const MenuDocument& document, const PreviewInputs& inputs);

// The item at phone pixel (x, y), or -1.
int ItemAt(const PreviewLayout& layout, int x, int y);

enum class JoystickDirection { Left, Right, Up, Down };

// Where the joystick takes the focus: over a menu's grid of three columns
// left and right through all items, up and down within a column, wrapping at
// the ends; in a list up and down, wrapping, and left and right not at all.
// -1 without items.
int MoveFocus(const PreviewLayout& layout, int focus, JoystickDirection direction);

// The ellipsis the left softkey label ends in when there are more softkeys
// than the two labels.
inline constexpr std::string_view kMoreSoftkeysMark = "\u2026";

}  // namespace zelkor
