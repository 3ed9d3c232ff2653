// SPDX-License-Identifier: MIT
#include "ui/treedetails.h"

#include "core/codelisting.h"
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "settings/cp1251text.h"
#include "ui/editiondata.h"
#include "ui/enterkey.h"
#include "ui/treenote.h"
#include "ui/viewstate.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// So many names the other edition's word search offers where the key gives a code nothing.
constexpr std::size_t kFoundByNameLimit = 3;

QString titleOf(const okved::Edition &edition)
{
    return okved::fromCp1251(edition.fullTitle());
}

} // namespace

TreeDetailsPane::TreeDetailsPane(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pnlDetails"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keys go from the tree to the counterparts, not to the pane around them.
    setFocusPolicy(Qt::NoFocus);
    auto *contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("pnlDetailsContents"));

    lblNode = new QLabel(contents);
    lblNode->setObjectName(QStringLiteral("lblNode"));
    lblNode->setTextFormat(Qt::PlainText);
    QFont bold = lblNode->font();
    bold.setBold(true);
    lblNode->setFont(bold);
    lblNode->setWordWrap(true);
    lblName = new QLabel(contents);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setTextFormat(Qt::PlainText);
    lblName->setWordWrap(true);
    lblName->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtNote = new TreeNoteView(contents);
    // The list is as tall as its rows, wrapped to its width: the pane scrolls, not the list.
    lstCounterparts = new QListWidget(contents);
    lstCounterparts->setObjectName(QStringLiteral("lstCounterparts"));
    lstCounterparts->setAccessibleName(QStringLiteral("Соответствия в другой редакции"));
    lstCounterparts->setMouseTracking(true);
    lstCounterparts->setWordWrap(true);
    lstCounterparts->setResizeMode(QListView::Adjust);
    lstCounterparts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCounterparts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCounterparts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lstCounterparts->installEventFilter(this);
    lstCounterparts->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(contents);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(lblNode);
    layout->addWidget(lblName);
    layout->addWidget(txtNote);
    layout->addWidget(lstCounterparts);
    layout->addStretch();
    setWidget(contents);

    connect(lstCounterparts, &QListWidget::itemClicked, this, &TreeDetailsPane::choose);
    connect(lstCounterparts, &QListWidget::currentItemChanged, this,
            &TreeDetailsPane::bringIntoSight);
    connect(txtNote, &TreeNoteView::codeChosen, this, &TreeDetailsPane::counterpartChosen);
    showNode(*okved::Edition::all().front(), {});
}

void TreeDetailsPane::markFoundInNotes(const okved::Edition &edition, const std::string &query,
                                       const okved::SearchResult &found)
{
    std::vector<std::string> codes;
    for (const okved::SearchHit &hit : found.hits) {
        if (hit.foundIn == okved::FoundIn::Note)
            codes.emplace_back(edition.table().record(hit.line).code);
    }
    std::string marked = codes.empty() ? std::string() : query;
    txtNote->markWords(std::move(marked), std::move(codes));
}

void TreeDetailsPane::showNode(const okved::Edition &edition, const QString &code)
{
    lstCounterparts->clear();
    const std::string cp1251 = okved::toCp1251(code);
    txtNote->showNote(edition, cp1251);
    bool isSubsection = false;
    if (const auto line = cp1251.empty() ? std::nullopt : edition.lineOfCode(cp1251)) {
        lblNode->setText(code + QStringLiteral(" · ") + titleOf(edition));
        lblName->setText(okved::fromCp1251(edition.table().record(*line).name));
        showCounterparts(edition, code);
    } else if (const okved::Section *section = edition.sectionOfLetter(cp1251, &isSubsection)) {
        lblNode->setText((isSubsection ? QStringLiteral("Подраздел ") : QStringLiteral("Раздел "))
                         + code + QStringLiteral(" · ") + titleOf(edition));
        lblName->setText(okved::fromCp1251(section->title));
        addHeading(QStringLiteral("Переходный ключ связывает коды, а не разделы."));
    } else {
        lblNode->setText(titleOf(edition));
        lblName->setText(QStringLiteral("Выберите узел дерева."));
    }
    fitCounterparts();
    // Every node is read from its start: its code, its name, the key's first rows.
    verticalScrollBar()->setValue(0);
}

