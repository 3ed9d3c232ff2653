// SPDX-License-Identifier: MIT
#include "ui/application.h"
#include "ui/main.h"
#include "ui/windows.h"


int main(int argc, char **argv)
{
    Application app(argc, argv);
    setUpApplication(app);
    createWindows();
    // Closing the main window ends the program, whatever other windows are open.
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit);
    frmMain->show();
    const int status = app.exec();
    destroyWindows();
    return status;
}
