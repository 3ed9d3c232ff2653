// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Marks the keyboard focus on a control whose look shows none of its own (a flat button, a text
// box, a label that acts as a link): a dotted frame just inside its edges, drawn in the colour of
// the control's text, while the control holds the focus. As the desktop does it, the mark appears
// once the user moves about the window by keyboard, not when the program or a click puts the focus
// somewhere.
void markKeyboardFocus(QWidget *control);
