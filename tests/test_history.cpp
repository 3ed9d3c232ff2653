// SPDX-License-Identifier: MIT
// The search history file: what loads from files written by hand, by Windows or by an attacker,
// the exact text a save writes, the round trip of awkward entries, and the main window loading
// and saving it.
#include "cp1251.h"
#include "settings/historystore.h"
#include "test_main_support.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
    void writtenForWindows_data();
    void writtenForWindows();
    void saveIsBounded_data();
    void saveIsBounded();
    void ownFileOverTheCap_data();
    void ownFileOverTheCap();
    void foreignLinesLeaveNoRoom();
    void hostileCountIsBounded();
    void megabyteLine();
    void binaryGarbage();
    void notAFile_data();
    void notAFile();
    void unreadableFile();
    void interruptedSave_data();
    void interruptedSave();
    void failedRenameKeepsTheFile();
    void firstRunThenClose();
    void historySurvivesRestart();
    void loadedBeforeTheSplash();
    void unwritableFolderStillCloses();
    void interruptedSaveIsShown();
    void loadErrorIsShown();
    void longPasteSearchedSeventyTimes();
    void destroyedWithoutClosing();
    void cutEntryKeepsWholeCodes_data();
    void cutEntryKeepsWholeCodes();

private:
    QString path() const { return m_folder->filePath(QStringLiteral("vlOKVED")); }
    void write(const QByteArray &bytes) const;
    QByteArray read() const;
    okved::HistoryStore store() const { return okved::HistoryStore(path()); }
    std::optional<QStringList> loaded() const { return store().load().history; }

    std::unique_ptr<QTemporaryDir> m_folder;
};

Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

// While not 0, every rename() of this process fails with this errno: the last step of a save,
// where the new file takes the old one's place, refused.
std::atomic<int> g_renameError{0};

} // namespace

// This process's rename(), which Qt's own calls reach too: the system's, unless told to fail.
extern "C" int rename(const char *from, const char *to)
{
    if (const int error = g_renameError.load()) {
        errno = error;
        return -1;
    }
    using Rename = int (*)(const char *, const char *);
    static const auto system = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return system(from, to);
}

