// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include "ui/about.h"
#include "ui/info.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/wait.h"

TfrmMain *frmMain = nullptr;
TfrmTree *frmTree = nullptr;
TfrmInfo *frmInfo = nullptr;
TfrmAbout *frmAbout = nullptr;
TfrmWait *frmWait = nullptr;

void createWindows()
{
    frmMain = new TfrmMain;
    frmTree = new TfrmTree;
    frmInfo = new TfrmInfo;
    frmAbout = new TfrmAbout;
    frmWait = new TfrmWait;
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
