// SPDX-License-Identifier: MIT
#include "ui/windows.h"

#include "ui/about.h"
#include "ui/info.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/wait.h"
#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TfrmMain *frmMain = nullptr;
TfrmTree *frmTree = nullptr;
TfrmInfo *frmInfo = nullptr;
TfrmAbout *frmAbout = nullptr;
TfrmWait *frmWait = nullptr;

void createWindows()
{
    frmMain = new TfrmMain;
    frmTree = new TfrmTree;
    frmInfo = new TfrmInfo;
    frmAbout = new TfrmAbout;
    frmWait = new TfrmWait;
}

void destroyWindows()
{
    delete frmWait;
    frmWait = nullptr;
    delete frmAbout;
    frmAbout = nullptr;
    delete frmInfo;
    frmInfo = nullptr;
    delete frmTree;
    frmTree = nullptr;
    delete frmMain;
    frmMain = nullptr;
}

void setUpApplication(QApplication &app)
{
    app.setOrganizationName(QStringLiteral("Volmerick"));
    app.setOrganizationDomain(QStringLiteral("volmerick.example"));
    app.setApplicationName(QStringLiteral("veltarin"));
    app.setApplicationVersion(QStringLiteral(OKVED_VERSION));
    app.setDesktopFileName(QStringLiteral(OKVED_APP_ID));
    app.setApplicationDisplayName(QStringLiteral("Вельтарин"));
    app.setWindowIcon(QIcon(QStringLiteral(":/app/veltarin.svg")));
    // The interface is Russian whatever the user's locale: Qt's own buttons and menus too.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}
