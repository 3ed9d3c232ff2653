// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The classifier tree window.
class TfrmTree : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTree(QWidget *parent = nullptr);
};
