// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"

#include <QAbstractItemModel>

#include <vector>

// The classifier forest as a read-only item model of one column: a node's display text is its
// caption, and the data of role kCodeRole is its code. The model keeps the builder's nodes as they
// are (Windows-1251) and converts a text only when a view asks for it, so that handing it a new
// forest costs no more than indexing the nodes.
class ClassifierTreeModel : public QAbstractItemModel {
public:
    static constexpr int kCodeRole = Qt::UserRole;

    explicit ClassifierTreeModel(QObject *parent = nullptr);

    // Replaces the whole tree; views drop their expansion and selection.
    void setForest(std::vector<okved::TreeNode> forest);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // One per node, laid out breadth first so that the children of a node sit side by side:
    // the children of entry e are the entries firstChild .. firstChild + children - 1, and the
    // top level is the first forest.size() entries. An index's internal id is its entry.
    struct Entry {
        const okved::TreeNode *node;
        std::size_t parent; // kTopLevel for a top-level node
        std::size_t firstChild;
        int row;
    };
    static constexpr std::size_t kTopLevel = static_cast<std::size_t>(-1);

    const Entry &entryOf(const QModelIndex &index) const;

    std::vector<okved::TreeNode> m_forest;
    std::vector<Entry> m_entries;
};
