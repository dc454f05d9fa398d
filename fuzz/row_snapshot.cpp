/*
 * Compares two menu documents and puts the first mismatch into words for a failed check.
 * Difference looks at the header, then the softkeys, then the items, and stops at the first that
 * differs; an empty string means the documents are equal. The rows themselves are compared with
 * ==, and the Describe overloads only supply the text of the message.
 */
#include "fuzz/row_snapshot.h"

#include <cstdio>
#include <vector>

namespace zelkor::fuzz {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The unsigned type keeps bytes from 0x80 up positive; a negative char would be widened to int
    // and print as FFFFFFD0 instead of D0.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            // An escape takes four characters and the terminator, so byte 0x0D becomes \x0D and
            // fits with room to spare.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string Code(unsigned value) { return std::to_string(value); }

// The kind is printed as its number beside the text, so two names with equal text but different
// kinds can be told apart.
std::string NameText(const RowName& name) {
    return "name/" + Code(static_cast<unsigned>(name.kind)) + " " + Quoted(name.text);
}

std::string FunctionText(const RowFunction& function) {
    return "function/" + Code(static_cast<unsigned>(function.kind)) + " " + Quoted(function.text);
}

std::string IconText(const Icon& icon) {
    return Code(static_cast<unsigned>(icon.kind)) + " " + Quoted(icon.text);
}

}  // namespace

std::string Describe(const SoftkeyRow& softkey) {
    return NameText(softkey.name) + ", " + FunctionText(softkey.function);
}

std::string Describe(const ItemRow& item) {
    return NameText(item.name) + ", " + FunctionText(item.function) + ", anim " +
           IconText(item.animIcon) + ", static " + IconText(item.staticIcon) + ", submenu " +
           std::to_string(item.hasSubmenuIcon) + " " + IconText(item.submenuIcon) + ", portal " +
           std::to_string(item.portalControl) + "/" + std::to_string(item.activeIfPortal) +
           ", hide " + std::to_string(item.hide);
}

std::string Describe(const DocumentHeader& header) {
    return std::string(header.documentKind == DocumentKind::Menu ? "menu" : "list") +
           " underIcon=" + std::to_string(header.itemsNameUnderIcon) +
           " disableIcons=" + std::to_string(header.disableIcons) +
           " fromFunction=" + std::to_string(header.nameFromFunction) +
           " name=" + Quoted(header.name) + " iconEnabled=" + std::to_string(header.iconEnabled) +
           " icon=" + Quoted(header.iconName);
}

namespace {

template <typename Row>
std::string RowDifference(const char* what, const std::vector<Row>& expected,
                          const std::vector<Row>& found) {
    // Sizes must match before the loop, which indexes both vectors by the length of `expected`.
    // Three rows against two softkeys gives "softkey count: expected 3, read 2".
    if (expected.size() != found.size()) {
        return std::string(what) + " count: expected " + std::to_string(expected.size()) +
               ", read " + std::to_string(found.size());
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == found[i]) continue;
        // The row number counts from zero.
        return std::string(what) + " " + std::to_string(i) + ":\n  expected " +
               Describe(expected[i]) + "\n  read     " + Describe(found[i]);
    }
    return {};
}

}  // namespace

std::string Difference(const MenuDocument& expected, const MenuDocument& found) {
    if (expected.header != found.header) {
        return "header:\n  expected " + Describe(expected.header) + "\n  read     " +
               Describe(found.header);
    }
    if (std::string softkeys = RowDifference("softkey", expected.softkeys, found.softkeys);
        !softkeys.empty()) {
        return softkeys;
    }
    return RowDifference("item", expected.items, found.items);
}

}  // namespace zelkor::fuzz
