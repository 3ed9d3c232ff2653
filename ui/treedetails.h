// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollArea>
#include <QString>

#include <string>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TreeNoteView;

namespace okved {
class Edition;
struct SearchResult;
class TransitionKey;
} // namespace okved

// The tree window's pane under the tree: the chosen node's code, its edition and its whole name
// (the tree shows only what fits), its explanatory note where it has one (TreeNoteView, whose
// codes lead on as the counterparts do), and the codes of the other edition the transitional key
// leads it to, each of which can be chosen, by a click or Enter, to be shown in its own tree. The
// key is the program's own, read at the first node shown. All of it scrolls as one, up and down
// only: every text wraps to the pane's width, and each node is shown from the pane's top.
class TreeDetailsPane : public QScrollArea {
    Q_OBJECT
public:
    // Data of a counterpart's row: its edition (editionData()) and the code to go to. Headings and
    // codes that cannot be gone to (withdrawn ones) carry none.
    static constexpr int kEditionRole = Qt::UserRole;
    static constexpr int kCodeRole = Qt::UserRole + 1;

    explicit TreeDetailsPane(QWidget *parent = nullptr);

    // Shows the node of `code` (a code of `edition`, or one of its section letters); an empty or
    // unknown code shows that no node is chosen.
    void showNode(const okved::Edition &edition, const QString &code);

    // The nodes shown from now on whose notes `found` (the search for `query`, Windows-1251, in
    // `edition`) found them by mark the words the query met in their notes; an empty query marks
    // none.
    void markFoundInNotes(const okved::Edition &edition, const std::string &query,
                          const okved::SearchResult &found);

    QLabel *lblNode = nullptr; // "10.11 · ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"
    QLabel *lblName = nullptr; // the whole name, wrapped
    TreeNoteView *txtNote = nullptr; // the node's explanatory note, where it has one
    QListWidget *lstCounterparts = nullptr;

signals:
    // The user chose a counterpart: the code `code` of `edition`.
    void counterpartChosen(const okved::Edition &edition, const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCounterparts(const okved::Edition &edition, const QString &code);
    void showCounterparts(const okved::TransitionKey &key, const okved::Edition &edition,
                          const QString &code);
    void addHeading(const QString &text);
    void choose(const QListWidgetItem *item);
    void fitCounterparts();
    void bringIntoSight(const QListWidgetItem *item);

    int m_fittedWidth = -1; // the list's width its height was last fitted to
};
