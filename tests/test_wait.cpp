// SPDX-License-Identifier: MIT
// The progress notice on the offscreen platform: where it stands, what it shows, when it paints.
#include "ui/contrast.h"
#include "ui/wait.h"
#include "ui/windows.h"
#include "window_controls.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Counts the paintings of a widget and remembers the label's text at the latest one.
class PaintWatch : public QObject {
public:
    // The label must outlive the watch, whose destructor still calls it.
    explicit PaintWatch(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    ~PaintWatch() override { m_label->removeEventFilter(this); }

    int paints = 0;
    QString paintedText;

protected:
    // Runs before the label handles the event, so the text read here is the one about to be drawn.
    // Returning false lets the label go on and paint itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            paintedText = m_label->text();
        }
        return false;
    }

private:
    QLabel *m_label;
};

// The notice's top left corner on the screen, frame included, to compare with what
// waitMessagePlacement gives.
QPoint noticeCorner()
{
    return frmWait->frameGeometry().topLeft();
}

} // namespace

// Qt Test runs the slots in the order they are declared, all on the one set of windows made in
// initTestCase and the one m_anchor, so a test that moves the anchor has to put it back.
class TestWait : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        createWindows();
        // The size of the first placement row, so the notice is expected at (-65, 139) from the
        // anchor's corner.
        m_anchor.setGeometry(100, 200, 336, 300);
    }
    void cleanupTestCase() { destroyWindows(); }
    // Runs after each test and each data row, failed ones too. A notice left showing would keep
    // its old place at the next test's showing.
    void cleanup() { HideWaitMessage(); }

    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("notice");
        QTest::addColumn<QPoint>("corner");
        // (336 - 467) / 2 = -65.5 goes to -65, toward zero, not to -66.
        QTest::newRow("anchor narrower, odd difference")
            << QRect(0, 0, 336, 300) << QSize(467, 21) << QPoint(-65, 139);
        // (800 - 467) / 2 = 166.5 goes to 166, and (600 - 21) / 2 = 289.5 to 289.
        QTest::newRow("anchor wider, odd difference")
            << QRect(10, 20, 800, 600) << QSize(467, 21) << QPoint(10 + 166, 20 + 289);
        // (20 - 21) / 2 = -0.5 goes to 0, so the notice starts level with the anchor.
        QTest::newRow("anchor lower than the notice")
            << QRect(0, 0, 336, 20) << QSize(467, 21) << QPoint(-65, 0);
        // -500 - 65 = -565 and -300 + 139 = -161: the corner is not pulled back onto the screen.
        QTest::newRow("anchor off the screen's corner")
            << QRect(-500, -300, 336, 300) << QSize(467, 21) << QPoint(-565, -161);
        QTest::newRow("same size") << QRect(5, 6, 467, 21) << QSize(467, 21) << QPoint(5, 6);
    }

    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, notice);
        QFETCH(QPoint, corner);
        QCOMPARE(waitMessagePlacement(anchor, notice), corner);
    }

    void laidOutAsDesigned()
    {
        QCOMPARE(frmWait->size(), QSize(467, 21));
        QVERIFY(frmWait->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(frmWait->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(Shape1()->geometry(), frmWait->rect());
        // Leaves 5 pixels free on the left, 2 on the right and 1 above and below.
        QCOMPARE(lblMessage()->geometry(), QRect(5, 1, 460, 19));
        QCOMPARE(lblMessage()->alignment(), Qt::AlignCenter);
        const QFont font = lblMessage()->font();
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(font.bold());
        QCOMPARE(lblMessage()->palette().color(QPalette::WindowText),
                 frmWait->palette().color(QPalette::Link));
        QCOMPARE(Timer1()->interval(), 1000);
    }

    // The strip's fill is light on every scheme: a dark scheme's light link colour gives way to
    // one that reads on it, and the scheme's return brings the link colour back.
    void messageReadsOnADarkScheme()
    {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x2e, 0x2c, 0x2b));
        dark.setColor(QPalette::WindowText, QColor(0xd3, 0xd3, 0xd3));
        dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        QApplication::setPalette(dark);
        // The new palette may reach the window only through the event loop, so this waits for it
        // before the label's colour is read.
        QTRY_COMPARE(frmWait->palette().color(QPalette::Link), dark.color(QPalette::Link));
        const QColor shown = lblMessage()->palette().color(QPalette::WindowText);
        // Asks for enough contrast with the strip's fill, not for one particular colour.
        QVERIFY(contrastRatio(shown, QColor(240, 251, 255)) >= kLegibleContrast);
        QApplication::setPalette(light);
        QTRY_COMPARE(lblMessage()->palette().color(QPalette::WindowText),
                     light.color(QPalette::Link));
        // The timer runs though this test never shows the notice, so its handler has to cope with
        // a hidden one.
        QVERIFY(Timer1()->isActive());
    }

    void showCentresOverTheAnchorAndPaintsAtOnce()
    {
        // Installed before the showing, to catch a painting made inside the call.
        PaintWatch watch(lblMessage());
        ShowWaitMessage(QStringLiteral("Идет построение дерева"), &m_anchor);
        // Nothing has run the event loop since: the painting happened inside the call.
        QVERIFY(frmWait->isVisible());
        QVERIFY(watch.paints > 0);
        QCOMPARE(watch.paintedText, QStringLiteral("Идет построение дерева"));
        QCOMPARE(noticeCorner(), QPoint(100 - 65, 200 + 139));
    }

    void secondShowOnlyChangesTheText()
    {
        ShowWaitMessage(QStringLiteral("Первое"), &m_anchor);
        const QPoint first = noticeCorner();
        // Centred afresh, the notice would now go to (335, 189), so an unchanged corner proves
        // that it was left in place.
        m_anchor.move(400, 50);

        // Made after the first showing, so the text it remembers can only come from the second.
        PaintWatch watch(lblMessage());
        ShowWaitMessage(QStringLiteral("Второе"), &m_anchor);
        QCOMPARE(noticeCorner(), first);
        QCOMPARE(lblMessage()->text(), QStringLiteral("Второе"));
        QCOMPARE(watch.paintedText, QStringLiteral("Второе"));

        // Once hidden, the next showing centres it afresh.
        HideWaitMessage();
        QVERIFY(!frmWait->isVisible());
        ShowWaitMessage(QStringLiteral("Третье"), &m_anchor);
        QCOMPARE(noticeCorner(), QPoint(400 - 65, 50 + 139));
        // Puts the shared anchor back where the other tests expect it.
        m_anchor.move(100, 200);
    }

    void timerRepaintsOnlyWhileVisible()
    {
        PaintWatch watch(lblMessage());
        // Calls the handler directly instead of waiting a second for the timer. The cleanup before
        // this test left the notice hidden, so nothing may be painted.
        frmWait->Timer1Timer();
        QCOMPARE(watch.paints, 0);
        ShowWaitMessage(QStringLiteral("Идет построение дерева"), &m_anchor);
        // The showing may paint more than once, so the count is taken here and only the difference
        // is checked.
        const int afterShowing = watch.paints;
        frmWait->Timer1Timer();
        QCOMPARE(watch.paints, afterShowing + 1);
    }

private:
    QWidget m_anchor; // never shown: its frame is its geometry
};

// Creates the QApplication before the test object, as m_anchor, a QWidget, needs one to exist when
// it is constructed.
QTEST_MAIN(TestWait)
#include "test_wait.moc"
