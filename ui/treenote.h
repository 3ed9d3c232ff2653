// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBrowser>

#include <string>
#include <string_view>
#include <vector>

namespace okved {
class Edition;
}

// The part of the tree window's pane that shows a node's explanatory note in the note's own
// layout (its paragraphs, headings and lists), wrapped to the pane's width and from its top for
// every node shown, with a line saying where the text comes from and, for a note the copy cuts
// short, that it is incomplete. The codes the note refers to are links: a click, or Enter on one
// reached by Tab, chooses it. Where the node has no note, or its edition carries none, it is
// hidden: nothing is shown in place of a note.
class TreeNoteView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TreeNoteView(QWidget *parent = nullptr);

    // Shows the note of `code` (Windows-1251, a code of `edition` or a section's letter), or
    // hides the view where there is none.
    void showNote(const okved::Edition &edition, std::string_view code);

    // From the next note shown on, the words `query` (Windows-1251) meets are marked in the notes
    // of `codes`, the codes a search found in their notes; an empty query marks none.
    void markWords(std::string query, std::vector<std::string> codes);

    // The code whose note is shown, in the edition's own spelling; empty while hidden.
    QString shownCode() const { return m_code; }

signals:
    // The user chose a code the note refers to: the code `code` of `edition`, the note's own.
    void codeChosen(const okved::Edition &edition, const QString &code);

private:
    QString m_code;
    std::string m_markedQuery;
    std::vector<std::string> m_markedCodes;
    const okved::Edition *m_edition = nullptr; // the shown note's, while one is shown
};
