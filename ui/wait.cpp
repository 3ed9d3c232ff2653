// SPDX-License-Identifier: MIT
#include "ui/wait.h"

#include "ui/contrast.h"
#include "ui/controls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

constexpr QSize kClientSize(467, 21);
constexpr QRect kMessagePlace(5, 1, 460, 19);
constexpr QColor kFill(240, 251, 255);
constexpr int kMessagePixelSize = 13;
constexpr int kRepaintPeriodMs = 1000;

// How long ShowWaitMessage waits for the window system to put a freshly shown notice on screen.
// Beyond it the work goes ahead with the notice painted whenever the system gets to it.
constexpr int kExposeTimeoutMs = 200;

// The strip's background: a filled rounded rectangle with a thin outline.
class RoundedShape : public QWidget {
public:
    explicit RoundedShape(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(kFill);
        const qreal radius = qMin(width(), height()) / 4.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
};

// A window that has just been shown is not on screen yet on every platform: under X11 it is
// mapped asynchronously, and Qt drops painting until the window system reports it exposed (and
// marks the widget mapped). The caller is about to keep the event loop busy, so wait here, briefly
// and letting no user input through, for the mapping before painting.
void paintNow(QWidget *window)
{
    const QDeadlineTimer deadline(kExposeTimeoutMs);
    while (!window->testAttribute(Qt::WA_Mapped) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    window->repaint();
}

} // namespace

TfrmWait *frmWait = nullptr;

TfrmWait::TfrmWait(QWidget *parent)
    // A small tool window out of the taskbar that never takes the focus: showing it leaves the
    // window the user works in active.
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmWait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The corners outside the rounded shape show the window's own colour, not what lay beneath.
    setAutoFillBackground(true);
    setFixedSize(kClientSize);

    Shape1 = new RoundedShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(rect());

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(kMessagePlace);
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont font = classicFont(kMessagePixelSize);
    font.setBold(true);
    lblMessage->setFont(font);
    colourMessage();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRepaintPeriodMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmWait::Timer1Timer);
    Timer1->start();
}

// The link colour of the user's scheme, where it reads on the strip's own light fill; a dark
// scheme's link colour, made for a dark ground, does not.
void TfrmWait::colourMessage()
{
    QPalette colours = lblMessage->palette();
    colours.setColor(QPalette::WindowText,
                     legibleOn(palette().color(QPalette::Link), kFill, Qt::black));
    lblMessage->setPalette(colours);
}

void TfrmWait::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && lblMessage)
        colourMessage();
}

void TfrmWait::Timer1Timer()
{
    if (isVisible())
        repaint();
}

QPoint waitMessagePlacement(const QRect &anchorFrame, const QSize &noticeFrame)
{
    // int division truncates toward zero: (336 - 467) / 2 is -65, not -66.
    return {anchorFrame.left() + (anchorFrame.width() - noticeFrame.width()) / 2,
            anchorFrame.top() + (anchorFrame.height() - noticeFrame.height()) / 2};
}

void ShowWaitMessage(const QString &text, QWidget *anchor)
{
    if (!frmWait->isVisible()) {
        frmWait->move(
            waitMessagePlacement(anchor->frameGeometry(), frmWait->frameGeometry().size()));
        frmWait->show();
    }
    frmWait->lblMessage->setText(text);
    paintNow(frmWait);
}

void HideWaitMessage()
{
    frmWait->hide();
}
