// SPDX-License-Identifier: MIT
#include "ui/treefilter.h"

#include "settings/cp1251text.h"
#include "ui/treemodel.h"

// Narrows a tree model to the nodes a search found and hands out their matched spans. showFound
// turns a finding into a hash from code to spans; filterAcceptsRow admits rows by it and data
// answers kEmphasisRole from it, until showAll empties it. Both change this state inside a model
// reset.
static_assert(TreeSearchFilter::kEmphasisRole != ClassifierTreeModel::kCodeRole);

TreeSearchFilter::TreeSearchFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    // A parent stays in sight while any node below it is found.
    setRecursiveFilteringEnabled(true);
}

void TreeSearchFilter::showFound(const okved::TreeFinding &finding)
{
    beginResetModel();
    m_found.clear();
    for (const okved::FoundNode &node : finding.nodes)
        m_found.insert(okved::fromCp1251(node.code), node.emphasis);
    m_bestCode = okved::fromCp1251(finding.bestCode());
    m_filtering = true;
    endResetModel();
}

void TreeSearchFilter::showAll()
{
    // Without a search on, a reset would only cost the views their expansion and selection.
    if (!m_filtering)
        return;
    beginResetModel();
    m_filtering = false;
    m_found.clear();
    m_bestCode.clear();
    endResetModel();
}

QVariant TreeSearchFilter::data(const QModelIndex &index, int role) const
{
    if (role != kEmphasisRole)
        return QSortFilterProxyModel::data(index, role);
    if (!m_filtering || !index.isValid())
        return {};
    // This re-enters data with kCodeRole, which goes to the source model; were the two roles
    // equal, it would recurse without end.
    const auto found = m_found.constFind(index.data(ClassifierTreeModel::kCodeRole).toString());
    if (found == m_found.constEnd())
        return {};
    return QVariant::fromValue(*found);
}

bool TreeSearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_filtering)
        return true;
    const QModelIndex node = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_found.contains(node.data(ClassifierTreeModel::kCodeRole).toString());
}
