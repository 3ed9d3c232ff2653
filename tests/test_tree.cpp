// SPDX-License-Identifier: MIT
// The tree window on the offscreen platform, driven as the user drives it: opened through the main
// window's action, orders chosen by clicking, closed with its button, nodes double-clicked.
#include "core/codelisting.h"
#include "core/edition.h"
#include "core/encoding.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "test_main_support.h"
#include "tests/builtin_key.h"
#include "ui/application.h"
#include "ui/editiondata.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treedetails.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"
#include "ui/wait.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <map>
#include <stdexcept>

namespace {

constexpr int kCodeRole = ClassifierTreeModel::kCodeRole;

// The nodes the view shows, which it is handed only once the window is first shown.
const QAbstractItemModel *nodes()
{
    return frmTree->findChild<TreeSearchFilter *>();
}

// Names by code, straight from the table.
const std::map<QString, QString> &namesByCode()
{
    static const std::map<QString, QString> names = [] {
        std::map<QString, QString> out;
        for (const std::string_view line : okved::ClassifierTable::builtIn().lines())
            out.emplace(QString::fromStdString(okved::cp1251ToUtf8(okved::codeOf(line))),
                        QString::fromStdString(okved::cp1251ToUtf8(okved::nameOf(line))));
        return out;
    }();
    return names;
}

QList<QModelIndex> childrenOf(const QModelIndex &parent)
{
    QList<QModelIndex> out;
    for (int row = 0; row < nodes()->rowCount(parent); ++row)
        out.append(nodes()->index(row, 0, parent));
    return out;
}

QStringList codesOf(const QList<QModelIndex> &indexes)
{
    QStringList out;
    for (const QModelIndex &index : indexes)
        out.append(index.data(kCodeRole).toString());
    return out;
}

// Every node, parents before children, with its depth (0 at the top).
QList<std::pair<QModelIndex, int>> everyNode()
{
    QList<std::pair<QModelIndex, int>> out;
    for (const QModelIndex &top : childrenOf({}))
        out.append({top, 0});
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto [index, depth] = out[i];
        for (const QModelIndex &child : childrenOf(index))
            out.append({child, depth + 1});
    }
    return out;
}

QStringList codesInReadingOrder(const QModelIndex &parent)
{
    QStringList out;
    for (const QModelIndex &child : childrenOf(parent))
        out << child.data(kCodeRole).toString() << codesInReadingOrder(child);
    return out;
}

QModelIndex findCode(const QString &code)
{
    for (const auto &[index, depth] : everyNode())
        if (index.data(kCodeRole).toString() == code)
            return index;
    return {};
}

QList<int> nodesPerLevel()
{
    QList<int> counts;
    for (const auto &[index, depth] : everyNode()) {
        if (counts.size() <= depth)
            counts.resize(depth + 1);
        ++counts[depth];
    }
    return counts;
}

void openTree()
{
    frmMain->acnTreeExecute();
    QVERIFY(frmTree->isVisible());
    // Let the view lay the tree out, as the event loop does after every opening.
    QVERIFY(QTest::qWaitForWindowExposed(frmTree));
}

// The events of a real double-click: the view acts on the second press only after a first one.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void closeTree()
{
    QTest::mouseClick(treeButton2(), Qt::LeftButton);
    QVERIFY(!frmTree->isVisible());
}

// Alt and a Cyrillic letter, as a label's shortcut takes it.
void altKey(char16_t letter)
{
    QTest::sendKeyEvent(QTest::Click, frmTree, Qt::Key(QChar(letter).unicode()),
                        QString(QChar(letter)), Qt::AltModifier);
}

void activateTree()
{
    frmTree->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmTree));
}

