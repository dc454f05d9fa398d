/*
 * Answers the view's questions about a MenuTree held as a flat list of nodes. Each model index
 * carries its node's number as internal id, so children, parent and data are found by a lookup in
 * tree_.nodes. Show replaces workspace, tree and language together inside a model reset, because
 * node numbers and menu indexes are valid only for the pair they came with. SetOpenMenu changes
 * only how existing rows look and signals just those.
 */
#include "ui/firmware_tree_model.h"

#include <utility>

#include <QApplication>
#include <QFont>
#include <QStyle>

#include "app/texts/menu_file_messages.h"
#include "app/texts/quoted_text.h"
#include "app/texts/row_cells.h"
#include "app/texts/workspace_texts.h"
#include "ui/qt_text.h"

namespace zelkor {

QString MenuTitle(const WorkspaceMenu& menu, const FunctionDatabase& db, Language language) {
    const QString file = FromUtf8(FileNameOf(menu.relative));
    // Checked first, so that the header of a menu that did not read is not consulted.
    if (menu.state == MenuState::Unreadable) return file;
    const DocumentHeader& header = menu.document.header;
    const std::string name = HeaderNameText(header, {db, language, header.documentKind});
    if (name.empty()) return file;
    return FromUtf8(name) + QStringLiteral(" (") + file + QLatin1Char(')');
}

FirmwareTreeModel::FirmwareTreeModel(const FunctionDatabase& db, QObject* parent)
    : QAbstractItemModel(parent), db_(db) {}

void FirmwareTreeModel::Show(std::shared_ptr<const Workspace> workspace, MenuTree tree,
                             Language language) {
    beginResetModel();
    workspace_ = std::move(workspace);
    tree_ = std::move(tree);
    language_ = language;
    // parent() needs a node's row without searching its siblings, so the rows are computed once
    // here. With top nodes {4, 1}, node 4 gets row 0 and node 1 row 1.
    rowInParent_.assign(tree_.nodes.size(), 0);
    for (std::size_t i = 0; i < tree_.top.size(); ++i)
        rowInParent_[static_cast<std::size_t>(tree_.top[i])] = static_cast<int>(i);
    for (const TreeNode& node : tree_.nodes) {
        for (std::size_t i = 0; i < node.children.size(); ++i)
            rowInParent_[static_cast<std::size_t>(node.children[i])] = static_cast<int>(i);
    }
    endResetModel();
}

void FirmwareTreeModel::SetOpenMenu(int menu, int findings) {
    // Nothing is signalled when nothing changed, which makes repeated calls cheap.
    if (menu == openMenu_ && findings == openFindings_) return;
    const int before = openMenu_;
    openMenu_ = menu;
    openFindings_ = findings;
    // The rows of the menu open before and of the one open now.
    for (const int changed : {before, menu}) {
        if (changed < 0) continue;
        // A menu may have several nodes, and each shows the bold font and the state, so both
        // columns of all of them are repainted.
        for (const int node : NodesOfMenu(tree_, changed)) {
            const QModelIndex first = IndexOfNode(node);
            emit dataChanged(first, first.siblingAtColumn(kStateColumn));
        }
    }
}

QModelIndex FirmwareTreeModel::IndexOfNode(int node) const {
    // A negative number gives the invalid index, which Qt takes for the root; parent() relies on
    // this for top nodes.
    if (node < 0 || static_cast<std::size_t>(node) >= tree_.nodes.size()) return {};
    return createIndex(rowInParent_[static_cast<std::size_t>(node)], 0,
                       static_cast<quintptr>(node));
}

// The reference points into tree_ and lasts only until the next Show.
const std::vector<int>& FirmwareTreeModel::ChildrenOf(const QModelIndex& parent) const {
    if (!parent.isValid()) return tree_.top;
    return tree_.nodes[static_cast<std::size_t>(parent.internalId())].children;
}

QModelIndex FirmwareTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only the first column has children, as Qt's tree views expect; rowCount keeps the same rule.
    if (parent.isValid() && parent.column() != 0) return {};
    const std::vector<int>& children = ChildrenOf(parent);
    if (row < 0 || static_cast<std::size_t>(row) >= children.size() || column < 0 ||
        column > kStateColumn)
        return {};
    // The id must be the node's number, as in IndexOfNode, or indexes of the same cell would not
    // compare equal.
    return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex FirmwareTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const int parent = tree_.nodes[static_cast<std::size_t>(child.internalId())].parent;
    // The parent's index is in column 0, whichever column the child is in.
    return IndexOfNode(parent);
}

int FirmwareTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    return static_cast<int>(ChildrenOf(parent).size());
}

int FirmwareTreeModel::columnCount(const QModelIndex&) const { return kStateColumn + 1; }

QVariant FirmwareTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !workspace_) return {};
    const TreeNode& node = tree_.nodes[static_cast<std::size_t>(index.internalId())];
    const WorkspaceTextSet& texts = WorkspaceTexts(language_);
    // Answered for both columns and before folders are split off, so a folder's node gives its -1.
    if (role == kMenuRole) return node.menu;
    // A folder has no entry in menus, so it must be dealt with before the lookup below. Its state
    // column stays empty.
    if (node.menu < 0) {
        if (index.column() != kMenuColumn) return {};
        if (role == Qt::DisplayRole) return FromUtf8(node.folder);
        if (role == Qt::DecorationRole)
            return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        return {};
    }
    const WorkspaceMenu& menu = workspace_->menus[static_cast<std::size_t>(node.menu)];
    const bool open = node.menu == openMenu_;
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == kMenuColumn) {
                QString title = MenuTitle(menu, db_, language_);
                if (node.loop) title += QLatin1Char(' ') + FromUtf8(texts.loop);
                return title;
            }
            // The count from the edits replaces the scanned one: 0 reads as clean, 3 as three
            // findings. At -1, or for a menu that did not read, the scanned state is shown.
            if (open && openFindings_ >= 0 && menu.state != MenuState::Unreadable) {
                // The open menu as the edits left it.
                const auto count = static_cast<std::size_t>(openFindings_);
                return FromUtf8(MenuStateText(count == 0 ? MenuState::Clean : MenuState::Findings,
                                              count, language_));
            }
            return FromUtf8(MenuStateText(menu.state, menu.findings.size(), language_));
        case Qt::ToolTipRole:
            // The reason for a failed read takes the place of the relative path, in both columns.
            if (menu.error) return FromUtf8(MenuFileErrorText(*menu.error, language_));
            return FromUtf8(menu.relative);
        case Qt::FontRole: {
            // No value leaves the view's own font. Otherwise the two marks combine: an open menu
            // at a loop's node is bold and italic.
            if (!open && !node.loop) return {};
            QFont font;
            font.setBold(open);
            font.setItalic(node.loop);
            return font;
        }
        default:
            return {};
    }
}

}  // namespace zelkor
