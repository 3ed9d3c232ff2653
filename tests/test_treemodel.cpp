// SPDX-License-Identifier: MIT
// The tree model on its own, over the builder's forests: consistent as Qt's views expect,
// read-only, and carrying each node's caption and code.
#include "core/edition.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "ui/treemodel.h"
#include "ui/viewstate.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

Q_DECLARE_METATYPE(okved::TreeOrder)

class TestTreeModel : public QObject {
    Q_OBJECT

private slots:
    void consistentInBothOrders_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<okved::TreeOrder>("order");
        QTest::addColumn<int>("topLevel");
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("2001 by code")
            << 2001 << okved::TreeOrder::ByCode << 60
            << QStringLiteral(
                   "01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ");
        QTest::newRow("2001 by name")
            << 2001 << okved::TreeOrder::ByName << 60
            << QStringLiteral("АРЕНДА МАШИН И ОБОРУДОВАНИЯ БЕЗ ОПЕРАТОРА; ПРОКАТ БЫТОВЫХ ИЗДЕЛИЙ И "
                              "ПРЕДМЕТОВ ЛИЧНОГО ПОЛЬЗОВАНИЯ (ОКВЭД:71)");
        // The sections are the roots, and by name they are in Russian order too.
        QTest::newRow("2014 by code")
            << 2014 << okved::TreeOrder::ByCode << 21
            << QStringLiteral("A СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО");
        QTest::newRow("2014 by name")
            << 2014 << okved::TreeOrder::ByName << 21
            << QStringLiteral(
                   "ВОДОСНАБЖЕНИЕ; ВОДООТВЕДЕНИЕ, ОРГАНИЗАЦИЯ СБОРА И УТИЛИЗАЦИИ ОТХОДОВ, "
                   "ДЕЯТЕЛЬНОСТЬ ПО ЛИКВИДАЦИИ ЗАГРЯЗНЕНИЙ (ОКВЭД 2:E)");
    }

    // The tester walks the whole model at every change, the reset of a new forest included.
    void consistentInBothOrders()
    {
        QFETCH(int, edition);
        QFETCH(okved::TreeOrder, order);
        QFETCH(int, topLevel);
        QFETCH(QString, firstCaption);
        ClassifierTreeModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        const okved::Edition &shown = *okved::Edition::byId(edition);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setForest(shown.tree(order, shown.treeLevels().front()));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), topLevel);
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(first.data().toString(), firstCaption);
        QVERIFY(!model.flags(first).testFlag(Qt::ItemIsEditable));
        QVERIFY(model.flags(first).testFlag(Qt::ItemIsSelectable));

        // A node three levels down knows its parents, and its code extends theirs.
        const QModelIndex top = model.index(0, 0);
        int row = 0;
        while (model.rowCount(model.index(row, 0, top)) == 0)
            ++row;
        const QModelIndex level2 = model.index(row, 0, top);
        const QModelIndex level3 = model.index(0, 0, level2);
        QCOMPARE(level3.parent(), level2);
        QCOMPARE(level2.parent(), top);
        const QString code2 = level2.data(ClassifierTreeModel::kCodeRole).toString();
        const QString code3 = level3.data(ClassifierTreeModel::kCodeRole).toString();
        QVERIFY2(code3.startsWith(code2) && code3.size() > code2.size(), qPrintable(code3));
        // Every line of the edition is a node, and so is every section.
        qsizetype nodes = 0;
        QList<QModelIndex> pending{QModelIndex()};
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeLast();
            for (int child = 0; child < model.rowCount(parent); ++child) {
                ++nodes;
                pending.append(model.index(child, 0, parent));
            }
        }
        qsizetype groupings = 0;
        for (const okved::Section &section : shown.treeShape(shown.treeLevels().front()).sections)
            groupings += 1 + qsizetype(section.subsections.size());
        QCOMPARE(nodes, qsizetype(shown.table().count()) + groupings);
    }
    // What the user made of a view outlives a reset of its model, and comes back on the new tree
    // wherever the same codes stand; codes the new tree lacks are passed over.
    void aViewsStateOutlivesAReset()
    {
        const okved::Edition &edition = okved::Edition::ok2001();
        ClassifierTreeModel model;
        model.setForest(edition.tree(okved::TreeOrder::ByCode, okved::TreeLevels::ThreePieces));
        QTreeView view;
        view.setModel(&model);
        const auto node = [&model](const char *code) {
            return nodeOfKey(&model, ClassifierTreeModel::kCodeRole, QString::fromLatin1(code));
        };
        view.expand(node("01"));
        view.expand(node("01.11"));
        view.setCurrentIndex(node("01.11.1"));
        const TreeViewState state = TreeViewState::of(&view, ClassifierTreeModel::kCodeRole);
        QCOMPARE(state.current(), QStringLiteral("01.11.1"));

        // By name the same codes stand elsewhere.
        model.setForest(edition.tree(okved::TreeOrder::ByName, okved::TreeLevels::ThreePieces));
        QVERIFY(!view.isExpanded(node("01")));
        QVERIFY(!view.currentIndex().isValid());
        state.restoreTo(&view);
        QVERIFY(view.isExpanded(node("01")));
        QVERIFY(view.isExpanded(node("01.11")));
        QVERIFY(!view.isExpanded(node("02")));
        QCOMPARE(view.currentIndex(), node("01.11.1"));

        // Another current node asked for wins; one the tree lacks leaves none.
        state.restoreTo(&view, QStringLiteral("15.11"));
        QCOMPARE(view.currentIndex(), node("15.11"));
        state.restoreTo(&view, QStringLiteral("99.99.99"));
        QVERIFY(!view.currentIndex().isValid());

        // Made current, a node deep down is opened to and in sight.
        view.collapseAll();
        showCurrent(&view, node("01.12.31"));
        QVERIFY(view.isExpanded(node("01.12")));
        QCOMPARE(view.currentIndex(), node("01.12.31"));
    }
};

QTEST_MAIN(TestTreeModel)
#include "test_treemodel.moc"