namespace {

QByteArray bytes(std::string_view utf8)
{
    return QByteArray::fromStdString(cp1251(utf8));
}

const okved::WindowPlacement kPlacement{0, 1, 96, {-1, -1}, {-1, -1}, {10, 20, 330, 201}, false};

// While it lives, no file of this process may grow past `bytes`, and a write past that fails with
// "File too large" rather than ending the process: a disk as good as full, for one process only.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = std::min(bytes, m_saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

// While it lives, this thread's file permissions hold even for root: the capabilities that let
// root read and search whatever it likes are out of effect (they stay permitted, and come back).
class PermissionsForRootToo {
public:
    PermissionsForRootToo()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionsForRootToo()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsForRootToo(const PermissionsForRootToo &) = delete;
    PermissionsForRootToo &operator=(const PermissionsForRootToo &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// Three searches of 2,000 characters: some 6 KB, more than a file system block and less than the
// write buffer of Qt's files.
QStringList longHistory()
{
    return {QString(2000, '1'), QString(2000, '2'), QString(2000, '3')};
}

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
    QTest::newRow("relative, which the desktop ignores")
        << QByteArray("cfg") << QDir::homePath() + "/.config/vlOKVED";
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
    QTest::newRow("count not a number")
        << QByteArray("[frmMain.txtKod_Items]\nCount=two\nItem0=a\n") << nothing;
    QTest::newRow("count with trailing garbage")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1x\nItem0=a\n") << nothing;
    QTest::newRow("count zero") << QByteArray("[frmMain.txtKod_Items]\nCount=0\nItem0=a\n")
                                << nothing;
    QTest::newRow("count negative")
        << QByteArray("[frmMain.txtKod_Items]\nCount=-3\nItem0=a\n") << nothing;
    QTest::newRow("count out of range")
        << QByteArray("[frmMain.txtKod_Items]\nCount=99999999999\nItem0=a\n") << nothing;
    QTest::newRow("count of 2, only Item0")
        << QByteArray("[frmMain.txtKod_Items]\nCount=2\nItem0=a\n")
        << std::optional(QStringList{"a", ""});
    QTest::newRow("count padded and signed")
        << QByteArray("[frmMain.txtKod_Items]\nCount=\t +2 \nItem1=b\nItem0=a\n")
        << std::optional(QStringList{"a", "b"});
    QTest::newRow("form version below 0")
        << QByteArray("[frmMain]\nFormVersion=-1\n[frmMain.txtKod_Items]\nCount=1\nItem0=a\n")
        << nothing;
    QTest::newRow("form version garbage reads as 0")
        << QByteArray("[frmMain]\nFormVersion=x\n[frmMain.txtKod_Items]\nCount=1\nItem0=a\n")
        << std::optional(QStringList{"a"});
    QTest::newRow("written the Windows way")
        << bytes("; настройки\r\n[Прочее]\r\nItem0=чужое\r\n[FRMMAIN]\r\nformversion=0\r\n\r\n"
                 "  [ frmMain.TXTKOD_items ]  \r\n  COUNT  =  2 \r\nitem0 = код ОКВЕД \r\nITEM1=\" "
                 " 15.11 \"\r\n")
        << std::optional(QStringList{"код ОКВЕД", "  15.11 "});
    QTest::newRow("lone CR line ends")
        << QByteArray("[frmMain.txtKod_Items]\rCount=2\rItem0=a\rItem1=b")
        << std::optional(QStringList{"a", "b"});
    QTest::newRow("first section and first key win")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1\nItem0=first\nItem0=second\n"
                      "[frmMain.txtKod_Items]\nCount=5\nItem0=third\n")
        << std::optional(QStringList{"first"});
    QTest::newRow("items of another section are not ours")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1\n[other]\nItem0=a\n")
        << std::optional(QStringList{""});
    // What the Windows profile functions make of values: blanks are space, tab, 0x0B, 0x0C and
    // 0x1A only; then one pair of matching quotes of either kind goes.
    QTest::newRow("quotes of both kinds, as Windows writes them") << QByteArray(
        "[frmMain.txtKod_Items]\nCount=6\nItem0=\"15.11\"\nItem1='01.1'\nItem2=  ' 01.1 ' \t\n"
        "Item3=''01.1''\nItem4='01.1\"\nItem5='\n")
                                                                  << std::optional(QStringList{
                                                                         "15.11", "01.1", " 01.1 ",
                                                                         "'01.1'", "'01.1\"", "'"});
    QTest::newRow("the blanks Windows trims")
        << QByteArray("[frmMain.txtKod_Items]\nCount=1\nItem0=\x1a\x0b\x0c 15.11\t\x1a\n")
        << std::optional(QStringList{"15.11"});
    QTest::newRow("other control bytes stay")
        << QByteArray("[frmMain.txtKod_Items]\nCount=2\nItem0=\x01 15.11\x1f\nItem1= \x7f\n")
        << std::optional(QStringList{"\x01 15.11\x1f", "\x7f"});
}

void TestHistory::load()
{
    QFETCH(QByteArray, file);
    QFETCH(std::optional<QStringList>, loaded);
    if (!file.isEmpty())
        write(file);
    const okved::HistoryLoad result = store().load();
    QCOMPARE(result.history, loaded);
    QVERIFY(!result.error);
}

void TestHistory::saveWritesTheLayout()
{
    write("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=old\r\n");
    QCOMPARE(store().save({"third", "second", "first"}, kPlacement), std::nullopt);
    QCOMPARE(read(),
             QByteArray("[frmMain]\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\nPixelsPerInch=96\r\n"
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
    QCOMPARE(loaded(), std::nullopt);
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
    QCOMPARE(loaded(), std::optional(QStringList{"new"}));
}

void TestHistory::roundTrip_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("loaded");
    const auto same = [](const char *name, const QString &entry) {
        QTest::newRow(name) << entry << entry;
    };
    same("leading spaces", "  15.11");
    same("trailing spaces", "15.11  ");
    same("only spaces", "   ");
    same("tab at the end", "15.11\t");
    same("quoted", "\"15.11\"");
    same("quoted with spaces inside", "\" 15.11 \"");
    same("one quote", "\"");
    same("two quotes", "\"\"");
    same("quote at the start only", "\"15.11");
    same("single-quoted", "'15.11'");
    same("single-quoted with spaces inside", "' 15.11 '");
    same("single quotes twice", "''15.11''");
    same("one single quote", "'");
    same("quotes that do not match", "'15.11\"");
    same("Ctrl-Z at the start",
         "\x1a"
         "15.11");
    same("control byte at the end", "15.11\x01");
    same("vertical tab and form feed", "\v15.11\f");
    same("equals signs", "a=b==c");
    same("semicolon first", "; 15.11");
    same("a section header", "[frmMain.txtKod_Items]");
    same("Cyrillic", "код ОКВЕД 15.11");
    QTest::newRow("missing from Windows-1251") << "15.11 中"
                                               << "15.11 ?";
    QTest::newRow("line breaks cannot add keys") << "x\r\n[frmMain.txtKod_Items]\nCount=99"
                                                 << "x  [frmMain.txtKod_Items] Count=99";
}

void TestHistory::roundTrip()
{
    QFETCH(QString, entry);
    QFETCH(QString, loaded);
    QCOMPARE(store().save({entry, "next"}, kPlacement), std::nullopt);
    QCOMPARE(this->loaded(), std::optional(QStringList{loaded, "next"}));
}

// The lines as saved, for a reader that follows the Windows rules: it must get the typed text back.
void TestHistory::writtenForWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "15.11" << QByteArray("Item0=15.11\r\n");
    QTest::newRow("single quotes") << "'15.11'" << QByteArray("Item0=\"'15.11'\"\r\n");
    QTest::newRow("double quotes") << "\"15.11\"" << QByteArray("Item0=\"\"15.11\"\"\r\n");
    QTest::newRow("leading tab") << "\t15.11" << QByteArray("Item0=\"\t15.11\"\r\n");
    QTest::newRow("unmatched quotes need none") << "'15.11" << QByteArray("Item0='15.11\r\n");
}

void TestHistory::writtenForWindows()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, line);
    QCOMPARE(store().save({entry}, kPlacement), std::nullopt);
    QVERIFY2(read().endsWith("Count=1\r\n" + line), read().constData());
}

