/*
 * Ties a group of window controls to the document's header in both directions. A user's change
 * goes through Edit, which alters a copy of the document's header, keeps it in shown_ and emits
 * it; the panel itself leaves the document alone. Changes from elsewhere come back through Follow,
 * which calls Show when shown_ and the document differ. The lists have to be filled before Show
 * can select in them. UseDocumentHistory adds the part that sends the name edit's undo and redo to
 * the document.
 */
#include "ui/header_panel.h"

#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "app/editor/editor_document.h"
#include "app/texts/editor_texts.h"
#include "app/texts/ui_text_set.h"
#include "res/control_ids.h"
#include "ui/combo_lists.h"
#include "ui/dialog_builder.h"
#include "ui/edit_dialog_support.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"

namespace zelkor {

HeaderPanel::HeaderPanel(QWidget* window, const FunctionDatabase& db,
                         const EditorDocument& document)
    : QObject(window),
      db_(db),
      document_(document),
      standardName_(Control<QRadioButton>(window, kMenuNameStandardRadio)),
      functions_(Control<QComboBox>(window, kMenuNameFunctionList)),
      otherName_(Control<QRadioButton>(window, kMenuNameOtherRadio)),
      nameEdit_(Control<QLineEdit>(window, kMenuNameEdit)),
      iconEnabled_(Control<QCheckBox>(window, kMenuIconCheck)),
      icons_(Control<QComboBox>(window, kMenuIconList)),
      iconPicture_(Control<QLabel>(window, kMenuIconPicture)),
      namesUnderIcons_(Control<QCheckBox>(window, kNamesUnderIconsCheck)),
      disableIcons_(Control<QCheckBox>(window, kDisableIconsCheck)) {
    // Only what the user does is an edit; what Show does is not.
    connect(standardName_, &QRadioButton::clicked, this, [this] {
        if (standardName_->isChecked()) ShowNameChoice(true);
        // The kind of name and the name itself change in one edit: the header takes the id of the
        // entry selected now, so a typed text does not stay behind marked as a function id.
        Edit(EditKind::MenuName, [this](DocumentHeader& header) {
            header.nameFromFunction = true;
            header.name = ToUtf8(SelectedComboId(functions_));
        });
    });
    connect(otherName_, &QRadioButton::clicked, this, [this] {
        if (otherName_->isChecked()) ShowNameChoice(false);
        // The edit still holds what was typed before a switch to a function, so switching back
        // brings that text again; after Show of a function name it is empty, and so is the name
        // sent here.
        Edit(EditKind::MenuName, [this](DocumentHeader& header) {
            header.nameFromFunction = false;
            header.name = EditedName();
        });
    });
    // The function entries stand for their ids, which may share a name; the
    // list names the menu only while the name is a function's.
    connect(functions_, &QComboBox::activated, this, [this] {
        Edit(EditKind::MenuName, [this](DocumentHeader& header) {
            if (header.nameFromFunction) header.name = ToUtf8(SelectedComboId(functions_));
        });
    });
    // textEdited is not sent for setText or clear, as clicked is not for setChecked and activated
    // not for setCurrentIndex; that is what lets Show and Clear set the controls without emitting
    // an edit.
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] {
        Edit(
            EditKind::MenuName, [this](DocumentHeader& header) { header.name = EditedName(); },
            true);
    });
    connect(nameEdit_, &QLineEdit::editingFinished, this, &HeaderPanel::editingFinished);
    connect(iconEnabled_, &QCheckBox::clicked, this, [this](bool checked) {
        icons_->setEnabled(checked);
        Edit(EditKind::MenuIcon,
             [checked](DocumentHeader& header) { header.iconEnabled = checked; });
    });
    // Unlike activated, this signal also follows a selection made by code, so the picture keeps up
    // with Show and Clear.
    connect(icons_, &QComboBox::currentIndexChanged, this, [this] { ShowPicture(); });
    connect(icons_, &QComboBox::activated, this, [this] {
        Edit(EditKind::MenuIcon,
             [this](DocumentHeader& header) { header.iconName = ToUtf8(SelectedComboId(icons_)); });
    });
    connect(namesUnderIcons_, &QCheckBox::clicked, this, [this](bool checked) {
        Edit(EditKind::NamesUnderIcons,
             [checked](DocumentHeader& header) { header.itemsNameUnderIcon = checked; });
    });
    connect(disableIcons_, &QCheckBox::clicked, this, [this](bool checked) {
        Edit(EditKind::DisableIcons,
             [checked](DocumentHeader& header) { header.disableIcons = checked; });
    });
}

