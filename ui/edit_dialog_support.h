#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/menu_document.h"
#include "ui/combo_lists.h"
#include "vocab/function_database.h"
#include "vocab/language.h"
#include "vocab/link_kinds.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zelkor {

class BrowseButton;

// What the item and softkey edit dialogs take from the main window.
struct EditDialogContext {
    Language language = Language::Russian;
    DocumentKind documentKind = DocumentKind::Menu;  // item dialog only
    bool disableIcons = false;  // list documents: the main window's "Disable icons" is checked
    const FunctionDatabase* db = nullptr;  // null: the function list stays empty
    // The link kind that "???" stands for. Shared by both dialogs and kept
    // after they close; the caller owns it. Null: the dialog keeps its own.
    FunctionKind* unlistedKindSlot = nullptr;
    // The folder phone paths start from (PhoneRootOf the menu's file): the
    // browse buttons' file dialogs start there, picture files are found there.
    std::filesystem::path phoneRoot = ".";
};

// The kind a typed name gets: the writer stores it inline or in the
// companion properties file, by the SaveName option.
inline constexpr NameKind kTypedNameKind = NameKind::PropertyKey;

// The function and name controls both dialogs have.
struct FunctionControls {
    QRadioButton* standard = nullptr;  // function: standard
    QComboBox* functions = nullptr;    // function names, sorted; entries stand for function ids
    QRadioButton* link = nullptr;      // function: other (a link)
    QComboBox* linkKinds = nullptr;
    QLineEdit* target = nullptr;     // link target
    QCheckBox* otherName = nullptr;  // "Other name"
    QLineEdit* name = nullptr;       // typed name
    BrowseButton* browse = nullptr;  // beside the target, for FS-file and JAR-file links
};

// Builds layout `layoutId` on `dialog` with its font and connects the
// buttons Ok (accept) and Cancel (reject).
void BuildEditDialog(QDialog* dialog, int layoutId);

// The controls above, found on a dialog built from one of the edit layouts.
FunctionControls FindFunctionControls(QWidget* dialog);

// Opening: the function list receives the display names of `language`, its
// first entry is selected; "Standart" is checked; the link-kind list receives
// its four texts in `language`, position 0 ("FS-file") selected.
void OpenFunctionControls(const FunctionControls& controls, const FunctionDatabase* db,
                          Language language);

// Adds the browse button beside the link target: enabled while the target is
// and the chosen link kind names a file (FS file, JAR file); the file chosen
// under `context.phoneRoot` becomes the target as a phone path.
void AddLinkBrowseButton(FunctionControls& controls, const EditDialogContext& context);

// The reaction to a click on "Standart" (`standard`) or "Other": the function
// list enabled for a standard function, the link-kind list and target edit for
// a link; the other radio button unchecked.
void ShowFunctionChoice(const FunctionControls& controls, bool standard);

// Selects in `list` the entry that stands for `entry.id` (compared in
// `idCase`), adding `entry` first (in order when the list is sorted) when
// none does.
void SelectListEntry(QComboBox* list, const ComboEntry& entry,
                     Qt::CaseSensitivity idCase = Qt::CaseSensitive);

// The entry a loaded function id gets when the function list lacks it: its
// display name in `language` (the id itself when the database does not list
// it), standing for the id.
ComboEntry FunctionEntry(const FunctionDatabase* db, Language language, std::string_view id);

// Loads a row's function: a phone function selects its id in the function
// list; any other kind shows a link of that kind with the text as its target.
// A kind the link-kind list does not name is put into `unlistedKind` and shown
// as an added "???" entry.
void LoadFunction(const FunctionControls& controls, const RowFunction& function,
                  const FunctionDatabase* db, Language language, FunctionKind& unlistedKind);

// Loads a typed name into the enabled name edit, with "Other name" checked
// when `checkOtherName`.
void LoadTypedName(const FunctionControls& controls, std::string_view text, bool checkOtherName);

// The name taken on acceptance, or the message that refuses it.
struct TakenName {
    RowName name;
    std::string_view failure;  // empty when the name is complete
    bool ok() const { return failure.empty(); }
};

// The function taken on acceptance, or the message that refuses it.
struct TakenFunction {
    RowFunction function;
    std::string_view failure;
    bool ok() const { return failure.empty(); }
};

// The name: with "Other name" checked the edit's text (kTypedNameKind); with
// it unchecked but the edit still enabled (a loaded title key) the edit's text
// as a title key; otherwise the function id of the function list's selection.
// Refused when empty.
TakenName TakeName(const FunctionControls& controls, Language language);

// The function: with "Standart" checked the function id of the function
// list's selection; otherwise the target with the chosen link kind (position
// 4 gives `unlistedKind`), an FS-file target through ForceXmlExtension.
// Refused when empty, or when the FS-file target leaves no room for ".xml".
TakenFunction TakeFunction(const FunctionControls& controls, Language language,
                           FunctionKind unlistedKind);

// Shows `message` in an error box over `dialog`, through CurrentPrompter().
void ShowRefusal(QWidget* dialog, std::string_view message);

// The text of an edit, cut to its first 255 characters.
std::string EditText(const QLineEdit* edit);
// The id the selected entry of `list` stands for; empty with no selection.
std::string ListId(const QComboBox* list);

}  // namespace zelkor
