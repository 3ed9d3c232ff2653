// SPDX-License-Identifier: MIT
#include "settings/historystore.h"
#include "settings/inifile.h"
#include "settings/options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

class TestOptions : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("vlOKVED")); }
    okved::HistoryStore store() const { return okved::HistoryStore(path()); }

    void writeFile(const QByteArray &text) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }

    QByteArray fileText() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Read as the Windows profile functions read the section: names in any case, blanks and one
    // pair of quotes around the value dropped; what is not a number keeps the default.
    void readAsTheProfileFunctionsDo_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("showAbout");
        QTest::newRow("no section") << QByteArray("[frmMain]\r\nFormVersion=0\r\n") << true;
        QTest::newRow("no key") << QByteArray("[Options]\r\nEdition=2014\r\n") << true;
        QTest::newRow("off") << QByteArray("[Options]\r\nShowAbout=0\r\n") << false;
        QTest::newRow("on") << QByteArray("[Options]\r\nShowAbout=1\r\n") << true;
        QTest::newRow("any other number is on") << QByteArray("[Options]\nShowAbout=2\n") << true;
        QTest::newRow("names in any case, blanks")
            << QByteArray("[options]\nshowabout = 0 \n") << false;
        QTest::newRow("quoted") << QByteArray("[Options]\nShowAbout=\"0\"\n") << false;
        QTest::newRow("not a number") << QByteArray("[Options]\nShowAbout=no\n") << true;
        QTest::newRow("the first section wins")
            << QByteArray("[Options]\nShowAbout=0\n[Options]\nShowAbout=1\n") << false;
    }

    void readAsTheProfileFunctionsDo()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, showAbout);
        const okved::IniFile ini(std::string(file.constData(), file.size()));
        QCOMPARE(okved::readOptions(ini).showAbout, showAbout);
        // The store finds them in the history file alike.
        writeFile(file);
        QCOMPARE(store().load().options.showAbout, showAbout);
    }

    // The options go into the same one save as the history, beside it and beside what others keep
    // in the file; a save that brings none leaves the file's.
    void savedWithTheHistory()
    {
        writeFile("[Someone]\r\nKey=value\r\n");
        okved::Options options;
        options.showAbout = false;
        QCOMPARE(store().save({QStringLiteral("15.11")}, {}, options), std::nullopt);
        const okved::HistoryLoad loaded = store().load();
        QCOMPARE(loaded.history, QStringList{QStringLiteral("15.11")});
        QVERIFY(!loaded.options.showAbout);
        QVERIFY(fileText().contains("[Someone]\r\nKey=value\r\n"));
        QVERIFY(fileText().contains("[Options]\r\nShowAbout=0\r\n"));

        QCOMPARE(store().save({QStringLiteral("01.1")}, {}), std::nullopt);
        QVERIFY(!store().load().options.showAbout);

        options.showAbout = true;
        QCOMPARE(store().save({}, {}, options), std::nullopt);
        QVERIFY(fileText().contains("[Options]\r\nShowAbout=1\r\n"));
        QVERIFY(store().load().options.showAbout);
    }

    void aMissingFileGivesTheDefaults()
    {
        QFile::remove(path());
        QVERIFY(store().load().options.showAbout);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
