#include "ui/main_window.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include "app/editor_document.h"
#include "app/texts/editor_texts.h"
#include "base/read_file.h"
#include "res/control_ids.h"
#include "res/main_window_layout.h"
#include "ui/about_box.h"
#include "ui/dialog_builder.h"
#include "ui/document_files.h"
#include "ui/header_panel.h"
#include "ui/item_edit_dialog.h"
#include "ui/menu_bar.h"
#include "ui/pictures.h"
#include "ui/preview_export.h"
#include "ui/preview_pane.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/row_list_panel.h"
#include "ui/row_table_model.h"
#include "ui/softkey_edit_dialog.h"
#include "ui/system_error.h"

namespace zelkor {

namespace {

// The list buttons: add, delete, up, down.
constexpr std::array<int, 4> kSoftkeyButtons = {kSoftkeyAddButton, kSoftkeyDeleteButton,
                                                kSoftkeyUpButton, kSoftkeyDownButton};
constexpr std::array<int, 4> kItemButtons = {kItemAddButton, kItemDeleteButton, kItemUpButton,
                                             kItemDownButton};

// The widest a column grows to show its content when a file opens.
constexpr int kMaxContentWidth = 320;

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

// Rows measured for a column's width: about what a window shows, so that a
// large menu opens as fast as a small one.
constexpr int kMeasuredRows = 40;

// Characters of a long text measured first: when they alone fill the widest
// column, the rest of the text is not shaped.
constexpr int kMeasuredStart = 48;

// The width the texts of column `column` need, with the cell's margins, at
// most `limit`. Measuring stops at the first text that reaches the limit,
// so a column of long texts costs about one of them.
int ContentWidth(const QTableView* view, int column, int limit) {
    const QAbstractItemModel* model = view->model();
    const QFontMetrics metrics(view->font());
    const int margins =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    const int textLimit = limit - margins;
    int widest = 0;
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows && widest < textLimit; ++row) {
        const QString text = model->index(row, column).data().toString();
        int width =
            text.size() > kMeasuredStart ? metrics.horizontalAdvance(text.left(kMeasuredStart)) : 0;
        if (width < textLimit) width = metrics.horizontalAdvance(text);
        widest = std::max(widest, width);
    }
    return std::min(widest + margins, limit);
}

std::vector<int> ColumnWidths(const QTableView* view) {
    std::vector<int> widths;
    for (int c = 0; c < view->model()->columnCount(); ++c) widths.push_back(view->columnWidth(c));
    return widths;
}

}  // namespace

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
    setFont(DialogFont(layout));
    document_ = new EditorDocument(this);
    DocumentView& view = *this;
    commands_ = std::make_unique<DocumentCommands>(view, *document_, settings_, settingsPath_);

    // The menu bar lies above the layout's controls. One view per list serves
    // both languages, its captions following the language: the layout's
    // lists of the English interface are not built.
    MakeMenuBar();
    const int menuHeight = menuBar_->sizeHint().height();
    BuildDialogControls(this, layout, menuHeight, {kSoftkeyListEnglish, kItemListEnglish});
    caption_ = windowTitle();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    UseStandardDialogLanguage(InterfaceLanguage());

    // No button is the window's default: Enter belongs to the lists, and
    // elsewhere does nothing.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    exit_ = Control<QPushButton>(this, kExitButton);

    // The status line takes the row of Exit, from the left edge of the lists.
    status_ = new QLabel(this);
    status_->setObjectName(QString::number(kStatusLine));
    const QRect items = Control<QWidget>(this, kMenuItemsGroup)->geometry();
    const QRect exit = exit_->geometry();
    status_->setGeometry(items.left() + 4, exit.top(), exit.left() - items.left() - 12,
                         exit.height());
    status_->setTextFormat(Qt::PlainText);

    header_ = new HeaderPanel(this, db_);
    softkeyModel_ = new RowTableModel(document_->Softkeys(), db_, this);
    itemModel_ = new RowTableModel(document_->Items(), db_, this);
    softkeyPanel_ = new RowListPanel(this, Control<QTableView>(this, kSoftkeyListRussian),
                                     softkeyModel_, kSoftkeyButtons);
    itemPanel_ = new RowListPanel(this, Control<QTableView>(this, kItemListRussian), itemModel_,
                                  kItemButtons);
    ShowListCaptions();
    // The name edit would take a dropped file's address as text.
    header_->NameEdit()->installEventFilter(this);
    header_->UseDocumentHistory(
        [this](bool redo) { return CommandAction(redo ? kCmdRedo : kCmdUndo); });

    ApplyLanguage();
    header_->FillLists(InterfaceLanguage());
    ResetToEmpty();
    // "Items name under icon" is the box shown at start.
    header_->Show(DocumentHeader{.documentKind = DocumentKind::Menu, .nameFromFunction = true},
                  InterfaceLanguage());
    SetKind(DocumentKind::Menu);
    ConnectParts();

    RememberLayoutGeometry();
    // The pane, when it was shown last time, is made now; the size kept
    // includes it.
    if (settings_.preview.current) ShowPreview(true);
    if (settings_.windowWidth.current > 0 && settings_.windowHeight.current > 0) {
        resize(std::max(settings_.windowWidth.current, minimumWidth()),
               std::max(settings_.windowHeight.current, minimumHeight()));
    }
    ShowEditCommands();
    ShowStatus();
}

