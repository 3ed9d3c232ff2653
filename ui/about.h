// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

// The About window, also the start-up splash.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
};
