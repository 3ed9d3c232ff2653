// SPDX-License-Identifier: MIT
// The search history file: what loads from files written by hand, by Windows or by an attacker,
// the exact text a save writes, the round trip of awkward entries, and the main window loading
// and saving it.
#include "cp1251.h"
#include "settings/historystore.h"
#include "test_main_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultPath_data();
    void defaultPath();
    void load_data();
    void load();
    void saveWritesTheLayout();
    void emptyHistoryLeavesNoSection();
    void windowsFileSurvivesSave();
    void roundTrip_data();
    void roundTrip();
    void hostileCountIsBounded();
    void megabyteLine();
    void binaryGarbage();
    void notAFile_data();
    void notAFile();
    void unreadableFile();
    void firstRunThenClose();
    void historySurvivesRestart();
    void loadedBeforeTheSplash();
    void unwritableFolderStillCloses();
    void destroyedWithoutClosing();

private:
    QString path() const { return m_folder->filePath(QStringLiteral("vlOKVED")); }
    void write(const QByteArray &bytes) const;
    QByteArray read() const;
    okved::HistoryStore store() const { return okved::HistoryStore(path()); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

QByteArray bytes(std::string_view utf8)
{
    return QByteArray::fromStdString(cp1251(utf8));
}

const okved::WindowPlacement kPlacement{0, 1, 96, {-1, -1}, {-1, -1}, {10, 20, 330, 201}, false};

} // namespace

void TestHistory::initTestCase()
{
    setUpApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestHistory::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
}

void TestHistory::write(const QByteArray &bytes) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestHistory::read() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHistory::defaultPath_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("path");
    QTest::newRow("absolute") << QByteArray("/srv/cfg") << "/srv/cfg/vlOKVED";
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.config/vlOKVED";
    QTest::newRow("relative, which the desktop ignores") << QByteArray("cfg") << QDir::homePath() + "/.config/vlOKVED";
}

void TestHistory::defaultPath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, path);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configHome);
    const QString found = okved::HistoryStore::defaultPath();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(found, path);
}

void TestHistory::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::optional<QStringList>>("loaded");
    const std::optional<QStringList> nothing;
    QTest::newRow("no file") << QByteArray() << nothing;
    QTest::newRow("one entry") << QByteArray("[frmMain.txtKod_Items]\nCount=1\nItem0=15.11\n")
                               << std::optional(QStringList{"15.11"});
    QTest::newRow("count not a number") << QByteArray("[frmMain.txtKod_Items]\nCount=two\nItem0=a\n") << nothing;
    QTest::newRow("count with trailing garbage") << QByteArray("[frmMain.txtKod_Items]\nCount=1x\nItem0=a\n") << nothing;
    QTest::newRow("count zero") << QByteArray("[frmMain.txtKod_Items]\nCount=0\nItem0=a\n") << nothing;
    QTest::newRow("count negative") << QByteArray("[frmMain.txtKod_Items]\nCount=-3\nItem0=a\n") << nothing;
    QTest::newRow("count out of range") << QByteArray("[frmMain.txtKod_Items]\nCount=99999999999\nItem0=a\n") << nothing;
    QTest::newRow("count of 2, only Item0") << QByteArray("[frmMain.txtKod_Items]\nCount=2\nItem0=a\n")
                                            << std::optional(QStringList{"a", ""});
    QTest::newRow("count padded and signed") << QByteArray("[frmMain.txtKod_Items]\nCount=\t +2 \nItem1=b\nItem0=a\n")
                                             << std::optional(QStringList{"a", "b"});
    QTest::newRow("form version below 0") << QByteArray("[frmMain]\nFormVersion=-1\n[frmMain.txtKod_Items]\nCount=1\nItem0=a\n")
                                          << nothing;
    QTest::newRow("form version garbage reads as 0")
        << QByteArray("[frmMain]\nFormVersion=x\n[frmMain.txtKod_Items]\nCount=1\nItem0=a\n") << std::optional(QStringList{"a"});
    QTest::newRow("written the Windows way")
        << bytes("; настройки\r\n[Прочее]\r\nItem0=чужое\r\n[FRMMAIN]\r\nformversion=0\r\n\r\n"
                 "  [ frmMain.TXTKOD_items ]  \r\n  COUNT  =  2 \r\nitem0 = код ОКВЕД \r\nITEM1=\"  15.11 \"\r\n")
        << std::optional(QStringList{"код ОКВЕД", "  15.11 "});
    QTest::newRow("lone CR line ends") << QByteArray("[frmMain.txtKod_Items]\rCount=2\rItem0=a\rItem1=b")
                                       << std::optional(QStringList{"a", "b"});
    QTest::newRow("first section and first key win")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1\nItem0=first\nItem0=second\n"
                      "[frmMain.txtKod_Items]\nCount=5\nItem0=third\n")
        << std::optional(QStringList{"first"});
    QTest::newRow("items of another section are not ours")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1\n[other]\nItem0=a\n") << std::optional(QStringList{""});
}

