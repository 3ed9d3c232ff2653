// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The classifier information window.
class TfrmInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);
};
