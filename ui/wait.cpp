// SPDX-License-Identifier: MIT
#include "ui/wait.h"

#include "ui/windows.h"

TfrmWait::TfrmWait(QWidget *parent) : QWidget(parent)
{
}

void ShowWaitMessage(const QString &, QWidget *)
{
}

void HideWaitMessage()
{
}
