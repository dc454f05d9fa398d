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

#include "model/kind_word.h"
#include "model/row_operations.h"
#include "res/main_window_layout.h"
#include "ui/about_box.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/item_edit_dialog.h"
#include "ui/pictures.h"
#include "ui/prompter.h"
#include "ui/row_table_model.h"
#include "ui/softkey_edit_dialog.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The icon the unchecked "Disable icons" gives every item.
constexpr std::string_view kDefaultListIcon = "I_HL_Calculator";

// The list buttons: add, delete, up, down.
constexpr int kSoftkeyButtons[4] = {1039, 1040, 1041, 1042};
constexpr int kItemButtons[4] = {1002, 1003, 1004, 1005};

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

    // The menu bar lies above the layout's controls. One view per list: the
    // layout's lists of the other language (1043, 1030) are not built, since
    // a view's captions follow the language.
    BuildMenuBar();
    const int menuHeight = menuBar_->sizeHint().height();
    BuildDialogControls(this, layout, menuHeight, {1043, 1030});
    caption_ = windowTitle();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    UseStandardDialogLanguage(InterfaceLanguage());

    standardName_ = Control<QRadioButton>(this, 1035);
    functions_ = Control<QComboBox>(this, 1036);
    otherName_ = Control<QRadioButton>(this, 1037);
    nameEdit_ = Control<QLineEdit>(this, 1038);
    iconEnabled_ = Control<QCheckBox>(this, 1007);
    icons_ = Control<QComboBox>(this, 1016);
    iconPicture_ = Control<QLabel>(this, 1027);
    namesUnderIcons_ = Control<QCheckBox>(this, 1028);
    disableIcons_ = Control<QCheckBox>(this, 1029);
    exit_ = Control<QPushButton>(this, 2);

    softkeyView_ = Control<QTableView>(this, 1000);
    itemView_ = Control<QTableView>(this, 1001);
    softkeyModel_ = new RowTableModel(softkeys_, this);
    itemModel_ = new RowTableModel(items_, this);
    AttachRowTable(softkeyView_, softkeyModel_);
    AttachRowTable(itemView_, itemModel_);
    for (QTableView* view : {softkeyView_, itemView_}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    ShowListCaptions();
    // The name edit would take a dropped file's address as text.
    nameEdit_->installEventFilter(this);

    ApplyLanguage();
    FillFunctionList();
    FillBuiltinIconNames(icons_);
    ShowMenuIconPicture();
    standardName_->setChecked(true);
    documentKind_ = DocumentKind::Menu;  // 1028 is the one shown at start
    ConnectControls();
}

