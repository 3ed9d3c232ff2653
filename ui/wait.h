// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The progress notice: a borderless strip shown over a window while a long operation runs.
class TfrmWait : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWait(QWidget *parent = nullptr);
};

// Shows the notice with `text`, centred over `anchor` unless it is already up, and paints it at
// once so that it is on screen before the caller's work starts.
void ShowWaitMessage(const QString &text, QWidget *anchor);
void HideWaitMessage();
