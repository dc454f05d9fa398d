#pragma once

#include <initializer_list>

#include <QFont>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "res/dialog_layout.h"

namespace zelkor {

// Converts dialog units to pixels the way the platform does: x by the font's
// average character width / 4, y by its character height / 8.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(int width, int height) const;

private:
    double baseX_;  // average character width
    double baseY_;  // character height
};

// The font a dialog of `layout` uses: the family the layout asks for when the
// system has it, else the system's interface font, at the layout's point size.
QFont DialogFont(const DialogLayout& layout);

// Creates the controls of `layout` as children of `parent` (whose font is the
// dialog font), each at its converted geometry, with objectName the control's
// id (unnamed controls get none), its text, and its initial enabled and
// visible state. Sets the parent's fixed size and window title. Widgets:
// QRadioButton (each group start opens a QButtonGroup: a click checks a button
// and unchecks the others of its group, and the program may uncheck any),
// QCheckBox, QComboBox (not editable; the drop-down height of the layout gives
// the number of visible entries; property "sorted" set for kSorted), QLineEdit
// (255 characters at most), QPushButton (kIconButton: the icon's 16x16
// picture; DefaultPushButton: the default button), QGroupBox, QLabel (text, or
// a centred picture when the control names an icon), QTableView (List: grid,
// whole rows, single selection, no in-place editing, no sorting, no row
// numbers), QFrame (Panel). Controls earlier in the layout lie above later
// ones (group boxes stay behind what they frame); frames, group boxes and
// text labels take no clicks and no focus, so a click reaches the control they
// lie over, and a framed panel lies behind all; the tab order is the
// layout's order. `topOffset` pixels are added to every control's y and to
// the parent's height (the menu bar of a main window). Controls whose id is
// in `leaveOut` are not built at all, as if the layout did not have them.
void BuildDialogControls(QWidget* parent, const DialogLayout& layout, int topOffset = 0,
                         std::initializer_list<int> leaveOut = {});

// The control named `id` below `parent`, or null.
template <class W>
W* Control(QWidget* parent, int id) {
    return parent->findChild<W*>(QString::number(id));
}

}  // namespace zelkor
