// SPDX-License-Identifier: MIT
// The note part of the tree window's pane on the offscreen platform: a node's explanatory note in
// its own layout, wrapped to the pane and from its top, its source said, a cut note said to be cut,
// none where the node has none; the codes it refers to followed by a click or by Tab and Enter.
#include "core/edition.h"
#include "test_main_support.h"
#include "ui/application.h"
#include "ui/editiondata.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treedetails.h"
#include "ui/treemodel.h"
#include "ui/treenote.h"
#include "ui/windows.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

namespace {

constexpr int kCodeRole = ClassifierTreeModel::kCodeRole;

TreeNoteView *txtNote()
{
    auto *note = frmTree->findChild<TreeNoteView *>(QStringLiteral("txtNote"));
    if (!note)
        throw std::logic_error("no txtNote in the tree window");
    return note;
}

QModelIndex findCode(const QAbstractItemModel *model, const QModelIndex &parent,
                     const QString &code)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(kCodeRole).toString() == code)
            return index;
        if (code.startsWith(index.data(kCodeRole).toString()) || index.parent() == QModelIndex()) {
            const QModelIndex below = findCode(model, index, code);
            if (below.isValid())
                return below;
        }
    }
    return {};
}

void openTree()
{
    frmMain->acnTreeExecute();
    QVERIFY(QTest::qWaitForWindowExposed(frmTree));
}

void showIn(int editionId, const QString &code)
{
    QComboBox *editions = frmTree->findChild<QComboBox *>(QStringLiteral("cbEdition"));
    editions->setCurrentIndex(editions->findData(editionData(*okved::Edition::byId(editionId))));
    QTreeView *tree = tv1();
    const QModelIndex node = findCode(tree->model(), {}, code);
    QVERIFY2(node.isValid(), qPrintable(code));
    tree->scrollTo(node);
    tree->setCurrentIndex(node);
}

QString currentCode()
{
    return tv1()->currentIndex().data(kCodeRole).toString();
}

// Where in the view the text `wanted` of the note stands: the middle of its character `at`.
QPoint placeOf(const QString &wanted, int at = 0)
{
    QTextDocument *document = txtNote()->document();
    const QTextCursor found = document->find(wanted);
    if (found.isNull())
        return {};
    QTextCursor before(document), after(document);
    before.setPosition(found.selectionStart() + at);
    after.setPosition(found.selectionStart() + at + 1);
    const QRect start = txtNote()->cursorRect(before);
    const QRect end = txtNote()->cursorRect(after);
    return QPoint((start.left() + end.left()) / 2, start.center().y());
}

} // namespace

