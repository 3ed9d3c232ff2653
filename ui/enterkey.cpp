// SPDX-License-Identifier: MIT
#include "ui/enterkey.h"

#include <QKeyEvent>

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isEnterKey(const QEvent *event)
{
    // The type is checked first: the cast holds only for key events. A release gives false.
    return event->type() == QEvent::KeyPress
        && isEnterKey(static_cast<const QKeyEvent *>(event)->key());
}
