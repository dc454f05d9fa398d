#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QDialog>
#include <QPoint>
#include <QString>

#include "app/editor/row_edits.h"
#include "app/settings/recent_files.h"
#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "base/file_stamp.h"
#include "base/replace_files.h"
#include "fsfile/fs_errors.h"
#include "fsfile/properties_store.h"
#include "model/document_edit.h"
#include "model/menu_document.h"
#include "model/row_list.h"
#include "res/main_window_layout.h"
#include "ui/document_commands.h"
#include "ui/edit_dialog_support.h"
#include "ui/preview_walk.h"
#include "ui/row_table_model.h"
#include "vocab/function_database.h"
#include "vocab/language.h"
#include "vocab/link_kinds.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace zelkor {

class DiskChangeBar;
class EditorDocument;
class FindingsWindow;
class FirmwarePanel;
struct LintFinding;
class PreviewPane;
class HeaderPanel;
class RowListPanel;
class RowTableModel;

// The editor's window (layout 100): the menu bar of the interface language,
// the document header in its upper part (HeaderPanel), the softkey and item
// lists below (a RowListPanel each) and a status line. The layout's size is
// the window's minimum size; the lists grow with the window. The window
// wires these parts to the document (EditorDocument: the rows as the file
// stores them, the header, the undo history, the modified flag) and carries
// out the menu commands: the commands on whole documents (new menu, new
// list, open, save, save as, close), the Edit menu (undo, redo, the rows on
// the clipboard), the row commands, "Disable icons", the language switch,
// the two options, the about box, the recent files, files dropped on the
// window, the links between menus and the menu checks. Run it with exec();
// closing shows "Save changes?" for a modified document and writes the
// changed settings and recent files back.
//
// The window only wires: the edits of the user's actions are built by the
// plain functions of app/editor/header_edit and app/editor/row_edits, and the parts that
// are more than wiring have files of their own: the row commands
// (list_commands.cpp, clipboard_commands.cpp), the geometry and the column
// widths (window_geometry.cpp), the preview (window_preview.cpp), the title,
// status line and Edit menu (window_status.cpp), dropped files
// (dropped_files.cpp), the links between menus and the checks (menu_links.cpp).
class MainWindow : public QDialog, private DocumentView {
    Q_OBJECT

public:
    // Initialises the window for `db` (not owned; must outlive the window)
    // with the settings read at start, which are written back to
    // `settingsPath` at close when changed; the recent files are read from
    // there as well. A non-empty `file` is opened once the window is first
    // shown.
    MainWindow(const FunctionDatabase& db, const Settings& settings,
               std::filesystem::path settingsPath, QString file = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- document state -------------------------------------------------
    Language InterfaceLanguage() const override { return settings_.language.current; }
    const Settings& CurrentSettings() const { return settings_; }
    const FunctionDatabase& Database() const { return db_; }
    // The file the database was read from (empty: none): no save and no
    // settings write may write over it.
    void SetDatabaseFile(const std::string& path) { commands_->SetDatabaseFile(path); }
    EditorDocument& Editor() const { return *document_; }
    DocumentKind Kind() const;
    // Sets the document kind; the lists show the rows' icons for it.
    void SetKind(DocumentKind kind);
    // The modified flag and the current file name; either shows in the
    // window title: "main.fs* — Zelkor v<version>" (the file name alone, the
    // asterisk while modified), "Untitled* — ..." for a document not yet
    // saved, the caption alone without a document.
    bool IsModified() const;
    void SetModified(bool modified);
    const QString& CurrentFile() const { return commands_->CurrentFile(); }
    void SetCurrentFile(const QString& path);
    // The rows of the document, as the file stores them, with the row each
    // list view focuses.
    RowsInView<SoftkeyRow> Softkeys();
    RowsInView<ItemRow> Items();
    // The document's header has "Disable icons" (kDisableIconsCheck) on.
    bool IconsDisabled() const;

    // The action of menu command `command` (kCmd...) on the menu bar now shown.
    QAction* CommandAction(int command) const;
    QMenuBar* Menu() const { return menuBar_; }
    // The "Recent files" submenu of the File menu now shown: an entry per file,
    // "&<n> <file name>" with the full path as tool tip and status tip; grayed
    // while the list is empty.
    QMenu* RecentFilesMenu() const { return recentMenu_; }
    // The recent files, newest first (UTF-8 paths, absolute).
    const RecentFiles& RecentFileList() const { return commands_->Recent(); }
    // The two list views; their object names follow the language (softkeys
    // kSoftkeyListRussian / kSoftkeyListEnglish, items kItemListRussian /
    // kItemListEnglish).
    QTableView* SoftkeyView() const;
    QTableView* ItemView() const;
    // Under the lists: the file, the row counts, the storage options on.
    QLabel* StatusLine() const { return status_; }
    // The phone preview beside the lists (View, "Phone preview", F6); null
    // until it is first shown.
    PreviewPane* Preview() const { return preview_; }
    bool PreviewShown() const;

    // --- operations the document commands build on -----------------------
    // Carries out menu command `command` as the menu bar does; commands
    // grayed on the menu bar do nothing.
    void RunCommand(int command);

    // Delegates to DocumentCommands::New. Cancelled: the previous document, its kind and
    // its kNamesUnderIconsCheck/kDisableIconsCheck check state stay.
    // Accepted: "Save" and "Save as..." enabled.
    void NewDocument(DocumentKind kind);

    // Delegates to DocumentCommands::Open.
    void OpenDocument();

    // Delegates to DocumentCommands::OpenPath. On success the window shows the file:
    // both lists and kMenuNameFunctionList/kMenuIconList filled anew, the
    // lists and header controls enabled, "Save" and "Save as..." enabled; a
    // format error leaves the window as ResetToEmpty does.
    bool OpenPath(const QString& path);

    // Delegates to DocumentCommands::OpenChosen.
    bool OpenChosenFile(const QString& path);

    // The current file again from disk, as another program left it: the
    // focused rows stay where they were (the last row when the list got
    // shorter). Unsaved changes are dropped. False when the file did not open
    // (as OpenPath says).
    bool ReloadFromDisk();
    // The bar that tells another program changed the open file.
    DiskChangeBar* DiskBar() const { return diskBar_; }

    // Makes `header` the document's header as a new document's is taken
    // (EditableHeader; not as an edit) and shows it in the header controls,
    // which take input. A menu name from a function selects the entry of
    // kMenuNameFunctionList that stands for its id; an id the list lacks is
    // added, showing its display name (or itself).
    void ShowDocumentHeader(const DocumentHeader& header);

    // The document as the window shows it.
    MenuDocument Document() const;

    // Enables both lists, kMenuNameFunctionList, kMenuIconList and the eight list buttons.
    void EnableEditing();

    // Enables or grays "Save as..." and "Save".
    void SetSaveCommands(bool saveAs, bool save);

    // The empty state: no rows, first entries of kMenuNameFunctionList and kMenuIconList selected,
    // header controls, lists and list buttons disabled, kMenuNameEdit emptied, "Save"
    // and "Save as..." grayed, no current file, not modified, no history.
    // Check states and which of kNamesUnderIconsCheck/kDisableIconsCheck is shown stay.
    void ResetToEmpty();

    // Relabels the controls from the language's UiTextSet and sets the
    // option check marks.
    void ApplyLanguage();

    // The language switch (32782/32783). The current language: nothing.
    // Otherwise the menu bar, the labels, the column captions, kMenuNameFunctionList,
    // Qt's own texts and the default QLocale of the language. The document
    // stays as it was, nothing asked: its rows, header, file, modified mark,
    // undo history and the focused rows. Without a document the empty state
    // stays, and the focus goes to the item list, which alone takes it.
    void SwitchLanguage(Language language);

    // Delegates to DocumentCommands::AskSaveChanges.
    bool AskSaveChanges();

    // Delegates to DocumentCommands::Save. After a save, undoing back to the saved state
    // clears the modified mark again; on failure the mark stays as it was.
    bool SaveDocument(DocumentCommands::SaveKind kind);

    // "Close" (Ctrl+W): a modified document gets "Save changes?" first, and
    // Cancel keeps it; then the empty state, the window staying open.
    void CloseDocument();

    // Closes the window as Exit, button 2, Escape and the close box do: a
    // modified document gets "Save changes?" first, and Cancel keeps the
    // window open; then the changed settings (the window's size and column
    // widths and its place among them) are written back and the dialog ends. The recent
    // files are written back when they changed.
    void reject() override;

    // "Go to linked menu" (Ctrl+Enter, and the context menu of both lists):
    // the focused row of the list that has the focus (else the item list),
    // when its function is an FS-file link, opens the menu file it names,
    // looked up as zelkor-fs lint does under the folder of the current file
    // ("Save changes?" first). A link whose file is not there gives a
    // message naming the path looked for. True when the menu was opened.
    bool GoToLinkedMenu();
    // "Back" (Alt+Left): opens the menu the last link was followed from
    // again ("Save changes?" first) and focuses the row of the link.
    bool GoBack();
    // "Check...": the menu checks of zelkor-fs lint on the document as the
    // window shows it, in a window beside it; a double click on a finding
    // focuses its row.
    void CheckDocument();
    FindingsWindow* Findings() const { return findings_; }

    // The Edit menu's row commands on the selected rows of the list used
    // last (the item list at first), each one step: Copy puts them on the
    // clipboard in their order as JSON (kRowsMimeType and plain text), Cut
    // copies and deletes them, Paste inserts the clipboard's rows after the
    // focused row (a softkey pasted into the item list becomes an item, and
    // the reverse; more than 255 rows are refused with a message), Duplicate
    // inserts copies after the last of them. Cut, Copy and Paste act on the
    // focused text field instead when one has the focus.
    void CopyRow();
    void CutRow();
    void PasteRows();
    void DuplicateRow();
    // Select all: the whole text of the focused text field, else every row
    // of the list used last.
    void SelectAll();

    // Shows or hides the phone preview; the window grows or shrinks by its
    // width. The pane is made when it is first shown.
    void ShowPreview(bool shown);
    // "Export preview...": the preview at its scale as a PNG picture, named
    // in a save dialog that starts with the menu file's name.
    void ExportPreview();

    // The firmware panel (window_firmware.cpp). "Open folder..." asks for a
    // folder and opens it (OpenFolderPath): the panel is shown (and made
    // when first shown) and reads it; the folder is kept in the settings and
    // goes first among the recent files. False when no folder was opened.
    void OpenFolder();
    bool OpenFolderPath(const QString& folder);
    // Shows or hides the panel (View, "Firmware", F7); the window grows or
    // shrinks by its width.
    void ShowFirmwarePanel(bool shown);
    bool FirmwareShown() const;
    // The panel; null until it is first shown.
    FirmwarePanel* Firmware() const { return firmware_; }
    // "Find in folder..." (Ctrl+Shift+F): the panel's search, a folder asked
    // for first when none is open.
    void FindInFolder();

    // What tests put in place of the edit dialogs and of the file
    // replacements of saves.
    struct WindowSeams {
        // The runner gets the row to edit (null for a new one) and returns the
        // accepted row, or none for a cancelled dialog. Empty: the real dialog.
        std::function<std::optional<ItemRow>(const ItemRow* existing)> itemDialog;
        std::function<std::optional<SoftkeyRow>(const SoftkeyRow* existing)> softkeyDialog;
        // Makes steps of the file replacements fail (see ReplaceFiles); an
        // empty fault lets every step go on.
        void SetReplaceFault(ReplaceFault fault);
        DocumentCommands* commands = nullptr;
    };
    WindowSeams& Seams() { return seams_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A drag carrying a local ".fs" file is accepted (the first such file of
    // several counts); dropping it opens that file through OpenChosenFile
    // once the drop is over. Any other drag is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The DocumentView interface the document commands call.
    QWidget* Owner() override { return this; }
    std::string DefaultMenuName() override;
    void ShowDocument(bool opened) override;
    void ShowEmpty() override { ResetToEmpty(); }
    std::optional<ItemRow> AskFirstItem(DocumentKind kind) override;
    void ShowFileState() override;
    void FitColumns() override { FitColumnsToContent(); }
    void FileSaved() override;

    void MakeMenuBar();
    void ShowRecentFiles();
    void ShowDocumentTitle();
    void ConnectParts();
    void ShowListCaptions();
    void ShowEditCommands();
    void ShowStatus();
    void DocumentChanged();
    void ShowDocumentInPreview();
    // The open document shown anew after a language switch (window_language.cpp).
    void ShowDocumentInLanguage();
    // The width the preview and the firmware panel take at the window's
    // right, 0 while both are hidden.
    int PreviewColumn() const;
    // The least size and the size for the preview's column as it is now:
    // the window grows or shrinks by the change since the last call, so that
    // the lists keep their width.
    void MakeRoomForPreview();
    // A shown window that a pane made wider than the screen's room at its
    // right: moved left, then narrowed, down to its least width.
    void KeepRightEdgeOnScreen();
    // The least size as the layout, the preview's column and the changed-on-
    // disk bar need it.
    QSize LeastSize() const;
    // The changed-on-disk bar takes a band of its own above the softkeys'
    // group, the controls from there down moving below it: while it shows,
    // the least height grows by the band, and the window with it as far as
    // the screen lets it (beyond, the lists give the height). Hidden, the
    // window gives back what it grew.
    void MakeRoomForDiskBar();
    // The size and place the settings keep, within the screen's available
    // area; and the size and place of the window now kept for the next start.
    void PlaceAsKept();
    void KeepPlace();
    // Once shown: the window and its frame within the screen's available area.
    void KeepFrameOnScreen();
    // The status line shows `message` for a while, then the document's state.
    void ShowStatusMessage(const QString& message);
    // Widths the user gives the columns are kept in the settings.
    void ConnectColumnWidths();
    // The firmware panel: its width at the window's right (0 while hidden),
    // the menu it opens ("Save changes?" first) at `place`, the open file it
    // follows and the findings of the open document it shows.
    int FirmwareColumn() const;
    void OpenFromFirmware(const QString& path, std::optional<FsPlace> place);
    void FollowOpenFile();
    void ShowFirmwareFindings();
    // The folder the phone paths of the current file start from: the
    // firmware folder when the file lies in it, else the file's own.
    std::filesystem::path LinkRoot() const;
    // The menu checks of zelkor-fs lint on the document as the window shows
    // it; none when the document does not build (`showRefusal`: the
    // writer's refusal is shown then).
    std::optional<std::vector<LintFinding>> DocumentFindings(bool showRefusal);
    // The walk through the folder's menus in the preview (preview_walk.cpp):
    // item `index` of the menu shown chosen (its link followed, a notice for
    // an application or a menu not in the folder, else the item edited);
    // the phone's back key; the menu shown opened in the editor.
    void PreviewItemChosen(int index);
    void WalkBack();
    void OpenWalkedMenu();

    // The user changed the document's header to `after`: an edit of the
    // document (HeaderEditOf).
    void HeaderEdited(EditKind kind, const DocumentHeader& after, bool merge);
    void ToggleOption(int command);

    // The edit dialogs, through which Add and Edit go, for `existing` (null:
    // a new row). Each returns the accepted row, or none.
    std::optional<ItemRow> RunDialog(const ItemRow* existing);
    std::optional<SoftkeyRow> RunDialog(const SoftkeyRow* existing);
    // What the edit dialogs take from the window now.
    EditDialogContext DialogContext();

    // The row commands (list_commands.cpp) on the softkey list (`softkeys`)
    // or the item list: the signals of both list panels, Add, Edit of the
    // focused row, Del, Up or Down, a move to a row.
    void ConnectListPanels();
    void AddRow(bool softkeys);
    void EditRow(bool softkeys);
    void DeleteRow(bool softkeys, DeleteBy by);
    void MoveFocusedRow(bool softkeys, MoveDirection direction);
    void MoveRowTo(bool softkeys, int from, int to);
    template <typename Row>
    void AddTo(RowsInView<Row> list);
    template <typename Row>
    void EditIn(RowsInView<Row> list);
    // Applies the command's edit, or marks the document modified as it asks.
    void Carry(RowCommandEdit command);
    // Applies an edit that adds rows; one that would make the list too long
    // is refused with a message.
    void ApplyInsertion(DocumentEdit edit);
    // The list the Edit menu works on: the one that had the focus last.
    bool SoftkeysActive() const;
    // The text field that has the focus, which Cut, Copy and Paste then act
    // on (clipboard_commands.cpp); null when none has it.
    QLineEdit* FocusedTextField() const;
    // Cut, Copy, Paste, Duplicate and Select all enabled for the text field
    // or the selected rows; Paste of rows only while the clipboard holds rows
    // (FollowClipboard).
    void ShowRowCommands();
    void FollowClipboard();

    // The layout's controls follow the window's size (WindowAnchors).
    void RememberLayoutGeometry();
    void FitColumnsToContent();

    const FunctionDatabase& db_;
    Settings settings_;
    std::filesystem::path settingsPath_;
    QString commandLineFile_;
    bool started_ = false;
    QString caption_;  // the layout's caption, the end of every title

    EditorDocument* document_ = nullptr;
    std::unique_ptr<DocumentCommands> commands_;
    HeaderPanel* header_ = nullptr;
    RowListPanel* softkeyPanel_ = nullptr;
    RowListPanel* itemPanel_ = nullptr;
    bool hasDocument_ = false;     // a document is open or new (not the empty state)
    bool softkeysActive_ = false;  // the softkey list had the focus last
    bool clipboardHoldsRows_ = false;
    FunctionKind unlistedKind_ = FunctionKind::PhoneFunction;
    // The menus links were followed from, the last one last, with the list
    // and the row of the link.
    struct LinkStep {
        QString file;
        bool softkey = false;
        int row = -1;
    };
    std::vector<LinkStep> linkSteps_;
    FindingsWindow* findings_ = nullptr;
    // Focuses row `place` names in its list.
    void FocusPlace(const FsPlace& place);
    void ShowListContextMenu(bool softkeys, const QPoint& globalAt);

    WindowSeams seams_;

    QMenuBar* menuBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    RowTableModel* softkeyModel_ = nullptr;
    RowTableModel* itemModel_ = nullptr;
    QPushButton* exit_ = nullptr;  // 2
    QLabel* status_ = nullptr;
    PreviewPane* preview_ = nullptr;
    DiskChangeBar* diskBar_ = nullptr;
    FirmwarePanel* firmware_ = nullptr;
    PreviewWalk walk_;
    QTimer* firmwareFindings_ = nullptr;  // the findings wait for a pause in the edits
    // The geometry each control has at the layout's size, and that size.
    struct Anchored {
        QWidget* control;
        QRect atLayoutSize;
        ControlAnchor anchor;
    };
    std::vector<Anchored> layoutGeometry_;
    QSize layoutSize_;
    bool sizingColumns_ = false;     // column widths set by the window, not the user
    int previewRoom_ = 0;            // the width MakeRoomForPreview gave the preview
    int diskBarTop_ = 0;             // where the bar's band starts: the softkeys' group
    int diskBarRoom_ = 0;            // the band's height, 0 while the bar is hidden
    int diskBarGrowth_ = 0;          // the height the window grew for the band
    std::optional<QPoint> shownAt_;  // the window's place when it was first shown
    QSize placedSize_;               // the window's size as PlaceAsKept made it
    QTimer* statusMessageTime_ = nullptr;
};

}  // namespace zelkor
