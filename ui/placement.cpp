// SPDX-License-Identifier: MIT
#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // A top-level window's position is that of its frame.
    window->move(frame.topLeft());
}

void bringForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

OuterSizeFitter::OuterSizeFitter(QWidget *window, QSize outerSize, int minimumOuterWidth)
    : QObject(window), m_window(window), m_outerSize(outerSize), m_minimumOuterWidth(minimumOuterWidth)
{
    window->installEventFilter(this);
    fit();
}

bool OuterSizeFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && !m_framed
        && (event->type() == QEvent::Show || (event->type() == QEvent::Move && m_window->isVisible())))
        fit();
    return QObject::eventFilter(watched, event);
}

void OuterSizeFitter::fit()
{
    if (m_framed || (m_fittedSize.isValid() && m_window->size() != m_fittedSize))
        return;
    const QWindow *handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    m_framed = !frame.isNull();
    m_window->setMinimumWidth(m_minimumOuterWidth - frame.left() - frame.right());
    m_fittedSize = m_outerSize.shrunkBy(frame);
    m_window->resize(m_fittedSize);
}