MainWindow::~MainWindow() {
    // What goes after this tells of it (the focus moving, the history
    // emptied); the window is no longer there to hear it.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(&document_->History(), nullptr, this, nullptr);
    for (QObject* part : findChildren<QObject*>()) disconnect(part, nullptr, this, nullptr);
    // The models let go of the lists' change listeners before the lists go.
    delete softkeyModel_;
    delete itemModel_;
}

// --- the parts and their wiring -------------------------------------------------

void MainWindow::ConnectParts() {
    connect(document_, &EditorDocument::changed, this, &MainWindow::DocumentChanged);
    connect(document_, &EditorDocument::modifiedChanged, this, [this] { ShowDocumentTitle(); });
    connect(&document_->History(), &QUndoStack::indexChanged, this, [this] { ShowEditCommands(); });
    // Undo and redo change the header the controls show.
    connect(document_, &EditorDocument::headerChanged, this, [this] {
        const DocumentHeader& header = document_->Header();
        if (hasDocument_ && header_->Read(header.documentKind) != header) {
            header_->Show(header, InterfaceLanguage());
        }
    });
    connect(header_, &HeaderPanel::edited, this, &MainWindow::HeaderEdited);
    connect(header_, &HeaderPanel::editingFinished, this, [this] {
        TakeHeaderFromControls();
        document_->EndMerge();
    });

    SoftkeyList& softkeys = document_->Softkeys();
    ItemList& items = document_->Items();
    // Del: the item list keeps its last row; the softkey list may become empty.
    // The Delete key keeps one row in both lists.
    connect(softkeyPanel_, &RowListPanel::addRequested, this,
            [this, &softkeys] { AddRow(softkeys); });
    connect(softkeyPanel_, &RowListPanel::editRequested, this,
            [this, &softkeys] { EditRow(softkeys); });
    connect(softkeyPanel_, &RowListPanel::deleteRequested, this, [this, &softkeys](bool byKey) {
        DeleteRow(softkeys, byKey ? 1 : 0, EditKind::DeleteSoftkey);
    });
    connect(softkeyPanel_, &RowListPanel::moveRequested, this,
            [this, &softkeys](MoveDirection direction) { MoveFocusedRow(softkeys, direction); });
    connect(softkeyPanel_, &RowListPanel::moveToRequested, this,
            [this, &softkeys](int from, int to) { MoveRowTo(softkeys, from, to); });
    connect(itemPanel_, &RowListPanel::addRequested, this, [this, &items] { AddRow(items); });
    connect(itemPanel_, &RowListPanel::editRequested, this, [this, &items] { EditRow(items); });
    connect(itemPanel_, &RowListPanel::deleteRequested, this,
            [this, &items] { DeleteRow(items, 1, EditKind::DeleteItem); });
    connect(itemPanel_, &RowListPanel::moveRequested, this,
            [this, &items](MoveDirection direction) { MoveFocusedRow(items, direction); });
    connect(itemPanel_, &RowListPanel::moveToRequested, this,
            [this, &items](int from, int to) { MoveRowTo(items, from, to); });
    // The preview's focused item is the item list's focused row.
    connect(itemModel_, &RowTableModel::listChanged, this, [this] {
        if (PreviewShown()) preview_->SetFocusedItem(document_->Items().Focused());
    });
    for (RowListPanel* panel : {softkeyPanel_, itemPanel_}) {
        const bool softkeyList = panel == softkeyPanel_;
        connect(panel, &RowListPanel::linkRequested, this, [this] { GoToLinkedMenu(); });
        connect(panel, &RowListPanel::contextMenuRequested, this,
                [this, softkeyList](const QPoint& at) { ShowListContextMenu(softkeyList, at); });
        connect(panel->Model(), &RowTableModel::listChanged, this, [this] { ShowEditCommands(); });
        // Widths the user sets are kept for the next start.
        connect(panel->View()->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this, panel, softkeyList] {
                    if (sizingColumns_) return;
                    (softkeyList ? settings_.softkeyColumns : settings_.itemColumns).current =
                        ColumnWidths(panel->View());
                });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == SoftkeyView() || now == ItemView()) {
            softkeysActive_ = now == SoftkeyView();
            ShowEditCommands();
        }
    });
    connect(exit_, &QPushButton::clicked, this, &MainWindow::reject);
}

