// SPDX-License-Identifier: MIT
#include "ui/links.h"

#include "ui/application.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// What the program opens: its maker's pages and support address. Nothing else (a file, another
// program's scheme) reaches an opener.
bool isOpenable(const QUrl &address)
{
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto");
}

void showUnopened(const QUrl &address, QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Не удалось открыть адрес:\n%1").arg(address.toDisplayString()),
                    QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

// Qt starts xdg-open detached and calls that success; only its exit status tells whether a
// browser or mail program took the address (3: none is set up, 4: the action failed).
void runOpener(const QString &opener, const QUrl &address, QWidget *parent)
{
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    // One argument, no shell: the encoded address has no blanks and begins with its scheme, so
    // the opener can take no part of it for an option.
    process->setArguments({QString::fromLatin1(address.toEncoded())});
    // Where no desktop opener stands in, xdg-open runs the browser itself until it ends: the
    // browser writes where the program's own messages go and reads nothing of the program's.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const QPointer<QWidget> owner(parent);
    QObject::connect(process, &QProcess::finished, process,
                     [process, address, owner](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             showUnopened(address, owner);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, address, owner](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash ends in finished() too
                         process->deleteLater();
                         showUnopened(address, owner);
                     });
    process->start();
}

} // namespace

void openAddress(const QUrl &address, QWidget *parent)
{
    if (!isOpenable(address)) {
        showUnopened(address, parent);
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        runOpener(opener, address, parent);
        return;
    }
    if (!QDesktopServices::openUrl(address))
        showUnopened(address, parent);
}
