// SPDX-License-Identifier: MIT
// The tree window across runs and layouts: the choices it keeps in the history file, the room
// the splitter gives the pane, and the mnemonics typed in the Latin keyboard layout.
#include "test_main_support.h"
#include "ui/application.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"
#include "ui/viewstate.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>

namespace {

const QAbstractItemModel *nodes()
{
    return frmTree->findChild<TreeSearchFilter *>();
}

void openTree()
{
    frmMain->acnTreeExecute();
    QVERIFY(frmTree->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(frmTree));
    frmTree->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmTree));
}

// Closes the program as the user does, which saves the history file.
void closeProgram()
{
    frmTree->close();
    frmMain->close();
    destroyWindows();
}

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drags the handle between the tree and the pane `by` pixels down (up when negative).
void dragSplitter(int by)
{
    QSplitterHandle *handle = splTree()->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(0, by / 2));
    QTest::mouseMove(handle, middle + QPoint(0, by));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, by));
}

int paneHeight()
{
    return splTree()->sizes().at(1);
}

int treeAndPaneRoom()
{
    return splTree()->sizes().at(0) + splTree()->sizes().at(1);
}

// Alt and a letter as the Latin layout types it, to the control with the focus.
void latinAlt(Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, Qt::AltModifier);
}

} // namespace

class TestTreeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qobject_cast<QApplication *>(qApp)); }

    // The levels, the pane shown or hidden and the room the user gave it come back at the next
    // start, from the history file's [Options].
    void choicesKeptBetweenRuns()
    {
        FreshProgram program;
        program.start();
        openTree();
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("три уровня"));
        QVERIFY(pnlDetails()->isVisible());
        cbLevels()->setCurrentIndex(cbLevels()->findText(QStringLiteral("по стандарту")));
        const int room = treeAndPaneRoom();
        // The pane can be given most of the room, and keeps it.
        dragSplitter(-(room * 3 / 5));
        const int given = paneHeight();
        QVERIFY2(given > room * 3 / 4 - 10, qPrintable(QString::number(given)));
        closeProgram();
        const QByteArray saved = fileText(program.historyPath());
        QVERIFY2(saved.contains("TreeStandardLevels=1\r\n"), saved.constData());
        QVERIFY2(saved.contains("TreeDetails=1\r\nTreePaneHeight=" + QByteArray::number(given)),
                 saved.constData());

        program.start();
        openTree();
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("по стандарту"));
        QCOMPARE(nodes()->rowCount(), 17); // A to Q
        QCOMPARE(paneHeight(), given);
        // A search finds its codes under their section and subsection.
        txtFind()->setText(QStringLiteral("производство мяса"));
        const QModelIndex found = tv1()->currentIndex();
        QCOMPARE(found.data(ClassifierTreeModel::kCodeRole).toString(), QStringLiteral("15.11"));
        QCOMPARE(found.parent().parent().parent().data(ClassifierTreeModel::kCodeRole).toString(),
                 QStringLiteral("DA"));
        txtFind()->clear();
        QTest::mouseClick(chkDetails(), Qt::LeftButton);
        QVERIFY(!pnlDetails()->isVisible());
        closeProgram();
        QVERIFY(fileText(program.historyPath()).contains("TreeDetails=0\r\n"));

        // With the pane put away, the tree is the tree: Enter on a node decodes it.
        program.start();
        openTree();
        QVERIFY(!chkDetails()->isChecked());
        QVERIFY(!pnlDetails()->isVisible());
        QCOMPARE(cbLevels()->currentText(), QStringLiteral("по стандарту"));
        tv1()->setFocus();
        const QModelIndex meat =
            nodeOfKey(nodes(), ClassifierTreeModel::kCodeRole, QStringLiteral("15.11"));
        showCurrent(tv1(), meat);
        QTest::keyClick(tv1(), Qt::Key_Return);
        QVERIFY(mKod()->toPlainText().startsWith(QStringLiteral("Производство мяса")));
        // Shown again, the pane has the room it had.
        frmMain->acnTreeExecute();
        QTest::mouseClick(chkDetails(), Qt::LeftButton);
        QVERIFY(pnlDetails()->isVisible());
        QCOMPARE(paneHeight(), given);
        closeProgram();
    }

    // Alt+Р, Alt+У and Alt+П, typed in the Latin layout (Alt+H, Alt+E, Alt+G), reach what they
    // reach in the Russian one.
    void mnemonicsInTheLatinLayout()
    {
        FreshProgram program;
        program.start();
        openTree();
        tv1()->setFocus();
        latinAlt(Qt::Key_H);
        QCOMPARE(QApplication::focusWidget(), cbEdition());
        latinAlt(Qt::Key_E);
        QCOMPARE(QApplication::focusWidget(), cbLevels());
        txtFind()->setFocus();
        latinAlt(Qt::Key_G);
        QCOMPARE(QApplication::focusWidget(), chkDetails());
        QTRY_VERIFY(!chkDetails()->isChecked());
        QVERIFY(!pnlDetails()->isVisible());
        QVERIFY(txtFind()->text().isEmpty());
        latinAlt(Qt::Key_G);
        QTRY_VERIFY(chkDetails()->isChecked());
        // A letter that is no mnemonic of the window does nothing.
        latinAlt(Qt::Key_Q);
        QCOMPARE(QApplication::focusWidget(), chkDetails());
        closeProgram();
    }
};

QTEST_MAIN(TestTreeWindow)
#include "test_treewindow.moc"
