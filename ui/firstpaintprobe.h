// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The start-up benchmark's probe. When the environment variable OKVED_FIRST_PAINT_PROBE names a
// file, the program writes to it the moment the window has first been painted, as nanoseconds of
// CLOCK_MONOTONIC in decimal, and then quits. Without the variable it only reads the environment
// once. Call it before the window is shown.
void probeFirstPaint(QWidget &window);
