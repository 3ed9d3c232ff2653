// SPDX-License-Identifier: MIT
#pragma once

class QUrl;
class QWidget;

// Hands `address` (a web page or a "mailto:" address) to the desktop's opener. Where the desktop
// has none for it (no browser, no mail program), a message box over `parent` says so and shows
// the address as text the user can select and copy.
void openAddress(const QUrl &address, QWidget *parent);
