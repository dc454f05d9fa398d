/*
 * Predicts what a menu document becomes once it is written and read back, and holds the bytes of a
 * real save against that prediction. CheckSavedFiles reads the menu file with its properties, has
 * AfterSave turn the saved document into the expected one and lets Difference compare the two. It
 * then builds the files again from the document just read and compares the bytes. The Describe
 * overloads and Shown supply the text of the messages. Problems are returned as text, and an empty
 * string means that none was found.
 */
#include "tests/monkey/round_trip_check.h"

#include <cstdint>
#include <span>
#include <utility>
#include <variant>

#include "app/texts/build_messages.h"
#include "app/texts/read_messages.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "vocab/link_kinds.h"

namespace zelkor::monkey {

namespace {

// Names of text kind go to the properties file unless SaveName; function ids
// never; item title keys stay in the menu file.
bool NameGoesToProperties(const RowName& name, bool item, const FsBuildOptions& options) {
    if (options.saveName || name.kind == NameKind::FunctionId) return false;
    // With saveName off, a softkey's title key does go to the properties file; only an item's
    // stays behind.
    return !(item && name.kind == NameKind::TitleKey);
}

// A text stored inline or as a title key that equals one of the two title
// keys reads back as the function that key stands for.
bool TitleKeyFunction(RowName& name) {
    // The whole text must match, and the kind is not looked at. Function ids and names bound for
    // the properties file must therefore be sorted out before the call, as NameAfterSave does.
    for (const auto& [key, id] :
         {std::pair{kSatTitleKey, kSatFunctionId}, std::pair{kRcTitleKey, kRcFunctionId}}) {
        if (name.text == key) {
            name = {NameKind::FunctionId, std::string(id)};
            return true;
        }
    }
    return false;
}

// The order of the steps decides the result. With saveName on, a softkey name of kind TitleKey
// whose text is kSatTitleKey first becomes InlineText and then, through TitleKeyFunction, the
// FunctionId kSatFunctionId, which also sets titleFromText.
RowName NameAfterSave(RowName name, bool item, const FsBuildOptions& options, bool& titleFromText) {
    if (name.kind == NameKind::FunctionId) return name;
    if (NameGoesToProperties(name, item, options)) {
        // Only the kind changes; the text is expected back as it was.
        name.kind = NameKind::PropertyKey;
        return name;
    }
    // Inline, or an item's title key; a softkey's title key is written inline.
    if (!(item && name.kind == NameKind::TitleKey)) name.kind = NameKind::InlineText;
    // The flag is raised here but never lowered, so one matching row marks the whole document.
    if (TitleKeyFunction(name)) titleFromText = true;
    return name;
}

RowFunction FunctionAfterSave(RowFunction function, const FsBuildOptions& options) {
    // A bookmark reads back as kind 13 from the properties file, else as 5.
    if (IsBookmark(function.kind)) {
        // The option alone picks the kind, not the bookmark kind that came in.
        function.kind =
            options.saveUrl ? FunctionKind::Bookmark : FunctionKind::BookmarkFromProperties;
    }
    return function;
}

std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex after
        // the shift. As unsigned, 0xD0 gives the digits 13 and 0, shown as \xD0.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            // Quotes and backslashes come here too, as \x22 and \x5C, so that the closing quote
            // and the escapes stay unambiguous.
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out + "\"";
}

std::string Describe(const Icon& icon) {
    return std::to_string(static_cast<unsigned>(icon.kind)) + " " + Shown(icon.text);
}

}  // namespace

// Works on its own copy of the document. The caller must pass titleFromText as false, since it is
// only ever raised.
MenuDocument AfterSave(MenuDocument document, const FsBuildOptions& options, bool& titleFromText) {
    for (SoftkeyRow& softkey : document.softkeys) {
        softkey.name = NameAfterSave(std::move(softkey.name), false, options, titleFromText);
        softkey.function = FunctionAfterSave(std::move(softkey.function), options);
    }
    for (ItemRow& item : document.items) {
        item.name = NameAfterSave(std::move(item.name), true, options, titleFromText);
        item.function = FunctionAfterSave(std::move(item.function), options);
        // Without any icon no records are written: the kinds of the empty
        // animated and static icons are lost.
        if (item.animIcon.text.empty() && item.staticIcon.text.empty() && !item.hasSubmenuIcon) {
            item.animIcon = Icon{};
            item.staticIcon = Icon{};
        }
        // A value whose flag is off is not expected back from the files, so it is reset here;
        // otherwise a leftover in the saved document would count as a difference.
        if (!item.hasSubmenuIcon) item.submenuIcon = Icon{};
        if (!item.portalControl) item.activeIfPortal = false;
    }
    DocumentHeader& header = document.header;
    // The menu icon record holds the name only when the icon is on.
    if (!header.iconEnabled) header.iconName.clear();
    if (header.documentKind == DocumentKind::Menu) {
        header.disableIcons = false;
    } else {
        // Lists store no style; "Disable icons" is inferred from the last item.
        header.itemsNameUnderIcon = false;
        // The test for no items must come first, because back() needs at least one. A list whose
        // last item has no animated icon text gives true even if earlier items have icons.
        header.disableIcons = document.items.empty() || document.items.back().animIcon.text.empty();
    }
    return document;
}

