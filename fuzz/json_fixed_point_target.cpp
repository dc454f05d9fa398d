// Dump, build, dump: JSON that `zelkor-fs build` accepts gives a document
// whose dump reads back and dumps to the same text, in either language of
// the names. The menu file built from it (with each pair of storage options)
// reads back, with the properties just written, as a document whose dump
// again reads back and dumps unchanged, and builds the same files once more.
// Texts that are not UTF-8 (given as "...Bytes" members) go through by their
// bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/json/hex_bytes.h"
#include "app/json/json_document.h"
#include "app/texts/json_messages.h"
#include "app/texts/read_messages.h"
#include "base/text_encoding.h"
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

const char* NameOf(Language language) {
    return language == Language::English ? "English" : "Russian";
}

// The document of a JSON text that the dump wrote: it must be accepted.
MenuDocument FromDump(const std::string& json, Language language, const char* what) {
    JsonDocumentResult parsed = DocumentFromJson(json, FuzzFunctionDatabase(), language);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
        FuzzCheck(false, std::string(what) + " (" + NameOf(language) + ") is refused: " +
                             DescribeJsonError(*error, Language::English) + "\n" + json);
    }
    return std::get<MenuDocument>(std::move(parsed));
}

// Every text of the document as it stores it.
std::vector<std::string_view> StoredTexts(const MenuDocument& document) {
    std::vector<std::string_view> texts = {document.header.name, document.header.iconName};
    for (const SoftkeyRow& softkey : document.softkeys) {
        texts.insert(texts.end(), {softkey.name.text, softkey.function.text});
    }
    for (const ItemRow& item : document.items) {
        texts.insert(texts.end(), {item.name.text, item.function.text, item.animIcon.text,
                                   item.staticIcon.text, item.submenuIcon.text});
    }
    return texts;
}

// A text that is not UTF-8 is in the dump by its bytes, so that it reads
// back byte for byte (which the comparison of the documents then shows).
void CheckBytesInDump(const MenuDocument& document, const std::string& json, const char* what) {
    for (const std::string_view text : StoredTexts(document)) {
        if (IsValidUtf8(text)) continue;
        const std::string hex = "Bytes\": \"" + HexOfBytes(text) + "\"";
        FuzzCheck(json.find(hex) != std::string::npos,
                  std::string(what) + " holds no bytes member " + hex + ":\n" + json);
    }
}

// Dumps `document`, reads the dump and dumps again: the same text, and the
// same document. Returns the dump.
std::string CheckFixedPoint(const MenuDocument& document, Language language, const char* what) {
    const FunctionDatabase& db = FuzzFunctionDatabase();
    const std::string first = DocumentToJson(document, db, language);
    CheckBytesInDump(document, first, what);
    const MenuDocument back = FromDump(first, language, what);
    if (const std::string difference = Difference(document, back); !difference.empty()) {
        FuzzCheck(false, std::string(what) + " (" + NameOf(language) +
                             ") reads back as another document: " + difference);
    }
    const std::string second = DocumentToJson(back, db, language);
    FuzzCheck(second == first, std::string(what) + " (" + NameOf(language) +
                                   ") dumps differently the second time:\n" + first + "---\n" +
                                   second);
    return first;
}

std::optional<FsImage> Build(const MenuDocument& document, const FsBuildOptions& options) {
    FsBuildResult built = BuildFsMenu(document, options);
    if (built.ok()) return std::move(built).value();
    return std::nullopt;
}

MenuDocument ReadBack(const FsImage& files, const char* what) {
    PropertiesStore properties;
    properties.SetInput(files.properties, "out/menu.properties");
    FsReadResult result = ReadFsMenu(files.image, properties);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        FuzzCheck(false, std::string(what) +
                             " does not read back: " + DescribeReadError(error, Language::English));
    }
    FsRead& read = result.value();
    FuzzCheck(!read.propertiesMissing || files.propertyCount == 0,
              std::string(what) + ": properties not found");
    return std::move(read.document);
}

// Document -> files -> document -> JSON -> document -> files -> document -> JSON.
void CheckThroughFile(const MenuDocument& document, const FsBuildOptions& options,
                      Language language) {
    // What `zelkor-fs build` refuses before building.
    if (document.header.name.empty()) return;
    if (document.header.iconEnabled && document.header.iconName.empty()) return;
    const std::optional<FsImage> files = Build(document, options);
    if (!files) return;
    const MenuDocument read = ReadBack(*files, "the built file");
    const std::string dump = CheckFixedPoint(read, language, "the dump of the built file");

    const MenuDocument rebuiltFrom = FromDump(dump, language, "the dump of the built file");
    const std::optional<FsImage> again = Build(rebuiltFrom, options);
    FuzzCheck(again.has_value(), "the dump of a built file does not build");
    const MenuDocument reread = ReadBack(*again, "the file built from the dump");
    FuzzCheck(DocumentToJson(reread, FuzzFunctionDatabase(), language) == dump,
              "dump -> build -> read -> dump changes the JSON: " + Difference(read, reread));
    // The document read back is a fixed point of the round trip: once more it
    // builds the same files.
    const std::optional<FsImage> third = Build(reread, options);
    FuzzCheck(
        third.has_value() && third->image == again->image && third->properties == again->properties,
        "the document read back builds other files");
}

void CheckJson(std::string_view text, Language language) {
    const JsonDocumentResult parsed = DocumentFromJson(text, FuzzFunctionDatabase(), language);
    const auto* document = std::get_if<MenuDocument>(&parsed);
    if (!document) return;
    for (const Language dumped : kLanguages) CheckFixedPoint(*document, dumped, "the dump");
    for (const bool saveName : {false, true}) {
        for (const bool saveUrl : {false, true}) {
            CheckThroughFile(*document, {.saveName = saveName, .saveUrl = saveUrl}, language);
        }
    }
}

}  // namespace
}  // namespace zelkor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zelkor::fuzz::CheckJson(text, zelkor::Language::English);
    zelkor::fuzz::CheckJson(text, zelkor::Language::Russian);
    return 0;
}
