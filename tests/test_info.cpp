// SPDX-License-Identifier: MIT
// The classifier information window, driven on the real window the program creates.
#include "core/encoding.h"
#include "core/table.h"
#include "ui/info.h"
#include "ui/windows.h"
#include "window_controls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

// Drives one shared information window through Qt Test and checks its title, text, column layout,
// keyboard handling and scroll position. The window is created once before the tests and destroyed
// after them, so the slots, run in the order they are declared, hand it on from one to the next.
// windowAsTheProgramShowsIt has to stay first: it gives the window its first showing, and the
// checks that read the text without showing the window rely on that. Tests that show the window
// end with it closed, so that the next one starts from a hidden window.
class TestInfo : public QObject {
    Q_OBJECT

private:
    // Usable only after the first showing; initTestCase finds no text field in the window before
    // that.
    QTextEdit *memo() const { return Memo1(); }
    // The split keeps empty parts, so blank lines count, and text that ends in a newline yields a
    // final empty string.
    QStringList lines() const { return memo()->toPlainText().split(QLatin1Char('\n')); }

private slots:
    void initTestCase()
    {
        // A failure in this slot makes Qt Test skip the tests themselves, so none of them runs on
        // a window that was not created.
        createWindows();
        // The window exists from the start; its text and controls come at its first showing.
        QVERIFY(!frmInfo->findChild<QTextEdit *>());
    }

    void cleanupTestCase() { destroyWindows(); }

