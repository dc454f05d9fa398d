/*
 * Builds the editor's main window from its layout and ties the header, the two row lists, the menu
 * bar, the preview and the firmware panel to one document. A menu command enters at RunCommand and
 * goes on to the document commands, the row commands or the undo history. Changes to the document
 * come back as signals, and DocumentChanged then brings the lists, title, status line, preview and
 * findings up to date. ShowDocument and ResetToEmpty switch between an open document and the empty
 * window, which hasDocument_ tells apart. The constructor's order matters, since later parts look
 * up controls made by earlier ones.
 */
#include "ui/main_window.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "app/editor/editor_document.h"
#include "app/editor/header_edit.h"
#include "app/texts/editor_texts.h"
#include "res/control_ids.h"
#include "res/main_window_layout.h"
#include "ui/about_box.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/disk_change_bar.h"
#include "ui/firmware_panel.h"
#include "ui/header_panel.h"
#include "ui/menu_bar.h"
#include "ui/pictures.h"
#include "ui/preview_pane.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/row_list_panel.h"
#include "ui/row_table_model.h"

namespace zelkor {

namespace {

// The list buttons: add, delete, up, down.
constexpr std::array<int, 4> kSoftkeyButtons = {kSoftkeyAddButton, kSoftkeyDeleteButton,
                                                kSoftkeyUpButton, kSoftkeyDownButton};
// Add, delete, up, down is also the order in which ApplyLanguage hands over the button tips; the
// two must stay in step.
constexpr std::array<int, 4> kItemButtons = {kItemAddButton, kItemDeleteButton, kItemUpButton,
                                             kItemDownButton};

}  // namespace

// CustomizeWindowHint turns off the default title bar hints, so the window has just the buttons
// listed here. The parts are made first, then filled and reset to empty, and connected only after
// that, so the first filling does not run the handlers of ConnectParts.
MainWindow::MainWindow(const FunctionDatabase& db, const Settings& settings,
                       std::filesystem::path settingsPath, QString file, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      db_(db),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      commandLineFile_(std::move(file)) {
    setObjectName(QString::number(kMainWindowLayoutId));
    const DialogLayout& layout = MainWindowLayout();
    // Set before the controls are built, because child widgets inherit the window's font.
    setFont(DialogFont(layout));
    document_ = new EditorDocument(this);
    DocumentView& view = *this;
    commands_ = std::make_unique<DocumentCommands>(view, *document_, settings_, settingsPath_);
    seams_.commands = commands_.get();

    // The menu bar lies above the layout's controls. One view per list serves
    // both languages, its captions following the language: the layout's
    // lists of the English interface are not built.
    MakeMenuBar();
    // The bar's height is needed first, as the controls are moved down by it; the bar gets its
    // place only afterwards, when the window's width is known.
    const int menuHeight = menuBar_->sizeHint().height();
    BuildDialogControls(this, layout, menuHeight, {kSoftkeyListEnglish, kItemListEnglish});
    caption_ = windowTitle();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    UseStandardDialogLanguage(InterfaceLanguage());

    // No button is the window's default: Enter goes to the lists, and
    // elsewhere does nothing.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Both calls are needed: push buttons in a QDialog are auto-default from the start, and
        // such a button becomes the default one as soon as it has the focus.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    exit_ = Control<QPushButton>(this, kExitButton);

    // The status line takes the row of Exit, from the left edge of the lists.
    status_ = new QLabel(this);
    status_->setObjectName(QString::number(kStatusLine));
    const QRect items = Control<QWidget>(this, kMenuItemsGroup)->geometry();
    const QRect exit = exit_->geometry();
    // The label starts 4 pixels inside the group and ends 8 before Exit. With the group at 10 and
    // Exit at 300 it starts at 14 and is 300 - 10 - 12 = 278 wide, so it ends at 292.
    status_->setGeometry(items.left() + 4, exit.top(), exit.left() - items.left() - 12,
                         exit.height());
    // Text that looks like markup is shown as it stands; by default a QLabel would guess and might
    // render it.
    status_->setTextFormat(Qt::PlainText);

    header_ = new HeaderPanel(this, db_, *document_);
    // Each model works on the document's own list, not on a copy, which is why the destructor has
    // to delete the models ahead of the lists.
    softkeyModel_ = new RowTableModel(document_->Softkeys(), db_, this);
    itemModel_ = new RowTableModel(document_->Items(), db_, this);
    softkeyPanel_ = new RowListPanel(this, Control<QTableView>(this, kSoftkeyListRussian),
                                     softkeyModel_, kSoftkeyButtons);
    itemPanel_ = new RowListPanel(this, Control<QTableView>(this, kItemListRussian), itemModel_,
                                  kItemButtons);
    ShowListCaptions();
    diskBar_ = new DiskChangeBar(
        this,
        {[this] {
             return PairStamps{commands_->KnownStamp(), commands_->KnownPropertiesStamp()};
         },
         [this] { return IsModified(); }, [this] { return ReloadFromDisk(); },
         [this] { MakeRoomForDiskBar(); }},
        InterfaceLanguage());
    // The name edit would take a dropped file's address as text.
    header_->NameEdit()->installEventFilter(this);
    // The action is looked up at each call and must not be kept: a language switch replaces the
    // menu bar and with it all its actions.
    header_->UseDocumentHistory(
        [this](bool redo) { return CommandAction(redo ? kCmdRedo : kCmdUndo); });

    ApplyLanguage();
    header_->FillLists(InterfaceLanguage());
    ResetToEmpty();
    // "Items name under icon" is the box shown at start.
    header_->Show(DocumentHeader{.documentKind = DocumentKind::Menu,
                                 .nameFromFunction = true,
                                 .iconName = BuiltinIconFor({})},
                  InterfaceLanguage());
    // The document's signals are not connected yet, so this relies on SetKind calling
    // DocumentChanged itself to bring the display up to date.
    SetKind(DocumentKind::Menu);
    ConnectParts();

    // Taken before the preview or the firmware panel can change the window's geometry; PlaceAsKept
    // comes after both.
    RememberLayoutGeometry();
    // The pane, when it was shown last time, is made now; the size kept
    // includes it.
    if (settings_.preview.current) ShowPreview(true);
    if (settings_.firmwarePanel.current) ShowFirmwarePanel(true);
    PlaceAsKept();
    ShowEditCommands();
    ShowStatus();
}

MainWindow::~MainWindow() {
    // Destroying the children and the history emits signals (focus changes,
    // the undo stack emptied); disconnect them so that no slot runs on the
    // half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    // The history is named separately, so that it is cut off even if it is not among the window's
    // children that the next line goes through.
    disconnect(&document_->History(), nullptr, this, nullptr);
    // findChildren searches the whole tree, so objects nested inside other parts are disconnected
    // too.
    for (QObject* part : findChildren<QObject*>()) disconnect(part, nullptr, this, nullptr);
    // The models clear the lists' change listeners, so they are deleted before the lists.
    delete softkeyModel_;
    // Deleting a child takes it off its parent's list, so the window does not delete the models a
    // second time.
    delete itemModel_;
}

// --- the parts and their wiring -------------------------------------------------

void MainWindow::ConnectParts() {
    connect(document_, &EditorDocument::changed, this, &MainWindow::DocumentChanged);
    connect(document_, &EditorDocument::modifiedChanged, this, [this] { ShowDocumentTitle(); });
    connect(&document_->History(), &QUndoStack::indexChanged, this, [this] { ShowEditCommands(); });
    // Undo and redo change the header the controls show.
    connect(document_, &EditorDocument::headerChanged, this, [this] {
        // ResetToEmpty clears hasDocument_ before it resets the document, so a header change
        // during the reset does not fill the controls again.
        if (hasDocument_) header_->Follow(InterfaceLanguage());
    });
    connect(header_, &HeaderPanel::edited, this, &MainWindow::HeaderEdited);
    // When the user finishes a field, merging ends, so the next header edit starts an undo step of
    // its own instead of joining the last one.
    connect(header_, &HeaderPanel::editingFinished, document_, &EditorDocument::EndMerge);
    ConnectListPanels();
    ConnectColumnWidths();
    // The preview's focused item is the item list's focused row.
    connect(itemModel_, &RowTableModel::listChanged, this, [this] {
        // While walk_ is walking, the list's focus is not pushed into the preview.
        if (PreviewShown() && !walk_.Walking()) preview_->SetFocusedItem(Items().Focused());
    });
    // Exit ends in reject like the menu's Exit command, so both ask about unsaved changes.
    connect(exit_, &QPushButton::clicked, this, &MainWindow::reject);
}

// Refreshes whatever depends on the document. SetKind and ShowDocument also call it directly, and
// the constructor does so through SetKind with no document open, so each step here has to cope
// with empty lists.
void MainWindow::DocumentChanged() {
    const DocumentHeader& header = document_->Header();
    softkeyModel_->SetDisplay(InterfaceLanguage(), header.documentKind);
    itemModel_->SetDisplay(InterfaceLanguage(), header.documentKind);
    ShowEditCommands();
    ShowStatus();
    ShowDocumentTitle();
    ShowDocumentInPreview();
    ShowFirmwareFindings();
}

void MainWindow::HeaderEdited(EditKind kind, const DocumentHeader& after, bool merge) {
    const RowsInView<ItemRow> items = Items();
    // The new header is compared with the one still in the document, so nothing may be written to
    // the document before this call. The result has up to two parts, and either may be absent.
    HeaderEditResult result =
        HeaderEditOf(document_->Header(), items.Rows(), items.Focused(), after, kind);
    // The part that undo does not cover is set first; the undoable edit is then applied on top of
    // it.
    if (result.outsideHistory) document_->SetHeaderOutsideHistory(*result.outsideHistory);
    if (result.edit) document_->Apply(std::move(*result.edit), merge);
}

DocumentKind MainWindow::Kind() const { return document_->Kind(); }

void MainWindow::SetKind(DocumentKind kind) {
    document_->SetKind(kind);
    DocumentChanged();
}

bool MainWindow::IsModified() const { return document_->IsModified(); }

// The pair is made anew at each call from the document's list and its model, so it costs little
// and callers need not keep it.
RowsInView<SoftkeyRow> MainWindow::Softkeys() { return {document_->Softkeys(), *softkeyModel_}; }

RowsInView<ItemRow> MainWindow::Items() { return {document_->Items(), *itemModel_}; }

QTableView* MainWindow::SoftkeyView() const { return softkeyPanel_->View(); }

QTableView* MainWindow::ItemView() const { return itemPanel_->View(); }

bool MainWindow::IconsDisabled() const { return document_->Header().disableIcons; }

// Actions are found by object name, which is the command's number as text. The result is null when
// the bar has no such action, so callers test it. Only the current bar is searched, never one that
// waits for its deletion.
QAction* MainWindow::CommandAction(int command) const {
    return menuBar_->findChild<QAction*>(QString::number(command));
}

void MainWindow::MakeMenuBar() {
    const Language language = InterfaceLanguage();
    QRect geometry;
    bool saveAs = false;
    bool save = false;
    if (menuBar_ != nullptr) {
        // A new bar knows nothing of the open document, so the enabled state of the two save
        // commands is carried over from the old one.
        saveAs = CommandAction(kCmdSaveAs)->isEnabled();
        save = CommandAction(kCmdSave)->isEnabled();
        // The old bar may still be dispatching the command that replaces it, so
        // it is not deleted at once; its shortcuts are cleared so that they do
        // not clash with the new bar's.
        for (QAction* action : menuBar_->findChildren<QAction*>()) action->setShortcuts({});
        geometry = menuBar_->geometry();
        menuBar_->hide();
        // Without its name the old bar can no longer be mistaken for the new one in a lookup by
        // name while it waits for deletion.
        menuBar_->setObjectName(QString());
        menuBar_->deleteLater();
    }
    const BuiltMenuBar built =
        BuildMenuBar(this, language, [this](int command) { RunCommand(command); });
    menuBar_ = built.bar;
    recentMenu_ = built.recentFiles;
    ShowRecentFiles();
    if (QAction* chosen = CommandAction(language == Language::English ? kCmdEnglish : kCmdRussian))
        chosen->setChecked(true);
    if (QAction* preview = CommandAction(kCmdPreview)) preview->setChecked(PreviewShown());
    if (QAction* panel = CommandAction(kCmdFirmwarePanel)) panel->setChecked(FirmwareShown());
    // On the first build there is no old bar and the rectangle is still invalid. The constructor
    // then places the bar itself, and ResetToEmpty sets the save commands.
    if (geometry.isValid()) {
        menuBar_->setGeometry(geometry);
        SetSaveCommands(saveAs, save);
    }
    // A child widget added to a window that is already visible stays hidden until it is shown, as
    // happens on a language switch.
    menuBar_->show();
}

// --- the window as the document commands see it -----------------------------

std::string MainWindow::DefaultMenuName() {
    return ToUtf8(FirstFunctionId(db_, InterfaceLanguage()));
}

// Opened documents get freshly filled header lists, while any other document starts from cleared
// controls. Both paths then show the header, enable input and saving, and refresh the rest.
void MainWindow::ShowDocument(bool opened) {
    if (opened) {
        header_->FillLists(InterfaceLanguage());
    } else {
        header_->Clear();
    }
    // Set before the header is shown and the display refreshed, so that whatever asks for the
    // state already sees an open document.
    hasDocument_ = true;
    EnableEditing();
    header_->Show(document_->Header(), InterfaceLanguage());
    header_->EnableInput();
    SetSaveCommands(true, true);
    DocumentChanged();
}

std::optional<ItemRow> MainWindow::AskFirstItem(DocumentKind kind) {
    // The item dialog opens with the new kind and the style box of that kind
    // unchecked; a cancelled dialog restores both.
    const bool menu = kind == DocumentKind::Menu;
    QCheckBox* styleBox = menu ? header_->NamesUnderIcons() : header_->DisableIcons();
    const bool styleWasChecked = styleBox->isChecked();
    // A copy, because the document's header is overwritten below and a cancelled dialog needs the
    // old one back.
    const DocumentHeader previous = document_->Header();
    DocumentHeader during = previous;
    during.documentKind = kind;
    (menu ? during.itemsNameUnderIcon : during.disableIcons) = false;
    // DialogContext reads the kind and the icon setting from the document, so the header must
    // change before the dialog runs. For a list the dialog then sees DocumentKind::List with icons
    // not disabled. The change stays outside the history, so undo never stops at it.
    document_->SetHeaderOutsideHistory(during);
    styleBox->setChecked(false);
    std::optional<ItemRow> first = RunDialog(static_cast<const ItemRow*>(nullptr));
    // Only a cancelled dialog is rolled back. After an accepted one the new kind and the unchecked
    // box stay for the caller to go on from.
    if (!first) {
        styleBox->setChecked(styleWasChecked);
        document_->SetHeaderOutsideHistory(previous);
    }
    return first;
}

void MainWindow::ShowFileState() {
    diskBar_->Watch(CurrentFile());
    // The preview's pictures are looked up in the current file's folder.
    ShowDocumentInPreview();
    ShowDocumentTitle();
    ShowStatus();
    ShowRecentFiles();
    FollowOpenFile();
}

// --- the commands on whole documents ----------------------------------------------

void MainWindow::NewDocument(DocumentKind kind) { commands_->New(kind); }

void MainWindow::OpenDocument() { commands_->Open(); }

bool MainWindow::OpenPath(const QString& path) { return commands_->OpenPath(path); }

// Opens the current file again and puts the focus back on the same row numbers. They are read
// beforehand, because opening replaces the rows.
bool MainWindow::ReloadFromDisk() {
    const int softkey = Softkeys().Focused();
    const int item = Items().Focused();
    if (!commands_->OpenPath(CurrentFile())) return false;
    if (softkey >= 0 && Softkeys().Count() > 0) {
        // The file may have become shorter: with row 7 focused and 5 rows left, min(7, 4) gives
        // the last row, 4. An empty list is skipped above, as it would give -1.
        Softkeys().SetFocused(std::min(softkey, Softkeys().Count() - 1));
    }
    if (item >= 0 && Items().Count() > 0) Items().SetFocused(std::min(item, Items().Count() - 1));
    return true;
}

bool MainWindow::OpenChosenFile(const QString& path) {
    // A folder's recent entry ends with "/".
    if (path.endsWith(QLatin1Char('/')) && OpenFolderPath(path)) return true;
    // Also reached when the path ends with a slash but could not be opened as a folder.
    return commands_->OpenChosen(path);
}

bool MainWindow::SaveDocument(DocumentCommands::SaveKind kind) { return commands_->Save(kind); }

bool MainWindow::AskSaveChanges() { return commands_->AskSaveChanges(); }

void MainWindow::ShowDocumentHeader(const DocumentHeader& header) {
    // Puts a new header over the present rows. The modified state is passed along unchanged, so
    // this by itself neither marks the document nor clears its mark.
    document_->Reset(MenuDocument{EditableHeader(header, DefaultMenuName()),
                                  document_->Softkeys().Rows(), document_->Items().Rows()},
                     IsModified());
    ShowDocument(false);
}

// QDialog sends Escape and the title bar's close button here too, so every usual way out passes
// the question about unsaved changes. If AskSaveChanges returns false, the window stays open with
// nothing written.
void MainWindow::reject() {
    if (IsModified() && !AskSaveChanges()) return;
    // Comes before the settings are written, so that they include the window's last place.
    KeepPlace();
    // Written once; a failure is shown, and the window closes all the same.
    commands_->WriteSettings();
    QDialog::reject();
}

void MainWindow::RunCommand(int command) {
    // A grayed command does nothing, whichever way it comes.
    if (QAction* action = CommandAction(command); action != nullptr && !action->isEnabled()) {
        return;
    }
    switch (command) {
        case kCmdNewMenu:
            NewDocument(DocumentKind::Menu);
            break;
        case kCmdNewList:
            NewDocument(DocumentKind::List);
            break;
        case kCmdOpen:
            OpenDocument();
            break;
        case kCmdGoToLink:
            GoToLinkedMenu();
            break;
        case kCmdBack:
            GoBack();
            break;
        case kCmdCheck:
            CheckDocument();
            break;
        case kCmdSave:
            // An untitled document is saved as, as in every editor.
            SaveDocument(CurrentFile().isEmpty() ? DocumentCommands::SaveKind::SaveAs
                                                 : DocumentCommands::SaveKind::Save);
            break;
        case kCmdSaveAs:
            SaveDocument(DocumentCommands::SaveKind::SaveAs);
            break;
        case kCmdClose:
            CloseDocument();
            break;
        case kCmdExit:
            reject();
            // Leaves at once, as the marks below do not matter to a closing window.
            return;
        case kCmdAbout:
            RunAboutBox(this);
            break;
        case kCmdRussian:
            SwitchLanguage(Language::Russian);
            break;
        case kCmdEnglish:
            SwitchLanguage(Language::English);
            break;
        case kCmdSaveName:
        case kCmdSaveUrl:
            ToggleOption(command);
            break;
        case kCmdUndo:
            document_->History().undo();
            break;
        case kCmdRedo:
            document_->History().redo();
            break;
        case kCmdCut:
            CutRow();
            break;
        case kCmdCopy:
            CopyRow();
            break;
        case kCmdPaste:
            PasteRows();
            break;
        case kCmdDuplicate:
            DuplicateRow();
            break;
        case kCmdSelectAll:
            SelectAll();
            break;
        case kCmdPreview:
            ShowPreview(!PreviewShown());
            break;
        case kCmdExportPreview:
            ExportPreview();
            break;
        case kCmdOpenFolder:
            OpenFolder();
            break;
        case kCmdFirmwarePanel:
            ShowFirmwarePanel(!FirmwareShown());
            break;
        case kCmdFindInFolder:
            FindInFolder();
            break;
        default:
            break;
    }
    // A click on a checkable item toggles it by itself; the marks follow the state.
    const Language language = InterfaceLanguage();
    // The language was read after the command, and the lookup finds the present bar, so after
    // SwitchLanguage the marks go to the new bar's actions.
    if (QAction* a = CommandAction(kCmdRussian)) a->setChecked(language == Language::Russian);
    if (QAction* a = CommandAction(kCmdEnglish)) a->setChecked(language == Language::English);
    if (QAction* a = CommandAction(kCmdSaveName)) a->setChecked(settings_.saveName.current);
    if (QAction* a = CommandAction(kCmdSaveUrl)) a->setChecked(settings_.saveUrl.current);
    if (QAction* a = CommandAction(kCmdPreview)) a->setChecked(PreviewShown());
    if (QAction* a = CommandAction(kCmdFirmwarePanel)) a->setChecked(FirmwareShown());
}

void MainWindow::ToggleOption(int command) {
    // Anything but kCmdSaveName means the address option, so callers may pass only these two
    // commands, as RunCommand does.
    HeldSetting<bool>& option = command == kCmdSaveName ? settings_.saveName : settings_.saveUrl;
    option.current = !option.current;
    if (QAction* action = CommandAction(command)) action->setChecked(option.current);
    ShowStatus();
}

// Sets the texts of the header, disk bar, groups and buttons only. The list captions and the
// header's choice lists are separate steps, which the constructor and SwitchLanguage take
// themselves.
void MainWindow::ApplyLanguage() {
    const Language language = InterfaceLanguage();
    const UiTextSet& texts = UiTexts(language);
    header_->ApplyLanguage(language);
    diskBar_->SetLanguage(language);
    const EditorTextSet& tips = EditorTexts(language);
    auto* softkeysGroup = Control<QGroupBox>(this, kSoftkeysGroup);
    auto* itemsGroup = Control<QGroupBox>(this, kMenuItemsGroup);
    softkeysGroup->setTitle(FromUtf8(texts.softkeysGroup));
    itemsGroup->setTitle(FromUtf8(texts.menuItemsGroup));
    softkeysGroup->setToolTip(FromUtf8(tips.softkeysTip));
    itemsGroup->setToolTip(FromUtf8(tips.itemsTip));
    softkeyPanel_->SetButtonTips({FromUtf8(tips.addSoftkey), FromUtf8(tips.deleteSoftkey),
                                  FromUtf8(tips.softkeyUp), FromUtf8(tips.softkeyDown)});
    itemPanel_->SetButtonTips({FromUtf8(tips.addItem), FromUtf8(tips.deleteItem),
                               FromUtf8(tips.itemUp), FromUtf8(tips.itemDown)});
    if (QAction* a = CommandAction(kCmdSaveName)) a->setChecked(settings_.saveName.current);
    if (QAction* a = CommandAction(kCmdSaveUrl)) a->setChecked(settings_.saveUrl.current);
    ShowEditCommands();
}

void MainWindow::SwitchLanguage(Language language) {
    if (language == InterfaceLanguage()) return;
    // Comes first, because the steps below ask InterfaceLanguage() for the language. The menu bar
    // is then rebuilt before ApplyLanguage, which sets check marks on its actions.
    settings_.language.current = language;
    UseStandardDialogLanguage(language);
    MakeMenuBar();
    ApplyLanguage();
    ShowListCaptions();
    header_->FillLists(language);
    // The firmware panel may not have been made yet.
    if (firmware_ != nullptr) firmware_->SetLanguage(language);
    if (hasDocument_) {
        ShowDocumentInLanguage();
        return;
    }
    ResetToEmpty();
    // The focus must not stay on Exit, where the next Enter would click it:
    // it moves to the item list, which accepts focus while empty (its keys
    // have no row to act on); its buttons stay grayed.
    ItemView()->setEnabled(true);
    ItemView()->setFocus();
}

void MainWindow::ResetToEmpty() {
    // Cleared first, so that signals raised by the reset below find no open document.
    hasDocument_ = false;
    linkSteps_.clear();
    // Only the name is dropped; the kind and the other header settings carry over into the empty
    // document.
    DocumentHeader header = document_->Header();
    header.name.clear();
    document_->Reset(MenuDocument{header, {}, {}}, false);
    header_->Clear();
    softkeyPanel_->SetEnabled(false);
    itemPanel_->SetEnabled(false);
    SetSaveCommands(false, false);
    SetCurrentFile({});
    SetModified(false);
    ShowEditCommands();
}

void MainWindow::SetSaveCommands(bool saveAs, bool save) {
    if (QAction* a = CommandAction(kCmdSaveAs)) a->setEnabled(saveAs);
    if (QAction* a = CommandAction(kCmdSave)) a->setEnabled(save);
}

void MainWindow::EnableEditing() {
    softkeyPanel_->SetEnabled(true);
    itemPanel_->SetEnabled(true);
    header_->EnableInput();
}

MenuDocument MainWindow::Document() const { return document_->Document(); }

void MainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again, for instance after being
    // minimized, but the steps below belong to the first one only.
    if (started_) return;
    started_ = true;
    KeepFrameOnScreen();
    // Read after the frame has been moved onto the screen, so it holds the corrected position.
    shownAt_ = pos();
    if (!commandLineFile_.isEmpty()) {
        // A folder opens in the firmware panel.
        QTimer::singleShot(0, this, [this] {
            // The zero timer runs this from the event loop, after the show event is done, so a
            // message about the file does not block the showing of the window. If the window is
            // destroyed earlier, the call is dropped.
            if (!OpenFolderPath(commandLineFile_)) OpenPath(commandLineFile_);
        });
    }
}

void MainWindow::WindowSeams::SetReplaceFault(ReplaceFault fault) {
    // The pointer is set in the window's constructor and is owned by commands_, so this works only
    // on the seams of a living window.
    commands->SetReplaceFault(std::move(fault));
}

}  // namespace zelkor
