// SPDX-License-Identifier: MIT
// The tree model on its own, over the builder's forests: consistent as Qt's views expect, read-only,
// and carrying each node's caption and code.
#include "core/edition.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "ui/treemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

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
            << QStringLiteral("01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ");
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
            << QStringLiteral("ВОДОСНАБЖЕНИЕ; ВОДООТВЕДЕНИЕ, ОРГАНИЗАЦИЯ СБОРА И УТИЛИЗАЦИИ ОТХОДОВ, "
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
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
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
        QCOMPARE(nodes, qsizetype(shown.table().count() + shown.sections().size()));
    }
};

QTEST_MAIN(TestTreeModel)
#include "test_treemodel.moc"