void MainWindow::DocumentChanged() {
    const DocumentHeader& header = document_->Header();
    softkeyModel_->SetDisplay(InterfaceLanguage(), header.documentKind);
    itemModel_->SetDisplay(InterfaceLanguage(), header.documentKind);
    ShowEditCommands();
    ShowStatus();
    ShowDocumentTitle();
    ShowDocumentInPreview();
}

// --- the phone preview ----------------------------------------------------------

bool MainWindow::PreviewShown() const { return preview_ != nullptr && !preview_->isHidden(); }

int MainWindow::PreviewColumn() const {
    return PreviewShown() ? preview_->sizeHint().width() + 8 : 0;
}

void MainWindow::ShowDocumentInPreview() {
    if (!PreviewShown()) return;
    preview_->ShowDocument(document_->Document(), db_, InterfaceLanguage(),
                           document_->Items().Focused(),
                           CurrentFile().isEmpty() ? std::string() : LocalPath(CurrentFile()));
}

void MainWindow::ShowPreview(bool shown) {
    if (shown == PreviewShown()) return;
    settings_.preview.current = shown;
    if (QAction* action = CommandAction(kCmdPreview)) action->setChecked(shown);
    const int before = PreviewColumn();
    if (shown && preview_ == nullptr) {
        preview_ = new PreviewPane(this);
        if (settings_.previewScale.current > 0) preview_->SetScale(settings_.previewScale.current);
        connect(preview_, &PreviewPane::focusChanged, this,
                [this](int index) { document_->Items().SetFocused(index); });
        connect(preview_, &PreviewPane::editRequested, this, [this](int index) {
            document_->Items().SetFocused(index);
            EditRow(document_->Items());
        });
        connect(preview_, &PreviewPane::scaleChanged, this, [this](int scale) {
            settings_.previewScale.current = scale;
            MakeRoomForPreview(PreviewColumn());
        });
    }
    preview_->setVisible(shown);
    MakeRoomForPreview(before);
    ShowDocumentInPreview();
}

void MainWindow::MakeRoomForPreview(int columnBefore) {
    const int column = PreviewColumn();
    const int paneHeight = PreviewShown() ? preview_->sizeHint().height() + 40 : 0;
    setMinimumSize(layoutSize_.width() + column, std::max(layoutSize_.height(), paneHeight));
    resize(std::max(width() - columnBefore + column, minimumWidth()),
           std::max(height(), minimumHeight()));
    resizeEvent(nullptr);
}

void MainWindow::ExportPreview() {
    if (!hasDocument_) return;
    QString start;
    if (!CurrentFile().isEmpty()) {
        const QFileInfo file(CurrentFile());
        start = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                QStringLiteral(".png");
    }
    const QString target = CurrentPrompter().ChoosePictureFile(this, start);
    if (target.isEmpty()) return;
    const PreviewExportOptions options{
        static_cast<double>(preview_ != nullptr ? preview_->Scale()
                                                : std::max(2, settings_.previewScale.current)),
        InterfaceLanguage(), std::max(0, document_->Items().Focused())};
    FileError error;
    if (!ExportPreviewPng(Document(), db_,
                          CurrentFile().isEmpty() ? std::string() : LocalPath(CurrentFile()),
                          options, LocalPath(target), error)) {
        ReportSaveError(this, error, InterfaceLanguage());
    }
}

