/*
 * Searches the menus of a scanned workspace for several queries at once and returns the fields
 * that match. The queries are folded once; then each readable menu is flattened into fields that
 * carry their place, their shown and stored text and a kind, and each field is tested against the
 * queries. The kind decides which targets may look at a field, so the matching needs no knowledge
 * of headers, softkeys or items. Stored texts are views into the menus until a field becomes a
 * hit, so the workspace must not change during a search.
 */
#include "app/workspace/folder_find.h"

#include <algorithm>
#include <string_view>

#include "app/texts/row_cells.h"
#include "base/text_encoding.h"
#include "vocab/display_names.h"

namespace zelkor {
namespace {

// A query in the form fields are compared in.
struct FoldedQuery {
    FindTarget target;
    // Folded by FoldedPath for Link and by FoldCase for the other targets; Matches has to fold the
    // field the same way.
    std::string text;
};

// `text` in the form links are compared in: folded, "/" as "\".
std::string FoldedPath(std::string_view text) {
    // Both sides of a link comparison pass through here, so a query "0:/Menus" and a stored
    // "0:\MENUS" give the same text.
    std::string folded = FoldCase(text);
    std::replace(folded.begin(), folded.end(), '/', '\\');
    return folded;
}

// Only `field` is folded here; the caller passes `folded` already folded. An empty `folded` would
// be found in every field, which is why Matches turns empty queries away first.
bool Contains(std::string_view field, const std::string& folded) {
    return FoldCase(field).find(folded) != std::string::npos;
}

// What a field is, for the queries that look at one kind of field alone.
enum class FieldKind : std::uint8_t { Name, Function, Link, Bookmark, Other, Icon };

// One field of a menu: where, as shown, as stored, and of what kind.
struct Field {
    FsPlace place;
    std::string shown;
    // A view into the menu's document, so a Field must not outlive it.
    std::string_view stored;
    FieldKind kind;
};

// FS files and JAR files share one kind, so a link query covers both. Kinds not named here become
// Other, which only an AnyText query reaches.
FieldKind KindOf(FunctionKind kind) {
    if (kind == FunctionKind::PhoneFunction) return FieldKind::Function;
    if (kind == FunctionKind::FsFile || kind == FunctionKind::JarFile) return FieldKind::Link;
    if (IsBookmark(kind)) return FieldKind::Bookmark;
    return FieldKind::Other;
}

bool Matches(const Field& field, const FoldedQuery& query, const FunctionDatabase& db) {
    if (query.text.empty()) return false;
    switch (query.target) {
        case FindTarget::AnyText:
            return Contains(field.shown, query.text) || Contains(field.stored, query.text);
        case FindTarget::Function: {
            if (field.kind != FieldKind::Function || field.stored.empty()) return false;
            // An id has to match as a whole, so a part of a longer id is no hit here. Display
            // names below match by a part and in both languages, so "calc" finds "Calculator"
            // whatever language the results are shown in.
            if (FoldCase(field.stored) == query.text) return true;
            for (const Language language : {Language::English, Language::Russian}) {
                if (Contains(FunctionIdToDisplayName(db, language, field.stored), query.text))
                    return true;
            }
            return false;
        }
        case FindTarget::Icon:
            return field.kind == FieldKind::Icon &&
                   (Contains(field.shown, query.text) || Contains(field.stored, query.text));
        case FindTarget::Link:
            return field.kind == FieldKind::Link &&
                   FoldedPath(field.stored).find(query.text) != std::string::npos;
        case FindTarget::Bookmark:
            return field.kind == FieldKind::Bookmark && Contains(field.stored, query.text);
    }
    return false;
}

// The fields of `document` in order: the header, the softkeys, the items.
std::vector<Field> FieldsOf(const MenuDocument& document, const DisplayContext& context) {
    std::vector<Field> fields;
    const DocumentHeader& header = document.header;
    fields.push_back({{FsRole::Header, 0, FsField::Name},
                      HeaderNameText(header, context),
                      header.name,
                      header.nameFromFunction ? FieldKind::Function : FieldKind::Name});
    // While the icon is switched off, its stored name is left out of the search.
    if (header.iconEnabled) {
        fields.push_back({{FsRole::Header, 0, FsField::MenuIcon},
                          header.iconName,
                          header.iconName,
                          FieldKind::Icon});
    }
    // A name given by a function id counts as a function, so a function query also finds rows that
    // only take their name from that function.
    const auto name = [](const RowName& rowName) {
        return rowName.kind == NameKind::FunctionId ? FieldKind::Function : FieldKind::Name;
    };
    for (std::size_t i = 0; i < document.softkeys.size(); ++i) {
        const SoftkeyRow& softkey = document.softkeys[i];
        const int row = static_cast<int>(i);
        fields.push_back({{FsRole::Softkey, row, FsField::Name},
                          CellText(softkey, kSoftkeyNameColumn, context),
                          softkey.name.text,
                          name(softkey.name)});
        fields.push_back({{FsRole::Softkey, row, FsField::Function},
                          CellText(softkey, kSoftkeyFunctionColumn, context),
                          softkey.function.text,
                          KindOf(softkey.function.kind)});
    }
    for (std::size_t i = 0; i < document.items.size(); ++i) {
        const ItemRow& item = document.items[i];
        const int row = static_cast<int>(i);
        fields.push_back({{FsRole::Item, row, FsField::Name},
                          CellText(item, kItemNameColumn, context),
                          item.name.text,
                          name(item.name)});
        fields.push_back({{FsRole::Item, row, FsField::Function},
                          CellText(item, kItemFunctionColumn, context),
                          item.function.text,
                          KindOf(item.function.kind)});
        fields.push_back({{FsRole::Item, row, FsField::AnimatedIcon},
                          CellText(item, kItemAnimIconColumn, context),
                          item.animIcon.text,
                          FieldKind::Icon});
        fields.push_back({{FsRole::Item, row, FsField::StaticIcon},
                          CellText(item, kItemStaticIconColumn, context),
                          item.staticIcon.text,
                          FieldKind::Icon});
        if (item.hasSubmenuIcon) {
            fields.push_back({{FsRole::Item, row, FsField::SubmenuIcon},
                              item.submenuIcon.text,
                              item.submenuIcon.text,
                              FieldKind::Icon});
        }
    }
    return fields;
}

}  // namespace

std::vector<FindHit> FindInWorkspace(const Workspace& workspace,
                                     const std::vector<FindQuery>& queries,
                                     const FunctionDatabase& db, Language language) {
    std::vector<FoldedQuery> folded;
    for (const FindQuery& query : queries) {
        folded.push_back({query.target, query.target == FindTarget::Link ? FoldedPath(query.text)
                                                                         : FoldCase(query.text)});
    }
    std::vector<FindHit> hits;
    for (std::size_t i = 0; i < workspace.menus.size(); ++i) {
        const WorkspaceMenu& menu = workspace.menus[i];
        // FieldsOf yields a header name even for the empty document of an unreadable menu, so such
        // menus are skipped here.
        if (menu.state == MenuState::Unreadable) continue;
        const DisplayContext context{db, language, menu.document.header.documentKind};
        for (Field& field : FieldsOf(menu.document, context)) {
            const bool any = std::any_of(folded.begin(), folded.end(), [&](const FoldedQuery& q) {
                return Matches(field, q, db);
            });
            // The fields are temporaries of this loop, so `shown` can be moved out; `stored` is
            // copied because it only views the menu's document.
            if (any)
                hits.push_back({static_cast<int>(i), field.place, std::move(field.shown),
                                std::string(field.stored)});
        }
    }
    return hits;
}

}  // namespace zelkor
