// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

// Draws the tree window's captions: the one under the mouse underlined in the link colour, as tree
// views hot-track, and the words a search matched (TreeSearchFilter::kEmphasisRole) in bold.
class TreeCaptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
