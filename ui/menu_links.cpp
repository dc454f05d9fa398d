// The commands that follow the links between menus and check the menu:
// "Go to linked menu", "Back" and "Check...".

#include <filesystem>
#include <set>

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "app/checks/menu_lint.h"
#include "app/files/phone_files.h"
#include "app/files/save_menu_file.h"
#include "app/texts/build_messages.h"
#include "app/texts/editor_texts.h"
#include "app/texts/lint_messages.h"
#include "app/texts/ui_text_set.h"
#include "app/texts/window_texts.h"
#include "base/utf8_path.h"
#include "ui/document_files.h"
#include "ui/findings_window.h"
#include "ui/header_panel.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// The path the menu of `link` is looked for at first: its name with ".fs".
std::string TriedPath(const std::filesystem::path& root, const std::string& link) {
    // Only puts a path together for the error message; the search itself is FindMenu's. The names
    // are added one by one, so the platform's own separator joins them.
    std::filesystem::path path = root;
    for (const std::string& name : PhonePathNames(PhoneFiles::MenuFileOf(link))) {
        path /= PathFromUtf8(name);
    }
    return Utf8FromPath(path);
}

}  // namespace

bool MainWindow::GoToLinkedMenu() {
    const bool softkey = SoftkeyView()->hasFocus();
    const int row = softkey ? Softkeys().Focused() : Items().Focused();
    // No row has the focus, as in an empty list: nothing happens, not even a message.
    if (row < 0) return false;
    const RowFunction& function = softkey ? Softkeys().At(row).function : Items().At(row).function;
    if (function.kind != FunctionKind::FsFile || function.text.empty()) {
        ShowStatusMessage(FromUtf8(WindowTexts(InterfaceLanguage()).noLinkOnRow));
        return false;
    }

    // The target is looked up before the user is asked about unsaved changes, so a link that leads
    // nowhere raises no needless question and leaves the document alone.
    const std::filesystem::path root = LinkRoot();
    PhoneFiles files(root);
    const auto target = files.FindMenu(function.text);
    if (!target) {
        CurrentPrompter().ShowError(
            this, FromUtf8(LinkedMenuNotFoundText(function.text, TriedPath(root, function.text),
                                                  InterfaceLanguage())));
        return false;
    }
    // Taken before OpenPath, which replaces both the current file and the rows.
    const LinkStep step{CurrentFile(), softkey, row};
    if (IsModified() && !AskSaveChanges()) return false;
    if (!OpenPath(FromPath(*target))) return false;
    // A document without a file cannot be opened again by path, so no step is kept for it. Steps
    // are added only after the open succeeded; a cancelled or failed one leaves the history as it
    // was.
    if (!step.file.isEmpty()) linkSteps_.push_back(step);
    ShowEditCommands();  // "Back" now has a menu to go back to
    return true;
}

bool MainWindow::GoBack() {
    if (linkSteps_.empty()) return false;
    // Asked before the step is taken off, so Cancel keeps "Back" available.
    if (IsModified() && !AskSaveChanges()) return false;
    // A copy, since pop_back destroys the element. Steps work as a stack: after following links
    // from A to B to C it holds A, B; going back opens B and leaves A. The step is used up even
    // when its file then fails to open.
    const LinkStep step = linkSteps_.back();
    linkSteps_.pop_back();
    ShowEditCommands();
    if (!OpenPath(step.file)) return false;
    // Comes after the open, because the row number refers to the reopened menu's list.
    FocusPlace(FsPlace{step.softkey ? FsRole::Softkey : FsRole::Item, step.row, FsField::Function});
    return true;
}

// Uses only the role and the row; the field of `place` plays no part. Any role other than the two
// lists leads to the menu name in the header.
void MainWindow::FocusPlace(const FsPlace& place) {
    if (place.role == FsRole::Softkey) {
        Softkeys().SetFocused(place.row);
        SoftkeyView()->setFocus();
    } else if (place.role == FsRole::Item) {
        Items().SetFocused(place.row);
        ItemView()->setFocus();
    } else {
        header_->NameEdit()->setFocus();
    }
}

