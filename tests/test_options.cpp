// SPDX-License-Identifier: MIT
#include "core/edition.h"
#include "settings/historystore.h"
#include "settings/inifile.h"
#include "settings/options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

// Checks how the options are read from and written to the history's INI file. Most tests put their
// own bytes into one file in a temporary folder, load it through a store and compare the fields;
// the saving tests also look at the raw bytes, so the layout on disk is pinned with the values.
// The tests share that file, so each one writes or removes it before its first load or save and
// depends on nothing left by another. QTest runs a slot once per row of the table that its
// namesake ending in _data fills.
class TestOptions : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("vlOKVED")); }
    // A new store at each call, so what load() gives after a save has come through the file and
    // not from an object kept in between.
    okved::HistoryStore store() const { return okved::HistoryStore(path()); }

    void writeFile(const QByteArray &text) const
    {
        QFile file(path());
        // Truncate keeps the tail of a longer earlier row out of a shorter one. Without the Text
        // flag, "\r\n" and "\n" reach the disk as the row spells them.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }

    // Opened without the Text flag, so "\r\n" stays visible to the checks. A file that cannot be
    // opened gives an empty array, which fails any check for contained text.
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
        // The default is true, so the rows expecting false are those that prove a value was read.
        QTest::newRow("no section") << QByteArray("[frmMain]\r\nFormVersion=0\r\n") << true;
        QTest::newRow("no key") << QByteArray("[Options]\r\nEdition=2014\r\n") << true;
        QTest::newRow("off") << QByteArray("[Options]\r\nShowAbout=0\r\n") << false;
        QTest::newRow("on") << QByteArray("[Options]\r\nShowAbout=1\r\n") << true;
        QTest::newRow("any other number is on") << QByteArray("[Options]\nShowAbout=2\n") << true;
        QTest::newRow("a negative number is on") << QByteArray("[Options]\nShowAbout=-1\n") << true;
        QTest::newRow("names in any case, blanks")
            << QByteArray("[options]\nshowabout = 0 \n") << false;
        // With the quotes left on, the value would be no number and the default, true, would stay.
        QTest::newRow("quoted") << QByteArray("[Options]\nShowAbout=\"0\"\n") << false;
        QTest::newRow("not a number") << QByteArray("[Options]\nShowAbout=no\n") << true;
        QTest::newRow("the first section wins")
            << QByteArray("[Options]\nShowAbout=0\n[Options]\nShowAbout=1\n") << false;
        QTest::newRow("the first key wins")
            << QByteArray("[Options]\nShowAbout=0\nShowAbout=1\n") << false;
        // The row above with its values swapped: together they rule out a reader that lets any 0
        // win. The second key differs in case and still counts as a repeat.
        QTest::newRow("the first key wins, on")
            << QByteArray("[Options]\nShowAbout=1\nshowabout=0\n") << true;
    }

    void readAsTheProfileFunctionsDo()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, showAbout);
        // Parsed from memory first, so a failure here lies with the parser or readOptions, while
        // one in the second comparison alone points to the way through the store.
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

        // No options are passed here. The file holds 0, which is not the default, so a save that
        // dropped the section would read back as true and fail.
        QCOMPARE(store().save({QStringLiteral("01.1")}, {}), std::nullopt);
        QVERIFY(!store().load().options.showAbout);

        options.showAbout = true;
        QCOMPARE(store().save({}, {}, options), std::nullopt);
        // The raw text is needed here: true is also the default, so loading alone would pass with
        // the line missing.
        QVERIFY(fileText().contains("[Options]\r\nShowAbout=1\r\n"));
        QVERIFY(store().load().options.showAbout);
    }

    void aMissingFileGivesTheDefaults()
    {
        QFile::remove(path());
        const okved::Options options = store().load().options;
        QVERIFY(options.showAbout);
        QCOMPARE(options.edition, 2001);
        QVERIFY(!options.perCodeListing);
    }

    // The edition is any whole number, though an id the program does not carry chooses the default
    // edition; what is not one keeps the default, as does a number too large to be an id.
    void editionAndListingRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("edition");
        // The id that chosenEdition() settles on, beside the number as read: 1995 stays 1995 in
        // the options but chooses 2001.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("perCodeListing");
        QTest::newRow("absent") << QByteArray("[Options]\r\nShowAbout=0\r\n") << 2001 << 2001
                                << false;
        QTest::newRow("both set") << QByteArray("[Options]\r\nEdition=2014\r\nPerCodeListing=1\r\n")
                                  << 2014 << 2014 << true;
        QTest::newRow("blanks, quotes, case")
            << QByteArray("[OPTIONS]\n edition = '2014' \npercodelisting=\"0\"\n") << 2014 << 2014
            << false;
        QTest::newRow("an edition not carried is still read")
            << QByteArray("[Options]\nEdition=1995\n") << 1995 << 2001 << false;
        // The Edition value ends in a digit, yet no number is taken from it.
        QTest::newRow("not numbers")
            << QByteArray("[Options]\nEdition=ОКВЭД 2\nPerCodeListing=yes\n") << 2001 << 2001
            << false;
        // Above 2147483647, the largest 32-bit int; the result is the default, neither clamped nor
        // wrapped.
        QTest::newRow("too large")
            << QByteArray("[Options]\nEdition=99999999999999\n") << 2001 << 2001 << false;
    }

    void editionAndListingRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, edition);
        QFETCH(int, chosen);
        QFETCH(bool, perCodeListing);
        writeFile(file);
        const okved::Options options = store().load().options;
        QCOMPARE(options.edition, edition);
        QCOMPARE(okved::chosenEdition(options).id(), chosen);
        QCOMPARE(options.perCodeListing, perCodeListing);
    }

    // Every option comes back as saved, in the one section, and the history beside it reads and
    // writes as it always has.
    void roundTripBesideTheHistory()
    {
        QFile::remove(path());
        okved::Options options;
        // All three values differ from their defaults (true, 2001, false), so a field lost on the
        // way comes back wrong.
        options.showAbout = false;
        options.edition = 2014;
        options.perCodeListing = true;
        // One entry holds a comma and the last is empty: the comma must not split an entry, and
        // the empty one still counts, giving Count=3 and a bare "Item2=".
        const QStringList history = {QStringLiteral("62.01"), QStringLiteral("15.11, 01.1"),
                                     QString()};
        QCOMPARE(store().save(history, {}, options), std::nullopt);
        const QByteArray text = fileText();
        QVERIFY(text.contains("[Options]\r\nShowAbout=0\r\nEdition=2014\r\nPerCodeListing=1\r\n"));
        QVERIFY(text.contains("[frmMain.txtKod_Items]\r\nCount=3\r\nItem0=62.01\r\n"
                              "Item1=15.11, 01.1\r\nItem2=\r\n"));
        const okved::HistoryLoad loaded = store().load();
        QCOMPARE(loaded.history, history);
        QCOMPARE(loaded.error.has_value(), false);
        QVERIFY(!loaded.options.showAbout);
        QCOMPARE(loaded.options.edition, 2014);
        QVERIFY(loaded.options.perCodeListing);

        // Written by hand with the section anywhere, the history still loads.
        writeFile("[Options]\r\nEdition=2014\r\n[frmMain]\r\nFormVersion=0\r\n"
                  "[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=15.11\r\n[Options2]\r\nX=1\r\n");
        // [Options2] only begins like the options' section and must not be taken for it.
        const okved::HistoryLoad handWritten = store().load();
        QCOMPARE(handWritten.history, QStringList{QStringLiteral("15.11")});
        QCOMPARE(handWritten.options.edition, 2014);
    }

    // The tree window's levels, pane and pane height come back as saved; what is not a number,
    // or no height a screen has, keeps the default.
    void treeWindowChoicesRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("standardLevels");
        QTest::addColumn<bool>("details");
        QTest::addColumn<int>("paneHeight");
        QTest::newRow("absent") << QByteArray("[Options]\r\nShowAbout=0\r\n") << false << true << 0;
        QTest::newRow("all set") << QByteArray(
            "[Options]\r\nTreeStandardLevels=1\r\nTreeDetails=0\r\n"
            "TreePaneHeight=240\r\n")
                                 << true << false << 240;
        // 16384 is the largest height accepted; one more, in the next row, falls back to 0 and is
        // not cut down to the limit.
        QTest::newRow("blanks, quotes, case")
            << QByteArray("[options]\ntreestandardlevels = '0' \ntreepaneheight=\"16384\"\n")
            << false << true << 16384;
        QTest::newRow("no height a screen has")
            << QByteArray("[Options]\nTreePaneHeight=16385\n") << false << true << 0;
        QTest::newRow("below nothing")
            << QByteArray("[Options]\nTreePaneHeight=-5\n") << false << true << 0;
        // "no" is not read as off: TreeDetails keeps its default, true.
        QTest::newRow("not numbers")
            << QByteArray("[Options]\nTreeStandardLevels=yes\nTreeDetails=no\nTreePaneHeight=x\n")
            << false << true << 0;
    }

    void treeWindowChoicesRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, standardLevels);
        QFETCH(bool, details);
        QFETCH(int, paneHeight);
        writeFile(file);
        const okved::TreeWindowOptions tree = store().load().options.tree;
        QCOMPARE(tree.standardLevels, standardLevels);
        QCOMPARE(tree.details, details);
        QCOMPARE(tree.paneHeight, paneHeight);
    }

    void treeWindowChoicesRoundTrip()
    {
        QFile::remove(path());
        okved::Options options;
        // Filled by position: standardLevels, details, paneHeight. Swapping the two bools in the
        // struct would still compile but change what is saved.
        options.tree = {true, false, 321};
        QCOMPARE(store().save({QStringLiteral("15.11")}, {}, options), std::nullopt);
        QVERIFY(fileText().contains(
            "\r\nTreeStandardLevels=1\r\nTreeDetails=0\r\nTreePaneHeight=321\r\n"));
        QCOMPARE(store().load().options.tree, options.tree);
        // Saved over a file that holds 1, 0 and 321: a save that skipped default values would
        // leave those behind.
        options.tree = {};
        QCOMPARE(store().save({QStringLiteral("15.11")}, {}, options), std::nullopt);
        QCOMPARE(store().load().options.tree, okved::TreeWindowOptions());
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
