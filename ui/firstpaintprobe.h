// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The start-up benchmark's probe. When the environment variable OKVED_FIRST_PAINT_PROBE names a
// file, the program writes to it the moment the window has first been painted, as nanoseconds of
// CLOCK_MONOTONIC and its peak resident memory so far in KiB, in decimal on one line, and then
// quits. Without the variable it only reads the environment
// once. Call it before the window is shown.
void probeFirstPaint(QWidget &window);
