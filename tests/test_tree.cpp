// SPDX-License-Identifier: MIT
// The tree window on the offscreen platform, driven as the user drives it: opened through the main
// window's action, orders chosen by clicking, closed with its button, nodes double-clicked.
#include "core/encoding.h"
#include "core/table.h"
#include "test_main_support.h"
#include "ui/application.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"
#include "ui/wait.h"
#include "ui/windows.h"

#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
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
    QTest::mouseClick(frmTree->Button2, Qt::LeftButton);
    QVERIFY(!frmTree->isVisible());
}

} // namespace

class TestTree : public QObject {
    Q_OBJECT

private slots:
    // The main window comes up when a node is chosen.
    void initTestCase() { createWindowsWithoutSplash(); }
    void cleanupTestCase() { destroyWindows(); }

    void startsEmptyWithNeitherOrderChecked()
    {
        QVERIFY(!frmTree->rbSortKod->isChecked());
        QVERIFY(!frmTree->rbSortName->isChecked());
        QCOMPARE(nodes()->rowCount(), 0);
    }

    void openingTwiceBuildsOnce()
    {
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        openTree();
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(frmTree->tv1->model(), nodes());
        QVERIFY(frmTree->rbSortKod->isChecked());
        QVERIFY(!frmTree->rbSortName->isChecked());
        closeTree();
        openTree();
        QCOMPARE(rebuilds.count(), 1);
        // Clicking the order already chosen changes nothing either.
        QTest::mouseClick(frmTree->rbSortKod, Qt::LeftButton);
        QVERIFY(frmTree->rbSortKod->isChecked());
        QCOMPARE(rebuilds.count(), 1);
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

        QCOMPARE(frmTree->tv1->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(frmTree->tv1->indentation(), 19);
        QVERIFY(frmTree->tv1->hasMouseTracking());

        frmTree->resize(700, 500); // the panels follow the window's size
        QCoreApplication::processEvents();
        QCOMPARE(frmTree->Panel1->geometry(), QRect(0, 500 - 29, 700, 29));
        // The search line across the top, what the search says under it, the tree filling the
        // rest down to the panel.
        const int lineHeight = frmTree->txtFind->sizeHint().height();
        QCOMPARE(frmTree->txtFind->geometry(), QRect(0, 0, 700, lineHeight));
        const int saidHeight = frmTree->lblFound->height();
        QCOMPARE(frmTree->lblFound->geometry(), QRect(0, lineHeight, 700, saidHeight));
        const int treeTop = lineHeight + saidHeight;
        QCOMPARE(frmTree->tv1->geometry(), QRect(0, treeTop, 700, 500 - 29 - treeTop));
        QCOMPARE(frmTree->Panel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(frmTree->Button2->text(), QStringLiteral("Закрыть"));
        QVERIFY(frmTree->Button2->isFlat());
        QCOMPARE(frmTree->Button2->geometry(), QRect(1, 1, 72, 27));
        QCOMPARE(frmTree->Panel2->geometry(), QRect(700 - 1 - 343, 1, 343, 27));
        QCOMPARE(frmTree->Panel2->frameShadow(), QFrame::Sunken);
        // Each radio button at its place, wider only where the font's stand-in needs the room,
        // and never over the other or past the panel.
        QCOMPARE(frmTree->rbSortKod->text(), QStringLiteral("Упорядочить по коду"));
        QCOMPARE(frmTree->rbSortName->text(), QStringLiteral("Упорядочить по наименованию"));
        const QRect kod = frmTree->rbSortKod->geometry();
        const QRect name = frmTree->rbSortName->geometry();
        QCOMPARE(kod.topLeft(), QPoint(8, 5));
        QCOMPARE(name.topLeft(), QPoint(152, 5));
        QCOMPARE(kod.height(), 17);
        QCOMPARE(name.height(), 17);
        QCOMPARE(kod.width(), qMax(129, frmTree->rbSortKod->sizeHint().width()));
        QCOMPARE(name.width(), qMax(185, frmTree->rbSortName->sizeHint().width()));
        QVERIFY(kod.right() < name.left());
        QVERIFY(frmTree->Panel2->contentsRect().contains(name));
        frmTree->resize(612, 469);
        closeTree();
    }

    void byNameThenReopenShowsByCode()
    {
        openTree();
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(frmTree->rbSortName, Qt::LeftButton);
        QVERIFY(frmTree->rbSortName->isChecked());
        QVERIFY(!frmTree->rbSortKod->isChecked());
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("71"));
        closeTree();
        QVERIFY(frmTree->rbSortName->isChecked()); // hidden, the window keeps its state

        openTree();
        QCOMPARE(rebuilds.count(), 2);
        QVERIFY(frmTree->rbSortKod->isChecked());
        QVERIFY(!frmTree->rbSortName->isChecked());
        QCOMPARE(codesOf(childrenOf({})).first(), QStringLiteral("01"));
        closeTree();
    }

    void byCodeReopenKeepsExpansionAndSelection()
    {
        openTree();
        const QModelIndex classIndex = findCode(QStringLiteral("01"));
        const QModelIndex groupIndex = findCode(QStringLiteral("01.11"));
        const QModelIndex kindIndex = findCode(QStringLiteral("01.11.1"));
        frmTree->tv1->expand(classIndex);
        frmTree->tv1->expand(groupIndex);
        frmTree->tv1->setCurrentIndex(kindIndex);
        closeTree();

        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        openTree();
        QCOMPARE(rebuilds.count(), 0);
        QVERIFY(frmTree->tv1->isExpanded(classIndex));
        QVERIFY(frmTree->tv1->isExpanded(groupIndex));
        QCOMPARE(frmTree->tv1->currentIndex(), kindIndex);
        QVERIFY(frmTree->tv1->selectionModel()->isSelected(kindIndex));
        closeTree();
    }

    void shapeByCode()
    {
        openTree();
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));

