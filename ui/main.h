// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace okved {
class ClassifierTable;
}

// The main window: the code box, the search and the result memo, and the actions that lead to the
// other windows. It owns the classifier table.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    const okved::ClassifierTable &shOKONH;
    QComboBox *txtKod = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *mKod = nullptr;

    // The search: decodes the code box's text into the memo (or warns about blank input).
    void Button1Click();

    void acnTreeExecute();
    void acnInfoExecute();
    void acnAboutExecute();
    void acnExitExecute();
};