void MainWindow::HeaderEdited(EditKind kind, bool merge) {
    const DocumentHeader& before = document_->Header();
    const DocumentHeader after = header_->Read(before.documentKind);
    if (after == before) return;
    const ItemList& items = document_->Items();
    // "Disable icons" of a list without items changes nothing the file holds.
    DocumentHeader switched = before;
    switched.disableIcons = after.disableIcons;
    if (items.Count() == 0 && switched == after) {
        document_->SetHeaderOutsideHistory(after);
        return;
    }
    DocumentEdit edit{kind, HeaderChange{before, after}};
    // Switching the icons of a list off or on changes every item's icons too.
    if (after.disableIcons != before.disableIcons && items.Count() > 0) {
        std::vector<ItemRow> rows = items.Rows();
        ApplyDisableIcons(rows, after.disableIcons);
        edit.items =
            RowSplice<ItemRow>{0, items.Rows(), std::move(rows), items.Focused(), items.Focused()};
    }
    document_->Apply(std::move(edit), merge);
}

void MainWindow::TakeHeaderFromControls() {
    if (hasDocument_) HeaderEdited(EditKind::MenuName, false);
}

DocumentKind MainWindow::Kind() const { return document_->Kind(); }

void MainWindow::SetKind(DocumentKind kind) {
    document_->SetKind(kind);
    DocumentChanged();
}

bool MainWindow::IsModified() const { return document_->IsModified(); }

SoftkeyList& MainWindow::Softkeys() { return document_->Softkeys(); }

ItemList& MainWindow::Items() { return document_->Items(); }

QTableView* MainWindow::SoftkeyView() const { return softkeyPanel_->View(); }

QTableView* MainWindow::ItemView() const { return itemPanel_->View(); }

bool MainWindow::IconsDisabled() const { return header_->DisableIcons()->isChecked(); }

QAction* MainWindow::CommandAction(int command) const {
    return menuBar_->findChild<QAction*>(QString::number(command));
}

void MainWindow::MakeMenuBar() {
    const Language language = InterfaceLanguage();
    QRect geometry;
    bool saveAs = false;
    bool save = false;
    if (menuBar_ != nullptr) {
        saveAs = CommandAction(kCmdSaveAs)->isEnabled();
        save = CommandAction(kCmdSave)->isEnabled();
        // The old bar may be delivering the command that replaces it; its
        // keys must not compete with the new bar's until it is gone.
        for (QAction* action : menuBar_->findChildren<QAction*>()) action->setShortcuts({});
        geometry = menuBar_->geometry();
        menuBar_->hide();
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
    if (geometry.isValid()) {
        menuBar_->setGeometry(geometry);
        SetSaveCommands(saveAs, save);
    }
    menuBar_->show();
}

void MainWindow::ShowListCaptions() {
    const Language language = InterfaceLanguage();
    softkeyModel_->SetColumns(SoftkeyColumnList(language));
    itemModel_->SetColumns(ItemColumnList(language));
    sizingColumns_ = true;
    ApplyColumnWidths(SoftkeyView(), softkeyModel_);
    ApplyColumnWidths(ItemView(), itemModel_);
    // The widths the user set last time, where they fit the columns.
    const std::pair<QTableView*, const std::vector<int>*> kept[] = {
        {SoftkeyView(), &settings_.softkeyColumns.current},
        {ItemView(), &settings_.itemColumns.current}};
    for (const auto& [view, widths] : kept) {
        if (static_cast<int>(widths->size()) != view->model()->columnCount()) continue;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            view->setColumnWidth(c, (*widths)[static_cast<std::size_t>(c)]);
        }
    }
    sizingColumns_ = false;
    softkeyModel_->SetDisplay(language, Kind());
    itemModel_->SetDisplay(language, Kind());
    const bool english = language == Language::English;
    SoftkeyView()->setObjectName(
        QString::number(english ? kSoftkeyListEnglish : kSoftkeyListRussian));
    ItemView()->setObjectName(QString::number(english ? kItemListEnglish : kItemListRussian));
}

