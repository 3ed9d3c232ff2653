// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QRect;
class QSize;
class QTimer;

// The progress notice: a borderless strip shown over a window while a long operation runs. It
// takes no input and has no close control; ShowWaitMessage and HideWaitMessage drive it.
class TfrmWait : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWait(QWidget *parent = nullptr);

    QWidget *Shape1 = nullptr;
    QLabel *lblMessage = nullptr;
    QTimer *Timer1 = nullptr;

    // Repaints the notice while it is up, in case the window system lost its picture.
    void Timer1Timer();

protected:
    void changeEvent(QEvent *event) override;

private:
    void colourMessage();
};

// The notice's top-left corner when centred over a window: both rectangles are outer ones (frame
// included) in screen coordinates, and each half-difference is rounded toward zero, so over a
// window narrower than the notice the notice stands out equally (to a pixel) on both sides.
QPoint waitMessagePlacement(const QRect &anchorFrame, const QSize &noticeFrame);

// Shows the notice with `text`. If it is not up yet it is first centred over `anchor`; if it is,
// only the text changes. It is painted at once, so that it is on screen before the caller starts
// work that keeps the event loop from running.
void ShowWaitMessage(const QString &text, QWidget *anchor);
void HideWaitMessage();

extern TfrmWait *frmWait;
