#pragma once

#include <functional>

#include "vocab/language.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace zelkor {

// The main window's menu bar of `language` (menu 150 or 151, MenuBarEntries),
// made as the menu data says: each command an action named by its number,
// with its key, checkable where it is an option; choosing one calls
// `run(command)`.
struct BuiltMenuBar {
    QMenuBar* bar = nullptr;
    QMenu* recentFiles = nullptr;  // the "Recent files" submenu, empty
};
BuiltMenuBar BuildMenuBar(QWidget* parent, Language language, std::function<void(int)> run);

}  // namespace zelkor
