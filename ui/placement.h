// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Centres a top-level window on the usable area of its screen. The window's frame is what gets
// centred, as far as the window system has reported it yet.
void centreOnScreen(QWidget *window);