template <typename Change>
void HeaderPanel::Edit(EditKind kind, Change change, bool merge) {
    DocumentHeader after = document_.Header();
    change(after);
    // The controls show the change already, whatever the document makes of it.
    shown_ = after;
    // Sent after shown_ is set: a slot may update the document and call Follow before emit
    // returns, and Follow would then find a difference and reload the controls in the middle of
    // typing. If the document ends up with another header, the next Follow sees that and shows the
    // document's.
    emit edited(kind, after, merge);
}

// Compares what the edit shows with how nameAsRead_ would show. A name read as the bytes FF 41
// appears as a replacement mark and "A"; untouched it comes back as FF 41, while with a "B" typed
// after it the whole text is encoded anew as EF BF BD 41 42.
std::string HeaderPanel::EditedName() const {
    const QString text = nameEdit_->text();
    return !nameAsRead_.empty() && text == FromUtf8(nameAsRead_) ? nameAsRead_ : ToUtf8(text);
}

namespace {

// The document history command a key stands for: false undo, true redo.
std::optional<bool> HistoryKey(const QKeyEvent* key) {
    if (key->matches(QKeySequence::Undo)) return false;
    if (key->matches(QKeySequence::Redo)) return true;
    return std::nullopt;
}

}  // namespace

// Call it once, with a function that is not empty: a second call would connect the menu slot again
// and open two menus for one request, and ShowNameEditMenu calls historyAction_ without a test.
void HeaderPanel::UseDocumentHistory(std::function<QAction*(bool redo)> historyAction) {
    historyAction_ = std::move(historyAction);
    nameEdit_->installEventFilter(this);
    nameEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(nameEdit_, &QWidget::customContextMenuRequested, this, &HeaderPanel::ShowNameEditMenu);
}

bool HeaderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != nameEdit_ || !historyAction_) return QObject::eventFilter(watched, event);
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const std::optional<bool> redo = HistoryKey(static_cast<QKeyEvent*>(event));
    if (!redo) return QObject::eventFilter(watched, event);
    // Accepting the ShortcutOverride keeps the key with the edit rather than
    // the window's shortcut; the key press then triggers Edit → Undo / Redo.
    event->accept();
    // Triggering on the override as well would undo two steps for one press.
    if (!override) {
        if (QAction* action = historyAction_(*redo); action && action->isEnabled()) {
            action->trigger();
        }
    }
    // The key is consumed even when the action is missing or disabled; passed on, it would reach
    // the edit's own undo history.
    return true;
}

void HeaderPanel::ShowNameEditMenu(const QPoint& position) {
    QMenu* menu = nameEdit_->createStandardContextMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's context menu of a writable edit begins with the edit's own Undo and
    // Redo; they are rewired to act on the document's history instead.
    const QList<QAction*> entries = menu->actions();
    for (int index = 0; index < 2 && index < entries.size(); ++index) {
        QAction* entry = entries[index];
        if (entry->isSeparator()) break;
        const bool redo = index == 1;
        // Without this the entry would also run the edit's own undo or redo beside the document's.
        entry->disconnect();
        entry->setObjectName(redo ? QStringLiteral("edit-redo") : QStringLiteral("edit-undo"));
        QAction* command = historyAction_(redo);
        entry->setEnabled(command != nullptr && command->isEnabled());
        connect(entry, &QAction::triggered, this, [this, redo] {
            if (QAction* action = historyAction_(redo); action && action->isEnabled()) {
                action->trigger();
            }
        });
    }
    menu->popup(nameEdit_->mapToGlobal(position));
}

void HeaderPanel::ShowPicture() { ShowBuiltinIconPicture(icons_, iconPicture_); }

void HeaderPanel::ShowNameChoice(bool fromFunction) {
    standardName_->setChecked(fromFunction);
    otherName_->setChecked(!fromFunction);
    // In the empty state everything stays grayed.
    if (!standardName_->isEnabled()) return;
    functions_->setEnabled(fromFunction);
    nameEdit_->setEnabled(!fromFunction);
}

void HeaderPanel::ShowKindSwitch(DocumentKind kind) {
    const bool menu = kind == DocumentKind::Menu;
    namesUnderIcons_->setVisible(menu);
    disableIcons_->setVisible(!menu);
}

