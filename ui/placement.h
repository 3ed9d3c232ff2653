// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Where the program's windows stand. A top-level window's position and size, as the program's
// windows were drawn, are those of its frame; the frame is known only once the window system has
// framed the window: at the first showing on some platforms, a moment after it (when the window
// manager takes the window in, which moves it) on others.

// Centres a top-level window on the usable area of its screen. The window's frame is what gets
// centred, as far as the window system has reported it yet.
void centreOnScreen(QWidget *window);

// Shows a window, or, if it is up already (behind others, or minimised), brings it to the front
// and makes it the active one.
void bringForward(QWidget *window);

// Gives a resizable window its outer size, frame included: until the window has been framed the
// inner size stands in for the outer, and the size is set again once the frame is known. Once the
// user has resized the window, its size is theirs. Lives as a child of the window it fits.
class OuterSizeFitter : public QObject {
public:
    OuterSizeFitter(QWidget *window, QSize outerSize, int minimumOuterWidth);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QWidget *m_window;
    QSize m_outerSize;
    int m_minimumOuterWidth;
    bool m_framed = false;
    QSize m_fittedSize;
};
