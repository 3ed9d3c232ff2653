// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QRect;
class QWidget;

// Where the program's windows stand. A top-level window's position and size, as the program's
// windows were drawn, are those of its frame; the frame is known only once the window system has
// framed the window: at the first showing on some platforms, a moment after it (when the window
// manager takes the window in, which moves it) on others.

// The frame of a window that wants a frame of `frame` size on a screen whose usable area is
// `available`: centred on it, and no larger than it, so that the title bar and the window's
// controls are always within reach.
QRect placedFrame(QSize frame, const QRect &available);

// Centres a top-level window by its frame on the usable area of its screen, and keeps it inside.
void centreOnScreen(QWidget *window);

// Shows a window, or, if it is up already (behind others, or minimised), brings it to the front
// and makes it the active one.
void bringForward(QWidget *window);

// Places a top-level window at its first showing: centred on its screen by its frame, with the
// outer size it was drawn with if it is resizable, fitted into the usable area. Until the window
// has been framed the inner size stands in for the outer, and the window is placed again once the
// frame is known; after that its place and size are the user's. Lives as a child of the window.
class FramePlacement : public QObject {
public:
    // An empty `outerSize` keeps the window's own size, as for a window of fixed size.
    explicit FramePlacement(QWidget *window, QSize outerSize = {}, int minimumOuterWidth = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnceFramed();
    void place();

    QWidget *m_window;
    QSize m_outerSize;
    int m_minimumOuterWidth;
    bool m_framed = false;
    bool m_checkQueued = false; // a look at the frame is on its way
    QSize m_placedSize;
};