// The list's height for its rows as they wrap at its present width.
void TreeDetailsPane::fitCounterparts()
{
    QListWidget *list = lstCounterparts;
    m_fittedWidth = list->width();
    list->scrollToTop();
    list->doItemsLayout();
    // An empty list keeps the height of a row, as a box with nothing in it.
    const int rows = list->count() > 0
        ? list->visualItemRect(list->item(list->count() - 1)).bottom() + 1
        : list->fontMetrics().height() + 2;
    list->setFixedHeight(rows + 2 * list->frameWidth());
}

// A row reached by the keys is scrolled into the pane's sight.
void TreeDetailsPane::bringIntoSight(const QListWidgetItem *item)
{
    if (!item)
        return;
    const QRect row = lstCounterparts->visualItemRect(item);
    const QPoint middle = lstCounterparts->viewport()->mapTo(widget(), row.center());
    ensureVisible(middle.x(), middle.y(), 0, row.height() / 2 + 2);
}

// The rows of each key that starts or ends at the edition.
void TreeDetailsPane::showCounterparts(const okved::Edition &edition, const QString &code)
{
    for (const okved::TransitionKey *key : edition.keys())
        showCounterparts(*key, edition, code);
}

// The rows say what the main window's listing says of the same code, line for line: both are
// made from the key's one answer, with the same words.
void TreeDetailsPane::showCounterparts(const okved::TransitionKey &key,
                                       const okved::Edition &edition, const QString &code)
{
    const okved::Edition &other = key.otherEnd(edition);
    const okved::KeyAnswer answer =
        key.counterparts(edition, okved::toCp1251(code), kFoundByNameLimit);
    const bool several = okved::HasSeveralCounterparts(answer);
    const auto addCounterpart = [&](const okved::Counterpart &counterpart) {
        const QString target = okved::fromCp1251(counterpart.code);
        QString text = target;
        if (!counterpart.name.empty())
            text += ' ' + okved::fromCp1251(counterpart.name);
        text += QString::fromUtf8(okved::CounterpartNote(counterpart, edition, several));
        auto *item = new QListWidgetItem(text, lstCounterparts);
        item->setToolTip(text);
        if (counterpart.withdrawn)
            return;
        item->setData(kEditionRole, editionData(other));
        item->setData(kCodeRole, target);
    };
    const QString otherTitle = okved::fromCp1251(other.fullTitle());
    if (answer.keyGivesNothing() && answer.foundByName.empty()) {
        addHeading(QStringLiteral("Переходный ключ не даёт этому коду соответствий в ") + otherTitle
                   + '.');
        return;
    }
    if (!answer.own.empty()) {
        addHeading(QStringLiteral("По переходному ключу в ") + otherTitle + ':');
        for (const okved::Counterpart &counterpart : answer.own)
            addCounterpart(counterpart);
    }
    if (!answer.throughSubCodes.empty()) {
        addHeading(QStringLiteral("Через подкоды:"));
        for (const okved::Counterpart &counterpart : answer.throughSubCodes)
            addCounterpart(counterpart);
    }
    if (!answer.foundByName.empty()) {
        addHeading(QStringLiteral("Переходный ключ не даёт этому коду соответствий; найдено по "
                                  "названию в ")
                   + otherTitle + ':');
        for (const okved::Counterpart &counterpart : answer.foundByName)
            addCounterpart(counterpart);
    }
}

void TreeDetailsPane::addHeading(const QString &text)
{
    // Passing the list to the constructor appends the row and makes the list its owner.
    auto *item = new QListWidgetItem(text, lstCounterparts);
    // Read, never chosen: the keys pass over it.
    item->setFlags(Qt::ItemIsEnabled);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

void TreeDetailsPane::choose(const QListWidgetItem *item)
{
    const okved::Edition *edition = item ? editionOfData(item->data(kEditionRole)) : nullptr;
    if (!edition || item->data(kCodeRole).toString().isEmpty())
        return;
    emit counterpartChosen(*edition, item->data(kCodeRole).toString());
}

bool TreeDetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstCounterparts && isEnterKey(event)) {
        choose(lstCounterparts->currentItem());
        return true;
    }
    // The first click of a double-click has already gone to the counterpart, and the list now
    // shows that node's own counterparts: the second must not go back.
    if (watched == lstCounterparts->viewport() && event->type() == QEvent::MouseButtonDblClick)
        return true;
    // Narrower or wider, the rows wrap anew, and the list takes the height they now need.
    if (watched == lstCounterparts && event->type() == QEvent::Resize
        && lstCounterparts->width() != m_fittedWidth)
        fitCounterparts();
    return QScrollArea::eventFilter(watched, event);
}
