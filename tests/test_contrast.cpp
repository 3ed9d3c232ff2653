// SPDX-License-Identifier: MIT
// The legibility of text colours, by the contrast ratio of the Web Content Accessibility
// Guidelines.
#include "ui/contrast.h"

#include <QColor>
#include <QTest>

// Qt Test runs each checking slot once for every row its _data slot adds: ratio_data() feeds
// ratio(), legible_data() feeds legible(). The pairing goes by slot name, and QFETCH looks a
// column up by name and type, so a renamed column has to change in both slots.
class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, either way round")
            << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself") << QColor(0, 0, 128) << QColor(0, 0, 128) << 1.0;
        // Both luminances are close to black: about 0.0156 for navy and 0.0148 for the background.
        // With 0.05 added to each, 0.0656 / 0.0648 gives 1.01.
        QTest::newRow("navy on a dark scheme")
            << QColor(0, 0, 128) << QColor(0x22, 0x20, 0x20) << 1.01;
        QTest::newRow("navy on light grey")
            << QColor(0, 0, 128) << QColor(0xef, 0xef, 0xef) << 13.92;
    }

    void ratio()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // The tolerance absorbs the rounding of the expected values to two decimals.
        QVERIFY2(qAbs(contrastRatio(text, background) - ratio) < 0.05,
                 qPrintable(QString::number(contrastRatio(text, background))));
    }

    void legible_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("fallback");
        QTest::addColumn<QColor>("chosen");
        const QColor navy(0, 0, 128);
        QTest::newRow("navy where it reads")
            << navy << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << navy;
        QTest::newRow("the palette's text on a dark scheme")
            << navy << QColor(0x22, 0x20, 0x20) << QColor(0xd3, 0xd3, 0xd3)
            << QColor(0xd3, 0xd3, 0xd3);
        // The fallback reaches only about 1.2 against this background, so it is passed over as
        // well; white reaches about 16.
        QTest::newRow("white where neither reads")
            << navy << QColor(0x22, 0x20, 0x20) << QColor(0x30, 0x30, 0x30) << QColor(Qt::white);
        // Yellow and the light grey fallback both stay under 1.2 on white.
        QTest::newRow("black where neither reads") << QColor(Qt::yellow) << QColor(Qt::white)
                                                   << QColor(0xee, 0xee, 0xee) << QColor(Qt::black);
    }

    void legible()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(QColor, fallback);
        QFETCH(QColor, chosen);
        QCOMPARE(legibleOn(wanted, background, fallback), chosen);
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
