// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QTreeView;

// Visits every node of `model`, parents before children; `visit` returns false to stop.
void forEachNode(const QAbstractItemModel *model,
                 const std::function<bool(const QModelIndex &)> &visit);

// The first node, parents before children, whose data of `role` is `key`; invalid for an empty
// key or none.
QModelIndex nodeOfKey(const QAbstractItemModel *model, int role, const QString &key);

// What the user made of a tree view, its open nodes and its current one, told by a key each node
// carries as data of one role (a code): it outlives a reset of the view's model, which closes every
// node and forgets the current one, and comes back on a model that holds the same keys.
class TreeViewState {
public:
    TreeViewState() = default;
    static TreeViewState of(const QTreeView *view, int keyRole);

    bool isEmpty() const { return m_expanded.isEmpty() && m_current.isEmpty(); }
    QString current() const { return m_current; }

    // Opens the nodes that were open and makes current the node of `current` (the state's own
    // when empty), in sight in the middle of the view. Nodes whose keys the model no longer holds
    // are passed over.
    void restoreTo(QTreeView *view, QString current = {}) const;

private:
    int m_keyRole = 0;
    QSet<QString> m_expanded;
    QString m_current;
};

// Makes `node` the view's current node, its parents open, scrolled into sight; with an invalid
// node, the view has none.
void showCurrent(QTreeView *view, const QModelIndex &node);

// From now on, when `view`'s viewport loses height (the horizontal scroll bar coming in as long
// captions come into the tree, or a smaller window), a current row that was in sight is scrolled
// back into sight whole: a row gone to at the foot of the view would otherwise end under the
// bar, which comes only after the view has scrolled.
void keepCurrentRowInSight(QTreeView *view);
