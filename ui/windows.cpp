// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include "ui/about.h"
#include "ui/info.h"
#include "ui/main.h"
#include "ui/placement.h"
#include "ui/tree.h"
#include "ui/wait.h"

namespace {

// The windows' announcements, each to the window that acts on it.
void connectWindows()
{
    // The tree is built from the main window's table, under a notice over the main window.
    frmTree->setTable(
        [main = frmMain]() -> const okved::ClassifierTable & { return main->shOKONH(); });
    frmTree->setNoticeAnchor(frmMain);
    QObject::connect(frmTree, &TfrmTree::rebuildStarted, frmWait, &ShowWaitMessage);
    QObject::connect(frmTree, &TfrmTree::rebuildEnded, frmWait, &HideWaitMessage);
    // A code chosen in the tree is decoded in the main window, in the tree's edition.
    QObject::connect(frmTree, &TfrmTree::codeChosen, frmMain,
                     qOverload<const okved::Edition &, const QString &>(&TfrmMain::searchCode));

    // The tree opens in the main window's edition, with the choices the history file kept.
    QObject::connect(frmMain, &TfrmMain::treeRequested, frmTree, [] {
        frmTree->setKeptChoices(frmMain->treeOptions());
        frmTree->setEditionToOpen(frmMain->edition());
        bringForward(frmTree);
    });
    QObject::connect(frmTree, &TfrmTree::keptChoicesChanged, frmMain, &TfrmMain::setTreeOptions);
    QObject::connect(frmMain, &TfrmMain::infoRequested, frmInfo, [] { bringForward(frmInfo); });
    // The About window's box shows, and changes, the main window's choice of a splash at start.
    QObject::connect(frmMain, &TfrmMain::aboutRequested, frmAbout, [] {
        frmAbout->setShowAtStart(frmMain->showsAboutAtStart());
        frmAbout->exec();
    });
    QObject::connect(frmAbout, &TfrmAbout::showAtStartToggled, frmMain,
                     &TfrmMain::setShowAboutAtStart);
}

} // namespace

void createWindows()
{
    frmMain = new TfrmMain;
    frmTree = new TfrmTree;
    frmInfo = new TfrmInfo;
    frmAbout = new TfrmAbout;
    frmWait = new TfrmWait;
    connectWindows();
}

void destroyWindows()
{
    delete frmWait;
    frmWait = nullptr;
    delete frmAbout;
    frmAbout = nullptr;
    delete frmInfo;
    frmInfo = nullptr;
    delete frmTree;
    frmTree = nullptr;
    delete frmMain;
    frmMain = nullptr;
}
