#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "base/read_file.h"
#include "res/control_ids.h"
#include "res/main_window_layout.h"
#include "ui/about_box.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/document_files.h"
#include "ui/item_edit_dialog.h"
#include "ui/pictures.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/row_table_model.h"
#include "ui/softkey_edit_dialog.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

// The list buttons: add, delete, up, down.
constexpr int kSoftkeyButtons[4] = {kSoftkeyAddButton, kSoftkeyDeleteButton, kSoftkeyUpButton,
                                    kSoftkeyDownButton};
constexpr int kItemButtons[4] = {kItemAddButton, kItemDeleteButton, kItemUpButton,
                                 kItemDownButton};

bool IsCheckable(int command) {
    return command == kCmdRussian || command == kCmdEnglish || command == kCmdSaveName ||
           command == kCmdSaveUrl;
}

// The keys of the commands on whole documents; the menus show them in their
// own column beside the texts, in both languages.
QKeySequence ShortcutOf(int command) {
    switch (command) {
    case kCmdOpen:
        return QKeySequence(Qt::CTRL | Qt::Key_O);
    case kCmdSave:
        return QKeySequence(Qt::CTRL | Qt::Key_S);
    case kCmdSaveAs:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    case kCmdExit:
        return QKeySequence(Qt::CTRL | Qt::Key_Q);
    case kCmdGoToLink:
        return QKeySequence(Qt::CTRL | Qt::Key_Return);
    case kCmdBack:
        return QKeySequence(Qt::ALT | Qt::Key_Left);
    default:
        return {};
    }
}

// The first local file named "*.fs" (any letter case) among the drag's URLs,
// or empty.
QString DraggedFsFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".fs"), Qt::CaseInsensitive)) return path;
    }
    return {};
}

