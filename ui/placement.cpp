// SPDX-License-Identifier: MIT
#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect usableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QRect placedFrame(QSize frame, const QRect &available)
{
    QRect placed(QPoint(), frame.boundedTo(available.size()));
    placed.moveCenter(available.center());
    return placed;
}

void centreOnScreen(QWidget *window)
{
    const QRect available = usableArea(window);
    if (available.isEmpty())
        return;
    // A top-level window's position is that of its frame.
    window->move(placedFrame(window->frameGeometry().size(), available).topLeft());
}

void bringForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

FramePlacement::FramePlacement(QWidget *window, QSize outerSize, int minimumOuterWidth)
    : QObject(window), m_window(window), m_outerSize(outerSize),
      m_minimumOuterWidth(minimumOuterWidth)
{
    window->installEventFilter(this);
    if (outerSize.isValid())
        window->resize(outerSize);
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || m_framed)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show: place(); break;
    // Under X11 the window manager frames a window while mapping it, without a move of the window
    // that Qt would report; these are the first events after it.
    case QEvent::Move:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        // Asking for the frame waits on the window system (four round trips under X11): asked
        // after the event, it keeps out of the way of the window's first paint.
        if (m_window->isVisible() && !m_checkQueued) {
            m_checkQueued = true;
            QMetaObject::invokeMethod(this, &FramePlacement::placeOnceFramed, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacement::placeOnceFramed()
{
    m_checkQueued = false;
    if (m_window->isVisible() && !frameOf(m_window).isNull())
        place();
}

void FramePlacement::place()
{
    if (m_framed)
        return;
    // Once the user has resized the window, its size is theirs.
    if (m_placedSize.isValid() && m_window->size() != m_placedSize) {
        m_framed = true;
        return;
    }
    const QRect available = usableArea(m_window);
    if (available.isEmpty())
        return;
    const QMargins frame = frameOf(m_window);
    // A window without a frame is as framed as it will ever be. Set first: the moves below come
    // back here.
    m_framed = !frame.isNull() || m_window->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QSize wanted = m_outerSize.isValid() ? m_outerSize : m_window->size().grownBy(frame);
    const QRect placed = placedFrame(wanted, available);
    QRect client = placed - frame;
    if (m_outerSize.isValid()) {
        const int minimumWidth = qMin(m_minimumOuterWidth, available.width());
        m_window->setMinimumWidth(qMax(0, minimumWidth - frame.left() - frame.right()));
    } else {
        client.setSize(m_window->size());
    }
    // The inner rectangle, which does not depend on what Qt has yet learnt of the frame.
    m_window->setGeometry(client);
    m_placedSize = m_window->size();
}
