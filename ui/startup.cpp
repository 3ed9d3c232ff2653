// SPDX-License-Identifier: MIT
#include "ui/main.h"
#include "ui/windows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Вельтарин"));
    createWindows();
    frmMain->show();
    const int status = app.exec();
    destroyWindows();
    return status;
}