    void windowAsTheProgramShowsIt()
    {
        QCOMPARE(frmInfo->windowTitle(), QStringLiteral("Информация об ОКВЭД"));
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmInfo));
        // The frame geometry includes the title bar and borders, so 572 by 460 is the outer size,
        // not that of the contents.
        QCOMPARE(frmInfo->frameGeometry().size(), QSize(572, 460));
        // A window of fixed size has equal minimum and maximum sizes; the wrapping test needs one
        // that can be resized.
        QVERIFY(frmInfo->minimumSize() != frmInfo->maximumSize());
        QVERIFY(memo()->isReadOnly());
        frmInfo->close();
    }

    void titleBlockIsExact()
    {
        const QStringList title = {
            QStringLiteral("ОБЩЕРОССИЙСКИЙ  КЛАССИФИКАТОР"),
            QStringLiteral("Общероссийский классификатор"),
            QStringLiteral("видов экономической деятельности"),
            QString(),
            QStringLiteral("Russian Classification of Economic Activities"),
            QStringLiteral("______________________________________________"),
            QString(),
            QStringLiteral("Дата введения 2003-01-01"),
            QString(),
            QString(),
            QStringLiteral("ВВЕДЕНИЕ"),
            QString(),
        };
        // Only the first twelve lines are compared, blank ones and the double space in the first
        // included.
        QCOMPARE(lines().mid(0, title.size()), title);
        QCOMPARE(lines().constLast(), QString());
    }

    // The introduction stands as published, whole; the note on OK 029-2014 and the key follows it,
    // with the release and the figures of the edition the program carries.
    void editionNoteFollowsTheIntroduction()
    {
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmInfo));
        QFile published(QStringLiteral(":/info/introduction.txt"));
        QVERIFY(published.open(QIODevice::ReadOnly));
        const QString introduction = QString::fromUtf8(published.readAll());
        const QString text = memo()->toPlainText();
        // toPlainText turns no-break spaces into ordinary ones, so a no-break space in the
        // resource would make this comparison fail.
        QVERIFY(text.startsWith(introduction));
        const QStringList note = text.mid(introduction.size()).split(QLatin1Char('\n'));
        // value() gives an empty string when the note is too short, so the test fails here instead
        // of reading past the end of the list.
        QCOMPARE(note.value(2), QStringLiteral("ОК 029-2014 (ОКВЭД 2) И ПЕРЕХОДНЫЙ КЛЮЧ"));
        const QString whole = note.join(QLatin1Char('\n'));
        // Each phrase must stand unbroken within one line of the text, since a newline inside it
        // would defeat contains().
        for (const QString &said : {
                 QStringLiteral("действует с 01.02.2014"),
                 QStringLiteral("ОК 029-2001 и ОК 029-2007, отменены с 01.01.2017"),
                 QStringLiteral(
                     "Программа содержит ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025 в том "
                     "виде, в каком его публикует Росстат: разделов 21, от A до U, кодов "
                     "3022."),
                 QStringLiteral(
                     "Четырём кодам ключ соответствий не даёт: 15.51.1, 60.10.2, 61.20.4 и "
                     "31.2."),
                 QStringLiteral(
                     "У двух из них, 15.51.1 и 31.2, соответствия есть у подгруппировок"),
                 QStringLiteral(
                     "Ключ — не вердикт: где у кода несколько соответствий, какое из них "
                     "подходит, зависит от того, чем на деле занимается предприятие."),
             })
            QVERIFY2(whole.contains(said), qPrintable(said));
        QVERIFY2(!whole.contains(u'{'), "every figure filled in");
        QCOMPARE(note.constLast(), QString());
        frmInfo->close();
    }

    // The rows go one level deeper each time down a single branch: 01, 01.1, 01.12, 01.12.3,
    // 01.12.31.
    void exampleNamesComeFromTheTable_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("code");
        QTest::newRow("class") << QStringLiteral("класс") << QStringLiteral("01");
        QTest::newRow("subclass") << QStringLiteral("подкласс") << QStringLiteral("01.1");
        QTest::newRow("group") << QStringLiteral("группа") << QStringLiteral("01.12");
        QTest::newRow("subgroup") << QStringLiteral("подгруппа") << QStringLiteral("01.12.3");
        QTest::newRow("kind") << QStringLiteral("вид") << QStringLiteral("01.12.31");
    }

    void exampleNamesComeFromTheTable()
    {
        QFETCH(QString, rank);
        QFETCH(QString, code);
        QString tableName;
        // Table lines are in CP1251: the wanted code is converted to it for the comparison, and
        // the name found is converted back to UTF-8.
        for (std::string_view line : okved::ClassifierTable::builtIn().lines()) {
            if (okved::codeOf(line) == okved::utf8ToCp1251(code.toStdString()))
                tableName = QString::fromStdString(okved::cp1251ToUtf8(okved::nameOf(line)));
        }
        QVERIFY(!tableName.isEmpty());
        // contains() on a list matches whole elements, so the rank, code and name must fill a line
        // by themselves, with one tab between them.
        QVERIFY(lines().contains(rank + QLatin1Char('\t') + code + QLatin1Char('\t') + tableName));
    }

    // Every tabbed line is a row of columns: each field but the last must end before the next
    // tab stop, or the columns of neighbouring rows would not line up.
    void tabbedColumnsLineUp()
    {
        const qreal stop = memo()->tabStopDistance();
        const QFontMetricsF metrics(memo()->font());
        int tabbedLines = 0;
        for (const QString &line : lines()) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 2)
                continue;
            ++tabbedLines;
            qreal x = 0;
            for (int i = 0; i + 1 < fields.size(); ++i) {
                x += metrics.horizontalAdvance(fields[i]);
                // The comparison is strict because a field that reaches its stop pushes the tab on
                // to the next one. With stops every 100, a first field 60 wide passes and x moves
                // to 100; a second one 110 wide ends at 210, beyond 200, and fails.
                QVERIFY2(x < stop * (i + 1), qPrintable(line));
                x = stop * (i + 1);
            }
        }
        // Without a minimum count, a text that had lost its tabs would pass with nothing checked.
        QVERIFY(tabbedLines >= 10);
    }

    // A tabbed line is a row of a table. Where its last column wraps at the window's width, the
    // wrapped lines go on under that column; the column stands at one place in every row.
    void tableRowsKeepTheirColumnsWhenTheyWrap_data()
    {
        QTest::addColumn<int>("outerWidth");
        QTest::newRow("the window's own size") << 572;
        QTest::newRow("narrower") << 420;
    }

    void tableRowsKeepTheirColumnsWhenTheyWrap()
    {
        QFETCH(int, outerWidth);
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmInfo));
        // resize() takes the width without the frame, while the data rows give the outer width.
        // With a frame 8 wide, 572 outside means resizing to 564.
        const int frameWidth = frmInfo->frameGeometry().width() - frmInfo->width();
        frmInfo->resize(outerWidth - frameWidth, frmInfo->height());
        // Lets the new size reach the text field before its lines are measured.
        QCoreApplication::processEvents();
        // Rows are compared only with rows that have as many tabs; the first one met sets the
        // position for the rest.
        QMap<qsizetype, qreal> lastColumnByTabs;
        int wrappedRows = 0;
        QTextDocument *text = memo()->document();
        for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
            const qsizetype tabs = block.text().count(QLatin1Char('\t'));
            if (tabs == 0)
                continue;
            // Laid out on demand: the window lays out only what it shows.
            text->documentLayout()->blockBoundingRect(block);
            const QTextLayout *layout = block.layout();
            QVERIFY(layout->lineCount() > 0);
            // The position just after the last tab is where the last column starts. In "класс",
            // tab, "01", tab, the tabs are at 5 and 8, so the column starts at 9.
            const qreal column = layout->lineAt(0).cursorToX(block.text().lastIndexOf('\t') + 1);
            if (!lastColumnByTabs.contains(tabs))
                lastColumnByTabs[tabs] = column;
            QVERIFY2(qAbs(column - lastColumnByTabs[tabs]) < 1, qPrintable(block.text()));
            // Starts from the second line, as the first one supplied the column; the tolerance of
            // less than one pixel absorbs rounding.
            for (int i = 1; i < layout->lineCount(); ++i)
                QVERIFY2(qAbs(layout->lineAt(i).x() - column) < 1, qPrintable(block.text()));
            wrappedRows += layout->lineCount() > 1;
        }
        // The check means something only where rows do wrap.
        QVERIFY(wrappedRows >= 3);
        frmInfo->close();
        // Puts back the usual width, as the later tests use the same window.
        frmInfo->resize(572 - frameWidth, frmInfo->height());
    }

    // Tab leaves the text for "Закрыть", which shows that it has the keys, and Space closes.
    void tabReachesTheCloseButton()
    {
        frmInfo->show();
        // Waits for the window to be active, not merely exposed, because keyboard focus depends on
        // it.
        QVERIFY(QTest::qWaitForWindowActive(frmInfo));
        memo()->setFocus();
        // Compared again after Tab and Backtab, to show that neither key altered the text.
        const QString before = memo()->toPlainText();
        auto *close = infoButton2();
        const QWidget *mark = close->findChild<QWidget *>("focusMark");
        QVERIFY(mark && !mark->isVisible());
        QTest::keyClick(memo(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);
        QVERIFY(mark->isVisible());
        QTest::keyClick(close, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), memo());
        QVERIFY(!mark->isVisible());
        QVERIFY(memo()->findChild<QWidget *>("focusMark")->isVisible());
        QCOMPARE(memo()->toPlainText(), before);
        QTest::keyClick(memo(), Qt::Key_Tab);
        QTest::keyClick(close, Qt::Key_Space);
        QVERIFY(!frmInfo->isVisible());
    }

    void reopeningShowsTheTextFromTheTop()
    {
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowActive(frmInfo));
        memo()->setFocus();
        // Moves both the caret and the scroll bar away from the start; otherwise the zeros checked
        // after reopening would prove nothing.
        QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(memo()->verticalScrollBar()->value() > 0);
        QVERIFY(memo()->textCursor().position() > 0);

        QTest::mouseClick(infoButton2(), Qt::LeftButton);
        QVERIFY(!frmInfo->isVisible());

        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmInfo));
        QCOMPARE(memo()->verticalScrollBar()->value(), 0);
        QCOMPARE(memo()->textCursor().position(), 0);
        frmInfo->close();
    }

    void escCloses()
    {
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowActive(frmInfo));
        // The key goes to the text field, so Escape has to close the window even from there.
        QTest::keyClick(memo(), Qt::Key_Escape);
        QVERIFY(!frmInfo->isVisible());
    }

    // Minimising and restoring is not an opening: the reader stays where they were.
    void restoringKeepsThePlace()
    {
        frmInfo->show();
        QVERIFY(QTest::qWaitForWindowActive(frmInfo));
        memo()->setFocus();
        QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
        // Both places are recorded, since the view and the caret can move independently. Unlike
        // the close and show in reopeningShowsTheTextFromTheTop, minimising must reset neither.
        const int scrolled = memo()->verticalScrollBar()->value();
        const int caret = memo()->textCursor().position();
        QVERIFY(scrolled > 0);

        frmInfo->showMinimized();
        QVERIFY(frmInfo->isMinimized());
        frmInfo->showNormal();
        QVERIFY(!frmInfo->isMinimized());
        QCOMPARE(memo()->textCursor().position(), caret);
        QCOMPARE(memo()->verticalScrollBar()->value(), scrolled);
        frmInfo->close();
    }
};

// Supplies main() with the application object; the .moc file is included below because the
// Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestInfo)
#include "test_info.moc"
