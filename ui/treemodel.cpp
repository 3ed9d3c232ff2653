// SPDX-License-Identifier: MIT
#include "ui/treemodel.h"

#include "settings/cp1251text.h"

// Serves a forest of nodes to Qt views through a flat table. setForest takes the forest over and
// fills the table; index, parent, rowCount and data then work from an index's internal id, a
// position in that table. The entries point into m_forest, so both must be replaced together,
// inside a model reset.
ClassifierTreeModel::ClassifierTreeModel(QObject *parent) : QAbstractItemModel(parent)
{
}

void ClassifierTreeModel::setForest(std::vector<okved::TreeNode> forest)
{
    beginResetModel();
    m_forest = std::move(forest);
    m_entries.clear();
    for (std::size_t i = 0; i < m_forest.size(); ++i)
        m_entries.push_back({&m_forest[i], kTopLevel, 0, static_cast<int>(i)});
    // Appending while walking: each entry's children go to the end, right after one another.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        // The pointer leads into m_forest, which stays put; a reference to the entry would not
        // survive the push_back calls below.
        const okved::TreeNode *node = m_entries[e].node;
        // With top nodes A (two children) and B (one), A gets 2 and B gets 4.
        m_entries[e].firstChild = m_entries.size();
        for (std::size_t i = 0; i < node->children.size(); ++i)
            m_entries.push_back({&node->children[i], e, 0, static_cast<int>(i)});
    }
    endResetModel();
}

const ClassifierTreeModel::Entry &ClassifierTreeModel::entryOf(const QModelIndex &index) const
{
    // Unchecked: the index must be valid and belong to this model's present forest.
    return m_entries[index.internalId()];
}

QModelIndex ClassifierTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // Row 1 under a parent whose firstChild is 2 is entry 3.
    const std::size_t first = parent.isValid() ? entryOf(parent).firstChild : 0;
    return createIndex(row, column, static_cast<quintptr>(first + static_cast<std::size_t>(row)));
}

QModelIndex ClassifierTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const std::size_t parent = entryOf(child).parent;
    if (parent == kTopLevel)
        return {};
    return createIndex(m_entries[parent].row, 0, static_cast<quintptr>(parent));
}

int ClassifierTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_forest.size());
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(entryOf(parent).node->children.size());
}

int ClassifierTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ClassifierTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const okved::TreeNode &node = *entryOf(index).node;
    switch (role) {
    case Qt::DisplayRole: return okved::fromCp1251(node.caption);
    case kCodeRole: return okved::fromCp1251(node.code);
    default: return {};
    }
}

Qt::ItemFlags ClassifierTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
