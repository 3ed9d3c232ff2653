// SPDX-License-Identifier: MIT
#pragma once

// The start-up wiring: the one place that knows all five windows. It creates them and connects
// what one window announces to what another does, so that no window knows another.

// Creates the windows, hidden, in the program's order (main, tree, information, About, notice),
// into the program-wide frmMain, frmTree, frmInfo, frmAbout and frmWait, and wires them.
void createWindows();

// Destroys them in the reverse order; the pointers become null.
void destroyWindows();
