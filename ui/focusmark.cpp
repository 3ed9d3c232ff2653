// SPDX-License-Identifier: MIT
#include "ui/focusmark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

// Drawn over the control as a child of it, raised above the control's own children (a text box's
// viewport and scroll bars), and let through by the mouse.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget *control) : QWidget(control), m_control(control)
    {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Qt notes on the window that the focus moved by keyboard before the control hears of
            // it.
            if (m_control->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                setGeometry(m_control->rect());
                raise();
                show();
            }
            break;
        case QEvent::FocusOut: hide(); break;
        case QEvent::Resize: setGeometry(m_control->rect()); break;
        default: break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(m_control->palette().color(m_control->foregroundRole()), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    QWidget *m_control;
};

} // namespace

void markKeyboardFocus(QWidget *control)
{
    new FocusMark(control);
}
