// The walk through the menus of a firmware folder in the phone preview: an
// item's link followed, the phone's back key, the menu shown opened.

#include "ui/preview_walk.h"

#include <QFileInfo>

#include "app/files/phone_files.h"
#include "app/texts/text_pattern.h"
#include "app/texts/workspace_texts.h"
#include "app/workspace/folder_scan.h"
#include "ui/document_files.h"
#include "ui/firmware_panel.h"
#include "ui/main_window.h"
#include "ui/preview_pane.h"
#include "ui/qt_text.h"

namespace zelkor {

// `from` counts only while there are steps; WalkBack leaves it set when the last step goes.
QString PreviewWalk::Way() const {
    if (steps.empty()) return {};
    QString way = QFileInfo(from).fileName();
    for (const PreviewWalkStep& step : steps) {
        way += QStringLiteral(" \u203A ") + QFileInfo(step.file).fileName();
    }
    return way;
}

// The item comes from the last step while walking, else from the editor's list. A link to a menu
// adds a step, a link to an application only shows a notice.
void MainWindow::PreviewItemChosen(int index) {
    const bool walking = walk_.Walking();
    const MenuDocument* walked = walking ? &walk_.steps.back().document : nullptr;
    if (index < 0 || (walked != nullptr && static_cast<std::size_t>(index) >= walked->items.size()))
        return;
    const RowFunction function = walked != nullptr
                                     ? walked->items[static_cast<std::size_t>(index)].function
                                     : Items().At(index).function;
    const Workspace* workspace = firmware_ != nullptr ? firmware_->Shown() : nullptr;
    const bool link =
        function.kind == FunctionKind::FsFile || function.kind == FunctionKind::JarFile;
    // While walking nothing is edited, because the menu shown is not the editor's document.
    if (workspace == nullptr || !link || function.text.empty()) {
        // Without a folder the preview edits the document's items.
        if (!walking) {
            Items().SetFocused(index);
            EditRow(false);
        }
        return;
    }
    const WorkspaceTextSet& texts = WorkspaceTexts(InterfaceLanguage());
    const std::vector<std::string> names = PhonePathNames(function.text);
    // Notices name the last part of the phone's path, or the whole text when it has no parts.
    const std::string name = names.empty() ? function.text : names.back();
    if (function.kind == FunctionKind::JarFile) {
        preview_->ShowNotice(FromUtf8(FillPattern(texts.walkApplication, {name})));
        return;
    }
    PhoneFiles files(workspace->root);
    const auto target = files.FindMenu(function.text);
    // A link that finds no file and a file that is no menu of the folder both give -1 and the same
    // notice.
    const int menu = target ? FindWorkspaceMenu(*workspace, *target) : -1;
    if (menu < 0 ||
        workspace->menus[static_cast<std::size_t>(menu)].state == MenuState::Unreadable) {
        preview_->ShowNotice(FromUtf8(FillPattern(texts.walkMenuMissing, {name})));
        return;
    }
    // The focus is stored in the step being left, so that WalkBack returns to the item followed.
    if (walking) {
        walk_.steps.back().focus = index;
    } else {
        walk_.from = CurrentFile();
    }
    const WorkspaceMenu& shown = workspace->menus[static_cast<std::size_t>(menu)];
    // The step holds its own copy of the document. Adding it may move the steps, so `walked` must
    // not be used from here on.
    walk_.steps.push_back({FromPath(shown.path), shown.document, 0});
    ShowDocumentInPreview();
}

// With the last step gone, the editor's document is shown again.
void MainWindow::WalkBack() {
    if (!walk_.Walking()) return;
    walk_.steps.pop_back();
    ShowDocumentInPreview();
}

void MainWindow::OpenWalkedMenu() {
    if (!walk_.Walking()) return;
    // A copy, so that it stays whole whatever happens to the walk while the file opens.
    const PreviewWalkStep step = walk_.steps.back();
    OpenFromFirmware(step.file, FsPlace{FsRole::Item, step.focus, FsField::Name});
    // The walk ends only if the menu's file is now the current one; otherwise the preview stays
    // where it was.
    if (QFileInfo(CurrentFile()) == QFileInfo(step.file)) {
        walk_.steps.clear();
        ShowDocumentInPreview();
    }
}

}  // namespace zelkor
