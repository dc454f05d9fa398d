#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "vocab/language.h"

class QComboBox;
class QLabel;

namespace zelkor {

// The program's pictures, drawn on demand and kept once drawn. Resource
// numbers: 500 the program icon, 501-504 the list buttons (add, delete, up,
// down; 16x16), 600-626 the standard menus (32x32, entry k of the
// standard-menu table is 600 + k), 700-764 the built-in icons (24x24, entry i
// of the built-in icon table is 700 + i).

// Picture 600 + k at 32x32; a null pixmap for k outside 0..26.
QPixmap StandardMenuPicture(int k);
// Picture 700 + i at 24x24; a null pixmap for i outside 0..64.
QPixmap BuiltinIconPicture(int i);
// The same pictures drawn afresh at `size` x `size` pixels (not kept), for
// the preview's larger scales; a null image for an index outside the table.
QImage StandardMenuPictureAt(int k, int size);
QImage BuiltinIconPictureAt(int i, int size);
// Icon 500, at 16, 20, 32 and 48 pixels.
QIcon AppIcon();
// Icons 501-504 at 16x16; a null icon for other numbers.
QIcon ButtonIcon(int id);
// The picture with resource number `id` at its own size (icon 500 at 32x32);
// a null pixmap for a number the program does not have.
QPixmap ResourcePicture(int id);

// Name of the label property that holds the resource number of the picture a
// label shows (0 while it shows none).
inline constexpr const char* kPictureIdProperty = "pictureId";

// Shows in `area` the 32x32 picture of the standard menu whose name in
// `language` is selected in `combo`, its name found without regard to letter
// case; no selection or a name outside the table clears the area.
void ShowStandardMenuPicture(QComboBox* combo, QLabel* area, Language language);

// Shows in `area` the 24x24 picture of the built-in icon selected in `combo`,
// its name found without regard to letter case; no selection or a name
// outside the table clears the area.
void ShowBuiltinIconPicture(QComboBox* combo, QLabel* area);

// Shows picture `id` in `area` (0 clears it) and records it in kPictureIdProperty.
void ShowPicture(QLabel* area, int id);

}  // namespace zelkor