void MainWindow::FitColumnsToContent() {
    sizingColumns_ = true;
    for (QTableView* view : {SoftkeyView(), ItemView()}) {
        const auto* model = static_cast<const RowTableModel*>(view->model());
        for (int c = 0; c < model->columnCount(); ++c) {
            // At least as wide as the user or the layout made it.
            const int least = view->columnWidth(c);
            const int content = std::min(std::max(view->horizontalHeader()->sectionSizeHint(c),
                                                  ContentWidth(view, c, kMaxContentWidth)),
                                         kMaxContentWidth);
            view->setColumnWidth(c, std::max({least, content, model->ColumnWidth(c) / 2}));
        }
    }
    sizingColumns_ = false;
}

// --- the window's size ----------------------------------------------------------

void MainWindow::RememberLayoutGeometry() {
    layoutSize_ = size();
    for (const ControlAnchor& anchor : MainWindowAnchors()) {
        QWidget* control = findChild<QWidget*>(QString::number(anchor.id));
        if (anchor.id == kStatusLine) control = status_;
        if (control == nullptr) continue;
        // The list views change their names with the language: they are
        // kept by widget.
        layoutGeometry_.push_back({control, control->geometry(), anchor});
    }
    setMinimumSize(layoutSize_);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) QDialog::resizeEvent(event);
    if (layoutGeometry_.empty()) return;
    const int column = PreviewColumn();
    const int extraWidth = std::max(0, width() - column - layoutSize_.width());
    const int extraHeight = std::max(0, height() - layoutSize_.height());
    for (const auto& [control, at, anchor] : layoutGeometry_) {
        QRect moved = at;
        moved.setLeft(at.left() + extraWidth * anchor.left / 100);
        moved.setRight(at.right() + extraWidth * anchor.right / 100);
        moved.setTop(at.top() + extraHeight * anchor.top / 100);
        moved.setBottom(at.bottom() + extraHeight * anchor.bottom / 100);
        control->setGeometry(moved);
    }
    menuBar_->setGeometry(0, 0, width(), menuBar_->height());
    ShowStatus();  // elided to its new width
    if (PreviewShown()) {
        const int top = menuBar_->height() + 4;
        preview_->setGeometry(width() - column, top, column - 4, height() - top - 4);
    }
}

// --- document state shown in the title and the status line --------------------

void MainWindow::SetModified(bool modified) {
    document_->SetModified(modified);
    ShowDocumentTitle();
}

void MainWindow::SetCurrentFile(const QString& path) { commands_->SetCurrentFile(path); }

void MainWindow::ShowDocumentTitle() {
    if (CurrentFile().isEmpty() && !hasDocument_) {
        setWindowTitle(caption_);
        return;
    }
    QString name = CurrentFile().isEmpty() ? FromUtf8(EditorTexts(InterfaceLanguage()).untitled)
                                           : QFileInfo(CurrentFile()).fileName();
    // "[*]" is the platform title's modified mark; doubled it stands for itself.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (IsModified()) name += QLatin1Char('*');
    setWindowTitle(name + QStringLiteral(" \u2014 ") + caption_);
}

void MainWindow::ShowStatus() {
    if (status_ == nullptr) return;
    const Language language = InterfaceLanguage();
    const EditorTextSet& texts = EditorTexts(language);
    QStringList parts;
    if (hasDocument_) {
        parts << (CurrentFile().isEmpty() ? FromUtf8(texts.untitled)
                                          : QDir::toNativeSeparators(CurrentFile()));
        parts << FromUtf8(
            RowCountsText(document_->Softkeys().Count(), document_->Items().Count(), language));
    }
    if (settings_.saveName.current) parts << FromUtf8(texts.namesInFs);
    if (settings_.saveUrl.current) parts << FromUtf8(texts.bookmarksInFs);
    const QString text = parts.join(QStringLiteral(" \u00b7 "));
    status_->setToolTip(text);
    status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, status_->width()));
}

