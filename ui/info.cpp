// SPDX-License-Identifier: MIT
#include "ui/info.h"

#include "core/edition.h"
#include "core/section.h"
#include "core/table.h"
#include "settings/cp1251text.h"
#include "ui/controls.h"
#include "ui/focusmark.h"
#include "ui/placement.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <span>

namespace {

constexpr QSize kOuterSize(572, 460);
constexpr int kPanelHeight = 27;
constexpr QSize kButtonSize(88, 25);
// The coding scheme, the example and the list of sections line up on tab stops this many
// average characters apart; wide enough for "Подраздел DA" and "классы 15 - 16".
constexpr int kTabStopChars = 16;

// The texts are built in as UTF-8.
QString builtInText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The note on OK 029-2014 and the key takes the release and the figures from the edition the
// program carries, so that it stays true when a newer release of the edition is built in.
QString editionNote()
{
    const okved::Edition &edition = okved::Edition::ok2014();
    const std::span<const okved::Section> sections = edition.sections();
    QString note = builtInText(QStringLiteral(":/info/okved-2014.txt"));
    note.replace(QStringLiteral("{edition}"), okved::fromCp1251(edition.fullTitle()))
        .replace(QStringLiteral("{sections}"), QString::number(sections.size()))
        .replace(QStringLiteral("{firstSection}"), okved::fromCp1251(sections.front().letter))
        .replace(QStringLiteral("{lastSection}"), okved::fromCp1251(sections.back().letter))
        .replace(QStringLiteral("{codes}"), QString::number(edition.table().count()));
    return note;
}

// The introduction of OK 029-2001 as published, then the note on the current edition.
QString introduction()
{
    return builtInText(QStringLiteral(":/info/introduction.txt")) + editionNote();
}

// A tabbed line is a row of a table: where its last column is too long for the window and wraps,
// the wrapped part goes on under that column, not under the first, so the columns stay readable
// at any width.
void hangTabbedLines(QTextDocument *text, qreal tabStop)
{
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const qsizetype tabs = block.text().count(QLatin1Char('\t'));
        if (tabs == 0)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(tabStop * tabs);
        format.setTextIndent(-tabStop * tabs);
        QTextCursor(block).setBlockFormat(format);
    }
}

} // namespace

TfrmInfo *frmInfo = nullptr;

TfrmInfo::TfrmInfo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Информация об ОКВЭД"));
    new FramePlacement(this, kOuterSize);
}

void TfrmInfo::setVisible(bool visible)
{
    if (visible && !Memo1)
        createContents();
    QWidget::setVisible(visible);
}

// Made at the first showing: the program may never show the window.
void TfrmInfo::createContents()
{
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // A read-only memo still has a caret the keyboard moves, so the text can be read by keys.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    // Nothing is typed into the text, so Tab goes on to the "Закрыть" button.
    Memo1->setTabChangesFocus(true);
    Memo1->setTabStopDistance(Memo1->fontMetrics().averageCharWidth() * kTabStopChars);
    markKeyboardFocus(Memo1);

    const ClosingPanel bottom = closingPanel(this, kPanelHeight, kButtonSize);
    Panel1 = bottom.panel;
    Button2 = bottom.button;
    connect(Button2, &QPushButton::clicked, this, &TfrmInfo::Button1Click);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this,
            &TfrmInfo::Button1Click);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1);
    layout->addWidget(Panel1);
}

void TfrmInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window system restoring the window, not the program opening it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmInfo::FormShow()
{
    // Loaded at the first opening: the program may never show it.
    if (Memo1->document()->isEmpty()) {
        Memo1->setPlainText(introduction());
        hangTabbedLines(Memo1->document(), Memo1->tabStopDistance());
    }
    Memo1->moveCursor(QTextCursor::Start);
    // Showing the caret alone would leave the text's top margin scrolled off.
    Memo1->verticalScrollBar()->setValue(0);
}

void TfrmInfo::Button1Click()
{
    close();
}
