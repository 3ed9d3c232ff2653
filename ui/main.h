// SPDX-License-Identifier: MIT
#pragma once

#include "settings/historystore.h"

#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace okved {
class ClassifierTable;
class Edition;
} // namespace okved

// The main window: the code box, the search and the result memo, and the actions that lead to the
// other windows. It keeps the code box's list, the search history, in the history file from one
// run to the next. The code box reads the edition chosen above the
// memo (OK 029-2001 unless chosen otherwise); the memo may list the typed codes one by one with
// their counterparts in the other edition.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The 2001 classifier table, which the program carries built in (it is no part of the window);
    // the tree window asks for it here at its first build or search.
    const okved::ClassifierTable &shOKONH() const;
    QComboBox *txtKod = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *mKod = nullptr;
    // The edition choice and the per-code listing, in the menu of a flat button right of the
    // memo's label.
    QToolButton *btnEdition = nullptr;

    // The search: decodes the code box's text into the memo (or warns about blank input).
    void Button1Click();

    // Searches `code` as if typed into the code box, and brings the window forward.
    void searchCode(const QString &code);
    // The same in `edition`, which the code box switches to first.
    void searchCode(const okved::Edition &edition, const QString &code);

    // The edition the code box reads.
    const okved::Edition &edition() const { return *m_edition; }
    // Switches the code box to `edition`; the memo then shows the last search again, decoded in
    // it.
    void setEdition(const okved::Edition &edition);

    // Whether the memo lists each typed code under the decoded text; off unless chosen.
    bool perCodeListing() const { return m_options.perCodeListing; }
    void setPerCodeListing(bool on);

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
    // The tree window's choices, kept in the history file as the About window's is.
    const okved::TreeWindowOptions &treeOptions() const { return m_options.tree; }
    void setTreeOptions(const okved::TreeWindowOptions &tree) { m_options.tree = tree; }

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
    void createEditionChoice();
    void fillEditionMenu();
    void showEditionChosen();
    void showDecoded();
    bool isEditionKey(const QKeyEvent &key) const;
    void colourLabels();
    void FormShow();
    void StatusBar1Click();
    void txtKodKeyDown(QKeyEvent *event);
    void loadHistory();
    void saveHistory(bool destroying);
    QAction *addToolAction(const QString &name, const QString &hint, const QString &picture,
                           int top, void (TfrmMain::*handler)());

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *CoolBar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QAction *acnTree = nullptr;
    QAction *acnInfo = nullptr;
    QAction *acnAbout = nullptr;
    QAction *acnExit = nullptr;
    QMenu *m_editionMenu = nullptr;
    QActionGroup *m_editions = nullptr;
    QAction *acnPerCodeListing = nullptr;

    okved::HistoryStore m_history;
    // The user's choices, kept in the history file: the splash at start, the edition, the listing.
    okved::Options m_options;
    // The edition the code box reads, the one m_options names.
    const okved::Edition *m_edition;
    // The text of the last search as it went to the lookup; none before the first.
    std::optional<std::string> m_decodedInput;
    QStringList m_arguments;
    bool m_shown = false;
    bool m_splashPending = false;
    bool m_historyLoaded = false;
    bool m_historySaved = false;
    bool m_surfacePressed = false;
};

extern TfrmMain *frmMain;
