// SPDX-License-Identifier: MIT
#pragma once

class QUrl;
class QWidget;

// Hands `address` (a web page or a "mailto:" address) to the desktop's opener, and returns at
// once. Where the system's opener (xdg-open) is on the PATH, the program runs it itself, as a
// QProcess child of the application object for as long as it runs, and a failure shows when it
// exits; elsewhere Qt's own opening is used. When the address cannot be opened (no opener, no
// browser or mail program set up, an address of another kind), a message box over `parent` says
// so and shows the address as text the user can select and copy.
void openAddress(const QUrl &address, QWidget *parent);
