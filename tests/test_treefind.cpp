// SPDX-License-Identifier: MIT
// The tree window's search line on the offscreen platform, driven as the user drives it: words
// typed key by key, Esc, Enter, Ctrl+F, the order's radio buttons clicked.
#include "core/edition.h"
#include "core/search.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "core/treesearch.h"
#include "settings/cp1251text.h"
#include "test_main_support.h"
#include "ui/contrast.h"
#include "ui/editiondata.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"
#include "ui/wait.h"
#include "ui/windows.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

#include <map>

namespace {

constexpr int kCodeRole = ClassifierTreeModel::kCodeRole;

QString codeOf(const QModelIndex &index)
{
    return index.data(kCodeRole).toString();
}

// Every node of `model`, parents before children.
QList<QModelIndex> nodesOf(const QAbstractItemModel *model)
{
    QList<QModelIndex> out{QModelIndex()};
    for (qsizetype i = 0; i < out.size(); ++i)
        for (int row = 0; row < model->rowCount(out[i]); ++row)
            out.append(model->index(row, 0, out[i]));
    out.removeFirst();
    return out;
}

QSet<QString> codesOf(const QList<QModelIndex> &nodes)
{
    QSet<QString> out;
    for (const QModelIndex &node : nodes)
        out.insert(codeOf(node));
    return out;
}

const QAbstractItemModel *shown()
{
    return tv1()->model();
}

// The tree underneath the filter, whole whatever the filter shows.
const QAbstractItemModel *wholeTree()
{
    return static_cast<const QAbstractProxyModel *>(shown())->sourceModel();
}

QModelIndex shownNode(const QString &code)
{
    for (const QModelIndex &node : nodesOf(shown()))
        if (codeOf(node) == code)
            return node;
    return {};
}

QSet<QString> shownCodes()
{
    return codesOf(nodesOf(shown()));
}

QSet<QString> expandedCodes()
{
    QSet<QString> out;
    for (const QModelIndex &node : nodesOf(shown()))
        if (tv1()->isExpanded(node))
            out.insert(codeOf(node));
    return out;
}

// The parent of every node of the whole tree, by code.
std::map<QString, QString> parentsByCode()
{
    std::map<QString, QString> out;
    for (const QModelIndex &node : nodesOf(wholeTree()))
        if (node.parent().isValid())
            out[codeOf(node)] = codeOf(node.parent());
    return out;
}

QSet<QString> withAncestors(const QSet<QString> &codes)
{
    const std::map<QString, QString> parents = parentsByCode();
    QSet<QString> out;
    for (QString code : codes) {
        out.insert(code);
        for (auto up = parents.find(code); up != parents.end(); up = parents.find(code)) {
            code = up->second;
            out.insert(code);
        }
    }
    return out;
}

okved::SearchResult searchFor(const QString &query)
{
    return okved::WordSearch::builtIn().find(okved::toCp1251(query));
}

QString codeOfLine(std::size_t line)
{
    return okved::fromCp1251(okved::codeOf(okved::ClassifierTable::builtIn().line(line)));
}

void openTree()
{
    frmMain->acnTreeExecute();
    QVERIFY(QTest::qWaitForWindowExposed(frmTree));
}

void closeTree()
{
    QTest::mouseClick(treeButton2(), Qt::LeftButton);
    QVERIFY(!frmTree->isVisible());
}

// Scrolled to: the node's row lies within the view, top to bottom (its caption may be wider).
bool inSight(const QModelIndex &node)
{
    const QRect row = tv1()->visualRect(node);
    const QRect view = tv1()->viewport()->rect();
    return row.isValid() && row.top() >= view.top() && row.bottom() <= view.bottom();
}

// Every node shown that has nodes below it is open.
void verifyAllOpen()
{
    for (const QModelIndex &node : nodesOf(shown()))
        if (shown()->hasChildren(node))
            QVERIFY2(tv1()->isExpanded(node), qPrintable(codeOf(node)));
}

} // namespace