// Whatever a save writes stays far below the size a load accepts, and comes back: the newest
// entries, each stored whole or visibly cut.
void TestHistory::saveIsBounded_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("length");
    QTest::newRow("a 32,000-character paste searched 70 times") << 70 << 32000;
    QTest::newRow("more entries than are kept") << okved::HistoryStore::kMaxEntries + 50 << 5;
    QTest::newRow("as long as is stored") << 1 << okved::HistoryStore::kMaxEntryBytes;
    QTest::newRow("one character longer") << 1 << okved::HistoryStore::kMaxEntryBytes + 1;
}

void TestHistory::saveIsBounded()
{
    QFETCH(int, entries);
    QFETCH(int, length);
    // Newest first; each entry tells its age by its first characters, and blanks at its cut end
    // must not go missing either.
    QStringList history;
    for (int i = 0; i < entries; ++i)
        history.append(QString::number(i).leftJustified(length, ' '));
    QCOMPARE(store().save(history, kPlacement), std::nullopt);
    QVERIFY(read().size() < okved::HistoryStore::kMaxFileSize / 4);

    const int kept = std::min(entries, okved::HistoryStore::kMaxEntries);
    // The file holds no more than is kept, whatever a load, which stops at kMaxEntries by itself,
    // would make of it.
    const QByteArray file = read();
    QVERIFY(file.contains("\r\nCount=" + QByteArray::number(kept) + "\r\n"));
    QVERIFY(file.contains("\r\nItem" + QByteArray::number(kept - 1) + "="));
    QVERIFY(!file.contains("\r\nItem" + QByteArray::number(kept) + "="));
    const int storedLength = std::min(length, okved::HistoryStore::kMaxEntryBytes);
    QStringList expected = history.mid(0, kept);
    if (length > okved::HistoryStore::kMaxEntryBytes)
        for (QString &entry : expected)
            entry = entry.left(storedLength - 1) + QChar(0x2026);
    QCOMPARE(loaded(), std::optional(expected));
    // The file the save left is one the next save writes over.
    QCOMPARE(store().save({"15.11"}, kPlacement), std::nullopt);
    QCOMPARE(loaded(), std::optional(QStringList{"15.11"}));
}

