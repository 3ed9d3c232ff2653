// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "core/encoding.h"
#include "ui/application.h"
#include "ui/firstpaintprobe.h"
#include "ui/main.h"
#include "ui/windows.h"
#include "version.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The editions are named as the program carries them, each with its release.
std::string usage()
{
    std::string editions;
    for (const okved::Edition *edition : okved::Edition::all())
        editions.append(editions.empty() ? "" : "; ")
            .append(okved::cp1251ToUtf8(edition->fullTitle()));
    return "Использование: veltarin [VOLMERICK]\n"
           "Расшифровка кодов ОКВЭД: "
        + editions
        + ".\n"
          "\n"
          "  VOLMERICK   в любом регистре: не показывать при запуске окно «О программе»\n"
          "  --help      показать эту справку и выйти\n"
          "  --version   показать версию и выйти\n";
}

// The answer to a first argument that asks about the program rather than for its windows, or
// null. Read before the application object exists, so that it works without a display.
std::optional<std::string> answerOnly(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0)
        return usage();
    if (std::strcmp(argv[1], "--version") == 0)
        return "veltarin " OKVED_VERSION "\n";
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<std::string> answer = answerOnly(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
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
