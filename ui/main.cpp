// SPDX-License-Identifier: MIT
#include "ui/main.h"

#include "core/encoding.h"
#include "core/table.h"
#include "core/utils.h"
#include "ui/about.h"
#include "ui/info.h"
#include "ui/tree.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent), shOKONH(okved::ClassifierTable::builtIn())
{
    setWindowTitle(QStringLiteral("Вельтарин"));
    txtKod = new QComboBox(this);
    txtKod->setObjectName(QStringLiteral("txtKod"));
    txtKod->setEditable(true);
    Button1 = new QPushButton(QStringLiteral("Поиск"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    mKod = new QPlainTextEdit(this);
    mKod->setObjectName(QStringLiteral("mKod"));
    mKod->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtKod);
    layout->addWidget(Button1);
    layout->addWidget(mKod);
    connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
}

void TfrmMain::Button1Click()
{
    const QString typed = txtKod->currentText();
    std::string result;
    okved::DecodeCodes(okved::utf8ToCp1251(typed.toStdString()), shOKONH, result);
    mKod->setPlainText(QString::fromStdString(okved::cp1251ToUtf8(result)));
}

void TfrmMain::acnTreeExecute()
{
    frmTree->show();
}

void TfrmMain::acnInfoExecute()
{
    frmInfo->show();
}

void TfrmMain::acnAboutExecute()
{
    frmAbout->exec();
}

void TfrmMain::acnExitExecute()
{
    close();
}
