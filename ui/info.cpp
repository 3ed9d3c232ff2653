// SPDX-License-Identifier: MIT
#include "ui/info.h"

TfrmInfo::TfrmInfo(QWidget *parent) : QWidget(parent)
{
}