// The edition chosen as the user does: Alt and the label's letter, then the arrows.
void chooseEdition(int id)
{
    activateTree();
    altKey(u'Р');
    QCOMPARE(QApplication::focusWidget(), cbEdition());
    const int wanted = cbEdition()->findData(editionData(*okved::Edition::byId(id)));
    QVERIFY(wanted >= 0);
    while (cbEdition()->currentIndex() != wanted)
        QTest::keyClick(cbEdition(),
                        cbEdition()->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(frmTree->shownEdition().id(), id);
}

void chooseLevels(const QString &title)
{
    activateTree();
    altKey(u'У');
    QCOMPARE(QApplication::focusWidget(), cbLevels());
    const int wanted = cbLevels()->findText(title);
    QVERIFY(wanted >= 0);
    while (cbLevels()->currentIndex() != wanted)
        QTest::keyClick(cbLevels(),
                        cbLevels()->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

QString fromCp1251(std::string_view text)
{
    return QString::fromStdString(okved::cp1251ToUtf8(text));
}

QString nameIn2014(const char *code)
{
    const okved::Edition &edition = okved::Edition::ok2014();
    const auto line = edition.lineOfCode(code);
    return line ? fromCp1251(okved::nameOf(edition.table().line(*line))) : QString();
}

// The counterparts' rows as the pane lists them, headings among them.
QStringList counterpartRows()
{
    QStringList out;
    for (int row = 0; row < lstCounterparts()->count(); ++row)
        out.append(lstCounterparts()->item(row)->text());
    return out;
}

QListWidgetItem *counterpartRow(const QString &startingWith)
{
    QListWidget *list = lstCounterparts();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(startingWith))
            return list->item(row);
    return nullptr;
}

void selectCode(const QString &code)
{
    const QModelIndex node = findCode(code);
    QVERIFY2(node.isValid(), qPrintable(code));
    tv1()->scrollTo(node);
    tv1()->setCurrentIndex(node);
}

// Scrolled to: the node's row lies within the view, top to bottom.
bool inSight(const QModelIndex &node)
{
    const QRect row = tv1()->visualRect(node);
    const QRect view = tv1()->viewport()->rect();
    return row.isValid() && row.top() >= view.top() && row.bottom() <= view.bottom();
}

// A tree window narrow enough for long names to need wrapping, and the window's usual size.
constexpr QSize kNarrowTree(460, 420);
constexpr QSize kTreeSize(612, 440);
// Wide enough for every caption of the closed three-level tree.
constexpr QSize kWideTree(1400, 440);

// Scrolls everything the pane scrolls as far down as it goes, as the user might have.
void scrollThePaneToItsEnd()
{
    // As the user would, once the pane is laid out (its layout settles in a few turns of the
    // event loop).
    QTest::qWait(30);
    for (QScrollBar *bar : pnlDetails()->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Vertical)
            bar->setValue(bar->maximum());
}

// The pane's row `row` can be read whole where it stands.
bool rowInSight(int row)
{
    QListWidget *list = lstCounterparts();
    if (row >= list->count())
        return false;
    const QRect rect = list->visualItemRect(list->item(row));
    return !rect.isEmpty() && list->viewport()->visibleRegion().contains(rect);
}

bool nothingToScrollSideways()
{
    for (QScrollBar *bar : pnlDetails()->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Horizontal && bar->isVisible() && bar->maximum() > 0)
            return false;
    return true;
}
} // namespace

class TestTree : public QObject {
    Q_OBJECT

private slots:
    // The main window comes up when a node is chosen.
    // Every run starts with no history file: the edition a run leaves the main window in must not
    // choose the next run's.
    void initTestCase()
    {
        const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!configHome.isEmpty())
            QFile::remove(configHome + QStringLiteral("/vlOKVED"));
        createWindowsWithoutSplash();
    }
    void cleanupTestCase() { destroyWindows(); }

    // The window exists from the start, but nothing of the tree is made before it is first shown.
    void startsWithNothingMade()
    {
        QVERIFY(!frmTree->isVisible());
        QVERIFY(!frmTree->findChild<QAbstractItemModel *>());
        QVERIFY(!frmTree->findChild<QTreeView *>());
        QVERIFY(!frmTree->findChild<QRadioButton *>());
    }

    void openingTwiceBuildsOnce()
    {
        int builds = 0;
        frmTree->setTreeBuilder([&builds](const okved::ClassifierTable &table,
                                          okved::TreeOrder order, const okved::TreeShape &shape) {
            ++builds;
            return okved::BuildShapedTree(table, order, shape);
        });
        openTree();
        QCOMPARE(builds, 1);
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        QCOMPARE(tv1()->model(), nodes());
        QVERIFY(rbSortKod()->isChecked());
        QVERIFY(!rbSortName()->isChecked());
        closeTree();
        openTree();
        QCOMPARE(builds, 1);
        // Clicking the order already chosen changes nothing either.
        QTest::mouseClick(rbSortKod(), Qt::LeftButton);
        QVERIFY(rbSortKod()->isChecked());
        QCOMPARE(rebuilds.count(), 0);
        QCOMPARE(builds, 1);
        frmTree->setTreeBuilder(okved::BuildShapedTree);
        closeTree();
    }

    void laidOutAsDesigned()
    {
        openTree();
        QCOMPARE(frmTree->windowTitle(), QStringLiteral("Дерево отраслей"));
        QCOMPARE(frmTree->frameGeometry().size(), QSize(612, 469));
        const int frameWidth = frmTree->frameGeometry().width() - frmTree->width();
        QCOMPARE(frmTree->minimumWidth() + frameWidth, 450);
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY((frmTree->frameGeometry().center() - screenCentre).manhattanLength() <= 2);

        QCOMPARE(tv1()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tv1()->indentation(), 19);
        QVERIFY(tv1()->hasMouseTracking());

        frmTree->resize(700, 500); // the panels follow the window's size
        QCoreApplication::processEvents();
        QCOMPARE(treePanel1()->geometry(), QRect(0, 500 - 29, 700, 29));
        // The row of choices across the top, the search line and its words under it, then the
        // tree over the pane down to the panel, the tree with most of the room.
        const QWidget *choices = control<QWidget>(frmTree, QStringLiteral("rowChoices"));
        const int rowHeight = choices->sizeHint().height();
        QCOMPARE(choices->geometry(), QRect(0, 0, 700, rowHeight));
        const int lineHeight = txtFind()->sizeHint().height();
        QCOMPARE(txtFind()->geometry(), QRect(0, rowHeight, 700, lineHeight));
        const int treeTop = rowHeight + lineHeight + lblFound()->height();
        QCOMPARE(lblFound()->geometry(), QRect(0, rowHeight + lineHeight, 700, 15));
        QCOMPARE(splTree()->geometry(), QRect(0, treeTop, 700, 500 - 29 - treeTop));
        QCOMPARE(tv1()->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(tv1()->width(), 700);
        QVERIFY(pnlDetails()->isVisible());
        QVERIFY(pnlDetails()->geometry().top() > tv1()->geometry().bottom());
        QVERIFY(tv1()->height() > 2 * pnlDetails()->height());
        QCOMPARE(treePanel1()->frameShadow(), QFrame::Sunken);
        QCOMPARE(treeButton2()->text(), QStringLiteral("Закрыть"));
        QVERIFY(treeButton2()->isFlat());
        QCOMPARE(treeButton2()->geometry(), QRect(1, 1, 72, 27));
        QCOMPARE(Panel2()->geometry(), QRect(700 - 1 - 343, 1, 343, 27));
        QCOMPARE(Panel2()->frameShadow(), QFrame::Sunken);
        // Each radio button at its place, wider only where the font's stand-in needs the room,
        // and never over the other or past the panel.
        QCOMPARE(rbSortKod()->text(), QStringLiteral("Упорядочить по коду"));
        QCOMPARE(rbSortName()->text(), QStringLiteral("Упорядочить по наименованию"));
        const QRect kod = rbSortKod()->geometry();
        const QRect name = rbSortName()->geometry();
        QCOMPARE(kod.topLeft(), QPoint(8, 5));
        QCOMPARE(name.topLeft(), QPoint(152, 5));
        QCOMPARE(kod.height(), 17);
        QCOMPARE(name.height(), 17);
        QCOMPARE(kod.width(), qMax(129, rbSortKod()->sizeHint().width()));
        QCOMPARE(name.width(), qMax(185, rbSortName()->sizeHint().width()));
        QVERIFY(kod.right() < name.left());
        QVERIFY(Panel2()->contentsRect().contains(name));
        frmTree->resize(612, 469);
        closeTree();
    }

    void byNameThenReopenShowsByCode()
    {
        openTree();
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        QVERIFY(rbSortName()->isChecked());
        QVERIFY(!rbSortKod()->isChecked());
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("71"));
        closeTree();
        QVERIFY(rbSortName()->isChecked()); // hidden, the window keeps its state

        openTree();
        QCOMPARE(rebuilds.count(), 2);
        QVERIFY(rbSortKod()->isChecked());
        QVERIFY(!rbSortName()->isChecked());
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("01"));
        closeTree();
    }

    void byCodeReopenKeepsExpansionAndSelection()
    {
        openTree();
        const QModelIndex classIndex = findCode(QStringLiteral("01"));
        const QModelIndex groupIndex = findCode(QStringLiteral("01.11"));
        const QModelIndex kindIndex = findCode(QStringLiteral("01.11.1"));
        tv1()->expand(classIndex);
        tv1()->expand(groupIndex);
        tv1()->setCurrentIndex(kindIndex);
        closeTree();

        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        openTree();
        QCOMPARE(rebuilds.count(), 0);
        QVERIFY(tv1()->isExpanded(classIndex));
        QVERIFY(tv1()->isExpanded(groupIndex));
        QCOMPARE(tv1()->currentIndex(), kindIndex);
        QVERIFY(tv1()->selectionModel()->isSelected(kindIndex));
        closeTree();
    }

    void shapeByCode()
    {
        openTree();
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));

        const QModelIndex first = childrenOf({}).first();
        QCOMPARE(
            first.data().toString(),
            QStringLiteral("01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ"));
        QCOMPARE(codesOf(childrenOf(first)).mid(0, 2), (QStringList{"01.1", "01.11"}));
        QCOMPARE(codesOf(childrenOf(findCode(QStringLiteral("01.11")))),
                 (QStringList{"01.11.1", "01.11.2", "01.11.3", "01.11.4", "01.11.5", "01.11.6",
                              "01.11.7", "01.11.8"}));
        // Subgroups and kinds after a group are its children side by side.
        QCOMPARE(findCode(QStringLiteral("01.12.31")).parent(), findCode(QStringLiteral("01.12")));

        // Every node carries the code its caption starts with.
        for (const auto &[index, depth] : everyNode()) {
            const QString code = index.data(kCodeRole).toString();
            QCOMPARE(index.data().toString(), code + ' ' + namesByCode().at(code));
        }
        // Read top to bottom with every node expanded, the tree is the table in its own order.
        QStringList tableCodes;
        for (const std::string_view line : okved::ClassifierTable::builtIn().lines())
            tableCodes.append(QString::fromStdString(okved::cp1251ToUtf8(okved::codeOf(line))));
        QCOMPARE(codesInReadingOrder({}), tableCodes);
        closeTree();
    }

    void shapeByName()
    {
        openTree();
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));
        QCOMPARE(
            childrenOf({}).first().data().toString(),
            QStringLiteral("АРЕНДА МАШИН И ОБОРУДОВАНИЯ БЕЗ ОПЕРАТОРА; ПРОКАТ БЫТОВЫХ ИЗДЕЛИЙ И "
                           "ПРЕДМЕТОВ ЛИЧНОГО ПОЛЬЗОВАНИЯ (ОКВЭД:71)"));

        for (const auto &[index, depth] : everyNode()) {
            const QString code = index.data(kCodeRole).toString();
            QCOMPARE(index.data().toString(),
                     namesByCode().at(code) + QStringLiteral(" (ОКВЭД:") + code + ')');
        }

        // Every level in Russian order, wherever the user's locale points.
        QCollator russian{QLocale(QLocale::Russian)};
        russian.setCaseSensitivity(Qt::CaseSensitive);
        QList<QModelIndex> parents{QModelIndex()};
        for (const auto &[index, depth] : everyNode())
            parents.append(index);
        for (const QModelIndex &parent : parents) {
            const QList<QModelIndex> level = childrenOf(parent);
            for (qsizetype i = 1; i < level.size(); ++i)
                QVERIFY2(russian.compare(level[i - 1].data().toString(), level[i].data().toString())
                             <= 0,
                         qPrintable(level[i].data().toString()));
        }
        closeTree();
    }

    void failedRebuildKeepsTheTree_data()
    {
        QTest::addColumn<bool>("standardError");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard error") << true << QStringLiteral("ICU has no Russian collation");
        QTest::newRow("anything else thrown") << false << QStringLiteral("Непредвиденная ошибка.");
    }

    // An error in a rebuild is told in the standard error box; the tree on show, its order and
    // the program go on.
    void failedRebuildKeepsTheTree()
    {
        QFETCH(bool, standardError);
        QFETCH(QString, message);
        openTree();
        const QModelIndex classIndex = findCode(QStringLiteral("01"));
        const QModelIndex kind = findCode(QStringLiteral("01.11.1"));
        tv1()->expand(classIndex);
        tv1()->setCurrentIndex(kind);
        frmTree->setTreeBuilder([standardError](const okved::ClassifierTable &table,
                                                okved::TreeOrder order,
                                                const okved::TreeShape &shape) {
            if (order != okved::TreeOrder::ByName)
                return okved::BuildShapedTree(table, order, shape);
            if (standardError)
                throw std::runtime_error("ICU has no Russian collation");
            throw 42;
        });
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        {
            ModalCloser closer;
            QTest::mouseClick(rbSortName(), Qt::LeftButton);
            QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
            QCOMPARE(closer.icon, QMessageBox::Critical);
            QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
            QCOMPARE(closer.text, message);
        }
        QCOMPARE(rebuilds.count(), 0);
        QVERIFY(rbSortKod()->isChecked());
        QVERIFY(!rbSortName()->isChecked());
        QVERIFY(!frmWait->isVisible());
        QVERIFY(tv1()->isExpanded(classIndex));
        QCOMPARE(tv1()->currentIndex(), kind);

        frmTree->setTreeBuilder(okved::BuildShapedTree);
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("71"));
        closeTree();
    }

    void noticeStandsOverTheMainWindowDuringARebuild()
    {
        frmMain->move(20, 30);
        openTree();
        QVERIFY(frmTree->frameGeometry().topLeft() != frmMain->frameGeometry().topLeft());

        struct Seen {
            bool visible = false;
            QPoint where;
            QString text;
        } seen;
        const QMetaObject::Connection watch =
            connect(nodes(), &QAbstractItemModel::modelAboutToBeReset, this, [&seen] {
                seen = {frmWait->isVisible(), frmWait->frameGeometry().topLeft(),
                        lblMessage()->text()};
            });
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        disconnect(watch);

        QVERIFY(seen.visible);
        QCOMPARE(seen.text, QStringLiteral("Идет построение дерева"));
        QCOMPARE(seen.where,
                 waitMessagePlacement(frmMain->frameGeometry(), frmWait->frameGeometry().size()));
        QVERIFY(!frmWait->isVisible());
        closeTree();
    }

    void doubleClickLooksTheCodeUp()
    {
        openTree();
        const QModelIndex kind = findCode(QStringLiteral("01.11.1"));
        tv1()->scrollTo(kind);
        doubleClick(tv1()->viewport(), tv1()->visualRect(kind).center());
        QCOMPARE(txtKod()->currentText(), QStringLiteral("01.11.1"));
        QVERIFY2(mKod()->toPlainText().contains(
                     QStringLiteral("Выращивание зерновых и зернобобовых культур")),
                 qPrintable(mKod()->toPlainText()));
        closeTree();
    }

    void enterChoosesAndEscCloses()
    {
        openTree();
        const QModelIndex kind = findCode(QStringLiteral("01.12.31"));
        tv1()->scrollTo(kind);
        tv1()->setCurrentIndex(kind);
        frmTree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        QTest::keyClick(tv1(), Qt::Key_Return);
        QCOMPARE(txtKod()->currentText(), QStringLiteral("01.12.31"));
        QVERIFY(mKod()->toPlainText().startsWith(QStringLiteral("Выращивание грибов и грибницы")));

        frmTree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        QTest::keyClick(tv1(), Qt::Key_Escape);
        QVERIFY(!frmTree->isVisible());
    }

    // Tab reaches the flat "Закрыть" button, which then shows that it has the keys: Space closes.
    void closeButtonShowsItsFocus()
    {
        openTree();
        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        // The tree, then the pane's counterparts, then the button.
        tv1()->setFocus();
        const QImage unfocused = treeButton2()->grab().toImage();
        const QWidget *mark = treeButton2()->findChild<QWidget *>(QStringLiteral("focusMark"));
        QVERIFY(mark && !mark->isVisible());
        QTest::keyClick(tv1(), Qt::Key_Tab);
        QVERIFY(lstCounterparts()->hasFocus());
        QTest::keyClick(lstCounterparts(), Qt::Key_Tab);
        QVERIFY(treeButton2()->hasFocus());
        QVERIFY(mark->isVisible());
        QVERIFY(treeButton2()->grab().toImage() != unfocused);
        QTest::keyClick(treeButton2(), Qt::Key_Space);
        QVERIFY(!frmTree->isVisible());
    }

    void doubleClickOffTheNodesDoesNothing()
    {
        openTree();
        tv1()->collapseAll();
        frmTree->resize(612, 2000); // room below the last node
        QCoreApplication::processEvents();
        const QModelIndex last = childrenOf({}).last();
        QVERIFY(tv1()->indexAt(tv1()->visualRect(last).center()) == last);
        const QPoint belowTheNodes(tv1()->viewport()->width() / 2, tv1()->viewport()->height() - 5);
        QVERIFY(!tv1()->indexAt(belowTheNodes).isValid());

        txtKod()->setEditText(QStringLiteral("15.11"));
        mKod()->setPlainText(QStringLiteral("untouched"));
        doubleClick(tv1()->viewport(), belowTheNodes);
        QCOMPARE(txtKod()->currentText(), QStringLiteral("15.11"));
        QCOMPARE(mKod()->toPlainText(), QStringLiteral("untouched"));
        frmTree->resize(612, 469);
        closeTree();
    }
    // An edition change rebuilds as an order change does: under the notice, searched again; the
    // window opened again shows the main window's edition.
    void theEditionChoiceRebuildsTheTree()
    {
        openTree();
        QCOMPARE(cbEdition()->currentText(), QStringLiteral("ОК 029-2001"));
        QCOMPARE(cbEdition()->accessibleName(), QStringLiteral("Редакция"));
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        bool noticeUp = false;
        const QMetaObject::Connection watch =
            connect(nodes(), &QAbstractItemModel::modelAboutToBeReset, this,
                    [&noticeUp] { noticeUp = frmWait->isVisible(); });
        chooseEdition(2014);
        disconnect(watch);
        QCOMPARE(rebuilds.count(), 1);
        QVERIFY(noticeUp);
        QVERIFY(!frmWait->isVisible());
        QCOMPARE(cbEdition()->currentText(),
                 QStringLiteral("ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"));
        // The sections are the roots, A to U, the codes under them by the standard's levels.
        const QStringList sections = codesOf(childrenOf({}));
        QCOMPARE(sections.size(), 21);
        QCOMPARE(sections.first(), QStringLiteral("A"));
        QCOMPARE(sections.last(), QStringLiteral("U"));
        QCOMPARE(findCode(QStringLiteral("01.11.11")).parent(),
                 findCode(QStringLiteral("01.11.1")));
        QCOMPARE(findCode(QStringLiteral("01")).parent(), findCode(QStringLiteral("A")));
        QVERIFY(!cbLevels()->isEnabled());
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("по стандарту"));

        // By name, the edition's own label names the code.
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        QCOMPARE(rebuilds.count(), 2);
        const QModelIndex node = findCode(QStringLiteral("10.11"));
        QVERIFY2(node.data().toString().endsWith(QStringLiteral(" (ОКВЭД 2:10.11)")),
                 qPrintable(node.data().toString()));

        closeTree();
        openTree();
        QCOMPARE(rebuilds.count(), 3); // by code again, in the main window's edition: one build
        QCOMPARE(frmTree->shownEdition().id(), 2001);
        QCOMPARE(cbEdition()->currentText(), QStringLiteral("ОК 029-2001"));
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));
        QVERIFY(cbLevels()->isEnabled());
        closeTree();
    }

    // Each opening shows the main window's edition; a choice made in the tree holds while it
    // stays open, the main window asking for the tree again included.
    void opensInTheMainWindowsEdition()
    {
        frmMain->setEdition(okved::Edition::ok2014());
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        openTree();
        QCOMPARE(frmTree->shownEdition().id(), 2014);
        QCOMPARE(editionOfData(cbEdition()->currentData()), &okved::Edition::ok2014());
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("A"));
        QVERIFY(!cbLevels()->isEnabled());
        chooseEdition(2001);
        frmMain->acnTreeExecute();
        QCOMPARE(frmTree->shownEdition().id(), 2001);
        QCOMPARE(rebuilds.count(), 2);
        closeTree();

        openTree();
        QCOMPARE(frmTree->shownEdition().id(), 2014);
        QCOMPARE(rebuilds.count(), 3);
        closeTree();
        // Opened again in the edition on show, the tree is not built again.
        openTree();
        QCOMPARE(rebuilds.count(), 3);
        frmMain->setEdition(okved::Edition::ok2001());
        closeTree();
        openTree();
        QCOMPARE(frmTree->shownEdition().id(), 2001);
        QCOMPARE(rebuilds.count(), 4);
        closeTree();
    }

    void aFailedEditionChangeKeepsTheTree()
    {
        openTree();
        const QModelIndex classIndex = findCode(QStringLiteral("01"));
        tv1()->expand(classIndex);
        selectCode(QStringLiteral("01.11.1"));
        frmTree->setTreeBuilder([](const okved::ClassifierTable &table, okved::TreeOrder order,
                                   const okved::TreeShape &shape) {
            if (!shape.sections.empty())
                throw std::runtime_error("ICU has no Russian collation");
            return okved::BuildShapedTree(table, order, shape);
        });
        QSignalSpy resets(nodes(), &QAbstractItemModel::modelReset);
        {
            ModalCloser closer;
            cbEdition()->setCurrentIndex(
                cbEdition()->findData(editionData(okved::Edition::ok2014())));
            QCOMPARE(closer.icon, QMessageBox::Critical);
            QCOMPARE(closer.text, QStringLiteral("ICU has no Russian collation"));
        }
        frmTree->setTreeBuilder(okved::BuildShapedTree);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(frmTree->shownEdition().id(), 2001);
        QCOMPARE(editionOfData(cbEdition()->currentData()), &okved::Edition::ok2001());
        QVERIFY(cbLevels()->isEnabled());
        QVERIFY(!frmWait->isVisible());
        QVERIFY(tv1()->isExpanded(classIndex));
        QCOMPARE(codesOf({tv1()->currentIndex()}), QStringList{"01.11.1"});
        closeTree();
    }

    // The 2001 tree in the standard's levels, where the three-level tree reads wrong; the default
    // stays three levels, and each edition keeps the levels last chosen for it.
    void theLevelsChoiceFor2001()
    {
        openTree();
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("три уровня"));
        QCOMPARE(cbLevels()->count(), 2);
        QCOMPARE(findCode(QStringLiteral("10.10.11")).parent(), findCode(QStringLiteral("10.10")));
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        chooseLevels(QStringLiteral("по стандарту"));
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(findCode(QStringLiteral("10.10.11")).parent(),
                 findCode(QStringLiteral("10.10.1")));
        QCOMPARE(findCode(QStringLiteral("10.10")).parent(), findCode(QStringLiteral("10.1")));
        // Under the lettered sections A to Q, and in C and D under their subsections.
        QCOMPARE(childrenOf({}).size(), 17);
        QCOMPARE(findCode(QStringLiteral("10")).parent(), findCode(QStringLiteral("CA")));
        QCOMPARE(findCode(QStringLiteral("CA")).parent(), findCode(QStringLiteral("C")));
        QCOMPARE(findCode(QStringLiteral("01")).parent(), findCode(QStringLiteral("A")));
        QCOMPARE(everyNode().size(), 1842 + 17 + 16);
        // The pane names a section and a subsection as such.
        selectCode(QStringLiteral("CA"));
        QCOMPARE(lblNode()->text(), QStringLiteral("Подраздел CA · ОК 029-2001"));
        QCOMPARE(lblName()->text(),
                 QStringLiteral("ДОБЫЧА ТОПЛИВНО-ЭНЕРГЕТИЧЕСКИХ ПОЛЕЗНЫХ ИСКОПАЕМЫХ"));
        selectCode(QStringLiteral("C"));
        QCOMPARE(lblNode()->text(), QStringLiteral("Раздел C · ОК 029-2001"));

        chooseEdition(2014);
        chooseEdition(2001);
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("по стандарту"));
        QCOMPARE(findCode(QStringLiteral("10.10.11")).parent(),
                 findCode(QStringLiteral("10.10.1")));
        chooseLevels(QStringLiteral("три уровня"));
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));
        closeTree();
    }

    void thePaneTellsTheNodeAndItsCounterparts()
    {
        openTree();
        selectCode(QStringLiteral("15.11"));
        QCOMPARE(lblNode()->text(), QStringLiteral("15.11 · ОК 029-2001"));
        QCOMPARE(lblName()->text(), namesByCode().at(QStringLiteral("15.11")));
        const QStringList rows = counterpartRows();
        QCOMPARE(rows.value(0),
                 QStringLiteral("По переходному ключу в ОК 029-2014 (ОКВЭД 2), ред. "
                                "на 01.11.2025:"));
        QCOMPARE(
            rows.value(1),
            QStringLiteral("10.11 Переработка и консервирование мяса (основное соответствие)"));
        // What its sub-codes lead to, apart and each with the sub-code it comes through.
        QCOMPARE(rows.value(2), QStringLiteral("Через подкоды:"));
        QCOMPARE(rows.value(3),
                 QStringLiteral("10.11.1 ") + nameIn2014("10.11.1")
                     + QStringLiteral(" (основное соответствие подкода ОКВЭД: 15.11.1)"));
        QCOMPARE(rows.value(4),
                 QStringLiteral("10.11.2 ") + nameIn2014("10.11.2")
                     + QStringLiteral(" (дополнительное соответствие подкода ОКВЭД: 15.11.1)"));

        // A target the edition no longer holds is marked, and leads nowhere.
        selectCode(QStringLiteral("11.10.1"));
        const QListWidgetItem *withdrawn = counterpartRow(QStringLiteral("06.10.4 "));
        QVERIFY(withdrawn);
        QCOMPARE(
            withdrawn->text(),
            QStringLiteral("06.10.4 (исключён изменением 3/2015; дополнительное соответствие)"));
        QVERIFY(withdrawn->data(TreeDetailsPane::kCodeRole).isNull());
        QCOMPARE(counterpartRows().indexOf(withdrawn->text()),
                 counterpartRows().indexOf(QStringLiteral("06.10 ") + nameIn2014("06.10")
                                           + QStringLiteral(" (основное соответствие)"))
                     + 1);

        // Where the key gives nothing at all, names found by the word search, said to be so.
        selectCode(QStringLiteral("60.10.2"));
        const qsizetype byName = counterpartRows().indexOf(
            QStringLiteral("Переходный ключ не даёт этому коду соответствий; найдено по названию в "
                           "ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025:"));
        QVERIFY2(byName == 0, qPrintable(counterpartRows().join('\n')));
        QCOMPARE(counterpartRows().size(), 4); // the best three names
        // Where only its sub-codes' rows give something, those, and no guess.
        selectCode(QStringLiteral("31.2"));
        QCOMPARE(counterpartRows().value(0), QStringLiteral("Через подкоды:"));
        QVERIFY2(!counterpartRows().join('\n').contains(QStringLiteral("найдено по названию")),
                 qPrintable(counterpartRows().join('\n')));
        // Line for line what the main window's listing says of the same code.
        for (const char *code : {"15.11", "11.10.1", "31.2", "60.10.2"}) {
            selectCode(QString::fromLatin1(code));
            const QString label = QStringLiteral("→ ОКВЭД 2: ");
            QStringList listed;
            for (const std::string &line :
                 okved::CodeListing(code, okved::Edition::ok2001(), key2001To2014())) {
                const QString text = QString::fromStdString(line);
                if (text.startsWith(label))
                    listed.append(text.mid(label.size()));
            }
            QStringList shown;
            for (int row = 0; row < lstCounterparts()->count(); ++row) {
                const QListWidgetItem *item = lstCounterparts()->item(row);
                if (item->flags().testFlag(Qt::ItemIsSelectable))
                    shown.append(item->text());
            }
            QCOMPARE(shown, listed);
        }

        // A long name stands whole in the pane, wrapped, where the tree has only its start.
        chooseEdition(2014);
        QString longest;
        QString longestCode;
        for (const std::string_view line : okved::Edition::ok2014().table().lines()) {
            const QString name = fromCp1251(okved::nameOf(line));
            if (name.size() > longest.size()) {
                const QString code = fromCp1251(okved::codeOf(line));
                longest = name;
                longestCode = code;
            }
        }
        selectCode(longestCode);
        QVERIFY(tv1()->visualRect(tv1()->currentIndex()).right() > tv1()->viewport()->width());
        QCOMPARE(lblName()->text(), longest);
        QVERIFY(lblName()->wordWrap());
        QCOMPARE(lblNode()->text(),
                 longestCode + QStringLiteral(" · ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"));
        // The reverse direction: the 2001 codes whose rows name it.
        selectCode(QStringLiteral("10.11"));
        QCOMPARE(counterpartRows().value(1),
                 QStringLiteral("15.11 Производство мяса (основное соответствие)"));
        selectCode(QStringLiteral("C"));
        QCOMPARE(lblNode()->text().left(9), QStringLiteral("Раздел C "));
        QCOMPARE(lblName()->text(), QStringLiteral("ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА"));
        chooseEdition(2001);
        closeTree();
    }

    // A counterpart chosen, by a click or Enter, is shown in its edition's tree: current, open to
    // it, in sight. A double-click goes there once, not back again.
    void choosingACounterpartShowsItInItsTree()
    {
        openTree();
        selectCode(QStringLiteral("15.11"));
        QListWidget *list = lstCounterparts();
        QListWidgetItem *target = counterpartRow(QStringLiteral("10.11.4 "));
        QVERIFY(target);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(target).center());
        QCOMPARE(frmTree->shownEdition().id(), 2014);
        QCOMPARE(editionOfData(cbEdition()->currentData()), &okved::Edition::ok2014());
        QModelIndex current = tv1()->currentIndex();
        QCOMPARE(current.data(kCodeRole).toString(), QStringLiteral("10.11.4"));
        QVERIFY(tv1()->selectionModel()->isSelected(current));
        QVERIFY(tv1()->isExpanded(current.parent()));
        QVERIFY(inSight(current));
        QCOMPARE(lblNode()->text().left(8), QStringLiteral("10.11.4 "));

        // Back by the keyboard: the list's first code, then Enter.
        activateTree();
        list->setFocus();
        list->setCurrentItem(counterpartRow(QStringLiteral("15.11.2 ")));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(frmTree->shownEdition().id(), 2001);
        current = tv1()->currentIndex();
        QCOMPARE(current.data(kCodeRole).toString(), QStringLiteral("15.11.2"));
        QVERIFY(inSight(current));

        QListWidgetItem *main = counterpartRow(QStringLiteral("10.11.4 "));
        QVERIFY(main);
        doubleClick(list->viewport(), list->visualItemRect(main).center());
        QCOMPARE(frmTree->shownEdition().id(), 2014);
        QCOMPARE(tv1()->currentIndex().data(kCodeRole).toString(), QStringLiteral("10.11.4"));

        // Headings and withdrawn codes lead nowhere.
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(rebuilds.count(), 0);
        chooseEdition(2001);
        closeTree();
    }

    // Enter or a double-click announces the node's code with its edition; a section is no code.
    void theChosenCodeCarriesItsEdition()
    {
        openTree();
        // The edition itself is no value a spy can copy.
        QList<QPair<const okved::Edition *, QString>> chosen;
        QObject listener;
        connect(frmTree, &TfrmTree::codeChosen, &listener,
                [&](const okved::Edition &edition, const QString &code) {
                    chosen.append({&edition, code});
                });
        selectCode(QStringLiteral("15.11"));
        activateTree();
        QTest::keyClick(tv1(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0), qMakePair(&okved::Edition::ok2001(), QStringLiteral("15.11")));
        QCOMPARE(txtKod()->currentText(), QStringLiteral("15.11"));
        QCOMPARE(frmMain->edition().id(), 2001);

        chooseEdition(2014);
        selectCode(QStringLiteral("10.11.4"));
        const QRect row = tv1()->visualRect(tv1()->currentIndex());
        doubleClick(tv1()->viewport(), QPoint(row.left() + 10, row.center().y()));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1), qMakePair(&okved::Edition::ok2014(), QStringLiteral("10.11.4")));
        // The main window reads the code in the tree's edition, switched to it first.
        QCOMPARE(frmMain->edition().id(), 2014);
        QCOMPARE(txtKod()->currentText(), QStringLiteral("10.11.4"));
        QVERIFY2(mKod()->toPlainText().contains(nameIn2014("10.11.4")),
                 qPrintable(mKod()->toPlainText()));

        selectCode(QStringLiteral("C"));
        activateTree();
        QTest::keyClick(tv1(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 2);
        chooseEdition(2001);
        selectCode(QStringLiteral("15.11"));
        activateTree();
        QTest::keyClick(tv1(), Qt::Key_Return);
        QCOMPARE(frmMain->edition().id(), 2001);
        QVERIFY(mKod()->toPlainText().startsWith(namesByCode().at(QStringLiteral("15.11"))));
        closeTree();
    }

    // The pane can be put away, by its box or its key, and the tree takes its room.
    void thePaneCanBeHidden()
    {
        openTree();
        const int withPane = tv1()->height();
        activateTree();
        altKey(u'П');
        // A button's shortcut clicks it as a user would see it clicked: a moment later.
        QTRY_VERIFY(!chkDetails()->isChecked());
        QVERIFY(!pnlDetails()->isVisible());
        QTRY_VERIFY(tv1()->height() > withPane);
        // Shown again, it tells the node chosen meanwhile.
        selectCode(QStringLiteral("15.11"));
        QTest::mouseClick(chkDetails(), Qt::LeftButton);
        QVERIFY(pnlDetails()->isVisible());
        QCOMPARE(lblNode()->text(), QStringLiteral("15.11 · ОК 029-2001"));
        closeTree();
    }

    // The pane starts at its top for every node shown, the one gone to from a counterpart
    // included: its heading and the main counterpart in sight whatever was scrolled to before; its
    // text wraps to its width, with nothing to scroll sideways to.
    void thePaneStartsAtItsTopAndWraps()
    {
        openTree();
        frmTree->resize(kNarrowTree);
        selectCode(QStringLiteral("15")); // many rows, through its sub-codes
        scrollThePaneToItsEnd();
        selectCode(QStringLiteral("15.11"));
        QVERIFY(rowInSight(0));
        QVERIFY(rowInSight(1));
        QVERIFY(nothingToScrollSideways());

        // The last code the pane lists, scrolled down to.
        selectCode(QStringLiteral("15.88"));
        scrollThePaneToItsEnd();
        QListWidget *list = lstCounterparts();
        QListWidgetItem *target = list->item(list->count() - 1);
        QVERIFY(!target->data(TreeDetailsPane::kCodeRole).toString().isEmpty());
        const QRect row = list->visualItemRect(target);
        QVERIFY(list->viewport()->visibleRegion().contains(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(frmTree->shownEdition().id(), 2014);
        QVERIFY(rowInSight(0));
        QVERIFY(rowInSight(1));
        QVERIFY(nothingToScrollSideways());
        // Every row stands within the pane's width, the longest wrapped.
        for (int each = 0; each < list->count(); ++each)
            QVERIFY(list->visualItemRect(list->item(each)).right() < list->viewport()->width());
        chooseEdition(2001);
        frmTree->resize(kTreeSize);
        closeTree();
    }

    // A row gone to is in sight whole once the view has settled, not under the horizontal scroll
    // bar that the tree's long captions bring in as it opens to it (74.84's caption does).
    void aRowGoneToIsInSightWhole()
    {
        openTree();
        frmTree->resize(kWideTree);
        for (const char *code : {"52.71", "74.84", "45.25.5"}) {
            tv1()->collapseAll();
            tv1()->scrollToTop();
            QCoreApplication::processEvents();
            QVERIFY(!tv1()->horizontalScrollBar()->isVisible());
            frmTree->showCode(okved::Edition::ok2001(), QString::fromLatin1(code));
            QTest::qWait(20);
            QVERIFY2(inSight(tv1()->currentIndex()), code);
        }
        frmTree->resize(kTreeSize);
        closeTree();
    }
};

// The program's own application object, which catches what escapes an event handler.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    setUpApplication(app);
    TestTree test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_tree.moc"
