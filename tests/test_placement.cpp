// SPDX-License-Identifier: MIT
// Where the windows stand, on a screen smaller than the largest of them: the test runs at a scale
// factor of 2, which makes the offscreen platform's 800 x 800 screen 400 x 400.
#include "test_main_support.h"
#include "ui/info.h"
#include "ui/main.h"
#include "ui/placement.h"
#include "ui/tree.h"
#include "ui/windows.h"

#include <QScreen>
#include <QTest>

// Checks window placement twice: as plain arithmetic on rectangles, then on the real windows as
// the platform shows them. The arithmetic rows need no window. The other rows share one set of
// windows, created before the first test and destroyed after the last, so each row shows its
// window, measures the frame and hides it again.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { createWindowsWithoutSplash(); }
    void cleanupTestCase() { destroyWindows(); }

    void placedFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits, centred")
            << QSize(332, 202) << QRect(0, 0, 1280, 800) << QRect(474, 299, 332, 202);
        // The odd leftover height rounds down: (770 - 469) / 2 gives 150, and the area's own top
        // of 30 makes it 180.
        QTest::newRow("usable area below a panel")
            << QSize(612, 469) << QRect(0, 30, 1280, 770) << QRect(334, 180, 612, 469);
        QTest::newRow("too high") << QSize(612, 469) << QRect(0, 0, 640, 400)
                                  << QRect(14, 0, 612, 400);
        QTest::newRow("too wide and too high")
            << QSize(612, 469) << QRect(0, 0, 400, 300) << QRect(0, 0, 400, 300);
        // The area's origin counts too: 1280 + (800 - 100) / 2 = 1630.
        QTest::newRow("second screen")
            << QSize(100, 100) << QRect(1280, 0, 800, 600) << QRect(1630, 250, 100, 100);
    }

    void placedFrame()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        // The leading :: is needed, as this slot's own name hides the free function.
        QCOMPARE(::placedFrame(frame, available), placed);
    }

    void windowsStayWithinReach_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("outer");
        // An invalid size means that the row skips the exact size check.
        QTest::newRow("main") << "frmMain" << QSize();
        QTest::newRow("tree") << "frmTree" << QSize(612, 469);
        QTest::newRow("information") << "frmInfo" << QSize(572, 460);
    }

    // Each window is centred by its frame and fitted into the usable area, title bar included.
    void windowsStayWithinReach()
    {
        QFETCH(QString, window);
        QFETCH(QSize, outer);
        QWidget *shown = window == "frmMain" ? static_cast<QWidget *>(frmMain)
            : window == "frmTree"            ? static_cast<QWidget *>(frmTree)
                                             : static_cast<QWidget *>(frmInfo);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QRect available = shown->screen()->availableGeometry();
        // Without the scale factor the area would be larger and the fitting below would go
        // untested.
        QCOMPARE(available.size(), QSize(400, 400));
        const QRect frame = shown->frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        // Centres are whole pixels, so an odd leftover may shift one by a pixel.
        QVERIFY((frame.center() - available.center()).manhattanLength() <= 1);
        // Each side is cut separately; 612 x 469 becomes 400 x 400 here.
        if (outer.isValid())
            QCOMPARE(frame.size(), outer.boundedTo(available.size()));
        shown->hide();
    }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