void TestHistory::load()
{
    QFETCH(QByteArray, file);
    QFETCH(std::optional<QStringList>, loaded);
    if (!file.isEmpty())
        write(file);
    QCOMPARE(store().load(), loaded);
}

void TestHistory::saveWritesTheLayout()
{
    write("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=old\r\n");
    QCOMPARE(store().save({"third", "second", "first"}, kPlacement), std::nullopt);
    QCOMPARE(read(), QByteArray("[frmMain]\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\nPixelsPerInch=96\r\n"
                                "MinMaxPos=-1,-1,-1,-1\r\nNormPos=10,20,340,221\r\nVisible=0\r\n"
                                "[frmMain.txtKod_Items]\r\nCount=3\r\nItem0=third\r\nItem1=second\r\n"
                                "Item2=first\r\n"));
}

void TestHistory::emptyHistoryLeavesNoSection()
{
    write("[frmMain.txtKod_Items]\nCount=1\nItem0=old\n");
    QCOMPARE(store().save({}, kPlacement), std::nullopt);
    QVERIFY(!read().contains("txtKod_Items"));
    QVERIFY(read().contains("[frmMain]\r\nFormVersion=0\r\n"));
    QCOMPARE(store().load(), std::nullopt);
}

void TestHistory::windowsFileSurvivesSave()
{
    const QByteArray others = bytes("; настройки\r\n[Прочее]\r\nItem0=чужое\r\n\r\n");
    write(others + "[FRMMAIN]\r\nformversion=0\r\nExtra = keep me \r\n\r\n"
          + "[frmMain.TXTKOD_items]\r\nCOUNT=1\r\nitem0=old\r\n\r\n[After]\r\nkey=value\r\n");
    QCOMPARE(store().save({"new"}, kPlacement), std::nullopt);

    const QByteArray saved = read();
    QVERIFY2(saved.startsWith(others), saved.constData());
    QVERIFY(saved.contains("[FRMMAIN]\r\nFormVersion=0\r\nExtra = keep me \r\nFlags=0\r\n"));
    QVERIFY(saved.contains("\r\n[After]\r\nkey=value\r\n"));
    QCOMPARE(saved.count("FormVersion"), 1);
    QCOMPARE(saved.toLower().count("txtkod_items"), 1);
    QVERIFY(saved.endsWith("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=new\r\n"));
    QCOMPARE(store().load(), std::optional(QStringList{"new"}));
}

void TestHistory::roundTrip_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("loaded");
    const auto same = [](const char *name, const QString &entry) { QTest::newRow(name) << entry << entry; };
    same("leading spaces", "  15.11");
    same("trailing spaces", "15.11  ");
    same("only spaces", "   ");
    same("tab at the end", "15.11\t");
    same("quoted", "\"15.11\"");
    same("quoted with spaces inside", "\" 15.11 \"");
    same("one quote", "\"");
    same("two quotes", "\"\"");
    same("quote at the start only", "\"15.11");
    same("equals signs", "a=b==c");
    same("semicolon first", "; 15.11");
    same("a section header", "[frmMain.txtKod_Items]");
    same("Cyrillic", "код ОКВЕД 15.11");
    QTest::newRow("missing from Windows-1251") << "15.11 中" << "15.11 ?";
    QTest::newRow("line breaks cannot add keys")
        << "x\r\n[frmMain.txtKod_Items]\nCount=99" << "x  [frmMain.txtKod_Items] Count=99";
}

void TestHistory::roundTrip()
{
    QFETCH(QString, entry);
    QFETCH(QString, loaded);
    QCOMPARE(store().save({entry, "next"}, kPlacement), std::nullopt);
    QCOMPARE(store().load(), std::optional(QStringList{loaded, "next"}));
}

// Two billion entries would take the program down; the file's lines bound what it can hold.
void TestHistory::hostileCountIsBounded()
{
    QByteArray file("[frmMain.txtKod_Items]\nCount=2000000000\nItem0=a\n");
    file.append(QByteArray(100000, '\n'));
    file.append("Item99999=z\n");
    write(file);
    const std::optional<QStringList> loaded = store().load();
    QVERIFY(loaded);
    QCOMPARE(loaded->size(), 100004);
    QCOMPARE(loaded->front(), "a");
    QCOMPARE(loaded->at(99999), "z");
    QCOMPARE(loaded->back(), "");
}