        const QModelIndex first = childrenOf({}).first();
        QCOMPARE(first.data().toString(),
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
        QTest::mouseClick(frmTree->rbSortName, Qt::LeftButton);
        QCOMPARE(nodesPerLevel(), (QList<int>{60, 731, 1051}));
        QCOMPARE(childrenOf({}).first().data().toString(),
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
                QVERIFY2(russian.compare(level[i - 1].data().toString(), level[i].data().toString()) <= 0,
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
        frmTree->tv1->expand(classIndex);
        frmTree->tv1->setCurrentIndex(kind);
        frmTree->setTreeBuilder([standardError](const okved::ClassifierTable &table, okved::TreeOrder order) {
            if (order != okved::TreeOrder::ByName)
                return okved::BuildTree(table, order);
            if (standardError)
                throw std::runtime_error("ICU has no Russian collation");
            throw 42;
        });
        QSignalSpy rebuilds(nodes(), &QAbstractItemModel::modelReset);
        {
            ModalCloser closer;
            QTest::mouseClick(frmTree->rbSortName, Qt::LeftButton);
            QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
            QCOMPARE(closer.icon, QMessageBox::Critical);
            QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
            QCOMPARE(closer.text, message);
        }
        QCOMPARE(rebuilds.count(), 0);
        QVERIFY(frmTree->rbSortKod->isChecked());
        QVERIFY(!frmTree->rbSortName->isChecked());
        QVERIFY(!frmWait->isVisible());
        QVERIFY(frmTree->tv1->isExpanded(classIndex));
        QCOMPARE(frmTree->tv1->currentIndex(), kind);

        frmTree->setTreeBuilder(okved::BuildTree);
        QTest::mouseClick(frmTree->rbSortName, Qt::LeftButton);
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
                        frmWait->lblMessage->text()};
            });
        QTest::mouseClick(frmTree->rbSortName, Qt::LeftButton);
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
        frmTree->tv1->scrollTo(kind);
        doubleClick(frmTree->tv1->viewport(), frmTree->tv1->visualRect(kind).center());
        QCOMPARE(frmMain->txtKod->currentText(), QStringLiteral("01.11.1"));
        QVERIFY2(frmMain->mKod->toPlainText().contains(
                     QStringLiteral("Выращивание зерновых и зернобобовых культур")),
                 qPrintable(frmMain->mKod->toPlainText()));
        closeTree();
    }

    void enterChoosesAndEscCloses()
    {
        openTree();
        const QModelIndex kind = findCode(QStringLiteral("01.12.31"));
        frmTree->tv1->scrollTo(kind);
        frmTree->tv1->setCurrentIndex(kind);
        frmTree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        QTest::keyClick(frmTree->tv1, Qt::Key_Return);
        QCOMPARE(frmMain->txtKod->currentText(), QStringLiteral("01.12.31"));
        QVERIFY(frmMain->mKod->toPlainText().startsWith(QStringLiteral("Выращивание грибов и грибницы")));

        frmTree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        QTest::keyClick(frmTree->tv1, Qt::Key_Escape);
        QVERIFY(!frmTree->isVisible());
    }

    // Tab reaches the flat "Закрыть" button, which then shows that it has the keys: Space closes.
    void closeButtonShowsItsFocus()
    {
        openTree();
        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        frmTree->tv1->setFocus();
        const QImage unfocused = frmTree->Button2->grab().toImage();
        const QWidget *mark = frmTree->Button2->findChild<QWidget *>(QStringLiteral("focusMark"));
        QVERIFY(mark && !mark->isVisible());
        QTest::keyClick(frmTree->tv1, Qt::Key_Tab);
        QVERIFY(frmTree->Button2->hasFocus());
        QVERIFY(mark->isVisible());
        QVERIFY(frmTree->Button2->grab().toImage() != unfocused);
        QTest::keyClick(frmTree->Button2, Qt::Key_Space);
        QVERIFY(!frmTree->isVisible());
    }

    void doubleClickOffTheNodesDoesNothing()
    {
        openTree();
        frmTree->tv1->collapseAll();
        frmTree->resize(612, 2000); // room below the last node
        QCoreApplication::processEvents();
        const QModelIndex last = childrenOf({}).last();
        QVERIFY(frmTree->tv1->indexAt(frmTree->tv1->visualRect(last).center()) == last);
        const QPoint belowTheNodes(frmTree->tv1->viewport()->width() / 2,
                                   frmTree->tv1->viewport()->height() - 5);
        QVERIFY(!frmTree->tv1->indexAt(belowTheNodes).isValid());

        frmMain->txtKod->setEditText(QStringLiteral("15.11"));
        frmMain->mKod->setPlainText(QStringLiteral("untouched"));
        doubleClick(frmTree->tv1->viewport(), belowTheNodes);
        QCOMPARE(frmMain->txtKod->currentText(), QStringLiteral("15.11"));
        QCOMPARE(frmMain->mKod->toPlainText(), QStringLiteral("untouched"));
        frmTree->resize(612, 469);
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
