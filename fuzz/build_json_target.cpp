// The JSON input of `zelkor-fs build`: any text gives a document or a
// message; a document survives its way to JSON and back, and what the
// writer builds from it (with either storage option) reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_document.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/row_snapshot.h"

namespace zelkor::fuzz {
namespace {

// Items whose icon group the writer writes but the reader refuses or reads
// as something else: one of the animated and static icons only, or a
// submenu icon without both of them.
bool HasUnreadableIconGroup(const RowList& items) {
    for (int row = 0; row < items.Count(); ++row) {
        const bool anim = !items.Cell(row, 2).empty();
        const bool still = !items.Cell(row, 3).empty();
        const bool submenu = !items.Cell(row, 4).empty();
        if (anim != still || (!anim && submenu)) return true;
    }
    return false;
}

void BuildAndReadBack(const MenuDocument& document, const FsBuildOptions& options, Language language) {
    PropertiesStore written;
    const FsBuildResult built = BuildFsMenu(document.header, document.softkeys, document.items, options,
                                            FuzzFunctionDatabase(), language, written);
    if (const auto* error = std::get_if<FsBuildError>(&built)) {
        FuzzCheck(!error->message.empty(), "a refusal says why");
        return;
    }
    const auto& image = std::get<std::vector<std::uint8_t>>(built);
    FuzzCheck(image.size() <= kMaxImageSize, "the image fits its bound");
    FuzzCheck(written.PropertyCount() <= kMaxPropertiesPerSave, "at most 255 properties");

    // Read back as the editor opens it, with the properties file just written.
    PropertiesStore properties;
    properties.SetInput(written.PropertiesFileBytes(), "out/menu.properties");
    int notices = 0;
    const FsReadContext context{FuzzFunctionDatabase(), language, properties,
                                [&notices](const std::string&) { ++notices; }};
    RowList softkeys(kSoftkeyColumns);
    RowList items(kItemColumns);
    const FsReadResult result = ReadFsMenu(image, context, softkeys, items);
    if (HasUnreadableIconGroup(document.items)) return;
    if (const auto* error = std::get_if<FsReadError>(&result)) {
        FuzzCheck(false, "a built file does not read back: " + error->Describe());
    }
    FuzzCheck(notices == 0 || written.PropertyCount() == 0, "the properties written are found");
    FuzzCheck(softkeys.Count() == document.softkeys.Count() && items.Count() == document.items.Count(),
              "a built file reads back with all its rows");
    const auto& header = std::get<DocumentHeader>(result);
    FuzzCheck(header.documentKind == document.header.documentKind, "the document kind reads back");
    FuzzCheck(header.iconEnabled == document.header.iconEnabled, "the menu icon reads back");
}

void CheckJson(std::string_view text, Language language) {
    const JsonDocumentResult parsed = DocumentFromJson(text, language);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        FuzzCheck(!error->message.empty(), "a refused JSON text says why");
        return;
    }
    const MenuDocument& document = std::get<MenuDocument>(parsed);
    FuzzCheck(document.softkeys.Count() <= static_cast<int>(RowList::kMaxRows) &&
                  document.items.Count() <= static_cast<int>(RowList::kMaxRows),
              "at most 255 rows per list");

    // The document as JSON reads back as the same document.
    const std::string json = DocumentToJson(document);
    const JsonDocumentResult again = DocumentFromJson(json, language);
    if (const auto* error = std::get_if<JsonDocumentError>(&again)) {
        FuzzCheck(false, "the JSON of a document is refused: " + error->message);
    }
    const MenuDocument& back = std::get<MenuDocument>(again);
    FuzzCheck(SameHeader(back.header, document.header), "the header survives JSON");
    FuzzCheck(SnapshotRows(back.softkeys) == SnapshotRows(document.softkeys), "the softkeys survive JSON");
    FuzzCheck(SnapshotRows(back.items) == SnapshotRows(document.items), "the items survive JSON");

    // What `zelkor-fs build` refuses before building.
    if (document.header.name.empty()) return;
    if (document.header.iconEnabled && document.header.iconName.empty()) return;
    BuildAndReadBack(document, {.saveName = false, .saveUrl = false}, language);
    BuildAndReadBack(document, {.saveName = true, .saveUrl = true}, language);
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zelkor::fuzz::CheckJson(text, zelkor::Language::English);
    zelkor::fuzz::CheckJson(text, zelkor::Language::Russian);
    return 0;
}
