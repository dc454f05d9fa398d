/*
 * Turns a folder into a Workspace in three passes. The first walks the tree and collects
 * candidates by their first bytes, the second opens, checks and takes the links of each, and the
 * third sorts the menus and resolves the links to indexes. The order matters, because link targets
 * are positions in the sorted list and hold only while that list is left as it is. Files are
 * matched by identity instead of by path, both for links and for the lookup by path.
 */
#include "app/workspace/folder_scan.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

#include "app/files/open_menu_file.h"
#include "app/files/phone_files.h"
#include "base/read_file.h"
#include "fsfile/fs_format.h"

namespace zelkor {

// The size is tested first, so an empty or one-byte file is turned down without reading past its
// end.
bool HasMenuFileSignature(std::string_view start) {
    return start.size() >= 2 && static_cast<unsigned char>(start[0]) == kDocumentMark &&
           (static_cast<unsigned char>(start[1]) == kMenuDocument ||
            static_cast<unsigned char>(start[1]) == kListDocument);
}

namespace {

// The bytes that decide whether a file is a menu file.
constexpr std::size_t kSignatureSize = 2;

// A path as UTF-8, "/" between its names.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// True for a name that ends in ".fs" in any letter case.
bool HasMenuExtension(const std::filesystem::path& path) {
    const std::string name = Utf8(path.filename());
    return name.size() > 3 && (name.ends_with(".fs") || name.ends_with(".FS") ||
                               name.ends_with(".Fs") || name.ends_with(".fS"));
}

// A file found while listing: a menu file to read, or one that could not
// be looked at (`errorNumber`).
struct Candidate {
    std::filesystem::path path;
    int errorNumber = 0;
};

// Every menu file below `root`, folders listed from a stack of their own so
// that the depth of the tree costs no stack; false when `progress` stops it.
bool ListMenuFiles(const std::filesystem::path& root, const ScanProgress& progress,
                   std::vector<Candidate>& found) {
    std::vector<std::filesystem::path> folders{root};
    while (!folders.empty()) {
        const std::filesystem::path folder = std::move(folders.back());
        folders.pop_back();
        // Asked once per folder, with a total of 0 because the number of menus is not known yet.
        if (progress && !progress(0, 0)) return false;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::directory_entry& entry = *it;
            std::error_code statusError;
            // status() follows links, so a link to a folder looks like a folder there; the link
            // itself has to be asked for separately. Linked folders are then passed over, while
            // linked files still go on to the signature test.
            const bool link = entry.is_symlink(statusError);
            const std::filesystem::file_status status = entry.status(statusError);
            if (statusError) {
                // A broken link or a loop of links: only a menu's name tells.
                if (HasMenuExtension(entry.path()))
                    found.push_back({entry.path(), statusError.value()});
                continue;
            }
            if (std::filesystem::is_directory(status)) {
                if (!link) folders.push_back(entry.path());
                continue;
            }
            // The content decides: a readable "x.fs" without the signature is left out, and a file
            // with it is taken under any name. Only when the read fails does the name count.
            const FileBytes start = ReadFileStart(entry.path(), kSignatureSize);
            if (!start.ok()) {
                if (HasMenuExtension(entry.path()))
                    found.push_back({entry.path(), start.error().errorNumber});
            } else if (HasMenuFileSignature(*start)) {
                found.push_back({entry.path(), 0});
            }
        }
    }
    return true;
}

// Reads and checks the menu file of `candidate`.
WorkspaceMenu ReadMenu(const Candidate& candidate, const std::filesystem::path& root,
                       const FunctionDatabase& db, PhoneFiles& files) {
    WorkspaceMenu menu;
    menu.path = candidate.path;
    menu.relative = Utf8(candidate.path.lexically_relative(root));
    // Set before the failure returns, so that a link can also lead to an unreadable menu.
    menu.identity = IdentityOf(candidate.path);
    const std::string name = Utf8(candidate.path);
    if (candidate.errorNumber != 0) {
        menu.state = MenuState::Unreadable;
        menu.error.emplace();
        menu.error->file = name;
        menu.error->errorNumber = candidate.errorNumber;
        return menu;
    }
    OpenResult opened = OpenMenuFile(name, {.stamps = false});
    if (!opened.ok()) {
        menu.state = MenuState::Unreadable;
        menu.error = opened.error();
        return menu;
    }
    const LintSubject subject{
        opened->read, opened->imageSize, opened->properties, opened->propertiesError, db, files};
    menu.findings = LintMenu(subject);
    menu.state = menu.findings.empty() ? MenuState::Clean : MenuState::Findings;
    // The links have to be taken before the document is moved away below. Their targets stay -1
    // here, since the indexes are settled only once ScanFolder has sorted the menus.
    for (MenuLink& link : MenuLinks(opened->read.document)) {
        menu.links.push_back({link.place, std::move(link.text), -1});
    }
    menu.document = std::move(opened->read.document);
    return menu;
}

}  // namespace

