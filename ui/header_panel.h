#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QObject>

#include "model/document_edit.h"
#include "model/menu_document.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zelkor {

class EditorDocument;

// The document header in the upper part of the main window: the menu name
// (a function of kMenuNameFunctionList or the text of kMenuNameEdit), the menu
// icon, and the switch of the document kind ("Items name under icon" for
// menus, "Disable icons" for lists). It shows the document's header and
// emits `edited` for every change the user makes, with the document's
// header after that one change.
class HeaderPanel : public QObject {
    Q_OBJECT

public:
    // The controls are the window's (BuildDialogControls); `db` and
    // `document` (not owned) must outlive the panel.
    HeaderPanel(QWidget* window, const FunctionDatabase& db, const EditorDocument& document);

    // Shows `header`: a name from a function selects the entry that stands
    // for its id (an id the list lacks is added, showing its display name or
    // itself; without an id the selection stays); the icon list selects the
    // entry named exactly as the icon, or none; the switch of the header's
    // kind is shown, the other hidden. Which controls take input stays as it
    // is (EnableInput, Clear).
    void Show(const DocumentHeader& header, Language language);
    // Shows the document's header when it is not the one the controls show
    // (it changed by undo or redo, not by the user's input).
    void Follow(Language language);

    // The labels of `language` and the function list filled anew.
    void ApplyLanguage(Language language);
    // Both lists filled anew, their first entries selected.
    void FillLists(Language language);
    // The empty state: first entries selected, the name emptied, every control grayed.
    void Clear();
    // The name radios, the icon switch and the kind switch take input; the
    // function list and the name edit as the radios say, the icon list as the
    // icon switch says.
    void EnableInput();

    // The name edit keeps no undo history of its own: its undo and redo keys
    // and the entries of its context menu trigger the actions `historyAction`
    // gives (false: undo, true: redo), looked up at each use.
    void UseDocumentHistory(std::function<QAction*(bool redo)> historyAction);

    QLineEdit* NameEdit() const { return nameEdit_; }
    QCheckBox* NamesUnderIcons() const { return namesUnderIcons_; }
    QCheckBox* DisableIcons() const { return disableIcons_; }

signals:
    // The user changed the header of the document to `after` (its header
    // with the control's change); `merge` while typing in the name edit.
    void edited(EditKind kind, const DocumentHeader& after, bool merge);
    // The user left the name edit: typing there starts a new step.
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPicture();
    void ShowNameEditMenu(const QPoint& position);
    void ShowNameChoice(bool fromFunction);
    void ShowKindSwitch(DocumentKind kind);
    // Emits `edited` with `kind` and a copy of the document's header modified by `change`.
    template <typename Change>
    void Edit(EditKind kind, Change change, bool merge = false);
    // The name the text of the name edit stands for.
    std::string EditedName() const;

    const FunctionDatabase& db_;
    const EditorDocument& document_;
    QRadioButton* standardName_;  // kMenuNameStandardRadio
    QComboBox* functions_;        // kMenuNameFunctionList
    QRadioButton* otherName_;     // kMenuNameOtherRadio
    QLineEdit* nameEdit_;         // kMenuNameEdit
    QCheckBox* iconEnabled_;      // kMenuIconCheck
    QComboBox* icons_;            // kMenuIconList
    QLabel* iconPicture_;         // kMenuIconPicture
    QCheckBox* namesUnderIcons_;  // kNamesUnderIconsCheck
    QCheckBox* disableIcons_;     // kDisableIconsCheck
    // The name text as the file held it: bytes that are no UTF-8 show as
    // replacement marks, and an unedited text stands for them.
    std::string nameAsRead_;
    DocumentHeader shown_;  // the header the controls show
    std::function<QAction*(bool redo)> historyAction_;
};

}  // namespace zelkor
