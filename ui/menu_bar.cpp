/*
 * Builds a menu bar from the flat entry list that MenuBarEntries gives for a language.
 * BuildMenuBar walks the entries once, in order, and remembers the menu and submenu opened last,
 * so an entry's position in the list decides where it lands. Commands become actions that carry
 * their number as object name and pass it to the caller's callback when triggered. The helpers
 * look up keys and checkability by the same number, so the menu data itself holds neither.
 */
#include "ui/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/texts/ui_text_set.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// Qt flips the mark of a checkable action before it emits triggered, so whoever carries out one of
// these commands finds the mark already changed. No action group joins the two language commands
// here: setting one mark does not clear the other.
bool IsCheckable(int command) {
    return command == kCmdRussian || command == kCmdEnglish || command == kCmdSaveName ||
           command == kCmdSaveUrl || command == kCmdPreview || command == kCmdFirmwarePanel;
}

// `shown` (the key the menu shows), then the platform's other keys of the
// standard command `key`; a platform that has none for it keeps `shown`.
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey key, const QKeySequence& shown) {
    QList<QKeySequence> keys{shown};
    for (const QKeySequence& other : QKeySequence::keyBindings(key)) {
        // The platform's list often holds `shown` as well; skipping it keeps a key from being
        // bound twice to one action. On Windows, Undo gives Ctrl+Z and Alt+Backspace, so the
        // result is Ctrl+Z first, then Alt+Backspace.
        if (other != shown) keys << other;
    }
    return keys;
}

// The keys of the commands, the platform's standard keys among them where Qt
// has one; the menus show the first in their own column beside the texts,
// in both languages.
QList<QKeySequence> ShortcutsOf(int command) {
    switch (command) {
        case kCmdNewMenu:
            return StandardKeys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
        case kCmdOpen:
            return StandardKeys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
        case kCmdSave:
            return StandardKeys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
        case kCmdSaveAs:
            return StandardKeys(QKeySequence::SaveAs,
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        case kCmdClose:
            return StandardKeys(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W));
        case kCmdExit:
            return StandardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
        case kCmdGoToLink:
            return {QKeySequence(Qt::CTRL | Qt::Key_Return)};
        case kCmdBack:
            return {QKeySequence(Qt::ALT | Qt::Key_Left)};
        case kCmdUndo:
            return StandardKeys(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
        case kCmdRedo:
            return StandardKeys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        case kCmdCut:
            return StandardKeys(QKeySequence::Cut, QKeySequence(Qt::CTRL | Qt::Key_X));
        case kCmdCopy:
            return StandardKeys(QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_C));
        case kCmdPaste:
            return StandardKeys(QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V));
        case kCmdDuplicate:
            return {QKeySequence(Qt::CTRL | Qt::Key_D)};
        case kCmdSelectAll:
            return {QKeySequence(Qt::CTRL | Qt::Key_A)};
        case kCmdPreview:
            return {QKeySequence(Qt::Key_F6)};
        case kCmdOpenFolder:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)};
        case kCmdFirmwarePanel:
            return {QKeySequence(Qt::Key_F7)};
        case kCmdFindInFolder:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)};
        default:
            // An empty list leaves the action without a key.
            return {};
    }
}

}  // namespace

// The bar is a child of `parent`, which deletes it; the returned pointers own nothing. What `run`
// captures must live as long as the actions do. `recentFiles` stays null when the entries hold no
// recent files menu.
BuiltMenuBar BuildMenuBar(QWidget* parent, Language language, std::function<void(int)> run) {
    BuiltMenuBar built;
    built.bar = new QMenuBar(parent);
    built.bar->setObjectName(QString::number(MenuBarId(language)));
    // Keeps the bar inside the window on platforms such as macOS, where Qt would otherwise move it
    // to the system's menu bar.
    built.bar->setNativeMenuBar(false);

    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    // `owner` is a QMenu or, for a top command, the bar itself, hence the generic parameter.
    auto addCommand = [&run](auto* owner, const MenuEntry& entry) {
        QAction* action = owner->addAction(FromUtf8(entry.text));
        action->setObjectName(QString::number(entry.command));
        action->setCheckable(IsCheckable(entry.command));
        action->setEnabled(!entry.grayed);
        action->setShortcuts(ShortcutsOf(entry.command));
        const int command = entry.command;
        // The connection outlives this call, so it holds its own copies of the callback and the
        // number, not references to them.
        QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
    };
    for (const MenuEntry& entry : MenuBarEntries(language)) {
        switch (entry.kind) {
            case MenuEntry::Kind::Menu:
                menu = built.bar->addMenu(FromUtf8(entry.text));
                // Without this, a submenu command under the new menu could land in the previous
                // menu's submenu.
                submenu = nullptr;
                break;
            case MenuEntry::Kind::Command:
                // A command that comes before the first menu has no place to go and is dropped.
                if (menu != nullptr) addCommand(menu, entry);
                break;
            case MenuEntry::Kind::Separator:
                if (menu != nullptr) menu->addSeparator();
                break;
            case MenuEntry::Kind::Submenu:
                if (menu != nullptr) submenu = menu->addMenu(FromUtf8(entry.text));
                break;
            case MenuEntry::Kind::SubmenuCommand:
                // The submenu stays open for further entries until the next submenu or menu; a
                // plain command in between goes to the menu and does not end it.
                if (submenu != nullptr) addCommand(submenu, entry);
                break;
            case MenuEntry::Kind::TopCommand:
                addCommand(built.bar, entry);
                break;
            case MenuEntry::Kind::RecentFilesMenu:
                if (menu != nullptr) {
                    built.recentFiles = menu->addMenu(FromUtf8(entry.text));
                    // QMenu does not show its actions' tool tips by default, and the full paths
                    // are shown there.
                    built.recentFiles->setToolTipsVisible(true);
                }
                break;
        }
    }
    return built;
}

}  // namespace zelkor