// A file of nothing but the history, however large an older version or a hand edit made it, is
// read and written over; what it says survives, its size does not.
void TestHistory::ownFileOverTheCap_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("history");
    QByteArray older(
        "[frmMain]\r\nFormVersion=0\r\nVisible=0\r\n[frmMain.txtKod_Items]\r\nCount=70\r\n");
    QStringList olderHistory;
    for (int i = 0; i < 70; ++i) {
        olderHistory.append(QString::number(i).leftJustified(32000, '7'));
        older += "Item" + QByteArray::number(i) + "=" + olderHistory.back().toLatin1() + "\r\n";
    }
    QTest::newRow("written by an older version, 2.2 MB") << older << olderHistory;
    QTest::newRow("LF line ends and blank lines, 1.1 MB")
        << "[frmMain]\nFormVersion=0\n" + QByteArray(1100000, '\n')
            + "[frmMain.txtKod_Items]\nCount=2\nItem0=15.11\nItem1=01.1\n"
        << QStringList{"15.11", "01.1"};
}

void TestHistory::ownFileOverTheCap()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, history);
    write(file);
    const okved::HistoryLoad first = store().load();
    QVERIFY(!first.error);
    QCOMPARE(first.history, std::optional(history));
    QCOMPARE(store().save(history, kPlacement), std::nullopt);
    QVERIFY(read().size() < okved::HistoryStore::kMaxFileSize / 4);
    const okved::HistoryLoad second = store().load();
    QVERIFY(!second.error);
    QCOMPARE(second.history->size(), history.size());
    QCOMPARE(second.history->front().left(32), history.front().left(32));
}

// Someone else's lines are kept, and so much of them that the file would grow past what a load
// accepts leaves it as it is: the save says so rather than write a file it could not read back.
void TestHistory::foreignLinesLeaveNoRoom()
{
    const QByteArray file = bytes("[Прочее]\n") + QByteArray(1100000, '\n')
        + "[frmMain.txtKod_Items]\nCount=1\nItem0=old\n";
    write(file);
    QCOMPARE(loaded(), std::optional(QStringList{"old"}));
    const std::optional<okved::HistoryError> error = store().save({"15.11"}, kPlacement);
    QVERIFY(error);
    QCOMPARE(error->message, "Unable to write to " + path());
    QCOMPARE(read(), file);
}

// Two billion entries would take the program down: a load takes no more than a save writes.
void TestHistory::hostileCountIsBounded()
{
    QByteArray file("[frmMain.txtKod_Items]\nCount=2147483647\nItem0=a\n");
    file.append(QByteArray(2000000, '\n'));
    file.append("Item99=z\nItem100=past the last\n");
    write(file);
    const std::optional<QStringList> history = loaded();
    QVERIFY(history);
    QCOMPARE(history->size(), okved::HistoryStore::kMaxEntries);
    QCOMPARE(history->front(), "a");
    QCOMPARE(history->back(), "z");
    QCOMPARE(store().save(*history, kPlacement), std::nullopt);
    QVERIFY(read().size() < 4096);
}

void TestHistory::megabyteLine()
{
    // No save writes such a line: it comes back cut, and visibly so.
    write("[frmMain.txtKod_Items]\r\nCount=2\r\nItem0=" + QByteArray(1 << 20, '7')
          + "\r\nItem1=15.11\r\n");
    const std::optional<QStringList> history = loaded();
    QVERIFY(history);
    QCOMPARE(history->size(), 2);
    QVERIFY(history->front().size() < 100000);
    QCOMPARE(history->front(), QString(history->front().size() - 1, '7') + QChar(0x2026));
    QCOMPARE(history->back(), "15.11");

    // A file far larger than any history that holds something else is not read, and not
    // overwritten either.
    const QByteArray huge =
        "; notes\r\n[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=" + QByteArray(3 << 20, 'x');
    write(huge);
    const okved::HistoryLoad load = store().load();
    QVERIFY(load.error);
    QCOMPARE(load.error->message, "Unable to read " + path());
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
    QCOMPARE(loaded(), std::optional(QStringList{"15.11"}));
    QCOMPARE(store().save({"a"}, kPlacement), std::nullopt);
    // The garbage is kept: its first line comes back as it was.
    const auto lineEnd =
        std::find_if(garbage.begin(), garbage.end(), [](char c) { return c == '\r' || c == '\n'; });
    QVERIFY(read().startsWith(garbage.left(lineEnd - garbage.begin()) + "\r\n"));
    QCOMPARE(loaded(), std::optional(QStringList{"a"}));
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
    const okved::HistoryLoad load = store().load();
    QCOMPARE(load.history, std::nullopt);
    QVERIFY(load.error);
    QCOMPARE(load.error->message, "Unable to read " + path());
    const std::optional<okved::HistoryError> error = store().save({"15.11"}, kPlacement);
    QVERIFY(error);
    QCOMPARE(error->message, "Unable to write to " + path());
    QVERIFY(!QFileInfo(path()).isFile());
}

