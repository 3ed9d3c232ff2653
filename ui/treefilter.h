// SPDX-License-Identifier: MIT
#pragma once

#include "core/treesearch.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

// The emphasis of a found node's caption, as the search in the tree gives it: runs of characters
// (a Windows-1251 byte is one character of the caption).
using CaptionSpans = std::vector<okved::CaptionSpan>;

// The tree window's view of the classifier tree model: the whole tree, or only the nodes a word
// search found, with their parents, in the order the tree already has. Filtering never rebuilds
// the tree underneath. Each change of what is shown resets the model: views drop their expansion
// and selection, which costs far less than Qt's row-by-row filtering of the whole tree (the caller
// restores what it needs).
class TreeSearchFilter : public QSortFilterProxyModel {
public:
    // The words of a found node's caption that matched, as CaptionSpans; nothing for other nodes.
    static constexpr int kEmphasisRole = Qt::UserRole + 1;

    explicit TreeSearchFilter(QObject *parent = nullptr);

    // Shows the found nodes of `finding` (made for the tree underneath, in its order and shape).
    void showFound(const okved::TreeFinding &finding);
    void showAll();

    bool isFiltering() const { return m_filtering; }
    // The code of the best-ranked node shown; empty when nothing is shown for a search or no
    // search is on.
    QString bestCode() const { return m_bestCode; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_filtering = false;
    // The emphasis of every found node's caption, by code.
    QHash<QString, CaptionSpans> m_found;
    QString m_bestCode;
};