class TestTreeFind : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { createWindowsWithoutSplash(); }
    void cleanupTestCase() { destroyWindows(); }

    // Every test starts from the by-code tree, collapsed, with an empty line.
    void init()
    {
        openTree();
        txtFind()->clear();
        QVERIFY(rbSortKod()->isChecked());
        tv1()->collapseAll();
    }
    void cleanup() { closeTree(); }

    // (Its place above the tree is checked with the rest of the window's layout.)
    void theLineWaitsForCtrlF()
    {
        QCOMPARE(txtFind()->placeholderText(), QStringLiteral("Поиск по наименованию"));
        QCOMPARE(frmTree->focusWidget(), tv1()); // the first opening: the tree has the keys
    }

    void typingShowsTheFoundNodesWithTheirParents_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("everyWord");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("notFound");
        // The other edition's note of 14.19 holds shoes of textile, and leads to 18.24: clothing
        // is found too, but not farming nor finance.
        QTest::newRow("one word") << QStringLiteral("обувь") << true
                                  << QStringList{"19.30", "52.43.1", "52.71"}
                                  << QStringList{"65", "01"};
        // Only the repair of shoes holds both words; the many other repairs stay out.
        QTest::newRow("every word") << QStringLiteral("ремонт обуви") << true
                                    << QStringList{"52.71"} << QStringList{"19.30", "50.20"};
        QTest::newRow("code and word") << QStringLiteral("52 обувь") << true
                                       << QStringList{"52.43.1", "52.71"} << QStringList{"19.30"};
        QTest::newRow("wrong layout")
            << QStringLiteral("rfat") << true << QStringList{"55.30"} << QStringList{"01"};
        // No name speaks of both: the best partial hits stand in.
        QTest::newRow("no name holds both")
            << QStringLiteral("обувь нефть") << false << QStringList{"19.30"} << QStringList{"01"};
    }

    void typingShowsTheFoundNodesWithTheirParents()
    {
        QFETCH(QString, query);
        QFETCH(bool, everyWord);
        QFETCH(QStringList, found);
        QFETCH(QStringList, notFound);
        txtFind()->setFocus();
        typeText(txtFind(), query);
        QCOMPARE(txtFind()->text(), query);

        const okved::SearchResult result = searchFor(query);
        QVERIFY(!result.hits.empty());
        QSet<QString> hits;
        for (const okved::SearchHit &hit : result.hits)
            if (hit.holdsEveryWord == everyWord
                && (everyWord || hits.size() < qsizetype(okved::kBestPartialHits)))
                hits.insert(codeOfLine(hit.line));
        QCOMPARE(shownCodes(), withAncestors(hits));
        for (const QString &code : found)
            QVERIFY2(hits.contains(code), qPrintable(code));
        for (const QString &code : notFound)
            QVERIFY2(!shownCodes().contains(code), qPrintable(code));

        // Everything shown is open to see, and the best hit is chosen and in sight.
        verifyAllOpen();
        const QModelIndex best = tv1()->currentIndex();
        QCOMPARE(codeOf(best), codeOfLine(result.hits.front().line));
        QVERIFY(tv1()->selectionModel()->isSelected(best));
        QVERIFY(inSight(best));
    }

    void theFoundWordsAreEmphasisedInEitherOrder()
    {
        typeText(txtFind(), QStringLiteral("обувь"));
        for (QRadioButton *order : {rbSortName(), rbSortKod()}) {
            QTest::mouseClick(order, Qt::LeftButton);
            QVERIFY(order->isChecked());
            qsizetype emphasised = 0;
            for (const QModelIndex &node : nodesOf(shown())) {
                const CaptionSpans spans =
                    node.data(TreeSearchFilter::kEmphasisRole).value<CaptionSpans>();
                for (const okved::CaptionSpan &span : spans) {
                    const QString word =
                        node.data().toString().mid(qsizetype(span.offset), qsizetype(span.length));
                    QVERIFY2(word.startsWith(QStringLiteral("обув"), Qt::CaseInsensitive),
                             qPrintable(word));
                    ++emphasised;
                }
            }
            QVERIFY(emphasised >= 13);
        }
        // Parents shown only for what lies below them have nothing to emphasise.
        QVERIFY(shownNode(QStringLiteral("52")).data(TreeSearchFilter::kEmphasisRole).isNull());
    }

    void textThatIsNoSearchShowsTheWholeTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("punctuation") << QStringLiteral("?!, .-");
    }

    void textThatIsNoSearchShowsTheWholeTree()
    {
        QFETCH(QString, text);
        tv1()->expand(shownNode(QStringLiteral("01")));
        typeText(txtFind(), text);
        QCOMPARE(nodesOf(shown()).size(), 1842);
        QCOMPARE(expandedCodes(), QSet<QString>{QStringLiteral("01")});
    }

    void findingNothingEmptiesTheTreeQuietly()
    {
        const QColor usual = txtFind()->palette().color(QPalette::Text);
        const QRect treePlace = tv1()->geometry();
        txtKod()->setEditText(QStringLiteral("15.11"));
        QVERIFY(lblFound()->text().isEmpty());
        typeText(txtFind(), QStringLiteral("ыщшгрх"));
        QCOMPARE(shown()->rowCount(), 0);
        // Said in words, under the line, moving nothing.
        QCOMPARE(lblFound()->text(), QStringLiteral("Ничего не найдено"));
        QVERIFY(lblFound()->isVisible());
        QCOMPARE(lblFound()->geometry().top(), txtFind()->geometry().bottom() + 1);
        QCOMPARE(tv1()->geometry(), treePlace);
        QVERIFY(!tv1()->currentIndex().isValid());
        QVERIFY(txtFind()->palette().color(QPalette::Text) != usual);
        QVERIFY(!QApplication::activeModalWidget());
        // Enter has no node to choose.
        QTest::keyClick(txtFind(), Qt::Key_Return);
        QCOMPARE(txtKod()->currentText(), QStringLiteral("15.11"));

        QTest::keyClick(txtFind(), Qt::Key_Backspace);
        QTest::keyClick(txtFind(), Qt::Key_Backspace);
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QCOMPARE(txtFind()->palette().color(QPalette::Text), usual);
        QVERIFY(lblFound()->text().isEmpty());
        QCOMPARE(nodesOf(shown()).size(), 1842);
    }

    // On a dark scheme the words that find nothing still stand out, and still read: the line's
    // and the words under it.
    void findingNothingReadsOnADarkScheme_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        // qt6ct's "darker": its text boxes are lighter than its windows.
        QTest::newRow("qt6ct darker")
            << QColor(0x3d, 0x3d, 0x3d) << QColor(0x22, 0x20, 0x20) << QColor(Qt::white);
        QTest::newRow("near black")
            << QColor(0x22, 0x20, 0x20) << QColor(0x2e, 0x2c, 0x2b) << QColor(0xd3, 0xd3, 0xd3);
    }

    void findingNothingReadsOnADarkScheme()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Base, base);
        dark.setColor(QPalette::Text, text);
        dark.setColor(QPalette::Window, window);
        dark.setColor(QPalette::WindowText, text);
        QApplication::setPalette(dark);
        // The scheme reaches the line by an event of its own.
        QTRY_COMPARE(txtFind()->palette().color(QPalette::Base), dark.color(QPalette::Base));
        typeText(txtFind(), QStringLiteral("ыщшгрх"));
        const QPalette shown = txtFind()->palette();
        QVERIFY(shown.color(QPalette::Text) != dark.color(QPalette::Text));
        QVERIFY(contrastRatio(shown.color(QPalette::Text), shown.color(QPalette::Base)) >= 4.5);
        const QPalette said = lblFound()->palette();
        QVERIFY(contrastRatio(said.color(QPalette::WindowText), dark.color(QPalette::Window))
                >= 4.5);
        txtFind()->clear();
        QApplication::setPalette(light);
        QTRY_COMPARE(txtFind()->palette().color(QPalette::Base), light.color(QPalette::Base));
    }

    void escapeBringsTheWholeTreeBackAsItWas()
    {
        for (const char *code : {"01", "01.11", "15", "15.1"})
            tv1()->expand(shownNode(QString::fromLatin1(code)));
        tv1()->setCurrentIndex(shownNode(QStringLiteral("01.11.1")));
        const QSet<QString> before = expandedCodes();

        typeText(txtFind(), QStringLiteral("обувь"));
        QVERIFY(shown()->rowCount() < 60);
        // The user picks another of the found nodes.
        tv1()->setCurrentIndex(shownNode(QStringLiteral("52.71")));

        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QVERIFY(txtFind()->text().isEmpty());
        QCOMPARE(nodesOf(shown()).size(), 1842);
        // As before the search, and open down to the node picked, which stays chosen in sight.
        QCOMPARE(expandedCodes(), before + QSet<QString>{QStringLiteral("52")});
        const QModelIndex picked = tv1()->currentIndex();
        QCOMPARE(codeOf(picked), QStringLiteral("52.71"));
        QVERIFY(tv1()->selectionModel()->isSelected(picked));
        QVERIFY(inSight(picked));
    }

    // The whole tree is wider than the view; it comes back from a search at its left edge, where
    // the codes are, with the chosen node in sight.
    void escapeBringsTheTreeBackAtItsLeftEdge()
    {
        typeText(txtFind(), QStringLiteral("кафе"));
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QCOMPARE(nodesOf(shown()).size(), 1842);
        const QModelIndex chosen = tv1()->currentIndex();
        QVERIFY(chosen.isValid());
        QVERIFY(inSight(chosen));
        QVERIFY(tv1()->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(tv1()->horizontalScrollBar()->value(), 0);
    }

    // A letter or digit typed in the tree begins the search anew with it, in the line, as if
    // typed there.
    void typingInTheTreeStartsTheSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("a Cyrillic letter") << QStringLiteral("кафе");
        QTest::newRow("a Latin letter") << QStringLiteral("rfat");
        QTest::newRow("a capital") << QStringLiteral("Обувь");
        QTest::newRow("a digit") << QStringLiteral("52 обувь");
    }

    void typingInTheTreeStartsTheSearch()
    {
        QFETCH(QString, query);
        typeText(txtFind(), query);
        const QSet<QString> typedInTheLine = shownCodes();
        const QString bestInTheLine = codeOf(tv1()->currentIndex());
        txtFind()->setText(QStringLiteral("ремонт"));

        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        tv1()->setFocus();
        typeText(tv1(), query.left(1));
        QVERIFY(txtFind()->hasFocus());
        QCOMPARE(txtFind()->text(), query.left(1));
        QCOMPARE(txtFind()->cursorPosition(), 1);
        typeText(QApplication::focusWidget(), query.mid(1));
        QCOMPARE(txtFind()->text(), query);
        QCOMPARE(shownCodes(), typedInTheLine);
        QCOMPARE(codeOf(tv1()->currentIndex()), bestInTheLine);
    }

    // The keys that move about the tree, open and close its nodes, keep doing so.
    void theTreeKeepsItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Down") << int(Qt::Key_Down) << "16" << false;
        QTest::newRow("Up") << int(Qt::Key_Up) << "14" << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << "15" << true;
        QTest::newRow("Home") << int(Qt::Key_Home) << "01" << false;
        QTest::newRow("End") << int(Qt::Key_End) << "99" << false;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "" << false;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << "" << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << "15" << false;
        QTest::newRow("plus") << int(Qt::Key_Plus) << "15" << true;
        QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << "15" << true;
    }

    void theTreeKeepsItsKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, current);
        QFETCH(bool, opened);
        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        tv1()->setFocus();
        const QModelIndex start = shownNode(QStringLiteral("15"));
        tv1()->setCurrentIndex(start);
        tv1()->scrollTo(start, QAbstractItemView::PositionAtCenter);
        QTest::keyClick(tv1(), Qt::Key(key));
        QVERIFY(tv1()->hasFocus());
        QVERIFY(txtFind()->text().isEmpty());
        const QString now = codeOf(tv1()->currentIndex());
        if (current.isEmpty())
            QVERIFY2(now != QStringLiteral("15"), qPrintable(now));
        else
            QCOMPARE(now, current);
        QCOMPARE(tv1()->isExpanded(shownNode(QStringLiteral("15"))), opened);
    }

    // Esc with text in the line belongs to the line, though Esc closes the window; in an empty
    // line it goes on to the window and closes it.
    void escapeInTheLineBeforeTheWindow()
    {
        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        txtFind()->setFocus();
        typeText(txtFind(), QStringLiteral("обувь"));
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QVERIFY(txtFind()->text().isEmpty());
        QVERIFY(frmTree->isVisible());
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QVERIFY(!frmTree->isVisible());
    }

    void enterChoosesTheSelectedNode_data()
    {
        QTest::addColumn<bool>("inTheTree");
        QTest::newRow("in the line") << false;
        QTest::newRow("in the tree") << true;
    }

    void enterChoosesTheSelectedNode()
    {
        QFETCH(bool, inTheTree);
        txtKod()->setEditText(QString());
        mKod()->clear();
        typeText(txtFind(), QStringLiteral("ремонт обуви"));
        QCOMPARE(codeOf(tv1()->currentIndex()), QStringLiteral("52.71"));
        QTest::keyClick(inTheTree ? static_cast<QWidget *>(tv1()) : txtFind(), Qt::Key_Return);
        QCOMPARE(txtKod()->currentText(), QStringLiteral("52.71"));
        QVERIFY2(mKod()->toPlainText().contains(QStringLiteral("Ремонт обуви")),
                 qPrintable(mKod()->toPlainText()));
    }

    void ctrlFTakesTheUserToTheLine()
    {
        QApplication::setActiveWindow(frmTree);
        QVERIFY(QTest::qWaitForWindowActive(frmTree));
        typeText(txtFind(), QStringLiteral("обувь"));
        tv1()->setFocus();
        QVERIFY(!txtFind()->hasFocus());
        QTest::keyClick(tv1(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(txtFind()->hasFocus());
        QCOMPARE(txtFind()->selectedText(), QStringLiteral("обувь"));
    }

    // The search narrows the tree it has: it never builds one, and so never shows the notice. A
    // change of order rebuilds as ever, and the new tree is searched again.
    void searchingBuildsNothingAndARebuildKeepsTheSearch()
    {
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        QSignalSpy resets(wholeTree(), &QAbstractItemModel::modelReset);
        typeText(txtFind(), QStringLiteral("обувь"));
        const QSet<QString> found = shownCodes();
        typeText(txtFind(), QStringLiteral(" ремонт"));
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QCOMPARE(rebuilds.count(), 0);
        QCOMPARE(resets.count(), 0);
        QVERIFY(!frmWait->isVisible());

        typeText(txtFind(), QStringLiteral("обувь"));
        closeTree();
        openTree(); // still by code: the tree stays, and so does the search
        QCOMPARE(rebuilds.count(), 0);
        QCOMPARE(shownCodes(), found);

        bool noticeUp = false;
        const QMetaObject::Connection watch =
            connect(wholeTree(), &QAbstractItemModel::modelAboutToBeReset, this,
                    [&noticeUp] { noticeUp = frmWait->isVisible(); });
        QTest::mouseClick(rbSortName(), Qt::LeftButton);
        disconnect(watch);
        QCOMPARE(rebuilds.count(), 1);
        QVERIFY(noticeUp);
        QVERIFY(!frmWait->isVisible());
        QCOMPARE(txtFind()->text(), QStringLiteral("обувь"));
        QCOMPARE(shownCodes(), found);
        QVERIFY(shown()->index(0, 0).data().toString().contains(QStringLiteral(" (ОКВЭД:")));
        QCOMPARE(codeOf(tv1()->currentIndex()), codeOfLine(searchFor("обувь").hits.front().line));
        verifyAllOpen();

        closeTree();
        openTree(); // back by code, rebuilt, searched again
        QCOMPARE(rebuilds.count(), 2);
        QVERIFY(rbSortKod()->isChecked());
        QCOMPARE(shownCodes(), found);
    }

    // The filter on its own, under the model tester through searches, the whole tree again and a
    // rebuild of the tree underneath while a search is on.
    void theFilterIsAConsistentModel()
    {
        const okved::ClassifierTable &table = okved::ClassifierTable::builtIn();
        ClassifierTreeModel nodes;
        nodes.setForest(okved::BuildTree(table, okved::TreeOrder::ByCode));
        TreeSearchFilter filter;
        filter.setSourceModel(&nodes);
        QAbstractItemModelTester tester(&filter,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const okved::SearchResult shoes = searchFor(QStringLiteral("обувь"));
        filter.showFound(okved::FindInTree(shoes, table, okved::TreeOrder::ByCode));
        const QSet<QString> shown = codesOf(nodesOf(&filter));
        for (const okved::SearchHit &hit : shoes.hits)
            QVERIFY(shown.contains(codeOfLine(hit.line)));
        QVERIFY(shown.size() < 2 * qsizetype(shoes.hits.size()));
        filter.showFound(okved::FindInTree(searchFor(QStringLiteral("ыщшгрх")), table,
                                           okved::TreeOrder::ByCode));
        QCOMPARE(filter.rowCount(), 0);
        filter.showFound(okved::FindInTree(searchFor(QStringLiteral("ремонт")), table,
                                           okved::TreeOrder::ByCode));
        nodes.setForest(okved::BuildTree(table, okved::TreeOrder::ByName));
        QVERIFY(filter.rowCount() > 0);
        filter.showAll();
        QCOMPARE(nodesOf(&filter).size(), 1842);
    }
    // The search goes over the edition on show: a change of edition searches its names again,
    // and the tree shows what the tree's own search finds there.
    void theSearchFollowsTheEdition()
    {
        typeText(txtFind(), QStringLiteral("ремонт обуви"));
        QCOMPARE(codeOf(tv1()->currentIndex()), QStringLiteral("52.71"));
        QSignalSpy rebuilds(frmTree, &TfrmTree::rebuildStarted);
        cbEdition()->setCurrentIndex(cbEdition()->findData(editionData(okved::Edition::ok2014())));
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(txtFind()->text(), QStringLiteral("ремонт обуви"));

        const okved::Edition &edition = okved::Edition::ok2014();
        const okved::TreeFinding finding = okved::FindInTree(
            edition.search().find(okved::toCp1251(QStringLiteral("ремонт обуви"))), edition.table(),
            okved::TreeOrder::ByCode, edition.treeShape(okved::TreeLevels::Standard));
        QVERIFY(!finding.nodes.empty());
        QSet<QString> found;
        for (const okved::FoundNode &node : finding.nodes)
            found.insert(okved::fromCp1251(node.code));
        QVERIFY(found.contains(QStringLiteral("95.23")));
        QCOMPARE(shownCodes(), withAncestors(found));
        QCOMPARE(codeOf(tv1()->currentIndex()), okved::fromCp1251(finding.bestCode()));
        // The sections hold the found codes; the found words are emphasised where the 2014
        // captions have them.
        QVERIFY(shownCodes().contains(QStringLiteral("S")));
        const QModelIndex best = tv1()->currentIndex();
        const CaptionSpans spans = best.data(TreeSearchFilter::kEmphasisRole).value<CaptionSpans>();
        QVERIFY(!spans.empty());
        QVERIFY(best.data()
                    .toString()
                    .mid(qsizetype(spans.front().offset), qsizetype(spans.front().length))
                    .startsWith(QStringLiteral("ремонт"), Qt::CaseInsensitive));
        verifyAllOpen();

        // Esc: the whole 2014 tree as it was before the search, with the node picked chosen.
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QCOMPARE(nodesOf(shown()).size(),
                 qsizetype(edition.table().count() + edition.sections().size()));
        QCOMPARE(codeOf(tv1()->currentIndex()), okved::fromCp1251(finding.bestCode()));
        cbEdition()->setCurrentIndex(cbEdition()->findData(editionData(okved::Edition::ok2001())));
        QCOMPARE(nodesOf(shown()).size(), 1842);
    }

    // Under the line the search says what a query typed in the Latin layout was read as, and that
    // an answer in which no name holds every word is only the nearest, and that the first hit was
    // found by the thesaurus; a whole answer read as typed, found by its name, says nothing.
    void theLineUnderTheSearchSaysHowItWasRead_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("said");
        const QString partial =
            QStringLiteral("Ни одно наименование не содержит всех слов: показаны ближайшие.");
        QTest::newRow("every word held") << QStringLiteral("ремонт обуви") << QString();
        QTest::newRow("no name holds both") << QStringLiteral("обувь нефть") << partial;
        QTest::newRow("Latin layout")
            << QStringLiteral("rfat") << QStringLiteral("Показаны результаты для «кафе».");
        QTest::newRow("Latin layout, partial")
            << QStringLiteral("j,edm ytanm")
            << QStringLiteral("Показаны результаты для «обувь нефть». ") + partial;
        QTest::newRow("nothing") << QStringLiteral("ыщшгрх") << QStringLiteral("Ничего не найдено");
        QTest::newRow("found by the thesaurus")
            << QStringLiteral("автомойка")
            << QStringLiteral("Первое найдено по словарю обиходных слов, не по наименованию.");
        QTest::newRow("found in a counterpart's note")
            << QStringLiteral("ремонт компьютерных проекторов")
            << QStringLiteral(
                   "Первое найдено в пояснении к соответствующему коду другой редакции.");
    }

    void theLineUnderTheSearchSaysHowItWasRead()
    {
        QFETCH(QString, query);
        QFETCH(QString, said);
        QVERIFY(lblFound()->text().isEmpty());
        typeText(txtFind(), query);
        const okved::SearchResult found = searchFor(query);
        QCOMPARE(found.partial, said.contains(QStringLiteral("ближайшие")));
        QCOMPARE(lblFound()->text(), said);
        // Only finding nothing is told in red; how a query was read is told in the window's colour.
        const bool nothing = said == QStringLiteral("Ничего не найдено");
        QCOMPARE(lblFound()->palette().color(QPalette::WindowText)
                     == lblFound()->parentWidget()->palette().color(QPalette::WindowText),
                 !nothing);
        QTest::keyClick(txtFind(), Qt::Key_Escape);
        QVERIFY(lblFound()->text().isEmpty());
    }
};

QTEST_MAIN(TestTreeFind)
#include "test_treefind.moc"
