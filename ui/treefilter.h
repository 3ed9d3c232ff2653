// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"

#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

namespace okved {
class ClassifierTable;
struct SearchResult;
} // namespace okved

// A run of a caption's characters that the tree shows emphasised.
struct CaptionSpan {
    int start = 0;
    int length = 0;

    friend bool operator==(const CaptionSpan &, const CaptionSpan &) = default;
};
using CaptionSpans = QList<CaptionSpan>;

// The tree window's view of the classifier tree model: the whole tree, or only the nodes a word
// search found, with their parents, in the order the tree already has. Filtering never rebuilds
// the tree underneath. Each change of what is shown resets the model: views drop their expansion
// and selection, which costs far less than Qt's row-by-row filtering of the whole tree (the caller
// restores what it needs).
class TreeSearchFilter : public QSortFilterProxyModel {
public:
    // The words of a found node's caption that matched, as CaptionSpans; nothing for other nodes.
    static constexpr int kEmphasisRole = Qt::UserRole + 1;
    // When no name holds every word of the query, this many of the best partial hits are shown:
    // enough to choose from, few enough that a common word does not bring back half the tree.
    static constexpr std::size_t kBestPartialHits = 20;

    explicit TreeSearchFilter(QObject *parent = nullptr);

    // Shows the nodes of the lines `found` holds, taken from `table` (the table the tree was built
    // from, in `order`): those that hold every query word, or when none does, the best partial
    // hits.
    void showFound(const okved::SearchResult &found, const okved::ClassifierTable &table,
                   okved::TreeOrder order);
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
