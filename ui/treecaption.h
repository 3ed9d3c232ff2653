// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QHash>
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

private:
    // The plain size of every caption measured in m_measuredFont: the view asks each row for its
    // size again at every change of what it shows, and laying a caption out is most of what a
    // filtered view costs. The tree's style does not change while the window lives.
    mutable QHash<QString, QSize> m_plainSizes;
    mutable QFont m_measuredFont;
};
