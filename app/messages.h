#pragma once

// Every sentence the program shows for a code of the core, in both interface
// languages: format errors of the reader, refusals of the writer, the notices.
// The core reports codes and places; only this module makes text of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/files/menu_file_error.h"
#include "app/menu_diff.h"
#include "app/menu_lint.h"
#include "base/replace_files.h"
#include "fsfile/fs_errors.h"
#include "model/menu_document.h"
#include "vocab/language.h"

namespace zelkor {

// Where and why a file is not an FS menu file, e.g.
// "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01",
// or, for a file cut short, "the file ends at byte 23, inside item 1 animated
// icon record".
std::string DescribeReadError(const FsReadError& error, Language language);
// Its two parts: the field ("item 1 animated icon record") and what was
// found there ("type byte 0x05, expected 0x00 or 0x01").
std::string ReadErrorFieldText(const FsReadError& error, Language language);
std::string ReadErrorFoundText(const FsReadError& error, Language language);

// Why a document cannot be saved, naming the row and the field, e.g.
// "Item 3, name: the text needs 300 bytes; at most 255 fit."
std::string DescribeBuildError(const FsBuildError& error, Language language);

// The properties notice: the companion properties file `fileName` is missing,
// unreadable or empty while the menu file refers to its keys.
std::string PropertiesNoticeText(Language language, std::string_view fileName);

// Start-up refuses a function database whose three lists differ in length.
std::string_view BadDatabaseMessage(Language language);

// The system's text for an error number of a file operation ("No such file
// or directory"), and for kNotRegularFile and kNotReplaceable (a FIFO or a
// device, which is neither read nor replaced) a text of ours.
std::string FileErrorText(int errorNumber, Language language);

// What the editor was doing with a file when the system refused.
enum class FileAction { Open, Save, ReadSettings, WriteSettings, ReadDatabase };

// "Cannot open "main.fs": No such file or directory." (the file by its name,
// in quotes, with control characters escaped; the reason in the language).
std::string FileActionErrorText(FileAction action, std::string_view path, int errorNumber,
                                Language language);

// A failed save: as above for the file that failed, and, when files saved
// before it in the same step were put back, a sentence saying so (or naming
// the one that could not be put back).
std::string SaveErrorText(const FileError& error, Language language);

// Asked before a save over a file that another program changed since it was
// opened or last saved: "The file was changed by another program. Overwrite it?"
std::string_view FileChangedOnDiskQuestion(Language language);

// The edit dialogs refuse an FS-file link whose target leaves no room for ".xml".
std::string_view LinkTargetTooLongText(Language language);

// --- The command-line tool zelkor-fs ------------------------------------
// Its JSON document is read by app/json_document, which reports why a text
// does not describe a document as the value below; the sentences of the
// tool are made here.

// Why a JSON text does not describe a menu document.
enum class JsonErrorCode : std::uint8_t {
    NotJson,              // `found`: the parser's own description
    NotAnObject,          // the document is not a JSON object
    WrongType,            // the member is not of the type `expected`
    DocumentKindValue,    // `found`: neither "menu" nor "list"
    FormatValue,          // `found`: a "format" other than kJsonFormat
    KindOutOfRange,       // `found`: not an integer 0 to `highest`
    SwitchValue,          // `found`: none of `onText`, `offText` (when not empty), "", true, false
    TextTooLong,          // the text has `count` characters; at most 255 fit
    TooManyRows,          // the array has `count` rows; at most 255 fit
    StoredFormMisplaced,  // a stored-form member (`form`) where the row has no such form
    NotStoredFormName,    // `found`: a shown text that is neither a name of `stored` nor `stored`
                          // itself
    RepeatedMember,       // the member at `path` appears twice in its object
    NulByte,              // the text holds a NUL byte at offset `count`
    OutOfMemory,
};

// The JSON types a member can be required to have.
enum class JsonType : std::uint8_t { String, Boolean, Array, Object };

// The stored forms that a JSON document gives beside the shown texts.
enum class JsonStoredForm : std::uint8_t {
    FunctionId,      // functionId: the function of kind 0
    NameId,          // nameId of a row: the function of a name of kind 2
    MenuNameId,      // nameId of the document: the function of a menu name from a function
    StandardMenuId,  // animIconId, staticIconId: a standard icon (kind 1) of a menu
};

struct JsonDocumentError {
    JsonErrorCode code = JsonErrorCode::NotJson;
    std::string path{};   // the member, e.g. "items[2].function"; empty: the whole document
    std::string found{};  // what was found, as the message quotes it
    JsonType expected = JsonType::String;
    unsigned highest = 0;
    std::string_view onText{};
    std::string_view offText{};
    std::size_t count = 0;
    JsonStoredForm form = JsonStoredForm::FunctionId;
    std::string stored{};  // NotStoredFormName: the stored form, quoted
};

// "items[2].animIconKind: expected 0 to 1, found 7",
// "items[2].function: \"Messages\" is not a name of function \"CNCT_PREFRDBOOK\"".
std::string DescribeJsonError(const JsonDocumentError& error, Language language);

// A file name as the tool's messages and lines show it: as it is, or, when
// it holds a control character, a quote, a backslash, bytes that are not
// UTF-8 or blanks at either end, in double quotes with those escaped (\n,
// \t, \r, \xNN, \", \\), so that a name can never forge a line of its own.
// Every message below that names a file shows it so.
std::string ShownFileName(std::string_view path);

// "main.fs: cannot read: No such file or directory" (the system's text of
// `errorNumber`), and the same for writing.
std::string CannotReadText(std::string_view path, int errorNumber, Language language);
std::string CannotWriteText(std::string_view path, int errorNumber, Language language);
// The same for a failed replacement, adding when files written before the
// failing one were put back (or naming the one that could not be).
std::string CannotWriteText(const FileError& error, Language language);

// A JSON member that build does not know: "in.json: items[0].nmae: unknown
// member, ignored", or with --strict (`refused`) "...: unknown member".
std::string UnknownMemberText(std::string_view path, std::string_view member, bool refused,
                              Language language);

// "same.json: is the input; writing it would lose the input."
std::string OutputIsTheInputText(std::string_view path, Language language);

// An input longer than `limit` bytes, which is not read.
std::string InputTooLargeText(std::string_view path, std::size_t limit, Language language);

// A --db file that cannot be read: the function lists stay empty.
std::string DatabaseUnreadableText(std::string_view path, int errorNumber, Language language);

// "main.fs: Invalid format! offset 0x17: ...": a menu file with a format error.
std::string InvalidFormatText(std::string_view path, const FsReadError& error, Language language);

// Standard input met a property key: there is no properties file to look in.
std::string StandardInputHasNoPropertiesText(std::string_view path, Language language);

// Standard output cannot take the properties file that the texts need; names
// the options that keep them in the menu file (those not given).
std::string StandardOutputNeedsInlineTextsText(bool saveNameGiven, bool saveUrlGiven,
                                               Language language);

// The properties path of the menu file `path` is `path` itself.
std::string MenuFileIsItsOwnPropertiesText(std::string_view path, Language language);

// The line of "zelkor-fs check" for a menu file that reads, in English:
// "main.fs: menu, 2 softkeys, 9 items".
std::string CheckSummaryText(std::string_view path, DocumentKind kind, std::size_t softkeys,
                             std::size_t items);

// --- Findings of the menu checks (lint) ----------------------------------

// "menus/main.fs: item 3, function: the phone function "X" is not in the
// function database"; texts quoted at most 60 characters long.
std::string LintFindingText(std::string_view path, const LintFinding& finding, Language language);
// The same without the file and the place: what was found.
std::string LintFindingMessage(const LintFinding& finding, Language language);
// The finding's code as --json names it ("unknownFunction").
std::string_view LintCodeName(LintCode code);
// "item 3, function", "the menu name".
std::string FindingPlaceText(const FsPlace& place, Language language);
// The editor's "Check..." window: its title, and its line when there are no findings.
std::string_view CheckWindowTitle(Language language);
std::string NoFindingsText(std::string_view fileName, Language language);
// "Go to linked menu" on a link whose menu is not there, naming the file looked for.
std::string LinkedMenuNotFoundText(std::string_view link, std::string_view triedPath,
                                   Language language);

// --- The comparison of two menus (diff) --------------------------------------

// One side of a field that differs: what the lists show and, where they show
// a name for it, the stored form behind (else empty).
struct DiffSide {
    std::string shown;
    std::string stored;
};
struct DiffValues {
    std::string field;  // "menu name", "function", in the language
    DiffSide a;
    DiffSide b;
};

// The values of a header field, and of a column of a changed row (for a
// row on one side only, its name; the other side empty).
DiffValues HeaderDiffValues(HeaderField field, const MenuDocument& a, const MenuDocument& b,
                            const FunctionDatabase& db, Language language);
DiffValues RowDiffValues(const RowDifference& row, int column, const MenuDocument& a,
                         const MenuDocument& b, const FunctionDatabase& db, Language language);

// The lines diff prints: "menu name: "Main" -> "Tools"", "item 3: name:
// "A" -> "B"; function: ...", "item 4 added: "Camera"", "item 2 removed:
// ...", "item 5 moved to 2: ...". A stored form follows a shown text in
// parentheses where the two sides store different forms.
std::vector<std::string> DiffLineTexts(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b, const FunctionDatabase& db,
                                       Language language);

// "added", "removed", "moved", "changed" as --json names them.
std::string_view RowChangeName(RowChange change);

// --- Opening and saving menu files (app/files) ---------------------------------

// "Need menu name!", "Need menu icon!": the header rule's refusal.
std::string_view HeaderRefusalText(HeaderRefusalCode code, Language language);

// The sentence of a failed open or save as zelkor-fs and the command-line
// export print it, naming the file ("main.fs: cannot read: ...", "main.fs:
// Invalid format! ..."); a refusal of the header or of the writer alone.
std::string MenuFileErrorText(const MenuFileError& error, Language language);

}  // namespace zelkor
