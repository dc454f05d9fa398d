#include "fuzz/row_snapshot.h"

#include <cstdio>

namespace zelkor::fuzz {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace

std::vector<RowSnapshot> SnapshotRows(const RowList& list) {
    std::vector<RowSnapshot> rows;
    for (int row = 0; row < list.Count(); ++row) {
        RowSnapshot snapshot;
        for (int column = 0; column < list.ColumnCount(); ++column) {
            snapshot.cells.push_back(list.Cell(row, column));
        }
        snapshot.kind = list.Kind(row);
        rows.push_back(std::move(snapshot));
    }
    return rows;
}

std::string Describe(const RowSnapshot& row) {
    char kind[16];
    std::snprintf(kind, sizeof kind, "0x%08X", row.kind);
    std::string text = std::string("kind ") + kind + ", cells [";
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) text += ", ";
        text += Quoted(row.cells[i]);
    }
    return text + "]";
}

std::string Describe(const DocumentHeader& header) {
    return std::string(header.documentKind == DocumentKind::Menu ? "menu" : "list") +
           " underIcon=" + std::to_string(header.itemsNameUnderIcon) +
           " disableIcons=" + std::to_string(header.disableIcons) +
           " fromFunction=" + std::to_string(header.nameFromFunction) + " name=" + Quoted(header.name) +
           " iconEnabled=" + std::to_string(header.iconEnabled) + " icon=" + Quoted(header.iconName);
}

bool SameHeader(const DocumentHeader& a, const DocumentHeader& b) {
    return a.documentKind == b.documentKind && a.itemsNameUnderIcon == b.itemsNameUnderIcon &&
           a.disableIcons == b.disableIcons && a.nameFromFunction == b.nameFromFunction &&
           a.name == b.name && a.iconEnabled == b.iconEnabled && a.iconName == b.iconName;
}

}  // namespace zelkor::fuzz
