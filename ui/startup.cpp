// SPDX-License-Identifier: MIT
#include "ui/application.h"
#include "ui/firstpaintprobe.h"
#include "ui/main.h"
#include "ui/windows.h"
#include "version.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Использование: veltarin [VOLMERICK]\n"
    "Расшифровка кодов ОКВЭД (ОК 029-2001).\n"
    "\n"
    "  VOLMERICK   в любом регистре: не показывать при запуске окно «О программе»\n"
    "  --help      показать эту справку и выйти\n"
    "  --version   показать версию и выйти\n";

// The answer to a first argument that asks about the program rather than for its windows, or
// null. Read before the application object exists, so that it works without a display.
const char *answerOnly(int argc, char **argv)
{
    if (argc < 2)
        return nullptr;
    if (std::strcmp(argv[1], "--help") == 0)
        return kUsage;
    if (std::strcmp(argv[1], "--version") == 0)
        return "veltarin " OKVED_VERSION "\n";
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (const char *answer = answerOnly(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    Application app(argc, argv);
    setUpApplication(app);
    createWindows();
    // Closing the main window ends the program, whatever other windows are open.
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit);
    probeFirstPaint(*frmMain);
    frmMain->show();
    const int status = app.exec();
    destroyWindows();
    return status;
}
