// SPDX-License-Identifier: MIT
// The windows' controls as the tests reach them: by the object names the windows give them, as
// an accessibility tool would, never through the windows' members.
#pragma once

#include "ui/about.h"
#include "ui/info.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treedetails.h"
#include "ui/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QString>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

// The one child of `window` named `name` that is a `T`. A missing or doubled name ends the test
// run there, naming the control and the caller's line, instead of a crash on a null pointer or a
// test that quietly drives the wrong control. The caller's place comes from the compilers'
// built-ins: std::source_location needs a newer clang than the sanitizer build's.
template <class T>
T *control(const QObject *window, const QString &name, const char *file = __builtin_FILE(),
           int line = __builtin_LINE())
{
    if (!window)
        qFatal("%s:%d: no window to hold \"%s\"", file, line, qPrintable(name));
    const QList<T *> found = window->findChildren<T *>(name);
    if (found.size() != 1) {
        qFatal("%s:%d: %s holds %d controls named \"%s\" of the type the test expects, not one",
               file, line, qPrintable(window->objectName()), int(found.size()), qPrintable(name));
    }
    return found.front();
}

// Declares `function()`, the control `name` of `window`; a failure names the test's line.
#define WINDOW_CONTROL(Type, function, window, name)                                               \
    inline Type *function(const char *file = __builtin_FILE(), int line = __builtin_LINE())        \
    {                                                                                              \
        return control<Type>(window, name, file, line);                                            \
    }

// The main window's.
WINDOW_CONTROL(QComboBox, txtKod, frmMain, "txtKod")
WINDOW_CONTROL(QPushButton, Button1, frmMain, "Button1")
WINDOW_CONTROL(QPlainTextEdit, mKod, frmMain, "mKod")
WINDOW_CONTROL(QToolButton, btnEdition, frmMain, "btnEdition")

// The tree window's; its Panel1 and Button2 share their names with the information window's.
WINDOW_CONTROL(QComboBox, cbEdition, frmTree, "cbEdition")
WINDOW_CONTROL(QComboBox, cbLevels, frmTree, "cbLevels")
WINDOW_CONTROL(QCheckBox, chkDetails, frmTree, "chkDetails")
WINDOW_CONTROL(QLineEdit, txtFind, frmTree, "txtFind")
WINDOW_CONTROL(QLabel, lblFound, frmTree, "lblFound")
WINDOW_CONTROL(QSplitter, splTree, frmTree, "splTree")
WINDOW_CONTROL(QTreeView, tv1, frmTree, "tv1")
WINDOW_CONTROL(TreeDetailsPane, pnlDetails, frmTree, "pnlDetails")
WINDOW_CONTROL(QLabel, lblNode, frmTree, "lblNode")
WINDOW_CONTROL(QLabel, lblName, frmTree, "lblName")
WINDOW_CONTROL(QListWidget, lstCounterparts, frmTree, "lstCounterparts")
WINDOW_CONTROL(QFrame, treePanel1, frmTree, "Panel1")
WINDOW_CONTROL(QFrame, Panel2, frmTree, "Panel2")
WINDOW_CONTROL(QPushButton, treeButton2, frmTree, "Button2")
WINDOW_CONTROL(QRadioButton, rbSortKod, frmTree, "rbSortKod")
WINDOW_CONTROL(QRadioButton, rbSortName, frmTree, "rbSortName")

// The progress notice's.
WINDOW_CONTROL(QWidget, Shape1, frmWait, "Shape1")
WINDOW_CONTROL(QLabel, lblMessage, frmWait, "lblMessage")
WINDOW_CONTROL(QTimer, Timer1, frmWait, "Timer1")

// The About window's and the information window's.
WINDOW_CONTROL(QCheckBox, chkShowAtStart, frmAbout, "chkShowAtStart")
WINDOW_CONTROL(QTextEdit, Memo1, frmInfo, "Memo1")
WINDOW_CONTROL(QPushButton, infoButton2, frmInfo, "Button2")

#undef WINDOW_CONTROL