void MainWindow::ShowEditCommands() {
    const Language language = InterfaceLanguage();
    const std::optional<EditKind> undo = document_->UndoKind();
    const std::optional<EditKind> redo = document_->RedoKind();
    if (QAction* action = CommandAction(kCmdUndo)) {
        action->setText(FromUtf8(UndoText(undo ? &*undo : nullptr, language)));
        action->setEnabled(undo.has_value());
    }
    if (QAction* action = CommandAction(kCmdRedo)) {
        action->setText(FromUtf8(RedoText(redo ? &*redo : nullptr, language)));
        action->setEnabled(redo.has_value());
    }
    const bool softkeys = SoftkeysActive();
    const bool row = hasDocument_ && (softkeys ? document_->Softkeys().Focused()
                                               : document_->Items().Focused()) >= 0;
    for (int command : {kCmdCut, kCmdCopy, kCmdDuplicate}) {
        if (QAction* action = CommandAction(command)) action->setEnabled(row);
    }
    if (QAction* action = CommandAction(kCmdPaste)) action->setEnabled(hasDocument_);
    if (QAction* action = CommandAction(kCmdExportPreview)) action->setEnabled(hasDocument_);
}

// --- recent files ------------------------------------------------------------

void MainWindow::ShowRecentFiles() {
    if (recentMenu_ == nullptr) return;
    for (QAction* action : recentMenu_->actions()) {
        recentMenu_->removeAction(action);
        action->deleteLater();  // it may be the entry being chosen
    }
    int number = 0;
    for (const std::string& file : commands_->Recent()) {
        const QString path = FromUtf8(file);
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = recentMenu_->addAction(QStringLiteral("&") + QString::number(++number) +
                                                 QLatin1Char(' ') + name);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(action->toolTip());
        connect(action, &QAction::triggered, this, [this, path] { OpenChosenFile(path); });
    }
    recentMenu_->menuAction()->setEnabled(!commands_->Recent().empty());
}

// --- the window as the document commands see it -----------------------------

DocumentHeader MainWindow::ShowDocumentOf(const DocumentHeader& header, bool opened) {
    if (opened) {
        header_->FillLists(InterfaceLanguage());
    } else {
        header_->Clear();
    }
    hasDocument_ = true;
    EnableEditing();
    header_->Show(header, InterfaceLanguage());
    header_->EnableInput();
    SetSaveCommands(true, true);
    return header_->Read(header.documentKind);
}

std::optional<ItemRow> MainWindow::AskFirstItem(DocumentKind kind) {
    // The item dialog sees the new kind and the style box of that kind
    // unchecked; a cancelled dialog gets both back.
    QCheckBox* styleBox =
        kind == DocumentKind::Menu ? header_->NamesUnderIcons() : header_->DisableIcons();
    const bool styleWasChecked = styleBox->isChecked();
    const DocumentKind previousKind = document_->Kind();
    document_->SetKind(kind);
    styleBox->setChecked(false);
    std::optional<ItemRow> first = RunDialog(static_cast<const ItemRow*>(nullptr));
    if (!first) {
        styleBox->setChecked(styleWasChecked);
        document_->SetKind(previousKind);
    }
    return first;
}

std::string_view MainWindow::HeaderRefusal() { return header_->Refusal(InterfaceLanguage()); }

void MainWindow::ShowFileState() {
    ShowDocumentTitle();
    ShowStatus();
    ShowRecentFiles();
}

// --- the commands on whole documents ----------------------------------------------

void MainWindow::NewDocument(DocumentKind kind) { commands_->New(kind); }

void MainWindow::OpenDocument() { commands_->Open(); }

bool MainWindow::OpenPath(const QString& path) { return commands_->OpenPath(path); }

bool MainWindow::OpenChosenFile(const QString& path) { return commands_->OpenChosen(path); }

bool MainWindow::SaveDocument(SaveKind kind) {
    return commands_->Save(kind == SaveKind::Save ? DocumentCommands::SaveKind::Save
                                                  : DocumentCommands::SaveKind::SaveAs);
}

bool MainWindow::AskSaveChanges() { return commands_->AskSaveChanges(); }

