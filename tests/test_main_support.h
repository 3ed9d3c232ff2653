// SPDX-License-Identifier: MIT
// What the main window's tests share: a fresh program per test, typing, and answering the modal
// windows the program opens.
#pragma once

#include "ui/application.h"
#include "ui/main.h"
#include "ui/windows.h"
#include "window_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

// The program's windows, with the start-up switch that keeps the splash away, for tests that show
// the main window only by the way.
inline void createWindowsWithoutSplash()
{
    createWindows();
    frmMain->setCommandLine({QStringLiteral("veltarin"), QStringLiteral("VOLMERICK")});
}

// The program's windows over a configuration folder of their own, which the test may fill first.
class FreshProgram {
public:
    FreshProgram() : FreshProgram(QString()) {}
    // `configHome` overrides the temporary folder (for folders that cannot be written).
    explicit FreshProgram(const QString &configHome)
    {
        qputenv("XDG_CONFIG_HOME",
                (configHome.isEmpty() ? m_folder.path() : configHome).toLocal8Bit());
    }
    ~FreshProgram() { destroyWindows(); }

    QString historyPath() const { return m_folder.filePath(QStringLiteral("vlOKVED")); }

    // Creates the windows and shows the main one, started with `arguments` after the program's
    // name; by default with the switch that keeps the About window away.
    void start(const QStringList &arguments = {QStringLiteral("volmerick")})
    {
        createWindows();
        frmMain->setCommandLine(QStringList{QStringLiteral("veltarin")} + arguments);
        frmMain->show();
    }

private:
    QTemporaryDir m_folder;
};

// Types `text` into `target` a character at a time, as a keyboard would; works for Cyrillic,
// which QTest::keyClicks cannot send.
inline void typeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// Types `text` into the code box and presses Enter there, as the user does.
inline void search(const QString &text)
{
    QLineEdit *edit = txtKod()->lineEdit();
    edit->clear();
    typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The code box's drop-down list, top first.
inline QStringList listed()
{
    QStringList items;
    for (int i = 0; i < txtKod()->count(); ++i)
        items.append(txtKod()->itemText(i));
    return items;
}

// While it lives, answers the first modal window that comes up: a message box with its first
// button, any other dialog by rejecting it. Remembers what it saw.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { closeModal(); });
        m_poll.start(5);
    }

    // `use` acts on the modal window before it is closed.
    explicit ModalCloser(std::function<void(QWidget *)> use) : ModalCloser()
    {
        m_use = std::move(use);
    }

    bool seen() const { return !window.isEmpty(); }
    QString window; // the modal window's class
    QString title;
    QString text;
    QString informativeText;
    QString buttonText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextInteractionFlags textFlags;
    int historyCountWhenShown = -1;

private:
    void closeModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        m_poll.stop();
        window = QString::fromLatin1(modal->metaObject()->className());
        title = modal->windowTitle();
        if (frmMain)
            historyCountWhenShown = txtKod()->count();
        if (m_use)
            m_use(modal);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            text = box->text();
            informativeText = box->informativeText();
            buttonText = box->buttons().value(0)->text();
            icon = box->icon();
            textFlags = box->textInteractionFlags();
            box->buttons().value(0)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    }

    QTimer m_poll;
    std::function<void(QWidget *)> m_use;
};
