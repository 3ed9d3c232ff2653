// SPDX-License-Identifier: MIT
#pragma once

// The program's five windows. Each exists once, from start-up to the end of the program; all but
// the main window are only ever shown and hidden.
class QApplication;
class TfrmMain;
class TfrmTree;
class TfrmInfo;
class TfrmAbout;
class TfrmWait;

extern TfrmMain *frmMain;
extern TfrmTree *frmTree;
extern TfrmInfo *frmInfo;
extern TfrmAbout *frmAbout;
extern TfrmWait *frmWait;

// Creates the windows, hidden, in the program's order: main, tree, information, About, notice.
void createWindows();

// Destroys them in the reverse order; the pointers become null.
void destroyWindows();

// Gives the application its identity, its title (which also captions every message box), its
// icon and Qt's own Russian texts. Runs before anything reads settings.
void setUpApplication(QApplication &app);
