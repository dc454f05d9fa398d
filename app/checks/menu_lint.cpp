#include "app/checks/menu_lint.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "app/files/open_menu_file.h"
#include "base/file_stamp.h"
#include "base/utf8_path.h"
#include "vocab/builtin_icons.h"
#include "vocab/link_kinds.h"
#include "vocab/standard_menus.h"

namespace zelkor {
namespace {

FsPlace At(FsRole role, std::size_t row, FsField field) {
    return FsPlace{role, static_cast<int>(row), field};
}

// Calls `visit` with each row's function and its place, softkeys first.
template <typename Visit>
void ForEachFunction(const MenuDocument& document, Visit&& visit) {
    for (std::size_t i = 0; i < document.softkeys.size(); ++i) {
        visit(document.softkeys[i].function, At(FsRole::Softkey, i, FsField::Function));
    }
    for (std::size_t i = 0; i < document.items.size(); ++i) {
        visit(document.items[i].function, At(FsRole::Item, i, FsField::Function));
    }
}

// The key of a properties line "key=value" (up to the first "="), or none
// for a blank line, a comment ("#", "!") or a line without "=".
std::optional<std::string_view> LineKey(std::string_view line) {
    if (line.empty() || line.front() == '#' || line.front() == '!') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    return line.substr(0, equals);
}

}  // namespace

void FindMissingKeys(const LintSubject& subject, std::vector<LintFinding>& findings) {
    const auto& keys = subject.read.propertyKeys;
    if (keys.empty()) return;
    if (subject.properties.InputSize() == 0) {
        // One finding for the file: without data every key is missing.
        findings.push_back({LintCode::PropertiesUnreadable,
                            std::nullopt,
                            subject.properties.PropertiesPath(),
                            static_cast<std::size_t>(subject.propertiesError),
                            {}});
        return;
    }
    for (const PropertyKeyUse& use : keys) {
        if (!use.found)
            findings.push_back({LintCode::KeyNotInProperties, use.place, use.key, 0, {}});
    }
}

void FindUnusedProperties(const LintSubject& subject, std::vector<LintFinding>& findings) {
    const std::string_view data = subject.properties.InputData();
    if (data.empty()) return;
    std::vector<std::string_view> used;
    for (const PropertyKeyUse& use : subject.read.propertyKeys) used.push_back(use.key);
    std::sort(used.begin(), used.end());
    std::size_t lineNumber = 0;
    for (std::size_t begin = 0; begin < data.size();) {
        ++lineNumber;
        std::size_t end = begin;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
        if (const auto key = LineKey(data.substr(begin, end - begin))) {
            if (!std::binary_search(used.begin(), used.end(), *key)) {
                findings.push_back(
                    {LintCode::UnusedProperty, std::nullopt, std::string(*key), lineNumber, {}});
            }
        }
        // CR LF, LF or CR ends a line.
        begin = end + (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    }
}

void FindUnknownFunctions(const LintSubject& subject, std::vector<LintFinding>& findings) {
    ForEachFunction(subject.read.document, [&](const RowFunction& function, const FsPlace& place) {
        if (function.kind == FunctionKind::PhoneFunction && !function.text.empty() &&
            !FindFunctionId(subject.db, function.text)) {
            findings.push_back({LintCode::UnknownFunction, place, function.text, 0, {}});
        }
    });
}

void FindMissingFiles(const LintSubject& subject, std::vector<LintFinding>& findings) {
    const MenuDocument& document = subject.read.document;
    // Links, in the order of the file; then the pictures of each item.
    ForEachFunction(document, [&](const RowFunction& function, const FsPlace& place) {
        if (function.text.empty()) return;
        if (function.kind == FunctionKind::FsFile && !subject.files.FindMenu(function.text)) {
            findings.push_back({LintCode::LinkedMenuMissing, place, function.text, 0, {}});
        } else if (function.kind == FunctionKind::JarFile && !subject.files.Find(function.text)) {
            findings.push_back({LintCode::ApplicationMissing, place, function.text, 0, {}});
        }
    });
    for (std::size_t i = 0; i < document.items.size(); ++i) {
        const ItemRow& item = document.items[i];
        const std::pair<const Icon*, FsField> icons[] = {
            {&item.animIcon, FsField::AnimatedIcon},
            {&item.staticIcon, FsField::StaticIcon},
            {item.hasSubmenuIcon ? &item.submenuIcon : nullptr, FsField::SubmenuIcon}};
        for (const auto& [icon, field] : icons) {
            if (icon == nullptr || icon->kind != IconKind::Other || icon->text.empty()) continue;
            if (!subject.files.Find(icon->text)) {
                findings.push_back(
                    {LintCode::PictureMissing, At(FsRole::Item, i, field), icon->text, 0, {}});
            }
        }
    }
}

void FindUnknownIconNames(const LintSubject& subject, std::vector<LintFinding>& findings) {
    const MenuDocument& document = subject.read.document;
    const bool menu = document.header.documentKind == DocumentKind::Menu;
    const auto builtin = [&](const std::string& name, const FsPlace& place) {
        if (!name.empty() && !BuiltinIconIndex(name)) {
            findings.push_back({LintCode::UnknownBuiltinIcon, place, name, 0, {}});
        }
    };
    if (document.header.iconEnabled) {
        builtin(document.header.iconName, FsPlace{FsRole::Header, 0, FsField::MenuIcon});
    }
    for (std::size_t i = 0; i < document.items.size(); ++i) {
        const ItemRow& item = document.items[i];
        // Kind 1: a standard menu's id in a menu, a built-in icon in a list.
        for (const auto& [icon, field] : {std::pair{&item.animIcon, FsField::AnimatedIcon},
                                          std::pair{&item.staticIcon, FsField::StaticIcon}}) {
            if (icon->kind != IconKind::Standard || icon->text.empty()) continue;
            const FsPlace place = At(FsRole::Item, i, field);
            if (!menu) {
                builtin(icon->text, place);
                continue;
            }
            const bool known = field == FsField::AnimatedIcon
                                   ? StandardMenuIndexByAnimatedId(icon->text).has_value()
                                   : StandardMenuIndexByStaticId(icon->text).has_value();
            if (!known)
                findings.push_back({LintCode::UnknownStandardMenu, place, icon->text, 0, {}});
        }
        if (item.hasSubmenuIcon && item.submenuIcon.kind == IconKind::Standard) {
            builtin(item.submenuIcon.text, At(FsRole::Item, i, FsField::SubmenuIcon));
        }
    }
}

void FindBytesAfterLastItem(const LintSubject& subject, std::vector<LintFinding>& findings) {
    if (subject.fileSize > subject.read.end) {
        findings.push_back({LintCode::BytesAfterLastItem,
                            std::nullopt,
                            {},
                            subject.fileSize - subject.read.end,
                            {}});
    }
}

std::vector<LintFinding> LintMenu(const LintSubject& subject) {
    std::vector<LintFinding> findings;
    FindMissingKeys(subject, findings);
    FindUnusedProperties(subject, findings);
    FindUnknownFunctions(subject, findings);
    FindMissingFiles(subject, findings);
    FindUnknownIconNames(subject, findings);
    FindBytesAfterLastItem(subject, findings);
    return findings;
}

std::vector<MenuLink> MenuLinks(const MenuDocument& document) {
    std::vector<MenuLink> links;
    ForEachFunction(document, [&](const RowFunction& function, const FsPlace& place) {
        if (function.kind == FunctionKind::FsFile && !function.text.empty()) {
            links.push_back({place, function.text});
        }
    });
    return links;
}

FileIdentity IdentityOf(const std::filesystem::path& path) {
    const FileStamp stamp = StampOf(Utf8FromPath(path));
    if (!stamp.exists) return {0, 0};
    return {stamp.device, stamp.inode};
}

namespace {

// The FS-file links of the menu file at `path`; none when it does not read.
std::vector<MenuLink> LinksOf(const std::filesystem::path& path) {
    const OpenResult opened =
        OpenMenuFile(Utf8FromPath(path), {.readProperties = false, .stamps = false});
    return opened.ok() ? MenuLinks(opened->read.document) : std::vector<MenuLink>{};
}

// A hash of a file identity, for the files on the way.
struct IdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept {
        return std::hash<std::uint64_t>{}(id.first * 0x9E3779B97F4A7C15ULL ^ id.second);
    }
};

// A depth-first walk over the links with the way kept on the heap, so that
// a chain of any length costs no more stack than a single menu: each menu
// on the way is one step, with the link to follow next.
class LoopSearch {
public:
    LoopSearch(PhoneFiles& files, std::set<FileIdentity>& visited)
        : files_(files), visited_(visited) {}

    // Follows the links of `file`, which are `links`, and of every menu they
    // lead to, in the order of the links, each menu once.
    void From(const std::filesystem::path& file, std::vector<MenuLink> links) {
        Enter(IdentityOf(file), file, std::move(links));
        while (!way_.empty()) {
            Step& step = way_.back();
            if (step.next == step.links.size()) {
                onTheWay_.erase(step.id);
                way_.pop_back();
                continue;
            }
            const MenuLink& link = step.links[step.next++];
            const auto target = files_.FindMenu(link.text);
            if (!target) continue;
            const FileIdentity targetId = IdentityOf(*target);
            if (const auto back = onTheWay_.find(targetId); back != onTheWay_.end()) {
                Loop(back->second, link, *target);
                continue;
            }
            // `step` and `link` are not used after the way grows.
            if (visited_.count(targetId) == 0) Enter(targetId, *target, LinksOf(*target));
        }
    }

    std::vector<LinkedFinding> Take() { return std::move(found_); }

private:
    struct Step {
        FileIdentity id;
        std::filesystem::path file;
        std::vector<MenuLink> links;
        std::size_t next = 0;  // the link to follow next
    };

    void Enter(const FileIdentity& id, const std::filesystem::path& file,
               std::vector<MenuLink> links) {
        if (!visited_.insert(id).second) return;
        onTheWay_.emplace(id, way_.size());
        way_.push_back({id, file, std::move(links), 0});
    }

    // A LinkLoop at `link` of the innermost menu, which leads back to
    // `target`, the menu at way_[first].
    void Loop(std::size_t first, const MenuLink& link, const std::filesystem::path& target) {
        LintFinding finding{LintCode::LinkLoop, link.place, link.text, 0, {}};
        for (std::size_t i = first; i < way_.size(); ++i) {
            finding.chain.push_back(Utf8FromPath(way_[i].file.filename()));
        }
        finding.chain.push_back(Utf8FromPath(target.filename()));
        found_.push_back({way_.back().file, std::move(finding)});
    }

    PhoneFiles& files_;
    std::set<FileIdentity>& visited_;
    std::vector<Step> way_;  // from the start to the menu whose links are followed
    std::unordered_map<FileIdentity, std::size_t, IdentityHash> onTheWay_;  // index in way_
    std::vector<LinkedFinding> found_;
};

}  // namespace

std::vector<LinkedFinding> FindLinkLoops(const std::filesystem::path& start,
                                         const MenuDocument& document, PhoneFiles& files,
                                         std::set<FileIdentity>& visited) {
    LoopSearch search(files, visited);
    search.From(start, MenuLinks(document));
    return search.Take();
}

}  // namespace zelkor
