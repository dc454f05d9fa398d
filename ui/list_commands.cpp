// The row commands of the softkey and item lists: the list panels' buttons,
// keys and drags and Edit → Duplicate, carried out on the selected rows with
// the edits of app/editor/row_edits, and through the edit dialogs.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>

#include "app/editor/editor_document.h"
#include "app/files/phone_files.h"
#include "app/texts/editor_texts.h"
#include "base/utf8_path.h"
#include "ui/document_files.h"
#include "ui/header_panel.h"
#include "ui/item_edit_dialog.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/row_list_panel.h"
#include "ui/row_table_model.h"
#include "ui/softkey_edit_dialog.h"

namespace zelkor {

// Both panels get the same handlers. Each lambda captures by value which list it serves, so one
// set of methods covers softkeys and items. ConnectParts calls this once, when the panels and the
// header exist; a second call would connect each signal twice and run each command twice.
void MainWindow::ConnectListPanels() {
    for (RowListPanel* panel : {softkeyPanel_, itemPanel_}) {
        const bool softkeys = panel == softkeyPanel_;
        connect(panel, &RowListPanel::addRequested, this, [this, softkeys] { AddRow(softkeys); });
        connect(panel, &RowListPanel::editRequested, this, [this, softkeys] { EditRow(softkeys); });
        connect(panel, &RowListPanel::deleteRequested, this, [this, softkeys](bool byKey) {
            DeleteRow(softkeys, byKey ? DeleteBy::Key : DeleteBy::Button);
        });
        connect(panel, &RowListPanel::moveRequested, this,
                [this, softkeys](MoveDirection direction) { MoveFocusedRow(softkeys, direction); });
        connect(panel, &RowListPanel::moveToRequested, this,
                [this, softkeys](int from, int to) { MoveRowTo(softkeys, from, to); });
        connect(panel, &RowListPanel::linkRequested, this, [this] { GoToLinkedMenu(); });
        connect(panel, &RowListPanel::contextMenuRequested, this,
                [this, softkeys](const QPoint& at) { ShowListContextMenu(softkeys, at); });
        connect(panel->Model(), &RowTableModel::listChanged, this, [this] { ShowEditCommands(); });
    }
    // The Edit menu follows the focus, the name field's selection and the clipboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The flag changes only when one of the two lists takes the focus. A move to a button or a
        // field leaves it alone, so SoftkeysActive can still tell which list was used last.
        if (now == SoftkeyView() || now == ItemView()) softkeysActive_ = now == SoftkeyView();
        ShowEditCommands();
    });
    connect(header_->NameEdit(), &QLineEdit::selectionChanged, this,
            [this] { ShowEditCommands(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        FollowClipboard();
        ShowEditCommands();
    });
    // The clipboard signals only later changes, so what it holds at start is taken in here.
    FollowClipboard();
}

// An edit goes to the document. The modified mark is looked at only when there is no edit, and
// with neither the command changes nothing.
void MainWindow::Carry(RowCommandEdit command) {
    if (command.edit) {
        document_->Apply(std::move(*command.edit));
    } else if (command.marksModified) {
        SetModified(true);
    }
}

void MainWindow::ApplyInsertion(DocumentEdit edit) {
    if (!document_->Apply(std::move(edit))) {
        CurrentPrompter().ShowError(this, FromUtf8(EditorTexts(InterfaceLanguage()).tooManyRows));
    }
}

template <typename Row>
void MainWindow::AddTo(RowsInView<Row> list) {
    // Asked before the dialog opens, so that nobody fills in a row that the list cannot take.
    if (!CanAddRow(list.Rows())) return;
    // The type of the null pointer chooses between the two RunDialog overloads; a bare nullptr
    // would fit both and not compile. Null stands for a new row.
    std::optional<Row> row = RunDialog(static_cast<const Row*>(nullptr));
    if (!row) return;
    if (std::optional<DocumentEdit> edit =
            AddRowEdit(list.Rows(), list.Focused(), list.Selected(), std::move(*row)))
        document_->Apply(std::move(*edit));
}