// A file that is there but cannot be read is reported, and left as it is: a save would write it
// over with what little is known of it. Root reads any file, so it is made to mind the
// permissions first.
void TestHistory::unreadableFile()
{
    write("[frmMain.txtKod_Items]\nCount=1\nItem0=15.11\n[mine]\nkey=1\n");
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    {
        const PermissionsForRootToo minding;
        if (QFile file(path()); file.open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
        const okved::HistoryLoad load = store().load();
        QCOMPARE(load.history, std::nullopt);
        QVERIFY(load.error);
        QVERIFY(!load.error->reason.isEmpty());
        QVERIFY(store().save({"a"}, kPlacement));
    }
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(read().contains("[mine]"));
}

// A save that the disk cuts short fails and leaves the file as it was, however little was
// written: nothing written, less than a block, more than a block.
void TestHistory::interruptedSave_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing fits") << 0;
    QTest::newRow("200 bytes fit") << 200;
    QTest::newRow("5,000 bytes fit") << 5000;
}

void TestHistory::interruptedSave()
{
    QFETCH(int, limit);
    QCOMPARE(store().save({"15.11"}, kPlacement), std::nullopt);
    const QByteArray old = read();
    std::optional<okved::HistoryError> error;
    {
        const FileSizeLimit full(limit);
        error = store().save(longHistory(), kPlacement);
    }
    QVERIFY(error);
    QCOMPARE(error->message, "Unable to write to " + path());
    QCOMPARE(error->reason, qt_error_string(EFBIG));
    QCOMPARE(read(), old);
    // Nothing of the new file stays behind either.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vlOKVED"});
    QCOMPARE(store().save(longHistory(), kPlacement), std::nullopt);
    QCOMPARE(loaded(), std::optional(longHistory()));
}

// The new file is written whole, but the rename that would put it in the old one's place fails:
// the save says so, with the system's reason, and the old file stays, with nothing beside it.
void TestHistory::failedRenameKeepsTheFile()
{
    QCOMPARE(store().save({"15.11"}, kPlacement), std::nullopt);
    const QByteArray old = read();
    g_renameError = EACCES;
    const std::optional<okved::HistoryError> error = store().save({"01.11"}, kPlacement);
    g_renameError = 0;
    QVERIFY(error);
    QVERIFY2(error->reason.contains(qt_error_string(EACCES)), qPrintable(error->reason));
    QCOMPARE(read(), old);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vlOKVED"});
    QCOMPARE(loaded(), std::optional(QStringList{"15.11"}));
}

void TestHistory::firstRunThenClose()
{
    FreshProgram program;
    program.start();
    QCOMPARE(txtKod()->count(), 0);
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
    QCOMPARE(txtKod()->currentText(), QString());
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
    QCOMPARE(txtKod()->count(), 1);
}

