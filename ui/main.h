// SPDX-License-Identifier: MIT
#pragma once

#include "settings/historystore.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace okved {
class ClassifierTable;
}

// The main window: the code box, the search and the result memo, and the actions that lead to the
// other windows. It holds the classifier table, and keeps the code box's list, the search history,
// in the history file from one run to the next.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The classifier table, read at the first search.
    const okved::ClassifierTable &shOKONH() const;
    QComboBox *txtKod = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *mKod = nullptr;

    // The search: decodes the code box's text into the memo (or warns about blank input).
    void Button1Click();

    // Searches `code` as if typed into the code box, and brings the window forward.
    void searchCode(const QString &code);

    void acnTreeExecute();
    void acnInfoExecute();
    void acnAboutExecute();
    void acnExitExecute();

    // The command line the start-up switch is read from; the application's own unless replaced
    // before the window is first shown.
    void setCommandLine(const QStringList &arguments) { m_arguments = arguments; }

    // Whether the About window comes up at start (the start-up switch aside); kept in the history
    // file with the history, loaded and saved with it.
    bool showsAboutAtStart() const { return m_options.showAbout; }
    void setShowAboutAtStart(bool show) { m_options.showAbout = show; }

signals:
    // The actions of the tool strip that lead to the other windows.
    void treeRequested();
    void infoRequested();
    void aboutRequested();
    // The window has closed and saved the history: the program is over.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createToolStrip();
    void createStatusBar();
    void colourLabels();
    void FormShow();
    void StatusBar1Click();
    void txtKodKeyDown(QKeyEvent *event);
    void loadHistory();
    void saveHistory(bool destroying);
    QAction *addToolAction(const QString &name, const QString &hint, const QString &picture, int top,
                           void (TfrmMain::*handler)());

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *CoolBar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QAction *acnTree = nullptr;
    QAction *acnInfo = nullptr;
    QAction *acnAbout = nullptr;
    QAction *acnExit = nullptr;

    okved::HistoryStore m_history;
    okved::Options m_options;
    QStringList m_arguments;
    bool m_shown = false;
    bool m_splashPending = false;
    bool m_historyLoaded = false;
    bool m_historySaved = false;
    bool m_surfacePressed = false;
};

extern TfrmMain *frmMain;