// Kinds are printed as numbers, so a change of kind shows even where the text is the same.
std::string Describe(const SoftkeyRow& softkey) {
    return "name/" + std::to_string(static_cast<unsigned>(softkey.name.kind)) + " " +
           Shown(softkey.name.text) + ", function/" +
           std::to_string(static_cast<unsigned>(softkey.function.kind)) + " " +
           Shown(softkey.function.text);
}

std::string Describe(const ItemRow& item) {
    std::string text = "name/" + std::to_string(static_cast<unsigned>(item.name.kind)) + " " +
                       Shown(item.name.text) + ", function/" +
                       std::to_string(static_cast<unsigned>(item.function.kind)) + " " +
                       Shown(item.function.text) + ", anim " + Describe(item.animIcon) +
                       ", static " + Describe(item.staticIcon);
    // A submenu text or active state left over while its flag is off is still printed, marked in
    // parentheses, so that the message can show what makes two rows unequal.
    if (item.hasSubmenuIcon)
        text += ", submenu " + Describe(item.submenuIcon);
    else if (!item.submenuIcon.text.empty())
        text += ", (no submenu) " + Describe(item.submenuIcon);
    if (item.portalControl)
        text += item.activeIfPortal ? ", portal TRUE" : ", portal FALSE";
    else if (item.activeIfPortal)
        text += ", (no portal) active";
    if (item.hide) text += ", hide";
    return text;
}

std::string Describe(const DocumentHeader& header) {
    return std::string(header.documentKind == DocumentKind::Menu ? "menu" : "list") +
           (header.nameFromFunction ? ", name function " : ", name ") + Shown(header.name) +
           (header.iconEnabled ? ", icon " : ", no icon ") + Shown(header.iconName) +
           (header.itemsNameUnderIcon ? ", names under icons" : "") +
           (header.disableIcons ? ", icons disabled" : "");
}

std::string Difference(const MenuDocument& expected, const MenuDocument& found) {
    if (!(expected.header == found.header)) {
        return "header: expected " + Describe(expected.header) + "; found " +
               Describe(found.header);
    }
    // The counts are compared before the rows, which keeps the index into found within range in
    // the loop below; the items are handled the same way.
    if (expected.softkeys.size() != found.softkeys.size()) {
        return "softkeys: expected " + std::to_string(expected.softkeys.size()) + ", found " +
               std::to_string(found.softkeys.size());
    }
    for (std::size_t i = 0; i < expected.softkeys.size(); ++i) {
        if (!(expected.softkeys[i] == found.softkeys[i])) {
            return "softkey " + std::to_string(i) + ": expected " + Describe(expected.softkeys[i]) +
                   "; found " + Describe(found.softkeys[i]);
        }
    }
    if (expected.items.size() != found.items.size()) {
        return "items: expected " + std::to_string(expected.items.size()) + ", found " +
               std::to_string(found.items.size());
    }
    for (std::size_t i = 0; i < expected.items.size(); ++i) {
        if (!(expected.items[i] == found.items[i])) {
            return "item " + std::to_string(i) + ": expected " + Describe(expected.items[i]) +
                   "; found " + Describe(found.items[i]);
        }
    }
    return {};
}

std::string CheckSavedFiles(const MenuDocument& saved, const FsBuildOptions& options,
                            const std::string& menuBytes,
                            const std::optional<std::string>& propertiesBytes,
                            const std::string& propertiesPath) {
    // Read back as an open does: the companion file found beside the menu file.
    PropertiesStore store;
    // No companion file is passed on as empty text; propertiesMissing below tells whether the menu
    // file needed one.
    store.SetInput(propertiesBytes.value_or(std::string()), propertiesPath);
    const std::span<const std::uint8_t> image(
        reinterpret_cast<const std::uint8_t*>(menuBytes.data()), menuBytes.size());
    FsReadResult result = ReadFsMenu(image, store);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        return "the file written does not read back: " +
               DescribeReadError(error, Language::English);
    }
    const FsRead& read = result.value();
    // Comes before the comparison, so that the message names the missing properties rather than a
    // difference that follows from them.
    if (read.propertiesMissing) return "the file written refers to properties it lacks";
    bool titleFromText = false;
    const MenuDocument expected = AfterSave(saved, options, titleFromText);
    if (std::string difference = Difference(expected, read.document); !difference.empty()) {
        return "the document read back differs from the one saved: " + difference;
    }
    // Built from the document read, not from the saved one, with the same options: a second save
    // must settle on the same bytes.
    const FsBuildResult again = BuildFsMenu(read.document, options);
    if (!again.ok()) {
        const FsBuildError& refusal = again.error();
        return "the document read back cannot be written again: " +
               DescribeBuildError(refusal, Language::English);
    }
    // Stands after the build, so such a document must still be writable; only the comparison of
    // bytes is skipped.
    if (titleFromText) return {};
    const FsImage& files = again.value();
    const std::string rewritten(files.image.begin(), files.image.end());
    if (rewritten != menuBytes) return "writing the document read back changes the menu file";
    // With no properties written, a companion file found beside the menu file is not compared.
    // Otherwise an absent file differs from any text, even an empty one.
    if (files.propertyCount > 0 && propertiesBytes != files.properties) {
        return "writing the document read back changes the properties file";
    }
    return {};
}

}  // namespace zelkor::monkey