void MainWindow::ShowDocumentHeader(const DocumentHeader& header) {
    ShowDocumentOf(header, false);
    document_->Reset(MenuDocument{header_->Read(header.documentKind), document_->Softkeys().Rows(),
                                  document_->Items().Rows()},
                     IsModified());
}

void MainWindow::reject() {
    if (IsModified() && !AskSaveChanges()) return;
    // The window's size as the user left it, when it is not the layout's own.
    if (size() != minimumSize() || settings_.windowWidth.atStart != 0) {
        settings_.windowWidth.current = width();
        settings_.windowHeight.current = height();
    }
    // Written once; a failure is shown, and the window closes all the same.
    commands_->WriteSettings();
    QDialog::reject();
}

// --- dropped files -----------------------------------------------------------

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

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
            SaveDocument(CurrentFile().isEmpty() ? SaveKind::SaveAs : SaveKind::Save);
            break;
        case kCmdSaveAs:
            SaveDocument(SaveKind::SaveAs);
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
        case kCmdUndo:
            TakeHeaderFromControls();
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
        case kCmdPreview:
            ShowPreview(!PreviewShown());
            break;
        case kCmdExportPreview:
            ExportPreview();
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
    if (QAction* a = CommandAction(kCmdPreview)) a->setChecked(PreviewShown());
}

void MainWindow::ToggleOption(int command) {
    HeldSetting<bool>& option = command == kCmdSaveName ? settings_.saveName : settings_.saveUrl;
    option.current = !option.current;
    if (QAction* action = CommandAction(command)) action->setChecked(option.current);
    ShowStatus();
}

void MainWindow::ApplyLanguage() {
    const Language language = InterfaceLanguage();
    const UiTextSet& texts = UiTexts(language);
    header_->ApplyLanguage(language);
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
    SetCurrentFile({});
    if (QAction* a = CommandAction(kCmdSaveName)) a->setChecked(settings_.saveName.current);
    if (QAction* a = CommandAction(kCmdSaveUrl)) a->setChecked(settings_.saveUrl.current);
    SetModified(false);
    ShowEditCommands();
}

void MainWindow::SwitchLanguage(Language language) {
    if (language == InterfaceLanguage()) return;
    if (IsModified() && !AskSaveChanges()) return;
    settings_.language.current = language;
    UseStandardDialogLanguage(language);
    MakeMenuBar();
    ApplyLanguage();
    ShowListCaptions();
    header_->FillLists(language);
    ResetToEmpty();
    // The focus must not stay on Exit, where the next Enter was taken as a
    // click: it goes to the item list, which takes it while empty (its keys
    // find no row to work on); its buttons stay grayed.
    ItemView()->setEnabled(true);
    ItemView()->setFocus();
}

