// SPDX-License-Identifier: MIT
#include "ui/treefilter.h"

#include "core/search.h"
#include "core/table.h"
#include "settings/cp1251text.h"
#include "ui/treemodel.h"

static_assert(TreeSearchFilter::kEmphasisRole != ClassifierTreeModel::kCodeRole);

TreeSearchFilter::TreeSearchFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    // A parent stays in sight while any node below it is found.
    setRecursiveFilteringEnabled(true);
}

void TreeSearchFilter::showFound(const okved::SearchResult &found,
                                 const okved::ClassifierTable &table, okved::TreeOrder order)
{
    beginResetModel();
    m_found.clear();
    m_bestCode.clear();
    // The hits holding every word come first.
    const bool anyHoldsEveryWord = !found.hits.empty() && found.hits.front().holdsEveryWord;
    for (const okved::SearchHit &hit : found.hits) {
        if (anyHoldsEveryWord ? !hit.holdsEveryWord
                              : static_cast<std::size_t>(m_found.size()) == kBestPartialHits)
            break;
        const QString code = okved::fromCp1251(okved::codeOf(table.line(hit.line)));
        // The spans count bytes of the Windows-1251 name, one character each, and the caption
        // holds the name whole: after the code and a space by code, at its start by name.
        const int nameStart =
            order == okved::TreeOrder::ByCode ? static_cast<int>(code.size()) + 1 : 0;
        CaptionSpans spans;
        for (const okved::NameSpan &word : hit.matchedWords)
            spans.append(
                {nameStart + static_cast<int>(word.offset), static_cast<int>(word.length)});
        m_found.insert(code, spans);
        if (m_bestCode.isEmpty())
            m_bestCode = code;
    }
    m_filtering = true;
    endResetModel();
}

void TreeSearchFilter::showAll()
{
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
