// SPDX-License-Identifier: MIT
#pragma once

#include "core/treebuilder.h"
#include "settings/options.h"
#include "ui/viewstate.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ClassifierTreeModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeView;
class TreeDetailsPane;
class TreeSearchFilter;

namespace okved {
class ClassifierTable;
class Edition;
struct SearchResult;
struct TreeFinding;
} // namespace okved

// The classifier tree window: the whole classifier of one edition as a tree, ordered by code or
// by name, in the levels the edition offers. Closing only hides it; the tree, its expansion and its
// selection survive until the next rebuild. Words typed in the line above the tree narrow it to
// the nodes whose names hold them; the line cleared, the whole tree is back as it was. The pane
// under the tree tells the chosen node whole, with the codes the transitional key leads it to in
// the other edition.
class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget *parent = nullptr);
    ~TfrmTree() override;

    // Where the table of the default edition (the one the main window holds) comes from: asked at
    // the first build or search, so that a window never opened never reads it. The other edition
    // carries its own. Until handed one the tree stays empty.
    using TableSource = std::function<const okved::ClassifierTable &()>;
    void setTable(TableSource source);
    // The window the progress notice stands over while the tree builds.
    void setNoticeAnchor(QWidget *anchor) { m_noticeAnchor = anchor; }

    // What turns a table into the tree; BuildShapedTree unless replaced (a test makes it fail).
    using TreeBuilder = std::function<std::vector<okved::TreeNode>(
        const okved::ClassifierTable &, okved::TreeOrder, const okved::TreeShape &)>;
    void setTreeBuilder(TreeBuilder builder) { m_buildTree = std::move(builder); }

    // The edition the window shows at its next opening, the main window's: a choice made in the
    // window holds while it stays open.
    void setEditionToOpen(const okved::Edition &edition) { m_editionToOpen = &edition; }
    // The choices the window keeps between runs (its levels, its pane and the pane's height), as
    // the last run left them: taken at the first showing, and passed over after it.
    void setKeptChoices(const okved::TreeWindowOptions &kept);
    const okved::TreeWindowOptions &keptChoices() const { return m_kept; }

    // The window's controls are made at its first showing; until then these are null.
    void setVisible(bool visible) override;

    QComboBox *cbEdition = nullptr;  // the edition shown, each named with its release
    QComboBox *cbLevels = nullptr;   // the levels the edition's tree is offered in
    QCheckBox *chkDetails = nullptr; // shows the pane under the tree
    QLineEdit *txtFind = nullptr;
    // What the search has to say, under the line: "Ничего не найдено" when it finds nothing, what
    // a query typed in the Latin layout was read as, that an answer is only partial.
    QLabel *lblFound = nullptr;
    bool m_saidFoundNothing = false;
    QSplitter *splTree = nullptr; // the tree above, the pane below
    QTreeView *tv1 = nullptr;
    TreeDetailsPane *pnlDetails = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel2 = nullptr;
    QRadioButton *rbSortKod = nullptr;
    QRadioButton *rbSortName = nullptr;

    // The edition of the tree on show (the default one before the first build).
    const okved::Edition &shownEdition() const;
    // Shows the tree of `edition` (rebuilt as for a change of order if it is not the one on show)
    // and makes the node of `code` current, in sight; a search that does not show it is cleared.
    void showCode(const okved::Edition &edition, const QString &code);

    // Every showing selects the by-code order; that rebuilds only if it was not selected already.
    void FormShow();
    void Button1Click();
    // Rebuilds the tree in the order of the radio button now checked, for either button; it runs
    // when one becomes checked, never when the checked one is clicked again.
    void rbSortClick();
    // Rebuild the tree in the edition, or the levels, now chosen.
    void cbEditionChange();
    void cbLevelsChange();
    // Announces the node's code as chosen, with its edition; a section's letter is no code to
    // announce.
    void tv1DblClick(const QModelIndex &index);
    // Filters the tree by the words in txtFind as they change; text that is not a search shows the
    // whole tree again.
    void txtFindChange();

signals:
    // The user chose a node: its code, of `edition`, is to be looked up.
    void codeChosen(const okved::Edition &edition, const QString &code);
    // A rebuild is under way, and `message` is to stand over `anchor` until it ends, however it
    // ends.
    void rebuildStarted(const QString &message, QWidget *anchor);
    void rebuildEnded();
    // The user changed a choice the window keeps between runs.
    void keptChoicesChanged(const okved::TreeWindowOptions &kept);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a tree is built of: the window's three choices.
    struct TreeChoice {
        const okved::Edition *edition;
        okved::TreeOrder order;
        okved::TreeLevels levels;
    };
    void createContents();
    TreeChoice chosen() const;
    void rebuild();
    void showChoice(const std::optional<TreeChoice> &choice);
    void offerLevelsOf(const okved::Edition &edition);
    void showFound(const std::string &query);
    void showWholeTree();
    void chooseSelected();
    void focusFind();
    void tellFoundNothing(bool nothing);
    void tellFinding(const okved::SearchResult &found, const okved::TreeFinding &finding);
    void showDetails();
    void colourStatus();
    void keep(const okved::TreeWindowOptions &kept);
    void givePaneItsRoom();

    const okved::ClassifierTable *tableOf(const okved::Edition &edition);

    TableSource m_tableSource;
    const okved::ClassifierTable *m_defaultTable = nullptr; // from m_tableSource, once asked
    QWidget *m_noticeAnchor = nullptr;
    TreeBuilder m_buildTree = okved::BuildShapedTree;
    // The choice the tree on show was built of; none before the first build.
    std::optional<TreeChoice> m_shown;
    // The levels each edition was last shown in, to come back to.
    QHash<const okved::Edition *, okved::TreeLevels> m_levelsChosen;
    bool m_shownBefore = false;
    const okved::Edition *m_editionToOpen = nullptr; // none until the main window names one
    okved::TreeWindowOptions m_kept;
    ClassifierTreeModel *m_nodes = nullptr;
    TreeSearchFilter *m_filter = nullptr;
    QButtonGroup *m_sortOrder = nullptr;
    // The whole tree as the user left it when the search began, to come back to.
    TreeViewState m_beforeSearch;
};

extern TfrmTree *frmTree;
