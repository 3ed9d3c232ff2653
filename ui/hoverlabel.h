// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label that tells when the mouse enters it, leaves it and clicks it: the About window's links
// and picture controls react to the pointer through it. A click is a left press and release both
// inside the label, or Enter or Space while it has the focus, which Tab gives it.
class HoverLabel : public QLabel {
    Q_OBJECT
public:
    explicit HoverLabel(QWidget *parent = nullptr);

signals:
    void mouseEntered();
    void mouseLeft();
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_pressed = false;
};
