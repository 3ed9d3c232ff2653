// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// Gives the application its identity, its title (which also captions every message box), its
// icon and Qt's own Russian texts. Runs before anything reads settings.
void setUpApplication(QApplication &app);

// The program's application object. An error that escapes an event handler does not end the
// program: the event loop catches it, tells the user in the standard error box (a critical message
// box captioned with the application's title, showing the error's text) and goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