void HeaderPanel::Show(const DocumentHeader& header, Language language) {
    shown_ = header;
    nameAsRead_.clear();
    if (header.nameFromFunction) {
        // A function id the database does not list is added and stays in
        // the list until it is filled again.
        if (!header.name.empty()) {
            SelectComboId(functions_, FunctionEntry(&db_, language, header.name), true);
        }
        nameEdit_->clear();
    } else {
        // Bytes that are no UTF-8 show as replacement marks; unedited, the
        // name goes back as it was read.
        if (nameEdit_->text() != FromUtf8(header.name)) nameEdit_->setText(FromUtf8(header.name));
        nameAsRead_ = header.name;
    }
    ShowNameChoice(header.nameFromFunction);

    // findData gives -1 for a name the list lacks, which deselects the list; the header keeps that
    // name until the user picks an entry.
    icons_->setCurrentIndex(icons_->findData(FromUtf8(header.iconName), kEntryIdRole));
    ShowPicture();
    iconEnabled_->setChecked(header.iconEnabled);
    if (iconEnabled_->isEnabled()) icons_->setEnabled(header.iconEnabled);

    namesUnderIcons_->setChecked(header.itemsNameUnderIcon);
    disableIcons_->setChecked(header.disableIcons);
    ShowKindSwitch(header.documentKind);
}

// The kind is taken over into the copy before the comparison, so a difference in the kind alone
// does not reload the controls. After the user's own edit the headers are equal and the cursor in
// the name edit stays where it is.
void HeaderPanel::Follow(Language language) {
    const DocumentHeader& header = document_.Header();
    DocumentHeader shown = shown_;
    shown.documentKind = header.documentKind;
    if (shown != header) Show(header, language);
}

void HeaderPanel::ApplyLanguage(Language language) {
    const UiTextSet& texts = UiTexts(language);
    QWidget* window = static_cast<QWidget*>(parent());
    Control<QGroupBox>(window, kMenuNameGroup)->setTitle(FromUtf8(texts.menuNameGroup));
    Control<QGroupBox>(window, kMenuIconGroup)->setTitle(FromUtf8(texts.menuIconGroup));
    namesUnderIcons_->setText(FromUtf8(texts.itemsNameUnderIcon));
    disableIcons_->setText(FromUtf8(texts.disableIcons));
    iconEnabled_->setText(FromUtf8(texts.enableMenuIcon));
    standardName_->setText(FromUtf8(texts.standardRadio));
    otherName_->setText(FromUtf8(texts.otherRadio));

    const EditorTextSet& tips = EditorTexts(language);
    Control<QGroupBox>(window, kMenuNameGroup)->setToolTip(FromUtf8(tips.menuNameTip));
    Control<QGroupBox>(window, kMenuIconGroup)->setToolTip(FromUtf8(tips.menuIconTip));
    namesUnderIcons_->setToolTip(FromUtf8(tips.namesUnderIconsTip));
    disableIcons_->setToolTip(FromUtf8(tips.disableIconsTip));
}

// Refilling loses any id that Show had added, while shown_ stays as it was. Follow would see no
// difference, so the document's header comes back into the lists through Show.
void HeaderPanel::FillLists(Language language) {
    FillFunctionCombo(functions_, db_, language);
    FillBuiltinIconNames(icons_);
    ShowPicture();
}

// Leaves shown_ untouched, so Show and not Follow has to bring the same header back. An empty list
// gets index -1, Qt's value for no selection.
void HeaderPanel::Clear() {
    nameAsRead_.clear();
    functions_->setCurrentIndex(functions_->count() > 0 ? 0 : -1);
    icons_->setCurrentIndex(icons_->count() > 0 ? 0 : -1);
    nameEdit_->clear();
    for (QWidget* control :
         std::initializer_list<QWidget*>{standardName_, otherName_, functions_, nameEdit_,
                                         iconEnabled_, icons_, namesUnderIcons_, disableIcons_}) {
        control->setEnabled(false);
    }
}

// Works before or after Show: the dependent inputs are set from the radios and the check box as
// they stand, and Show sets them again once those controls are enabled.
void HeaderPanel::EnableInput() {
    for (QWidget* control : std::initializer_list<QWidget*>{standardName_, otherName_, iconEnabled_,
                                                            namesUnderIcons_, disableIcons_}) {
        control->setEnabled(true);
    }
    functions_->setEnabled(standardName_->isChecked());
    nameEdit_->setEnabled(!standardName_->isChecked());
    icons_->setEnabled(iconEnabled_->isChecked());
}

}  // namespace zelkor
