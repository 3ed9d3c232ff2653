// SPDX-License-Identifier: MIT
#include "ui/treenote.h"

#include "core/edition.h"
#include "core/notes.h"
#include "core/search.h"
#include "settings/cp1251text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The scheme of the links to the codes a note refers to; the code is the link's path.
const QString kCodeScheme = QStringLiteral("okved-code");

// How the words a search met stand out of a note: in the colours of selected text.
struct Marking {
    const okved::WordSearch *search = nullptr; // none: nothing is marked
    std::string_view query;
    QString open; // the HTML that begins a marked word
};

// `text` from `from` to `to` as HTML, the words within `marked` marked.
QString markedHtml(const QString &text, qsizetype from, qsizetype to,
                   const std::vector<okved::NameSpan> &marked, const Marking &marking)
{
    QString html;
    qsizetype done = from;
    for (const okved::NameSpan &span : marked) {
        const auto start = std::max(from, static_cast<qsizetype>(span.offset));
        const auto end = std::min(to, static_cast<qsizetype>(span.offset + span.length));
        if (start >= end)
            continue;
        html += text.mid(done, start - done).toHtmlEscaped();
        html +=
            marking.open + text.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</span>");
        done = end;
    }
    return html + text.mid(done, to - done).toHtmlEscaped();
}

// A line's text as HTML, the codes it refers to made links and the words a search met marked.
QString lineHtml(const okved::NoteLine &line, const Marking &marking)
{
    // Windows-1251 has one character a byte, all of them in the Basic Multilingual Plane, so the
    // references' and the marked words' byte offsets are offsets in the converted text too.
    const QString text = okved::fromCp1251(line.text);
    const std::vector<okved::NameSpan> marked = marking.search
        ? marking.search->wordsMetIn(marking.query, line.text)
        : std::vector<okved::NameSpan>{};
    QString html;
    qsizetype done = 0;
    for (const okved::NoteReference &reference : line.references) {
        const auto offset = static_cast<qsizetype>(reference.offset);
        const auto size = static_cast<qsizetype>(reference.size);
        html += markedHtml(text, done, offset, marked, marking);
        html += QStringLiteral("<a href=\"%1:%2\">%3</a>")
                    .arg(kCodeScheme, okved::fromCp1251(reference.code),
                         markedHtml(text, offset, offset + size, marked, marking));
        done = offset + size;
    }
    return html + markedHtml(text, done, text.size(), marked, marking);
}

// The note in its own layout: a paragraph for each line but the list items, which stand in lists;
// a paragraph's first line set off from the one before it.
QString noteHtml(const okved::Note &note, const Marking &marking)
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
            html += QStringLiteral("<li>") + lineHtml(line, marking) + QStringLiteral("</li>");
            continue;
        }
        const QString text = lineHtml(line, marking);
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

void TreeNoteView::markWords(std::string query, std::vector<std::string> codes)
{
    m_markedQuery = std::move(query);
    m_markedCodes = std::move(codes);
    // The note shown may be the one found: it is marked at once, as it will be when shown again.
    if (m_edition && !m_code.isEmpty())
        showNote(*m_edition, okved::toCp1251(m_code));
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
    Marking marking;
    if (!m_markedQuery.empty()
        && std::find(m_markedCodes.begin(), m_markedCodes.end(), code) != m_markedCodes.end()) {
        marking.search = &edition.search();
        marking.query = m_markedQuery;
        marking.open = QStringLiteral("<span style=\"background-color:%1; color:%2;\">")
                           .arg(palette().color(QPalette::Highlight).name(),
                                palette().color(QPalette::HighlightedText).name());
    }
    QString html = noteHtml(*note, marking);
    if (note->isCut())
        html += smallParagraph(QString::fromUtf8(okved::EditionNotes::cutLine()));
    html += smallParagraph(QString::fromStdString(notes->sourceLine(*note)));
    setHtml(html);
    verticalScrollBar()->setValue(0);
    show();
}
