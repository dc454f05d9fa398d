#pragma once

class QWidget;

namespace zelkor {

// The about box (layout 101) modally over `owner`: the program icon, its name
// and version, and "OK". "OK", Enter, Escape or the close box end it.
void RunAboutBox(QWidget* owner);

}  // namespace zelkor