template <typename Row>
void MainWindow::EditIn(RowsInView<Row> list) {
    // The index is taken before the dialog opens, and the accepted row goes back to that same
    // index. A negative index means that no row is focused.
    const int focused = list.Focused();
    if (focused < 0) return;
    // The dialog loads a copy: the row stays as it is until it is accepted.
    const Row existing = list.At(focused);
    std::optional<Row> row = RunDialog(&existing);
    if (!row) return;
    Carry(EditRowEdit(list.Rows(), focused, std::move(*row)));
}

void MainWindow::AddRow(bool softkeys) { softkeys ? AddTo(Softkeys()) : AddTo(Items()); }

void MainWindow::EditRow(bool softkeys) { softkeys ? EditIn(Softkeys()) : EditIn(Items()); }

void MainWindow::DeleteRow(bool softkeys, DeleteBy by) {
    // Both views are made whichever list is meant; the conditional below then builds the edit for
    // one of them only.
    const RowsInView<SoftkeyRow> s = Softkeys();
    const RowsInView<ItemRow> i = Items();
    Carry(softkeys ? DeleteRowsEdit(s.Rows(), s.Focused(), s.Selected(), by)
                   : DeleteRowsEdit(i.Rows(), i.Focused(), i.Selected(), by));
}

void MainWindow::MoveFocusedRow(bool softkeys, MoveDirection direction) {
    const RowsInView<SoftkeyRow> s = Softkeys();
    const RowsInView<ItemRow> i = Items();
    Carry(softkeys ? MoveRowsEdit(s.Rows(), s.Focused(), s.Selected(), direction)
                   : MoveRowsEdit(i.Rows(), i.Focused(), i.Selected(), direction));
}

void MainWindow::MoveRowTo(bool softkeys, int from, int to) {
    const RowsInView<SoftkeyRow> s = Softkeys();
    const RowsInView<ItemRow> i = Items();
    // MoveRowsToEdit gives just the edit, unlike MoveRowsEdit, so the braces wrap it into the
    // RowCommandEdit that Carry takes, with marksModified left at its default.
    Carry({softkeys ? MoveRowsToEdit(s.Rows(), s.Focused(), s.Selected(), from, to)
                    : MoveRowsToEdit(i.Rows(), i.Focused(), i.Selected(), from, to)});
}

bool MainWindow::SoftkeysActive() const {
    // The window's focus widget, also while another window is active.
    const QWidget* focused = focusWidget();
    // The list that has the focus decides. With the focus elsewhere, the answer is the list that
    // had it last.
    if (focused == SoftkeyView()) return true;
    if (focused == ItemView()) return false;
    return softkeysActive_;
}

void MainWindow::DuplicateRow() {
    if (!hasDocument_) return;
    const RowsInView<SoftkeyRow> s = Softkeys();
    const RowsInView<ItemRow> i = Items();
    std::optional<DocumentEdit> edit = SoftkeysActive()
                                           ? DuplicateRowsEdit(s.Rows(), s.Focused(), s.Selected())
                                           : DuplicateRowsEdit(i.Rows(), i.Focused(), i.Selected());
    // No edit means there was nothing to duplicate. Otherwise ApplyInsertion reports a refused
    // edit, which Carry would drop silently.
    if (edit) ApplyInsertion(std::move(*edit));
}

// --- the edit dialogs --------------------------------------------------------

EditDialogContext MainWindow::DialogContext() {
    // The phone's root is worked out from the current file's path at each call, so a dialog opened
    // after another file was loaded gets that file's root. The database and unlistedKind_ go in by
    // address, so the context must not outlive the window.
    const std::filesystem::path root = PhoneRootOf(PathFromUtf8(LocalPath(CurrentFile())));
    return EditDialogContext{InterfaceLanguage(), Kind(), IconsDisabled(), &db_,
                             &unlistedKind_,      root};
}

std::optional<ItemRow> MainWindow::RunDialog(const ItemRow* existing) {
    // A set seam takes the place of the dialog and gets the same pointer, null for a new row.
    if (seams_.itemDialog) return seams_.itemDialog(existing);
    return RunItemEditDialog(this, DialogContext(), existing);
}

std::optional<SoftkeyRow> MainWindow::RunDialog(const SoftkeyRow* existing) {
    if (seams_.softkeyDialog) return seams_.softkeyDialog(existing);
    return RunSoftkeyEditDialog(this, DialogContext(), existing);
}

}  // namespace zelkor