class TestTreeNote : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!configHome.isEmpty())
            QFile::remove(configHome + QStringLiteral("/vlOKVED"));
        createWindowsWithoutSplash();
        openTree();
    }
    void cleanupTestCase() { destroyWindows(); }

    // Headings, items and paragraphs as the note lays them out, under the name; the source said.
    void showsTheNoteInItsLayout()
    {
        showIn(2014, QStringLiteral("01.11"));
        QVERIFY(txtNote()->isVisible());
        QCOMPARE(txtNote()->shownCode(), QStringLiteral("01.11"));
        QVERIFY(txtNote()->geometry().top() > lblName()->geometry().bottom());
        const QString text = txtNote()->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("Эта группировка включает:\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Эта группировка не включает:")));
        QVERIFY(text.contains(
            QStringLiteral("Пояснения по копии текста ОК 029-2014, ред. 2022 г.; у кодов, "
                           "введённых позже, пояснений нет.")));
        // The items stand in lists, one block each; the headings do not.
        QTextBlock block = txtNote()->document()->begin();
        QVERIFY(!block.textList());
        block = block.next();
        QVERIFY(block.textList());
        QVERIFY(block.text().startsWith(QStringLiteral("все формы выращивания")));
    }

    // A cut note says so; one with an older end says that.
    void aCutNoteEndsCut()
    {
        showIn(2014, QStringLiteral("20.14"));
        const QString text = txtNote()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral(" …\nПояснение неполное: в копии текст обрывается.")),
                 qPrintable(text));
        showIn(2014, QStringLiteral("43.99"));
        QVERIFY(txtNote()->toPlainText().contains(
            QStringLiteral("Окончание этого пояснения — по копии 2017–2018 гг.")));
    }

    // A node without a note, and the 2001 edition, show none and no words in its place.
    void noNoteNoPart()
    {
        showIn(2014, QStringLiteral("01.11.1"));
        QVERIFY(!txtNote()->isVisible());
        showIn(2014, QStringLiteral("A"));
        QVERIFY(txtNote()->isVisible());
        QVERIFY(txtNote()->toPlainText().startsWith(QStringLiteral("Этот раздел включает:")));
        showIn(2001, QStringLiteral("15.11"));
        QVERIFY(!txtNote()->isVisible());
        QVERIFY(txtNote()->toPlainText().isEmpty());
    }

    // Wrapped to the pane's width, never wider, and whole: the pane scrolls, the note with the
    // rest; every node's note is shown from its top.
    void wrappedAndFromTheTop()
    {
        showIn(2014, QStringLiteral("47"));
        TreeNoteView *note = txtNote();
        QVERIFY(note->horizontalScrollBar()->maximum() == 0);
        QVERIFY(note->document()->size().width() <= note->viewport()->width() + 1);
        QCOMPARE(note->verticalScrollBar()->maximum(), 0);
        QVERIFY(note->viewport()->height() + 1 >= note->document()->size().height());
        auto *pane = frmTree->findChild<TreeDetailsPane *>(QStringLiteral("pnlDetails"));
        QVERIFY(pane);
        QScrollBar *down = pane->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        down->setValue(down->maximum());
        showIn(2014, QStringLiteral("46"));
        QCOMPARE(down->value(), 0);
        showIn(2014, QStringLiteral("47"));
        QCOMPARE(down->value(), 0);
    }

    // A code the note refers to is a link: a click shows it in the tree, as Enter on it does.
    void aReferenceLeadsToItsCode()
    {
        showIn(2014, QStringLiteral("01.11"));
        const QPoint link = placeOf(QStringLiteral("01.13"));
        QVERIFY(!link.isNull());
        QTest::mouseClick(txtNote()->viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(currentCode(), QStringLiteral("01.13"));
        QCOMPARE(frmTree->shownEdition().id(), 2014);

        // By the keyboard: Tab reaches the note's first link, Enter follows it.
        showIn(2014, QStringLiteral("01.11"));
        frmTree->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        txtNote()->setFocus();
        QTest::keyClick(txtNote(), Qt::Key_Tab);
        QCOMPARE(txtNote()->textCursor().selectedText(), QStringLiteral("01.13"));
        QTest::keyClick(txtNote(), Qt::Key_Return);
        QCOMPARE(currentCode(), QStringLiteral("01.13"));

        // Text that is no link leads nowhere.
        showIn(2014, QStringLiteral("01.11"));
        QTest::mouseClick(txtNote()->viewport(), Qt::LeftButton, {},
                          placeOf(QStringLiteral("группировка")));
        QCOMPARE(currentCode(), QStringLiteral("01.11"));
        // A section the note names is shown too.
        showIn(2014, QStringLiteral("56"));
        QTest::mouseClick(txtNote()->viewport(), Qt::LeftButton, {},
                          placeOf(QStringLiteral("раздел G"), 7));
        QCOMPARE(currentCode(), QStringLiteral("G"));
    }

    // A node the search found in its note marks the words the query met there, in the colours
    // of selected text; the same note shown otherwise marks none.
    void marksTheWordsFoundInTheNote()
    {
        showIn(2014, QStringLiteral("95.11"));
        const auto marked = [](const QString &word) {
            QTextCursor at = txtNote()->document()->find(word);
            if (at.isNull())
                return false;
            at.setPosition(at.selectionStart() + 1);
            return at.charFormat().background().color()
                == txtNote()->palette().color(QPalette::Highlight);
        };
        QVERIFY(!marked(QStringLiteral("проекторов")));
        auto *find = frmTree->findChild<QLineEdit *>(QStringLiteral("txtFind"));
        QVERIFY(find);
        find->setText(QStringLiteral("ремонт компьютерных проекторов"));
        QCOMPARE(currentCode(), QStringLiteral("95.11"));
        QVERIFY(txtNote()->isVisible());
        QVERIFY(marked(QStringLiteral("проекторов")));
        QVERIFY(marked(QStringLiteral("ремонт")));
        QVERIFY(!marked(QStringLiteral("группировка")));
        find->clear();
        showIn(2014, QStringLiteral("95.12"));
        showIn(2014, QStringLiteral("95.11"));
        QVERIFY(!marked(QStringLiteral("проекторов")));
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    setUpApplication(app);
    TestTreeNote test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_treenote.moc"