void TestHistory::megabyteLine()
{
    const QByteArray longEntry(1 << 20, '7');
    write("[frmMain.txtKod_Items]\r\nCount=2\r\nItem0=" + longEntry + "\r\nItem1=15.11\r\n");
    QCOMPARE(store().load(), std::optional(QStringList{QString::fromLatin1(longEntry), "15.11"}));

    // A file far larger than any history is not read, and not overwritten either.
    const QByteArray huge = "[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=" + QByteArray(3 << 20, 'x');
    write(huge);
    QCOMPARE(store().load(), std::nullopt);
    const std::optional<okved::HistoryError> error = store().save({"15.11"}, kPlacement);
    QVERIFY(error);
    QCOMPARE(error->message, "Unable to write to " + path());
    QCOMPARE(read(), huge);
}

void TestHistory::binaryGarbage()
{
    QByteArray garbage;
    quint32 state = 12345;
    for (int i = 0; i < 1 << 16; ++i) {
        state = state * 1103515245 + 12345;
        garbage.append(char(state >> 24));
    }
    write(garbage + "\n[frmMain.txtKod_Items]\nCount=1\nItem0=15.11\n");
    QCOMPARE(store().load(), std::optional(QStringList{"15.11"}));
    QCOMPARE(store().save({"a"}, kPlacement), std::nullopt);
    // The garbage is kept: its first line comes back as it was.
    const auto lineEnd = std::find_if(garbage.begin(), garbage.end(), [](char c) { return c == '\r' || c == '\n'; });
    QVERIFY(read().startsWith(garbage.left(lineEnd - garbage.begin()) + "\r\n"));
    QCOMPARE(store().load(), std::optional(QStringList{"a"}));
}

void TestHistory::notAFile_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("folder") << false;
    QTest::newRow("named pipe, which would block a reader") << true;
}

void TestHistory::notAFile()
{
    QFETCH(bool, pipe);
    if (pipe)
        QCOMPARE(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path()));
    QCOMPARE(store().load(), std::nullopt);
    const std::optional<okved::HistoryError> error = store().save({"15.11"}, kPlacement);
    QVERIFY(error);
    QCOMPARE(error->message, "Unable to write to " + path());
    QVERIFY(!QFileInfo(path()).isFile());
}

void TestHistory::unreadableFile()
{
    write("[frmMain.txtKod_Items]\nCount=1\nItem0=15.11\n[mine]\nkey=1\n");
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    if (QFile file(path()); file.open(QIODevice::ReadOnly))
        QSKIP("this user reads files whatever their permissions");
    QCOMPARE(store().load(), std::nullopt);
    QVERIFY(store().save({"a"}, kPlacement));
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(read().contains("[mine]"));
}

void TestHistory::firstRunThenClose()
{
    FreshProgram program;
    program.start();
    QCOMPARE(frmMain->txtKod->count(), 0);
    search(QStringLiteral("15.11"));
    frmMain->acnExitExecute();
    QFile file(program.historyPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=15.11\r\n"));
}

void TestHistory::historySurvivesRestart()
{
    FreshProgram program;
    program.start();
    for (const char *code : {"first", "второй", " third "})
        search(QString::fromUtf8(code));
    frmMain->close();
    destroyWindows();

    program.start();
    QCOMPARE(listed(), (QStringList{" third ", "второй", "first"}));
    QCOMPARE(frmMain->txtKod->currentText(), QString());
}

void TestHistory::loadedBeforeTheSplash()
{
    FreshProgram program;
    program.start();
    search(QStringLiteral("15.11"));
    frmMain->close();
    destroyWindows();

    ModalCloser closer;
    program.start({});
    QTRY_VERIFY(closer.seen());
    QCOMPARE(closer.historyCountWhenShown, 1);
}

void TestHistory::unwritableFolderStillCloses()
{
    // A file where the configuration folder should be: no user, not even root, can write there.
    const QString blocked = m_folder->filePath(QStringLiteral("config"));
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
    FreshProgram program(blocked);
    program.start();
    search(QStringLiteral("15.11"));
    QSignalSpy closed(frmMain, &TfrmMain::closed);
    ModalCloser closer;
    frmMain->close();

    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
    QCOMPARE(closer.text, "Unable to write to " + blocked + "/vlOKVED");
    QVERIFY(!closer.informativeText.isEmpty());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frmMain->isVisible());
    QCOMPARE(frmMain->txtKod->count(), 1);
}

void TestHistory::destroyedWithoutClosing()
{
    FreshProgram program;
    program.start();
    search(QStringLiteral("15.11"));
    destroyWindows();
    QFile file(program.historyPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.contains("Visible=1\r\n"));
    QVERIFY(saved.contains("Item0=15.11\r\n"));
}

QTEST_MAIN(TestHistory)
#include "test_history.moc"
