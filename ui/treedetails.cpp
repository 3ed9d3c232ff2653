// SPDX-License-Identifier: MIT
#include "ui/treedetails.h"

#include "core/edition.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "settings/cp1251text.h"
#include "ui/enterkey.h"
#include "ui/treenote.h"
#include "ui/viewstate.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// So many names the other edition's word search offers where the key gives a code nothing.
constexpr std::size_t kFoundByNameLimit = 3;

QString titleOf(const okved::Edition &edition)
{
    return okved::fromCp1251(edition.fullTitle());
}

QString kindNote(const okved::Counterpart &counterpart)
{
    if (counterpart.withdrawn)
        return QStringLiteral(" (исключён из редакции)");
    switch (counterpart.kind) {
    case okved::KeyKind::Main: return QStringLiteral(" (основное)");
    case okved::KeyKind::Also: return QStringLiteral(" (также)");
    case okved::KeyKind::None: break;
    }
    return {};
}

// The key's own rows with the main counterparts first, each kind in the key's order.
std::vector<okved::Counterpart> mainFirst(std::vector<okved::Counterpart> counterparts)
{
    std::stable_sort(counterparts.begin(), counterparts.end(),
                     [](const okved::Counterpart &a, const okved::Counterpart &b) {
                         return a.kind == okved::KeyKind::Main && b.kind != okved::KeyKind::Main;
                     });
    return counterparts;
}

} // namespace

TreeDetailsPane::TreeDetailsPane(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlDetails"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);

    lblNode = new QLabel(this);
    lblNode->setObjectName(QStringLiteral("lblNode"));
    lblNode->setTextFormat(Qt::PlainText);
    QFont bold = lblNode->font();
    bold.setBold(true);
    lblNode->setFont(bold);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setTextFormat(Qt::PlainText);
    lblName->setWordWrap(true);
    lblName->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtNote = new TreeNoteView(this);
    lstCounterparts = new QListWidget(this);
    lstCounterparts->setObjectName(QStringLiteral("lstCounterparts"));
    lstCounterparts->setAccessibleName(QStringLiteral("Соответствия в другой редакции"));
    lstCounterparts->setMouseTracking(true);
    lstCounterparts->installEventFilter(this);
    lstCounterparts->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(lblNode);
    layout->addWidget(lblName);
    layout->addWidget(txtNote, 2);
    layout->addWidget(lstCounterparts, 1);

    connect(lstCounterparts, &QListWidget::itemClicked, this, &TreeDetailsPane::choose);
    connect(txtNote, &TreeNoteView::codeChosen, this, &TreeDetailsPane::counterpartChosen);
    showNode(okved::Edition::ok2001(), {});
}

void TreeDetailsPane::showNode(const okved::Edition &edition, const QString &code)
{
    lstCounterparts->clear();
    const std::string cp1251 = okved::toCp1251(code);
    txtNote->showNote(edition, cp1251);
    bool isSubsection = false;
    if (const auto line = cp1251.empty() ? std::nullopt : edition.lineOfCode(cp1251)) {
        lblNode->setText(code + QStringLiteral(" · ") + titleOf(edition));
        lblName->setText(okved::fromCp1251(okved::nameOf(edition.table().line(*line))));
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
}

void TreeDetailsPane::showCounterparts(const okved::Edition &edition, const QString &code)
{
    const okved::Edition &other = edition.other();
    const okved::KeyAnswer answer = okved::TransitionKey::builtIn().counterparts(
        edition, okved::toCp1251(code), kFoundByNameLimit);
    const auto addCounterpart = [this, &other](const okved::Counterpart &counterpart,
                                               const QString &note) {
        const QString target = okved::fromCp1251(counterpart.code);
        QString text = target + ' ' + okved::fromCp1251(counterpart.name) + note;
        if (!counterpart.via.empty())
            text = okved::fromCp1251(counterpart.via) + QStringLiteral(" → ") + text;
        auto *item = new QListWidgetItem(text, lstCounterparts);
        item->setToolTip(text);
        if (counterpart.withdrawn)
            return;
        item->setData(kEditionRole, other.id());
        item->setData(kCodeRole, target);
    };
    const QString otherTitle = okved::fromCp1251(other.fullTitle());
    if (answer.own.empty() && answer.throughSubCodes.empty() && answer.foundByName.empty()) {
        addHeading(QStringLiteral("Переходный ключ не даёт этому коду соответствий в ") + otherTitle
                   + '.');
        return;
    }
    if (!answer.own.empty()) {
        addHeading(QStringLiteral("По переходному ключу в ") + otherTitle + ':');
        for (const okved::Counterpart &counterpart : mainFirst(answer.own))
            addCounterpart(counterpart, kindNote(counterpart));
    }
    if (!answer.throughSubCodes.empty()) {
        addHeading(QStringLiteral("Через подчинённые коды:"));
        for (const okved::Counterpart &counterpart : answer.throughSubCodes)
            addCounterpart(counterpart, kindNote(counterpart));
    }
    if (!answer.foundByName.empty()) {
        addHeading(QStringLiteral("Не по ключу: найдено по наименованию в ") + otherTitle + ':');
        for (const okved::Counterpart &counterpart : answer.foundByName)
            addCounterpart(counterpart, {});
    }
}

void TreeDetailsPane::addHeading(const QString &text)
{
    auto *item = new QListWidgetItem(text, lstCounterparts);
    // Read, never chosen: the keys pass over it.
    item->setFlags(Qt::ItemIsEnabled);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

void TreeDetailsPane::choose(const QListWidgetItem *item)
{
    if (!item || item->data(kCodeRole).toString().isEmpty())
        return;
    emit counterpartChosen(item->data(kEditionRole).toInt(), item->data(kCodeRole).toString());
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
    return QFrame::eventFilter(watched, event);
}
