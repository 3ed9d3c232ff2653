// SPDX-License-Identifier: MIT
#include "ui/about.h"

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
}