Workspace ScanFolder(const std::filesystem::path& root, const FunctionDatabase& db,
                     const ScanProgress& progress) {
    Workspace workspace;
    workspace.root = root;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        workspace.problem = ScanProblem::NotAFolder;
        // A root that exists but is an ordinary file can give no system error, so not_a_directory
        // is reported for it.
        workspace.errorNumber =
            error ? error.value() : static_cast<int>(std::errc::not_a_directory);
        return workspace;
    }
    std::vector<Candidate> found;
    if (!ListMenuFiles(root, progress, found)) {
        workspace.problem = ScanProblem::Stopped;
        return workspace;
    }
    PhoneFiles files(root);
    workspace.menus.reserve(found.size());
    for (const Candidate& candidate : found) {
        // With three files the calls are (0, 3), (1, 3) and (2, 3), each before a file is read,
        // and (3, 3) follows at the end. A stop drops the menus read so far.
        if (progress && !progress(workspace.menus.size(), found.size())) {
            workspace.problem = ScanProblem::Stopped;
            workspace.menus.clear();
            return workspace;
        }
        workspace.menus.push_back(ReadMenu(candidate, root, db, files));
    }
    // Has to come before the links are resolved, because their targets are indexes into this
    // order.
    std::sort(
        workspace.menus.begin(), workspace.menus.end(),
        [](const WorkspaceMenu& a, const WorkspaceMenu& b) { return a.relative < b.relative; });
    // Links find their menus by identity: a link may name a file by another
    // letter case, or through a symbolic link.
    std::map<FileIdentity, int> byIdentity;
    for (std::size_t i = 0; i < workspace.menus.size(); ++i) {
        const WorkspaceMenu& menu = workspace.menus[i];
        // {0, 0} counts as no identity; entering it would tie unrelated files together. emplace
        // keeps the first entry, so when two paths lead to one file, links go to the menu that
        // sorts first.
        if (menu.identity != FileIdentity{0, 0})
            byIdentity.emplace(menu.identity, static_cast<int>(i));
    }
    for (WorkspaceMenu& menu : workspace.menus) {
        for (WorkspaceLink& link : menu.links) {
            const auto target = files.FindMenu(link.text);
            if (!target) continue;
            const auto it = byIdentity.find(IdentityOf(*target));
            if (it != byIdentity.end()) link.target = it->second;
        }
    }
    if (progress) progress(workspace.menus.size(), workspace.menus.size());
    return workspace;
}

// Gives the first menu with the identity, the same one that ScanFolder lets links point to when
// several paths lead to one file.
int FindWorkspaceMenu(const Workspace& workspace, const std::filesystem::path& path) {
    const FileIdentity identity = IdentityOf(path);
    if (identity == FileIdentity{0, 0}) return -1;
    for (std::size_t i = 0; i < workspace.menus.size(); ++i) {
        if (workspace.menus[i].identity == identity) return static_cast<int>(i);
    }
    return -1;
}

// `menu` has to be a real index: links that lead to no menu have the target -1 and would match it.
// A menu with two links to `menu` gives two entries.
std::vector<LinkSource> LinkedFrom(const Workspace& workspace, int menu) {
    std::vector<LinkSource> sources;
    for (std::size_t i = 0; i < workspace.menus.size(); ++i) {
        for (const WorkspaceLink& link : workspace.menus[i].links) {
            if (link.target == menu) sources.push_back({static_cast<int>(i), link.place});
        }
    }
    return sources;
}

}  // namespace zelkor
