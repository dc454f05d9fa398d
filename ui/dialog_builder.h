#pragma once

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

// Creates the controls of `layout` as children of `parent` (whose font is the
// dialog font), each at its converted geometry, with objectName the control's
// id (unnamed controls get none), its text, and its initial enabled and
// visible state. Sets the parent's fixed size and window title. Widgets:
// QRadioButton (each group start gets its own exclusive group), QCheckBox,
// QComboBox (not editable), QLineEdit (255 characters at most), QPushButton,
// QGroupBox, QLabel (text or picture), QTableView (List), QFrame (Panel).
// Returns the offset in pixels added to every control (the menu bar height
// of a main window; 0 otherwise).
void BuildDialogControls(QWidget* parent, const DialogLayout& layout, int topOffset = 0);

// The control named `id` below `parent`, or null.
template <class W>
W* Control(QWidget* parent, int id) {
    return parent->findChild<W*>(QString::number(id));
}

}  // namespace zelkor
