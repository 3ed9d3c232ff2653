// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClassifierTreeModel;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTreeView;
class TreeSearchFilter;

namespace okved {
class ClassifierTable;
class WordSearch;
enum class TreeOrder;
} // namespace okved

// The classifier tree window: the whole classifier as a tree of up to three levels, ordered by
// code or by name. Closing only hides it; the tree, its expansion and its selection survive until
// the next rebuild. Words typed in the line above the tree narrow it to the nodes whose names hold
// them; the line cleared, the whole tree is back as it was.
class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget *parent = nullptr);
    ~TfrmTree() override;

    // Where the table the tree is built from and searched in comes from: asked at the first build
    // or search, so that a window never opened never reads it. Until handed one the tree stays
    // empty.
    using TableSource = std::function<const okved::ClassifierTable &()>;
    void setTable(TableSource source);
    // The window the progress notice stands over while the tree builds.
    void setNoticeAnchor(QWidget *anchor) { m_noticeAnchor = anchor; }

    // What turns the table into the tree; BuildTree unless replaced (a test makes it fail).
    using TreeBuilder =
        std::function<std::vector<okved::TreeNode>(const okved::ClassifierTable &, okved::TreeOrder)>;
    void setTreeBuilder(TreeBuilder builder) { m_buildTree = std::move(builder); }

    QLineEdit *txtFind = nullptr;
    // What the search has to say, under the line: "Ничего не найдено" when it finds nothing.
    QLabel *lblFound = nullptr;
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
    // Filters the tree by the words in txtFind as they change; text that is not a search shows the
    // whole tree again.
    void txtFindChange();

signals:
    // The user chose a node: its code is to be looked up.
    void codeChosen(const QString &code);
    // A rebuild is under way, and `message` is to stand over `anchor` until it ends, however it
    // ends.
    void rebuildStarted(const QString &message, QWidget *anchor);
    void rebuildEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    okved::TreeOrder order() const;
    void rebuild();
    void showOrderChecked(std::optional<okved::TreeOrder> order);
    void showFound(const std::string &query);
    void showWholeTree();
    void chooseSelected();
    void focusFind();
    void tellFoundNothing(bool nothing);
    void colourStatus();

    const okved::ClassifierTable *table();
    void joinView();

    TableSource m_tableSource;
    const okved::ClassifierTable *m_table = nullptr; // from m_tableSource, once asked
    std::unique_ptr<const okved::WordSearch> m_search; // indexed at the first search
    QWidget *m_noticeAnchor = nullptr;
    TreeBuilder m_buildTree = okved::BuildTree;
    // The order of the tree on show; none before the first build.
    std::optional<okved::TreeOrder> m_shownOrder;
    bool m_shownBefore = false;
    ClassifierTreeModel *m_nodes = nullptr;
    TreeSearchFilter *m_filter = nullptr;
    QButtonGroup *m_sortOrder = nullptr;
    // The whole tree as the user left it when the search began, to come back to.
    QSet<QString> m_expandedBeforeSearch;
    QString m_selectedBeforeSearch;
};

extern TfrmTree *frmTree;
