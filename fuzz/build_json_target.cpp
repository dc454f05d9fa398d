// The JSON input of `zelkor-fs build`: any text gives a document or a
// refusal with a non-empty message; a document converted to JSON and back is
// unchanged, in the same language and in the other one, and what the writer
// builds from it (with either storage option) reads back. The same text
// pasted as rows gives rows or a refusal, and the rows converted to the
// clipboard's JSON and back are unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/editor/row_clipboard.h"
#include "app/json/json_document.h"
#include "app/texts/build_messages.h"
#include "app/texts/json_messages.h"
#include "app/texts/read_messages.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"
#include "model/menu_document.h"

namespace zelkor::fuzz {
namespace {

constexpr Language kLanguages[] = {Language::English, Language::Russian};

Language Other(Language language) {
    return language == Language::English ? Language::Russian : Language::English;
}

void BuildAndReadBack(const MenuDocument& document, const FsBuildOptions& options) {
    const FsBuildResult built = BuildFsMenu(document, options);
    if (!built.ok()) {
        const FsBuildError& error = built.error();
        for (const Language language : kLanguages) {
            FuzzCheck(!DescribeBuildError(error, language).empty(), "a refusal says why");
        }
        return;
    }
    const FsImage& image = built.value();
    FuzzCheck(image.image.size() <= kMaxImageSize, "the image fits its bound");
    FuzzCheck(image.propertyCount <= kMaxPropertiesPerSave, "at most 255 properties");

    // Read back as the editor opens it, with the properties file just written.
    PropertiesStore properties;
    properties.SetInput(image.properties, "out/menu.properties");
    const FsReadResult result = ReadFsMenu(image.image, properties);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        FuzzCheck(false, "a built file does not read back: " +
                             DescribeReadError(error, Language::English));
        return;
    }
    const FsRead& read = result.value();
    FuzzCheck(!read.propertiesMissing || image.propertyCount == 0,
              "the properties written are found");
    const MenuDocument& back = read.document;
    FuzzCheck(back.softkeys.size() == document.softkeys.size() &&
                  back.items.size() == document.items.size(),
              "a built file reads back with all its rows");
    FuzzCheck(back.header.documentKind == document.header.documentKind,
              "the document kind reads back");
    FuzzCheck(back.header.iconEnabled == document.header.iconEnabled, "the menu icon reads back");
}

void CheckPastedRows(std::string_view text, Language language) {
    const FunctionDatabase& db = FuzzFunctionDatabase();
    for (const DocumentKind kind : {DocumentKind::Menu, DocumentKind::List}) {
        const ClipboardRowsResult pasted = RowsFromJson(text, kind, db, language);
        const auto* rows = std::get_if<ClipboardRows>(&pasted);
        if (rows == nullptr) {
            FuzzCheck(!DescribeJsonError(std::get<JsonDocumentError>(pasted), language).empty(),
                      "a refused paste says why");
            continue;
        }
        FuzzCheck(rows->softkeys.size() <= kMaxRows && rows->items.size() <= kMaxRows,
                  "at most 255 rows per list");
        const std::string json =
            RowsToJson(rows->softkeys, rows->items, rows->itemsKind, db, language);
        const ClipboardRowsResult again = RowsFromJson(json, kind, db, Other(language));
        const auto* back = std::get_if<ClipboardRows>(&again);
        FuzzCheck(back != nullptr && *back == *rows, "copied rows paste back as they were");
    }
}

void CheckJson(std::string_view text, Language language) {
    CheckPastedRows(text, language);
    const FunctionDatabase& db = FuzzFunctionDatabase();
    const JsonDocumentResult parsed = DocumentFromJson(text, db, language);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        for (const Language messages : kLanguages) {
            FuzzCheck(!DescribeJsonError(*error, messages).empty(), "a refused JSON text says why");
        }
        return;
    }
    const MenuDocument& document = std::get<MenuDocument>(parsed);
    FuzzCheck(document.softkeys.size() <= kMaxRows && document.items.size() <= kMaxRows,
              "at most 255 rows per list");

    // The document as JSON reads back as the same document, also when the
    // JSON shows its names in the other language: the stored forms decide.
    const std::string json = DocumentToJson(document, db, language);
    for (const Language reading : {language, Other(language)}) {
        const JsonDocumentResult again = DocumentFromJson(json, db, reading);
        if (const auto* error = std::get_if<JsonDocumentError>(&again)) {
            FuzzCheck(false, "the JSON of a document is refused: " +
                                 DescribeJsonError(*error, Language::English));
            return;
        }
        const MenuDocument& back = std::get<MenuDocument>(again);
        if (back != document) {
            FuzzCheck(false, "the document does not survive JSON: " + Difference(document, back));
        }
    }

    // What `zelkor-fs build` refuses before building.
    if (document.header.name.empty()) return;
    if (document.header.iconEnabled && document.header.iconName.empty()) return;
    BuildAndReadBack(document, {.saveName = false, .saveUrl = false});
    BuildAndReadBack(document, {.saveName = true, .saveUrl = true});
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zelkor::fuzz::CheckJson(text, zelkor::Language::English);
    zelkor::fuzz::CheckJson(text, zelkor::Language::Russian);
    return 0;
}
