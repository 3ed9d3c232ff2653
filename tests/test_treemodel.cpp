// SPDX-License-Identifier: MIT
// The tree model on its own, over the builder's forests: consistent as Qt's views expect, read-only,
// and carrying each node's caption and code.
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
        QTest::addColumn<okved::TreeOrder>("order");
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("by code") << okved::TreeOrder::ByCode
                                 << QStringLiteral("01 СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В "
                                                   "ЭТИХ ОБЛАСТЯХ");
        QTest::newRow("by name") << okved::TreeOrder::ByName
                                 << QStringLiteral("АРЕНДА МАШИН И ОБОРУДОВАНИЯ БЕЗ ОПЕРАТОРА; ПРОКАТ "
                                                   "БЫТОВЫХ ИЗДЕЛИЙ И ПРЕДМЕТОВ ЛИЧНОГО ПОЛЬЗОВАНИЯ "
                                                   "(ОКВЭД:71)");
    }

    // The tester walks the whole model at every change, the reset of a new forest included.
    void consistentInBothOrders()
    {
        QFETCH(okved::TreeOrder, order);
        QFETCH(QString, firstCaption);
        ClassifierTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setForest(okved::BuildTree(okved::ClassifierTable::builtIn(), order));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 60);
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(first.data().toString(), firstCaption);
        QVERIFY(!model.flags(first).testFlag(Qt::ItemIsEditable));
        QVERIFY(model.flags(first).testFlag(Qt::ItemIsSelectable));

        // A node three levels down knows its parents, and its code extends theirs.
        const QModelIndex classIndex = model.index(0, 0);
        int row = 0;
        while (model.rowCount(model.index(row, 0, classIndex)) == 0)
            ++row;
        const QModelIndex level2 = model.index(row, 0, classIndex);
        const QModelIndex level3 = model.index(0, 0, level2);
        QCOMPARE(level3.parent(), level2);
        QCOMPARE(level2.parent(), classIndex);
        QVERIFY(level3.data(ClassifierTreeModel::kCodeRole).toString().startsWith(
            level2.data(ClassifierTreeModel::kCodeRole).toString() + '.'));
    }
};

QTEST_MAIN(TestTreeModel)
#include "test_treemodel.moc"
