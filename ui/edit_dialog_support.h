#pragma once

#include <string>
#include <string_view>

#include "fsfile/document_header.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zelkor {

// What the item and softkey edit dialogs take from the main window.
struct EditDialogContext {
    Language language = Language::Russian;
    DocumentKind documentKind = DocumentKind::Menu;  // item dialog only
    bool disableIcons = false;  // list documents: the main window's "Disable icons" is checked
    const FunctionDatabase* db = nullptr;  // null: the function list stays empty
    // The link kind that "???" stands for. Shared by both dialogs and kept
    // after they close; the caller owns it. Null: the dialog keeps its own.
    unsigned* unlistedKindSlot = nullptr;
};

// Kind values the dialogs write into a row's KindWord.
constexpr unsigned kNameTyped = 1;         // a typed name
constexpr unsigned kNameFromFunction = 2;  // the display name of the chosen function
constexpr unsigned kNameTitleKey = 3;      // a title key, kept as loaded
constexpr unsigned kIconFromFile = 0;      // a typed picture file name
constexpr unsigned kIconFromList = 1;      // a name chosen from a list

// The function and name controls both dialogs have.
struct FunctionControls {
    QRadioButton* standard = nullptr;  // 1011 function: standard
    QComboBox* functions = nullptr;    // 1006 function names, sorted
    QRadioButton* link = nullptr;      // 1012 function: other (a link)
    QComboBox* linkKinds = nullptr;    // 1049
    QLineEdit* target = nullptr;       // 1010 link target
    QCheckBox* otherName = nullptr;    // 1037 "Other name"
    QLineEdit* name = nullptr;         // 1038 typed name
};

// Builds layout `layoutId` on `dialog` with its font and connects the
// buttons 1 (Ok: accept) and 2 (Cancel: reject).
void BuildEditDialog(QDialog* dialog, int layoutId);

// The controls above, found on a dialog built from layout 104-107.
FunctionControls FindFunctionControls(QWidget* dialog);

// Opening: the function list receives the display names of `language`, its
// first entry is selected; 1011 is checked; the link-kind list receives its
// four texts in `language`, position 0 ("FS-file") selected.
void OpenFunctionControls(const FunctionControls& controls, const FunctionDatabase* db,
                          Language language);

// The reaction to a click on 1011 (`standard`) or 1012: the function list
// enabled for a standard function, the link-kind list and target edit for a
// link; the other radio button unchecked.
void ShowFunctionChoice(const FunctionControls& controls, bool standard);

// Selects the entry equal to `text` (letter case ignored) in `list`, adding
// it first (in order when the list is sorted) when there is none.
void SelectListText(QComboBox* list, std::string_view text);

// Loads a row's function cell: kind 0 selects `text` in the function list;
// any other kind shows a link of that kind with `text` as its target. A kind
// the link-kind list does not name is put into `unlistedKind` and shown as an
// added "???" entry.
void LoadFunction(const FunctionControls& controls, std::string_view text, unsigned functionKind,
                  unsigned& unlistedKind);

// Loads a typed name into the enabled name edit, with "Other name" checked
// when `checkOtherName`.
void LoadTypedName(const FunctionControls& controls, std::string_view text, bool checkOtherName);

// A field taken on acceptance: its text and kind, or the message that refuses it.
struct TakenField {
    std::string text;
    unsigned kind = 0;
    std::string_view failure;  // empty when the field is complete
    bool ok() const { return failure.empty(); }
};

// The name: with "Other name" checked the edit's text (kind 1); with it
// unchecked but the edit still enabled (a loaded title key) the edit's text
// (kind 3); otherwise the function list's selection (kind 2). Refused when empty.
TakenField TakeName(const FunctionControls& controls, Language language);

// The function: with 1011 checked the function list's selection (kind 0);
// otherwise the target with the chosen link kind (position 4 gives
// `unlistedKind`), an FS-file target through ForceXmlExtension. Refused when
// empty, or when the FS-file target leaves no room for ".xml".
TakenField TakeFunction(const FunctionControls& controls, Language language,
                        unsigned unlistedKind);

// Shows `message` in an error box over `dialog`, through CurrentPrompter().
void ShowRefusal(QWidget* dialog, std::string_view message);

// The text of an edit or of a list's selection, cut to its first 255 characters.
std::string EditText(const QLineEdit* edit);
std::string ListText(const QComboBox* list);

}  // namespace zelkor