void MainWindow::ResetToEmpty() {
    hasDocument_ = false;
    linkSteps_.clear();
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

DocumentHeader MainWindow::HeaderFromControls() const { return header_->Read(Kind()); }

MenuDocument MainWindow::Document() {
    TakeHeaderFromControls();
    return MenuDocument{HeaderFromControls(), document_->Softkeys().Rows(),
                        document_->Items().Rows()};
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
    if (watched == header_->NameEdit()) {
        // A dragged menu file is the window's; text drops stay the edit's.
        const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
                          event->type() == QEvent::Drop;
        if (drag && !DraggedFsFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            if (event->type() == QEvent::Drop) {
                dropEvent(static_cast<QDropEvent*>(event));
            } else {
                AnswerDrag(static_cast<QDropEvent*>(event));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the row commands --------------------------------------------------------------

namespace {

template <typename Row>
constexpr bool kSoftkeyRow = std::is_same_v<Row, SoftkeyRow>;

template <typename Row>
EditKind KindOf(EditKind softkey, EditKind item) {
    return kSoftkeyRow<Row> ? softkey : item;
}

}  // namespace

template <typename Row>
void MainWindow::AddRow(RowList<Row>& list) {
    if (list.Count() >= static_cast<int>(kMaxRows)) return;
    std::optional<Row> row = RunDialog(static_cast<const Row*>(nullptr));
    if (!row) return;
    // The new row goes last; the focus stays where it was.
    RowSplice<Row> splice = InsertRows<Row>(list.Count(), {std::move(*row)});
    splice.focusAfter = splice.focusBefore = list.Focused();
    document_->Apply(
        ListEdit(KindOf<Row>(EditKind::AddSoftkey, EditKind::AddItem), std::move(splice)));
}

template <typename Row>
void MainWindow::DeleteRow(RowList<Row>& list, int keep, EditKind kind) {
    if (list.Count() <= keep) return;
    // The command counts as a change even with no row to delete.
    if (list.Focused() < 0) {
        SetModified(true);
        return;
    }
    RowSplice<Row> splice = RemoveRow(list.Rows(), list.Focused());
    splice.focusBefore = list.Focused();
    document_->Apply(ListEdit(kind, std::move(splice)));
}

template <typename Row>
void MainWindow::MoveFocusedRow(RowList<Row>& list, MoveDirection direction) {
    const int focused = list.Focused();
    if (list.Count() < 2) return;
    if (focused < 0) {
        SetModified(true);
        return;
    }
    const int to = direction == MoveDirection::Up ? focused - 1 : focused + 1;
    // A move past either end changes nothing, and counts as a change.
    if (to < 0 || to >= list.Count()) {
        SetModified(true);
        return;
    }
    MoveRowTo(list, focused, to);
}

template <typename Row>
void MainWindow::MoveRowTo(RowList<Row>& list, int from, int to) {
    if (from < 0 || to < 0 || from >= list.Count() || to >= list.Count() || from == to) return;
    RowSplice<Row> splice = zelkor::MoveRowTo(list.Rows(), from, to);
    splice.focusBefore = list.Focused();
    document_->Apply(
        ListEdit(KindOf<Row>(EditKind::MoveSoftkey, EditKind::MoveItem), std::move(splice)));
}

template <typename Row>
void MainWindow::EditRow(RowList<Row>& list) {
    const int focused = list.Focused();
    if (focused < 0) return;
    // The dialog loads a copy: the row stays as it is until it is accepted.
    const Row existing = list.At(focused);
    std::optional<Row> row = RunDialog(&existing);
    if (!row) return;
    // Accepted unchanged: nothing to undo, but the accepted dialog marks
    // the document as every accepted edit does.
    if (*row == existing) {
        SetModified(true);
        return;
    }
    RowSplice<Row> splice = ReplaceRow(list.Rows(), focused, std::move(*row));
    splice.focusBefore = focused;
    document_->Apply(
        ListEdit(KindOf<Row>(EditKind::EditSoftkey, EditKind::EditItem), std::move(splice)));
}

template <typename Row>
bool MainWindow::InsertAfterFocus(RowList<Row>& list, std::vector<Row> rows, EditKind kind) {
    const int position = list.Focused() >= 0 ? list.Focused() + 1 : list.Count();
    RowSplice<Row> splice = InsertRows<Row>(position, std::move(rows));
    splice.focusBefore = list.Focused();
    return document_->Apply(ListEdit(kind, std::move(splice)));
}

bool MainWindow::SoftkeysActive() const {
    // The window's focus widget, also while another window is active.
    const QWidget* focused = focusWidget();
    if (focused == SoftkeyView()) return true;
    if (focused == ItemView()) return false;
    return softkeysActive_;
}

void MainWindow::DuplicateRow() {
    if (!hasDocument_) return;
    if (SoftkeysActive()) {
        SoftkeyList& list = document_->Softkeys();
        if (list.Focused() < 0) return;
        if (!InsertAfterFocus(list, {list.At(list.Focused())}, EditKind::DuplicateSoftkey)) {
            CurrentPrompter().ShowError(this,
                                        FromUtf8(EditorTexts(InterfaceLanguage()).tooManyRows));
        }
    } else {
        ItemList& list = document_->Items();
        if (list.Focused() < 0) return;
        if (!InsertAfterFocus(list, {list.At(list.Focused())}, EditKind::DuplicateItem)) {
            CurrentPrompter().ShowError(this,
                                        FromUtf8(EditorTexts(InterfaceLanguage()).tooManyRows));
        }
    }
}

// --- the edit dialogs --------------------------------------------------------

EditDialogContext MainWindow::DialogContext() {
    return EditDialogContext{InterfaceLanguage(), Kind(), IconsDisabled(), &db_, &unlistedKind_};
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
