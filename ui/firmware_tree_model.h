#pragma once

#include <memory>
#include <vector>

#include <QAbstractItemModel>

#include "app/workspace/folder_scan.h"
#include "app/workspace/menu_tree.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// One of the trees of a workspace (MenuTree) as the firmware panel's view
// shows it: two columns, the menu (its name in the interface language and
// its file name; a folder by its name) and its state (clean, the count of
// findings, unreadable with the reason as tooltip). A loop's node is
// marked, the open menu's nodes are bold. Parents are found through the
// tree's indexes, so a tree of any depth costs no recursion.
class FirmwareTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { kMenuColumn = 0, kStateColumn = 1 };
    // The menu's index in the workspace (-1 for a folder), for UserRole.
    static constexpr int kMenuRole = Qt::UserRole;

    FirmwareTreeModel(const FunctionDatabase& db, QObject* parent = nullptr);

    // Shows `tree` of `workspace` in `language`.
    void Show(std::shared_ptr<const Workspace> workspace, MenuTree tree, Language language);
    // The menu that is open in the editor (-1: none), and its findings as
    // the edits left them (-1: as scanned).
    void SetOpenMenu(int menu, int findings);
    const MenuTree& Tree() const { return tree_; }
    // The model index of tree node `node`.
    QModelIndex IndexOfNode(int node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<int>& ChildrenOf(const QModelIndex& parent) const;

    const FunctionDatabase& db_;
    std::shared_ptr<const Workspace> workspace_;
    MenuTree tree_;
    std::vector<int> rowInParent_;  // each node's row beneath its parent
    Language language_ = Language::English;
    int openMenu_ = -1;
    int openFindings_ = -1;
};

// The menu's name in `language` as the panel shows it: the header's name,
// then its file name ("Games (games.fs)"); the file name alone when the
// menu does not read or has no name.
QString MenuTitle(const WorkspaceMenu& menu, const FunctionDatabase& db, Language language);

}  // namespace zelkor
