#include "ui/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/texts/ui_text_set.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

bool IsCheckable(int command) {
    return command == kCmdRussian || command == kCmdEnglish || command == kCmdSaveName ||
           command == kCmdSaveUrl || command == kCmdPreview || command == kCmdFirmwarePanel;
}

// The keys of the commands; the menus show them in their own column beside
// the texts, in both languages.
QList<QKeySequence> ShortcutsOf(int command) {
    switch (command) {
        case kCmdOpen:
            return {QKeySequence(Qt::CTRL | Qt::Key_O)};
        case kCmdSave:
            return {QKeySequence(Qt::CTRL | Qt::Key_S)};
        case kCmdSaveAs:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
        case kCmdExit:
            return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        case kCmdGoToLink:
            return {QKeySequence(Qt::CTRL | Qt::Key_Return)};
        case kCmdBack:
            return {QKeySequence(Qt::ALT | Qt::Key_Left)};
        case kCmdUndo:
            return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
        case kCmdRedo:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                    QKeySequence(Qt::CTRL | Qt::Key_Y)};
        case kCmdCut:
            return {QKeySequence(Qt::CTRL | Qt::Key_X)};
        case kCmdCopy:
            return {QKeySequence(Qt::CTRL | Qt::Key_C)};
        case kCmdPaste:
            return {QKeySequence(Qt::CTRL | Qt::Key_V)};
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
            return {};
    }
}

}  // namespace

BuiltMenuBar BuildMenuBar(QWidget* parent, Language language, std::function<void(int)> run) {
    BuiltMenuBar built;
    built.bar = new QMenuBar(parent);
    built.bar->setObjectName(QString::number(MenuBarId(language)));
    built.bar->setNativeMenuBar(false);

    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    auto addCommand = [&run](auto* owner, const MenuEntry& entry) {
        QAction* action = owner->addAction(FromUtf8(entry.text));
        action->setObjectName(QString::number(entry.command));
        action->setCheckable(IsCheckable(entry.command));
        action->setEnabled(!entry.grayed);
        action->setShortcuts(ShortcutsOf(entry.command));
        const int command = entry.command;
        QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
    };
    for (const MenuEntry& entry : MenuBarEntries(language)) {
        switch (entry.kind) {
            case MenuEntry::Kind::Menu:
                menu = built.bar->addMenu(FromUtf8(entry.text));
                submenu = nullptr;
                break;
            case MenuEntry::Kind::Command:
                if (menu != nullptr) addCommand(menu, entry);
                break;
            case MenuEntry::Kind::Separator:
                if (menu != nullptr) menu->addSeparator();
                break;
            case MenuEntry::Kind::Submenu:
                if (menu != nullptr) submenu = menu->addMenu(FromUtf8(entry.text));
                break;
            case MenuEntry::Kind::SubmenuCommand:
                if (submenu != nullptr) addCommand(submenu, entry);
                break;
            case MenuEntry::Kind::TopCommand:
                addCommand(built.bar, entry);
                break;
            case MenuEntry::Kind::RecentFilesMenu:
                if (menu != nullptr) {
                    built.recentFiles = menu->addMenu(FromUtf8(entry.text));
                    built.recentFiles->setToolTipsVisible(true);
                }
                break;
        }
    }
    return built;
}

}  // namespace zelkor