MainWindow::~MainWindow() {
    // The models let go of the lists' change listeners before the lists go.
    delete softkeyModel_;
    delete itemModel_;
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

    const std::pair<int, std::function<void()>> buttons[] = {
        {1039, [this] { AddRow(Role::Softkeys); }},
        {1040, [this] { DeleteRow(Role::Softkeys); }},
        {1041, [this] { MoveFocusedRow(Role::Softkeys, MoveDirection::Up); }},
        {1042, [this] { MoveFocusedRow(Role::Softkeys, MoveDirection::Down); }},
        {1002, [this] { AddRow(Role::Items); }},
        {1003, [this] { DeleteRow(Role::Items); }},
        {1004, [this] { MoveFocusedRow(Role::Items, MoveDirection::Up); }},
        {1005, [this] { MoveFocusedRow(Role::Items, MoveDirection::Down); }},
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
    const bool english = language == Language::English;
    softkeyView_->setObjectName(QString::number(english ? 1043 : 1000));
    itemView_->setObjectName(QString::number(english ? 1030 : 1001));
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
    if (const FileStart probe = ReadFileStart(path, 0); !probe.ok()) {
        if (!QFileInfo::exists(path) && RemoveRecentFile(recent_, RecentFormOf(path))) {
            ShowRecentFiles();
        }
        ReportSystemError(this, probe.error);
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
    Control<QGroupBox>(this, 1031)->setTitle(FromUtf8(texts.menuNameGroup));
    Control<QGroupBox>(this, 1032)->setTitle(FromUtf8(texts.menuIconGroup));
    Control<QGroupBox>(this, 1033)->setTitle(FromUtf8(texts.softkeysGroup));
    Control<QGroupBox>(this, 1034)->setTitle(FromUtf8(texts.menuItemsGroup));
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
    buffer_.hasSubmenuIcon = false;
    buffer_.portalControl = false;
    buffer_.activeIfPortal = false;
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
    if (header.nameFromFunction) {
        header.name = functions_->currentIndex() >= 0 ? ToUtf8(functions_->currentText()) : "";
    } else {
        header.name = ToUtf8(nameEdit_->text());
    }
    header.iconEnabled = iconEnabled_->isChecked();
    header.iconName = icons_->currentIndex() >= 0 ? ToUtf8(icons_->currentText()) : "";
    header.itemsNameUnderIcon = namesUnderIcons_->isChecked();
    header.disableIcons = disableIcons_->isChecked();
    return header;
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
    const Role role = softkeys ? Role::Softkeys : Role::Items;

    if (event->type() == QEvent::KeyPress && (watched == softkeyView_ || watched == itemView_)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            EditRow(role);
            return true;
        case Qt::Key_Delete:
            DeleteRowByKey(role);
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched != softkeyView_ && watched != itemView_) {
        EditRow(role);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MainWindow::AddRow(Role role) {
    RowList& list = ListOf(role);
    if (list.Count() >= static_cast<int>(RowList::kMaxRows)) return;
    if (role == Role::Items) {
        buffer_.hasSubmenuIcon = false;
        buffer_.portalControl = false;
        buffer_.activeIfPortal = false;
    }
    buffer_.rowIndex = list.Count();
    buffer_.replaceRow = false;
    buffer_.editExisting = false;
    const bool accepted = role == Role::Items ? RunItemDialog() : RunSoftkeyDialog();
    if (!accepted) return;
    if (role == Role::Items) {
        WriteItemRow(items_, buffer_);
    } else {
        WriteSoftkeyRow(softkeys_, buffer_);
    }
    SetModified(true);
}

void MainWindow::DeleteRow(Role role) {
    RowList& list = ListOf(role);
    // The item list keeps its last row; the softkey list may become empty.
    const int keep = role == Role::Items ? 1 : 0;
    if (list.Count() <= keep) return;
    if (list.Focused() >= 0) list.Remove(list.Focused());
    RenumberRows(list);
    SetModified(true);
}

void MainWindow::DeleteRowByKey(Role role) {
    RowList& list = ListOf(role);
    // The Delete key keeps one row in both lists.
    if (list.Count() <= 1) return;
    if (list.Focused() >= 0) list.Remove(list.Focused());
    RenumberRows(list);
    SetModified(true);
}

void MainWindow::MoveFocusedRow(Role role, MoveDirection direction) {
    RowList& list = ListOf(role);
    if (list.Count() < 2) return;
    MoveRow(list, direction);
    SetModified(true);
}

void MainWindow::EditRow(Role role) {
    RowList& list = ListOf(role);
    const int focused = list.Focused();
    if (focused < 0) return;
    buffer_.rowIndex = focused;
    if (role == Role::Items) {
        ReadItemRow(items_, buffer_);
    } else {
        ReadSoftkeyRow(softkeys_, buffer_);
    }
    buffer_.editExisting = true;
    const bool accepted = role == Role::Items ? RunItemDialog() : RunSoftkeyDialog();
    buffer_.editExisting = false;
    if (!accepted) return;
    buffer_.replaceRow = true;
    if (role == Role::Items) {
        WriteItemRow(items_, buffer_);
    } else {
        WriteSoftkeyRow(softkeys_, buffer_);
    }
    SetModified(true);
}

void MainWindow::DisableIcons(bool disable) {
    if (items_.Count() == 0) return;
    for (int row = 0; row < items_.Count(); ++row) {
        if (disable) {
            items_.SetCell(row, 2, "");
            items_.SetCell(row, 3, "");
            items_.SetCell(row, 4, "");
        } else {
            KindWord kind = items_.Kind(row);
            kind = SetKindField(kind, 1, kAnimIconKindShift);
            kind = SetKindField(kind, 1, kStaticIconKindShift);
            items_.SetKind(row, kind);
            items_.SetCell(row, 2, kDefaultListIcon);
            items_.SetCell(row, 3, kDefaultListIcon);
        }
    }
    // Every row's icons changed: the document has changes to save.
    SetModified(true);
}

// --- the edit dialogs --------------------------------------------------------

EditDialogContext MainWindow::DialogContext() {
    return EditDialogContext{InterfaceLanguage(), documentKind_, IconsDisabled(), &db_,
                             &unlistedKind_};
}

bool MainWindow::RunItemDialog() {
    if (itemRunner_) return itemRunner_(buffer_);
    return RunItemEditDialog(this, DialogContext(), items_, buffer_);
}

bool MainWindow::RunSoftkeyDialog() {
    if (softkeyRunner_) return softkeyRunner_(buffer_);
    return RunSoftkeyEditDialog(this, DialogContext(), softkeys_, buffer_);
}

}  // namespace zelkor