// No value means that the document could not be built or read back; an empty vector means that the
// checks ran and found nothing. CheckDocument opens its window only in the second case.
std::optional<std::vector<LintFinding>> MainWindow::DocumentFindings(bool showRefusal) {
    // The document as the window shows it, built and read back as a save
    // would write it: the checks run on what the file would hold.
    const FsBuildOptions options{settings_.saveName.current, settings_.saveUrl.current};
    const OpenResult saved = MenuAsSaved(Document(), options);
    if (!saved.ok()) {
        // The text is made from the error's build details, so it is shown for a refused build
        // alone.
        if (showRefusal && saved.error().code == MenuFileErrorCode::BuildRefused) {
            CurrentPrompter().ShowError(
                this, FromUtf8(DescribeBuildError(saved.error().build, InterfaceLanguage())));
        }
        return std::nullopt;
    }
    // Points into `saved`, which therefore has to live until the findings are complete.
    const FsRead* read = &saved->read;

    PhoneFiles files(LinkRoot());
    std::vector<LintFinding> findings =
        LintMenu({*read, saved->imageSize, saved->properties, 0, db_, files});
    // The search for loops needs the path of the menu it starts from, so a document without a file
    // goes without it. It starts from the document as just built, not from the copy on disk, and
    // with an empty `visited` set at each check.
    if (!CurrentFile().isEmpty()) {
        std::set<FileIdentity> visited;
        const std::filesystem::path path = PathFromUtf8(LocalPath(CurrentFile()));
        for (LinkedFinding& loop : FindLinkLoops(path, read->document, files, visited)) {
            // A loop closed in another menu has no row here; its chain names the files.
            if (loop.file != path) loop.finding.place.reset();
            findings.push_back(std::move(loop.finding));
        }
    }
    return findings;
}

void MainWindow::CheckDocument() {
    const std::optional<std::vector<LintFinding>> findings = DocumentFindings(true);
    if (!findings) return;
    // Made at the first check and reused by later ones. Name, findings and language are passed at
    // each Show, as all three may have changed since.
    if (findings_ == nullptr) {
        findings_ = new FindingsWindow(this, [this](const FsPlace& place) { FocusPlace(place); });
    }
    const QString name = CurrentFile().isEmpty()
                             ? FromUtf8(EditorTexts(InterfaceLanguage()).untitled)
                             : QFileInfo(CurrentFile()).fileName();
    findings_->Show(name, *findings, InterfaceLanguage());
}

void MainWindow::ShowListContextMenu(bool softkeys, const QPoint& globalAt) {
    // The list has to become the active one, and the Edit commands be refreshed for it, before the
    // loop below copies their enabled states; otherwise the menu could show the states of the
    // other list.
    softkeysActive_ = softkeys;
    ShowEditCommands();
    // The row commands of the Edit menu, then the link.
    QMenu menu(this);
    for (const int command :
         std::initializer_list<int>{kCmdCut, kCmdCopy, kCmdPaste, kCmdDuplicate, 0, kCmdGoToLink}) {
        // The 0 in the list stands for a separator, not for a command.
        if (command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* source = CommandAction(command);
        if (source == nullptr) continue;
        // A new action that copies text, keys, enabled state and name from the menu bar's action,
        // so both menus agree in either language. The copy is made once, which is enough as the
        // menu lives for one showing.
        QAction* action = menu.addAction(source->text());
        action->setShortcuts(source->shortcuts());
        action->setEnabled(source->isEnabled());
        action->setObjectName(source->objectName());
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    // Returns only when the menu has closed, so a menu on the stack lives long enough.
    menu.exec(globalAt);
}

}  // namespace zelkor