// Accepts a drag that carries a menu file, refuses any other.
void AnswerDrag(QDropEvent* event) {
    if (DraggedFsFile(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

// The form in which a file is kept among the recent files.
std::string RecentFormOf(const QString& path) {
    return ToUtf8(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

MainWindow::MainWindow(const FunctionDatabase& db, const Settings& settings,
                       std::filesystem::path settingsPath, QString file, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      db_(db),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      commandLineFile_(std::move(file)),
      recent_(ReadRecentFiles(settingsPath_)),
      recentAtStart_(recent_) {
    setObjectName(QString::number(kMainWindowLayoutId));
    const DialogLayout& layout = MainWindowLayout();
    setFont(DialogFont(layout));

    // The menu bar lies above the layout's controls. One view per list serves
    // both languages, its captions following the language: the layout's
    // lists of the English interface are not built.
    BuildMenuBar();
    const int menuHeight = menuBar_->sizeHint().height();
    BuildDialogControls(this, layout, menuHeight, {kSoftkeyListEnglish, kItemListEnglish});
    caption_ = windowTitle();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    UseStandardDialogLanguage(InterfaceLanguage());

    standardName_ = Control<QRadioButton>(this, kMenuNameStandardRadio);
    functions_ = Control<QComboBox>(this, kMenuNameFunctionList);
    otherName_ = Control<QRadioButton>(this, kMenuNameOtherRadio);
    nameEdit_ = Control<QLineEdit>(this, kMenuNameEdit);
    iconEnabled_ = Control<QCheckBox>(this, kMenuIconCheck);
    icons_ = Control<QComboBox>(this, kMenuIconList);
    iconPicture_ = Control<QLabel>(this, kMenuIconPicture);
    namesUnderIcons_ = Control<QCheckBox>(this, kNamesUnderIconsCheck);
    disableIcons_ = Control<QCheckBox>(this, kDisableIconsCheck);
    exit_ = Control<QPushButton>(this, kExitButton);

    softkeyView_ = Control<QTableView>(this, kSoftkeyListRussian);
    itemView_ = Control<QTableView>(this, kItemListRussian);
    softkeyModel_ = new RowTableModel(softkeys_, db_, this);
    itemModel_ = new RowTableModel(items_, db_, this);
    AttachRowTable(softkeyView_, softkeyModel_);
    AttachRowTable(itemView_, itemModel_);
    for (QTableView* view : {softkeyView_, itemView_}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // "Go to linked menu" on the row under the pointer.
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableView::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowListContextMenu(view, at); });
    }
    ShowListCaptions();
    // The name edit would take a dropped file's address as text.
    nameEdit_->installEventFilter(this);

    ApplyLanguage();
    FillFunctionList();
    FillBuiltinIconNames(icons_);
    ShowMenuIconPicture();
    standardName_->setChecked(true);
    SetKind(DocumentKind::Menu);  // "Items name under icon" is the box shown at start
    ConnectControls();
}

MainWindow::~MainWindow() {
    // The models let go of the lists' change listeners before the lists go.
    delete softkeyModel_;
    delete itemModel_;
}

void MainWindow::SetKind(DocumentKind kind) {
    documentKind_ = kind;
    ShowRowsFor(InterfaceLanguage(), kind);
}

void MainWindow::ShowRowsFor(Language language, DocumentKind kind) {
    softkeyModel_->SetDisplay(language, kind);
    itemModel_->SetDisplay(language, kind);
}

bool MainWindow::IconsDisabled() const {
    return disableIcons_->isChecked();
}

QAction* MainWindow::CommandAction(int command) const {
    return menuBar_->findChild<QAction*>(QString::number(command));
}

void MainWindow::BuildMenuBar() {
    const Language language = InterfaceLanguage();
    if (menuBar_ != nullptr) {
        // The old bar may be delivering the command that replaces it; its
        // keys must not compete with the new bar's until it is gone.
        for (QAction* action : menuBar_->findChildren<QAction*>()) action->setShortcut({});
        menuBar_->hide();
        menuBar_->setObjectName(QString());
        menuBar_->deleteLater();
    }
    recentMenu_ = nullptr;
    const QRect geometry = menuBar_ != nullptr ? menuBar_->geometry() : QRect();
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QString::number(MenuBarId(language)));
    menuBar_->setNativeMenuBar(false);

    QMenu* menu = nullptr;
    QMenu* submenu = nullptr;
    auto addCommand = [this](auto* owner, const MenuEntry& entry) {
        QAction* action = owner->addAction(FromUtf8(entry.text));
        action->setObjectName(QString::number(entry.command));
        action->setCheckable(IsCheckable(entry.command));
        action->setEnabled(!entry.grayed);
        action->setShortcut(ShortcutOf(entry.command));
        const int command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    };
    for (const MenuEntry& entry : MenuBarEntries(language)) {
        switch (entry.kind) {
        case MenuEntry::Kind::Menu:
            menu = menuBar_->addMenu(FromUtf8(entry.text));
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
            addCommand(menuBar_, entry);
            break;
        case MenuEntry::Kind::RecentFiles:
            if (menu != nullptr) {
                recentMenu_ = menu->addMenu(FromUtf8(entry.text));
                recentMenu_->setToolTipsVisible(true);
            }
            break;
        }
    }
    ShowRecentFiles();
    if (QAction* chosen = CommandAction(language == Language::English ? kCmdEnglish : kCmdRussian))
        chosen->setChecked(true);
    if (geometry.isValid()) menuBar_->setGeometry(geometry);
    menuBar_->show();
}

void MainWindow::ConnectControls() {
    connect(standardName_, &QRadioButton::clicked, this, [this] {
        if (standardName_->isChecked()) {
            functions_->setEnabled(true);
            nameEdit_->setEnabled(false);
            otherName_->setChecked(false);
        }
        SetModified(true);
    });
    connect(otherName_, &QRadioButton::clicked, this, [this] {
        if (otherName_->isChecked()) {
            functions_->setEnabled(false);
            nameEdit_->setEnabled(true);
            standardName_->setChecked(false);
        }
        SetModified(true);
    });
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(iconEnabled_, &QCheckBox::clicked, this, [this](bool checked) {
        icons_->setEnabled(checked);
        SetModified(true);
    });
    connect(functions_, &QComboBox::activated, this, [this] { SetModified(true); });
    connect(icons_, &QComboBox::currentIndexChanged, this, [this] { ShowMenuIconPicture(); });
    connect(icons_, &QComboBox::activated, this, [this] { SetModified(true); });
    connect(namesUnderIcons_, &QCheckBox::clicked, this, [this] { SetModified(true); });
    connect(disableIcons_, &QCheckBox::clicked, this, [this](bool checked) { DisableIcons(checked); });

    // Del: the item list keeps its last row; the softkey list may become empty.
    const std::pair<int, std::function<void()>> buttons[] = {
        {kSoftkeyAddButton, [this] { AddRow(softkeys_); }},
        {kSoftkeyDeleteButton, [this] { DeleteRow(softkeys_, 0); }},
        {kSoftkeyUpButton, [this] { MoveFocusedRow(softkeys_, MoveDirection::Up); }},
        {kSoftkeyDownButton, [this] { MoveFocusedRow(softkeys_, MoveDirection::Down); }},
        {kItemAddButton, [this] { AddRow(items_); }},
        {kItemDeleteButton, [this] { DeleteRow(items_, 1); }},
        {kItemUpButton, [this] { MoveFocusedRow(items_, MoveDirection::Up); }},
        {kItemDownButton, [this] { MoveFocusedRow(items_, MoveDirection::Down); }},
    };
    for (const auto& [id, command] : buttons) {
        connect(Control<QPushButton>(this, id), &QPushButton::clicked, this, command);
    }
    connect(exit_, &QPushButton::clicked, this, &MainWindow::reject);
}

void MainWindow::ShowListCaptions() {
    const Language language = InterfaceLanguage();
    softkeyModel_->SetColumns(SoftkeyColumnList(language));
    itemModel_->SetColumns(ItemColumnList(language));
    ApplyColumnWidths(softkeyView_, softkeyModel_);
    ApplyColumnWidths(itemView_, itemModel_);
    ShowRowsFor(language, documentKind_);
    const bool english = language == Language::English;
    softkeyView_->setObjectName(
        QString::number(english ? kSoftkeyListEnglish : kSoftkeyListRussian));
    itemView_->setObjectName(QString::number(english ? kItemListEnglish : kItemListRussian));
}

void MainWindow::FillFunctionList() {
    FillFunctionCombo(functions_, db_, InterfaceLanguage());
}

void MainWindow::ShowMenuIconPicture() {
    ShowBuiltinIconPicture(icons_, iconPicture_);
}

void MainWindow::SetListButtonsEnabled(bool enabled) {
    SetSoftkeyButtonsEnabled(enabled);
    for (int id : kItemButtons) Control<QPushButton>(this, id)->setEnabled(enabled);
}

void MainWindow::SetSoftkeyButtonsEnabled(bool enabled) {
    for (int id : kSoftkeyButtons) Control<QPushButton>(this, id)->setEnabled(enabled);
}

// --- document state shown in the title --------------------------------------

void MainWindow::SetModified(bool modified) {
    modified_ = modified;
    ShowDocumentTitle();
}

void MainWindow::SetCurrentFile(const QString& path) {
    currentFile_ = path;
    ShowDocumentTitle();
}

void MainWindow::ShowDocumentTitle() {
    if (currentFile_.isEmpty()) {
        setWindowTitle(caption_);
        return;
    }
    QString name = QFileInfo(currentFile_).fileName();
    // "[*]" is the platform title's modified mark; doubled it stands for itself.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (modified_) name += QLatin1Char('*');
    setWindowTitle(name + QStringLiteral(" \u2014 ") + caption_);
}

// --- recent files ------------------------------------------------------------

void MainWindow::ShowRecentFiles() {
    if (recentMenu_ == nullptr) return;
    for (QAction* action : recentMenu_->actions()) {
        recentMenu_->removeAction(action);
        action->deleteLater();  // it may be the entry being chosen
    }
    int number = 0;
    for (const std::string& file : recent_) {
        const QString path = FromUtf8(file);
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = recentMenu_->addAction(QStringLiteral("&") + QString::number(++number) +
                                                 QLatin1Char(' ') + name);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(action->toolTip());
        connect(action, &QAction::triggered, this, [this, path] { OpenChosenFile(path); });
    }
    recentMenu_->menuAction()->setEnabled(!recent_.empty());
}

void MainWindow::NoteRecentFile(const QString& path) {
    AddRecentFile(recent_, RecentFormOf(path));
    ShowRecentFiles();
}

bool MainWindow::OpenChosenFile(const QString& path) {
    // Nothing is asked or discarded for a file that cannot be read.
    if (const FileRead probe = ReadFileStart(LocalPath(path), 0); !probe.ok()) {
        if (!QFileInfo::exists(path) && RemoveRecentFile(recent_, RecentFormOf(path))) {
            ShowRecentFiles();
        }
        ReportFileError(this, FileAction::Open, LocalPath(path), probe.errorNumber,
                        InterfaceLanguage());
        return false;
    }
    if (modified_ && !AskSaveChanges()) return false;
    return OpenPath(path);
}

// --- dropped files -----------------------------------------------------------

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    AnswerDrag(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    AnswerDrag(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFsFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag ends first; the question and the messages come after it.
    QTimer::singleShot(0, this, [this, path] { OpenChosenFile(path); });
}

void MainWindow::RunCommand(int command) {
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
    case kCmdSaveAs:
        if (QAction* action = CommandAction(command); action != nullptr && action->isEnabled()) {
            SaveDocument(command == kCmdSave ? SaveKind::Save : SaveKind::SaveAs);
        }
        break;
    case kCmdExit:
        reject();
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
    default:
        break;
    }
    // A click on a checkable item toggles it by itself; the marks follow the state.
    const Language language = InterfaceLanguage();
    if (QAction* a = CommandAction(kCmdRussian)) a->setChecked(language == Language::Russian);
    if (QAction* a = CommandAction(kCmdEnglish)) a->setChecked(language == Language::English);
    if (QAction* a = CommandAction(kCmdSaveName)) a->setChecked(settings_.saveName.current);
    if (QAction* a = CommandAction(kCmdSaveUrl)) a->setChecked(settings_.saveUrl.current);
}

void MainWindow::ToggleOption(int command) {
    HeldSetting<bool>& option = command == kCmdSaveName ? settings_.saveName : settings_.saveUrl;
    option.current = !option.current;
    if (QAction* action = CommandAction(command)) action->setChecked(option.current);
}

void MainWindow::ApplyLanguage() {
    const UiTextSet& texts = UiTexts(InterfaceLanguage());
    Control<QGroupBox>(this, kMenuNameGroup)->setTitle(FromUtf8(texts.menuNameGroup));
    Control<QGroupBox>(this, kMenuIconGroup)->setTitle(FromUtf8(texts.menuIconGroup));
    Control<QGroupBox>(this, kSoftkeysGroup)->setTitle(FromUtf8(texts.softkeysGroup));
    Control<QGroupBox>(this, kMenuItemsGroup)->setTitle(FromUtf8(texts.menuItemsGroup));
    namesUnderIcons_->setText(FromUtf8(texts.itemsNameUnderIcon));
    disableIcons_->setText(FromUtf8(texts.disableIcons));
    iconEnabled_->setText(FromUtf8(texts.enableMenuIcon));
    standardName_->setText(FromUtf8(texts.standardRadio));
    otherName_->setText(FromUtf8(texts.otherRadio));
    SetCurrentFile({});
    if (QAction* a = CommandAction(kCmdSaveName)) a->setChecked(settings_.saveName.current);
    if (QAction* a = CommandAction(kCmdSaveUrl)) a->setChecked(settings_.saveUrl.current);
    SetModified(false);
}

void MainWindow::SwitchLanguage(Language language) {
    if (language == InterfaceLanguage()) return;
    if (modified_ && !AskSaveChanges()) return;
    settings_.language.current = language;
    UseStandardDialogLanguage(language);
    BuildMenuBar();
    ApplyLanguage();
    softkeys_.Clear();
    items_.Clear();
    ShowListCaptions();
    FillFunctionList();
    ResetToEmpty();
    ShowMenuIconPicture();
}

void MainWindow::ResetToEmpty() {
    nameAsRead_.clear();
    softkeys_.Clear();
    items_.Clear();
    functions_->setCurrentIndex(functions_->count() > 0 ? 0 : -1);
    icons_->setCurrentIndex(icons_->count() > 0 ? 0 : -1);
    standardName_->setEnabled(false);
    otherName_->setEnabled(false);
    icons_->setEnabled(false);
    nameEdit_->clear();
    nameEdit_->setEnabled(false);
    iconEnabled_->setEnabled(false);
    namesUnderIcons_->setEnabled(false);
    disableIcons_->setEnabled(false);
    softkeyView_->setEnabled(false);
    itemView_->setEnabled(false);
    functions_->setEnabled(false);
    SetListButtonsEnabled(false);
    SetSaveCommands(false, false);
    SetCurrentFile({});
    SetModified(false);
}

void MainWindow::SetSaveCommands(bool saveAs, bool save) {
    if (QAction* a = CommandAction(kCmdSaveAs)) a->setEnabled(saveAs);
    if (QAction* a = CommandAction(kCmdSave)) a->setEnabled(save);
}

void MainWindow::EnableEditing() {
    softkeyView_->setEnabled(true);
    itemView_->setEnabled(true);
    functions_->setEnabled(true);
    icons_->setEnabled(true);
    SetListButtonsEnabled(true);
}

DocumentHeader MainWindow::HeaderFromControls() const {
    DocumentHeader header;
    header.documentKind = documentKind_;
    header.nameFromFunction = standardName_->isChecked();
    // The function entries stand for their ids, which may share a name.
    if (header.nameFromFunction) {
        header.name = ToUtf8(SelectedComboId(functions_));
    } else {
        const QString text = nameEdit_->text();
        header.name = !nameAsRead_.empty() && text == FromUtf8(nameAsRead_) ? nameAsRead_
                                                                           : ToUtf8(text);
    }
    header.iconEnabled = iconEnabled_->isChecked();
    header.iconName = ToUtf8(SelectedComboId(icons_));
    header.itemsNameUnderIcon = namesUnderIcons_->isChecked();
    header.disableIcons = disableIcons_->isChecked();
    return header;
}

MenuDocument MainWindow::Document() const {
    return MenuDocument{HeaderFromControls(), softkeys_.Rows(), items_.Rows()};
}

void MainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!commandLineFile_.isEmpty()) {
        QTimer::singleShot(0, this, [this] { OpenPath(commandLineFile_); });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameEdit_) {
        // A dragged menu file is the window's; text drops stay the edit's.
        const bool drag = event->type() == QEvent::DragEnter ||
                          event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
        if (drag && !DraggedFsFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            if (event->type() == QEvent::Drop) {
                dropEvent(static_cast<QDropEvent*>(event));
            } else {
                AnswerDrag(static_cast<QDropEvent*>(event));
            }
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    const bool softkeys = watched == softkeyView_ || watched == softkeyView_->viewport();
    const bool items = watched == itemView_ || watched == itemView_->viewport();
    if (!softkeys && !items) return QDialog::eventFilter(watched, event);
    // The keys and the double click edit or delete the row of that list.
    auto edit = [this, softkeys] { softkeys ? EditRow(softkeys_) : EditRow(items_); };

    if (event->type() == QEvent::KeyPress && (watched == softkeyView_ || watched == itemView_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Enter follows the row's link.
            if (key->modifiers() & Qt::ControlModifier) {
                GoToLinkedMenu();
                return true;
            }
            edit();
            return true;
        case Qt::Key_Space:
            edit();
            return true;
        case Qt::Key_Delete:
            // The Delete key keeps one row in both lists.
            softkeys ? DeleteRow(softkeys_, 1) : DeleteRow(items_, 1);
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched != softkeyView_ && watched != itemView_) {
        edit();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

template <typename Row>
void MainWindow::AddRow(RowList<Row>& list) {
    if (list.Count() >= static_cast<int>(kMaxRows)) return;
    std::optional<Row> row = RunDialog(static_cast<const Row*>(nullptr));
    if (!row) return;
    list.Append(std::move(*row));
    SetModified(true);
}

template <typename Row>
void MainWindow::DeleteRow(RowList<Row>& list, int keep) {
    if (list.Count() <= keep) return;
    if (list.Focused() >= 0) list.Remove(list.Focused());
    SetModified(true);
}

template <typename Row>
void MainWindow::MoveFocusedRow(RowList<Row>& list, MoveDirection direction) {
    if (list.Count() < 2) return;
    MoveRow(list, direction);
    SetModified(true);
}

template <typename Row>
void MainWindow::EditRow(RowList<Row>& list) {
    const int focused = list.Focused();
    if (focused < 0) return;
    // The dialog loads a copy: the row stays as it is until it is accepted.
    const Row existing = list.At(focused);
    std::optional<Row> row = RunDialog(&existing);
    if (!row) return;
    list.Replace(focused, std::move(*row));
    SetModified(true);
}

void MainWindow::DisableIcons(bool disable) {
    if (items_.Count() == 0) return;
    std::vector<ItemRow> rows = items_.Rows();
    ApplyDisableIcons(rows, disable);
    const int focused = items_.Focused();
    items_.Assign(std::move(rows));
    items_.SetFocused(focused);
    // Every row's icons changed: the document has changes to save.
    SetModified(true);
}

// --- the edit dialogs --------------------------------------------------------

EditDialogContext MainWindow::DialogContext() {
    return EditDialogContext{InterfaceLanguage(), documentKind_, IconsDisabled(), &db_,
                             &unlistedKind_};
}

std::optional<ItemRow> MainWindow::RunDialog(const ItemRow* existing) {
    if (itemRunner_) return itemRunner_(existing);
    return RunItemEditDialog(this, DialogContext(), existing);
}

std::optional<SoftkeyRow> MainWindow::RunDialog(const SoftkeyRow* existing) {
    if (softkeyRunner_) return softkeyRunner_(existing);
    return RunSoftkeyEditDialog(this, DialogContext(), existing);
}

}  // namespace zelkor
