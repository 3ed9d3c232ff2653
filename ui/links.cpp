// SPDX-License-Identifier: MIT
#include "ui/links.h"

#include "ui/application.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void openAddress(const QUrl &address, QWidget *parent)
{
    // The opener returns at once; whether a page then loads is not for this program to know.
    if (QDesktopServices::openUrl(address))
        return;
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Не удалось открыть адрес:\n%1").arg(address.toDisplayString()),
                    QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}
