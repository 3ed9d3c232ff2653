// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class ClassifierTreeModel;
class QButtonGroup;
class QFrame;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace okved {
class ClassifierTable;
}

// The classifier tree window: the whole classifier as a tree of up to three levels, ordered by
// code or by name. Closing only hides it; the tree, its expansion and its selection survive until
// the next rebuild.
class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget *parent = nullptr);

    // The table the tree is built from; until it is handed one the tree stays empty.
    void setTable(const okved::ClassifierTable &table) { m_table = &table; }
    // The window the progress notice stands over while the tree builds.
    void setNoticeAnchor(QWidget *anchor) { m_noticeAnchor = anchor; }

    // What turns the table into the tree; BuildTree unless replaced (a test makes it fail).
    using TreeBuilder =
        std::function<std::vector<okved::TreeNode>(const okved::ClassifierTable &, okved::TreeOrder)>;
    void setTreeBuilder(TreeBuilder builder) { m_buildTree = std::move(builder); }

    QTreeView *tv1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel2 = nullptr;
    QRadioButton *rbSortKod = nullptr;
    QRadioButton *rbSortName = nullptr;

    // Every showing selects the by-code order; that rebuilds only if it was not selected already.
    void FormShow();
    void Button1Click();
    // Rebuild the tree in the order of the radio button now checked; they run when one becomes
    // checked, never when the checked one is clicked again.
    void rbSortKodClick();
    void rbSortNameClick();
    // Announces the node's code as chosen.
    void tv1DblClick(const QModelIndex &index);

signals:
    // The user chose a node: its code is to be looked up.
    void codeChosen(const QString &code);
    // A rebuild is under way, and `message` is to stand over `anchor` until it ends, however it
    // ends.
    void rebuildStarted(const QString &message, QWidget *anchor);
    void rebuildEnded();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showOrderChecked(std::optional<okved::TreeOrder> order);

    const okved::ClassifierTable *m_table = nullptr;
    QWidget *m_noticeAnchor = nullptr;
    TreeBuilder m_buildTree = okved::BuildTree;
    // The order of the tree on show; none before the first build.
    std::optional<okved::TreeOrder> m_shownOrder;
    bool m_shownBefore = false;
    ClassifierTreeModel *m_nodes = nullptr;
    QButtonGroup *m_sortOrder = nullptr;
};

extern TfrmTree *frmTree;