// On a full disk the window tells the user the history was not saved, closes, and the history
// file keeps what it had.
void TestHistory::interruptedSaveIsShown()
{
    FreshProgram program;
    const auto stored = [&program] {
        QFile file(program.historyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    program.start();
    search(QStringLiteral("15.11"));
    frmMain->close();
    destroyWindows();
    const QByteArray old = stored();
    QVERIFY(old.contains("Item0=15.11"));

    program.start();
    for (const QString &entry : longHistory()) {
        txtKod()->lineEdit()->setText(entry);
        QTest::keyClick(txtKod()->lineEdit(), Qt::Key_Return);
    }
    QSignalSpy closed(frmMain, &TfrmMain::closed);
    ModalCloser closer;
    {
        const FileSizeLimit full(200);
        frmMain->close();
    }
    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.text, "Unable to write to " + program.historyPath());
    QCOMPARE(closer.informativeText, qt_error_string(EFBIG));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(stored(), old);
}

// A history that cannot be read is reported in the error box when the window comes up, and the
// window goes on: it searches, and its close saves once the way is clear.
void TestHistory::loadErrorIsShown()
{
    FreshProgram program;
    QVERIFY(QDir().mkdir(program.historyPath()));
    ModalCloser closer;
    program.start();
    QTRY_VERIFY(closer.seen());
    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
    QCOMPARE(closer.text, "Unable to read " + program.historyPath());
    QCOMPARE(closer.informativeText, QStringLiteral("Это не обычный файл."));
    QVERIFY(frmMain->isVisible());
    QCOMPARE(txtKod()->count(), 0);

    search(QStringLiteral("15.11"));
    QVERIFY(mKod()->toPlainText().contains(QStringLiteral("Производство мяса")));
    QVERIFY(QDir().rmdir(program.historyPath()));
    frmMain->close();
    QFile file(program.historyPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith("Count=1\r\nItem0=15.11\r\n"));
}

// The search and the list keep the whole text; only the stored copy is cut, and the history is
// there at the next start, and the start after that.
void TestHistory::longPasteSearchedSeventyTimes()
{
    FreshProgram program;
    program.start();
    // Blanks keep the 70 searches quick; what matters is the length.
    const QString paste = QStringLiteral("15.11").leftJustified(32000, ' ');
    for (int i = 0; i < 70; ++i) {
        txtKod()->lineEdit()->setText(paste);
        QTest::keyClick(txtKod()->lineEdit(), Qt::Key_Return);
    }
    QCOMPARE(txtKod()->count(), 70);
    QCOMPARE(txtKod()->itemText(0), paste);
    QVERIFY(mKod()->toPlainText().startsWith(QStringLiteral("Производство мяса")));
    frmMain->close();
    destroyWindows();
    QVERIFY(QFileInfo(program.historyPath()).size() < okved::HistoryStore::kMaxFileSize / 4);

    const QString stored = paste.left(okved::HistoryStore::kMaxEntryBytes - 1) + QChar(0x2026);
    for (int run = 0; run < 2; ++run) {
        ModalCloser closer;
        program.start();
        QCOMPARE(listed(), QStringList(70, stored));
        frmMain->close();
        QVERIFY(!closer.seen());
        destroyWindows();
    }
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

// A list too long to store is cut where a code ends: what comes back holds only codes typed whole,
// never the first characters of one (15.5 of 15.51.13), which choosing the entry would decode.
void TestHistory::cutEntryKeepsWholeCodes_data()
{
    QTest::addColumn<int>("codeStart");
    QTest::addColumn<int>("keptLength");
    const int cut = okved::HistoryStore::kMaxEntryBytes - 1;
    QTest::newRow("the cut falls inside the code") << cut - 4 << cut - 4;
    QTest::newRow("the code ends at the cut") << cut - 8 << cut;
    QTest::newRow("the code starts at the cut") << cut << cut;
}

void TestHistory::cutEntryKeepsWholeCodes()
{
    QFETCH(int, codeStart);
    QFETCH(int, keptLength);
    // Some 3,250 characters: "15.33, " again and again, blanks up to where 15.51.13 starts, and
    // more codes after it.
    QString typed = QStringLiteral("15.33, ").repeated(codeStart / 7);
    typed = typed.leftJustified(codeStart, ' ') + QStringLiteral("15.51.13");
    while (typed.size() < 3250)
        typed += QStringLiteral(", 15.11");
    QCOMPARE(store().save({typed}, kPlacement), std::nullopt);

    const std::optional<QStringList> history = loaded();
    QVERIFY(history && history->size() == 1);
    const QString stored = history->front();
    QCOMPARE(stored, typed.left(keptLength) + QChar(0x2026));
    static const QRegularExpression code(QStringLiteral("[0-9.]+"));
    for (QRegularExpressionMatchIterator each = code.globalMatch(stored); each.hasNext();) {
        const QString found = each.next().captured();
        QVERIFY2(found == "15.33" || found == "15.51.13" || found == "15.11", qPrintable(found));
    }
}

QTEST_MAIN(TestHistory)
#include "test_history.moc"
