// SPDX-License-Identifier: MIT
#include "ui/viewstate.h"

#include <QAbstractItemModel>
#include <QResizeEvent>
#include <QTreeView>

#include <vector>

// Carries a tree view's open and current nodes over a model reset, and keeps the current row
// visible when the view shrinks. Saving, restoring and lookup by key share one walk of the model,
// which ends early once its callback returns false. A state has to be taken before the reset and
// restored after it, when its keys are matched against the new nodes.
void forEachNode(const QAbstractItemModel *model,
                 const std::function<bool(const QModelIndex &)> &visit)
{
    if (!model)
        return;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        // Siblings are visited from the last row up, and row 0, pushed last, is popped next: rows
        // 0, 1, 2 are visited as 2, 1, 0, then the children of 0. Among siblings with the same
        // key, nodeOfKey therefore returns the last.
        for (int row = model->rowCount(parent) - 1; row >= 0; --row) {
            const QModelIndex node = model->index(row, 0, parent);
            if (!visit(node))
                return;
            pending.push_back(node);
        }
    }
}

QModelIndex nodeOfKey(const QAbstractItemModel *model, int role, const QString &key)
{
    QModelIndex found;
    if (key.isEmpty())
        return found;
    forEachNode(model, [&](const QModelIndex &node) {
        if (node.data(role).toString() == key)
            found = node;
        return !found.isValid();
    });
    return found;
}

TreeViewState TreeViewState::of(const QTreeView *view, int keyRole)
{
    TreeViewState state;
    state.m_keyRole = keyRole;
    state.m_current = view->currentIndex().data(keyRole).toString();
    forEachNode(view->model(), [&](const QModelIndex &node) {
        // An open node under a closed parent is recorded too, as the walk follows the model, not
        // the visible rows.
        if (view->isExpanded(node))
            state.m_expanded.insert(node.data(keyRole).toString());
        return true;
    });
    return state;
}

void TreeViewState::restoreTo(QTreeView *view, QString current) const
{
    // Until the view lays the tree out again, opening a node only marks it: cheap for many.
    forEachNode(view->model(), [&](const QModelIndex &node) {
        if (m_expanded.contains(node.data(m_keyRole).toString()))
            view->expand(node);
        return true;
    });
    if (current.isEmpty())
        current = m_current;
    const QModelIndex node = nodeOfKey(view->model(), m_keyRole, current);
    view->setCurrentIndex(node);
    if (node.isValid())
        view->scrollTo(node, QAbstractItemView::PositionAtCenter);
}

void showCurrent(QTreeView *view, const QModelIndex &node)
{
    // Starts at the parent, so the node itself is not opened.
    for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
        view->expand(parent);
    view->setCurrentIndex(node);
    if (node.isValid())
        view->scrollTo(node);
}

namespace {

class CurrentRowKeeper : public QObject {
public:
    explicit CurrentRowKeeper(QTreeView *view) : QObject(view), m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_view->viewport()) {
            const auto *resize = static_cast<const QResizeEvent *>(event);
            const int before = resize->oldSize().height();
            const int now = resize->size().height();
            const QModelIndex current = m_view->currentIndex();
            const QRect row = current.isValid() ? m_view->visualRect(current) : QRect();
            // When the height drops from 200 to 180, a row at 170 to 189 is scrolled, while one
            // ending at 179 still fits. A row starting at 200 or lower was already out of sight
            // and stays there.
            if (now < before && row.isValid() && row.top() < before && row.bottom() >= now)
                m_view->scrollTo(current);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeView *m_view;
};

} // namespace

void keepCurrentRowInSight(QTreeView *view)
{
    // The view, as parent, owns and deletes the filter.
    new CurrentRowKeeper(view);
}
