// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QFrame;
class QTextEdit;
class QPushButton;

// The classifier information window: the introduction of the standard, read-only, opened beside
// the main window without blocking it.
class TfrmInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *parent = nullptr);

    // The window's controls are made at its first showing.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createContents();
    // Every opening starts from the top of the text.
    void FormShow();
    void Button1Click();

    QTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button2 = nullptr;
};

extern TfrmInfo *frmInfo;
