// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <exception>

// The program's title: the main window's caption, and the caption of every message box.
QString applicationTitle();

// Gives the application its identity, its icon and Qt's own Russian texts. Runs before anything
// reads settings. The application gets no display name: Qt's X11 layer would append it to the
// caption of every window that does not end with it.
void setUpApplication(QApplication &app);

// Tells the user of an error in the standard error box: a critical message box captioned with the
// application's title, showing the error's text and, below it, its `reason` if there is one. It
// stands over `parent`, or the active window when none is given.
void showErrorBox(const QString &text, const QString &reason = {}, QWidget *parent = nullptr);

// Runs `handler`; an error it throws is told in the standard error box and goes no further. For
// handlers that Qt calls: Qt's own code is not built to pass exceptions on, and an error unwound
// through it leaves Qt's state half done (and leaks its copies of the event).
template <typename Handler> void runTellingErrors(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Непредвиденная ошибка."));
    }
}

// The program's application object. An error that escapes an event handler does not end the
// program: the event loop catches it, tells the user in the standard error box and goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
