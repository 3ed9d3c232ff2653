// SPDX-License-Identifier: MIT
#include "ui/hoverlabel.h"

#include "ui/enterkey.h"
#include "ui/focusmark.h"

#include <QKeyEvent>
#include <QMouseEvent>

HoverLabel::HoverLabel(QWidget *parent) : QLabel(parent)
{
    // Reached by Tab, not taken by a click: a click has done what it came for.
    setFocusPolicy(Qt::TabFocus);
    markKeyboardFocus(this);
}

void HoverLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit mouseEntered();
}

void HoverLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit mouseLeft();
}

void HoverLabel::mousePressEvent(QMouseEvent *event)
{
    // Another button pressed meanwhile calls the click off; a press not accepted goes on to the
    // parent widget.
    m_pressed = event->button() == Qt::LeftButton;
    event->setAccepted(m_pressed);
}

void HoverLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // After a left press the release comes here even from outside the label, so dragging off
    // before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void HoverLabel::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key()) || event->key() == Qt::Key_Space) {
        // Returning before the base class leaves the event accepted, so the key does not also
        // reach the parent.
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
