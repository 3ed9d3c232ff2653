// SPDX-License-Identifier: MIT
#include "ui/treenote.h"

#include "core/edition.h"
#include "core/notes.h"
#include "settings/cp1251text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QUrl>

#include <cmath>

namespace {

// The scheme of the links to the codes a note refers to; the code is the link's path.
const QString kCodeScheme = QStringLiteral("okved-code");

// A line's text as HTML, the codes it refers to made links.
QString lineHtml(const okved::NoteLine &line)
{
    // Windows-1251 has one character a byte, all of them in the Basic Multilingual Plane, so the
    // references' byte offsets are offsets in the converted text too.
    const QString text = okved::fromCp1251(line.text);
    QString html;
    qsizetype done = 0;
    for (const okved::NoteReference &reference : line.references) {
        const auto offset = static_cast<qsizetype>(reference.offset);
        const auto size = static_cast<qsizetype>(reference.size);
        html += text.mid(done, offset - done).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                    .arg(kCodeScheme, okved::fromCp1251(reference.code),
                         text.mid(offset, size).toHtmlEscaped());
        done = offset + size;
    }
    return html + text.mid(done).toHtmlEscaped();
}

// The note in its own layout: a paragraph for each line but the list items, which stand in lists;
// a paragraph's first line set off from the one before it.
QString noteHtml(const okved::Note &note)
{
    QString html;
    bool inList = false;
    for (const okved::NoteLine &line : note.lines()) {
        const bool item = line.kind == okved::NoteLine::Kind::Item;
        if (inList && (!item || line.startsParagraph)) {
            html += QStringLiteral("</ul>");
            inList = false;
        }
        // A heading opens a part of its own even where the text runs it on after a single break.
        const bool setOff = line.startsParagraph || line.kind == okved::NoteLine::Kind::Heading;
        const int above = setOff && &line != note.lines().data() ? 6 : 0;
        if (item) {
            if (!inList)
                html +=
                    QStringLiteral("<ul style=\"margin-top:%1px; margin-bottom:0px;\">").arg(above);
            inList = true;
            html += QStringLiteral("<li>") + lineHtml(line) + QStringLiteral("</li>");
            continue;
        }
        const QString text = lineHtml(line);
        html += QStringLiteral("<p style=\"margin-top:%1px; margin-bottom:0px;\">%2</p>")
                    .arg(above)
                    .arg(line.kind == okved::NoteLine::Kind::Heading
                             ? QStringLiteral("<b>") + text + QStringLiteral("</b>")
                             : text);
    }
    if (inList)
        html += QStringLiteral("</ul>");
    return html;
}

QString smallParagraph(const QString &text)
{
    return QStringLiteral("<p style=\"margin-top:6px; margin-bottom:0px;\"><i>%1</i></p>")
        .arg(text.toHtmlEscaped());
}

} // namespace

TreeNoteView::TreeNoteView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("txtNote"));
    setAccessibleName(QStringLiteral("Пояснение"));
    // The note is wrapped to the pane's width, never scrolled sideways; the links are the
    // program's own, never opened as addresses.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as its text at its width: the pane around it scrolls, note and counterparts as one.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF &size) {
                setFixedHeight(static_cast<int>(std::ceil(size.height())) + 2 * frameWidth());
            });
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        if (link.scheme() == kCodeScheme && m_edition)
            emit codeChosen(*m_edition, link.path());
    });
    hide();
}

void TreeNoteView::showNote(const okved::Edition &edition, std::string_view code)
{
    const okved::EditionNotes *notes = edition.notes();
    const okved::Note *note = notes && !code.empty() ? notes->find(code) : nullptr;
    if (!note) {
        m_code.clear();
        clear();
        hide();
        return;
    }
    m_code = okved::fromCp1251(code);
    m_edition = &edition;
    QString html = noteHtml(*note);
    if (note->isCut())
        html += smallParagraph(QString::fromUtf8(okved::EditionNotes::cutLine()));
    html += smallParagraph(QString::fromStdString(notes->sourceLine(*note)));
    setHtml(html);
    verticalScrollBar()->setValue(0);
    show();
}
