#pragma once

namespace zelkor {

// Makes the application style hand out the icons of toolbar and menu-bar
// extension buttons ("more" arrows) as icons that are read only when first
// drawn or measured. Reading them at once goes through Qt's image readers,
// which load every image format plugin; a menu bar asks for one when it is
// built, though it shows it only when its menus do not fit. The icons look
// and measure exactly as before. Call once the QApplication exists and
// before the first widget is built; later calls do nothing.
void DeferStyleExtensionIcons();

}  // namespace zelkor
