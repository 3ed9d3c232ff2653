// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class ClassifierTreeModel;
class QButtonGroup;
class QFrame;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTreeView;

// The classifier tree window: the whole classifier as a tree of up to three levels, ordered by
// code or by name. Closing only hides it; the tree, its expansion and its selection survive until
// the next rebuild.
class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget *parent = nullptr);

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
    // Looks the node's code up in the main window and brings that window forward.
    void tv1DblClick(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void fitOuterSize();
    void rebuild();

    ClassifierTreeModel *m_nodes = nullptr;
    QButtonGroup *m_sortOrder = nullptr;
    bool m_framed = false;
    QSize m_fittedSize;
};
