// SPDX-License-Identifier: MIT
#include "ui/tree.h"

TfrmTree::TfrmTree(QWidget *parent) : QWidget(parent)
{
}
