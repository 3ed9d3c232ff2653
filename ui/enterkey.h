// SPDX-License-Identifier: MIT
#pragma once

class QEvent;

// Return and the keypad's Enter, which every window of the program takes for one key.
bool isEnterKey(int key);

// A press of Enter, of either key.
bool isEnterKey(const QEvent *event);
