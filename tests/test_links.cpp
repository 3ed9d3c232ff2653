// SPDX-License-Identifier: MIT
// Opening the maker's addresses: the system's opener run by the program, with stand-ins on the
// PATH that succeed, fail or cannot start, and Qt's own opening where there is none.
#include "test_main_support.h"
#include "ui/links.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Remembers the addresses Qt hands it, in place of a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

// Puts its folder, and nothing else, on the PATH while it lives.
class PathOf {
public:
    explicit PathOf(const QString &folder) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~PathOf() { qputenv("PATH", m_saved); }
    PathOf(const PathOf &) = delete;
    PathOf &operator=(const PathOf &) = delete;

private:
    QByteArray m_saved;
};

QList<QProcess *> runningOpeners()
{
    return QCoreApplication::instance()->findChildren<QProcess *>();
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void openerTellsItsOutcome_data();
    void openerTellsItsOutcome();
    void unstartableOpener();
    void addressIsOneArgument();
    void otherAddressesAreRefused_data();
    void otherAddressesAreRefused();
    void withoutOpenerQtOpens();

private:
    // An xdg-open alone in its folder (the PATH of the test) that writes its arguments beside
    // itself, one a line after their number, waits until the test lets it go (or five seconds),
    // then does `ending`.
    void makeOpener(const QByteArray &ending, const QByteArray &interpreter = "/bin/sh");
    QString besideOpener(const QString &name) const { return m_folder->filePath(name); }
    QByteArray argumentsSeen() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QWidget m_window;
};

void TestLinks::initTestCase()
{
    setUpApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    m_window.resize(200, 100);
    m_window.show();
}

void TestLinks::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
}

void TestLinks::makeOpener(const QByteArray &ending, const QByteArray &interpreter)
{
    QFile script(besideOpener(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!" + interpreter
                 + "\n"
                   "printf '%s\\n' \"$#\" \"$@\" > \"${0%/*}/arguments\"\n"
                   "i=0\n"
                   "while [ ! -e \"${0%/*}/go\" ] && [ $i -lt 500 ]; do\n"
                   "    /bin/sleep 0.01; i=$((i + 1))\n"
                   "done\n"
                 + ending + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

QByteArray TestLinks::argumentsSeen() const
{
    QFile file(besideOpener(QStringLiteral("arguments")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// xdg-open exits 3 when no browser or mail program is set up and 4 when the action fails; a
// stand-in killed, or one that cannot start, fails as well. Only success is silent.
void TestLinks::openerTellsItsOutcome_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("told");
    const QString site = QStringLiteral("https://volmerick.example/");
    const QString mail = QStringLiteral("mailto:support@volmerick.example?subject=Вопрос ОКОНХ");
    QTest::newRow("opened") << QByteArray("exit 0") << site << false;
    QTest::newRow("mail opened") << QByteArray("exit 0") << mail << false;
    QTest::newRow("no browser set up") << QByteArray("exit 3") << site << true;
    QTest::newRow("no mail program set up") << QByteArray("exit 3") << mail << true;
    QTest::newRow("action failed") << QByteArray("exit 4") << site << true;
    QTest::newRow("killed") << QByteArray("kill -9 $$") << site << true;
}

void TestLinks::openerTellsItsOutcome()
{
    QFETCH(QByteArray, ending);
    QFETCH(QString, address);
    QFETCH(bool, told);
    makeOpener(ending);
    const PathOf path(m_folder->path());
    ModalCloser closer;
    openAddress(QUrl(address), &m_window);

    // The click is over while the opener still runs: nothing waits for it.
    QCOMPARE(runningOpeners().size(), 1);
    QVERIFY(runningOpeners().constFirst()->state() != QProcess::NotRunning);
    QVERIFY(!closer.seen());
    QTRY_VERIFY(!argumentsSeen().isEmpty());
    QVERIFY(QFile(besideOpener(QStringLiteral("go"))).open(QIODevice::WriteOnly));
    QTRY_VERIFY(runningOpeners().isEmpty());

    QCOMPARE(argumentsSeen(), "1\n" + QUrl(address).toEncoded() + "\n");
    QCOMPARE(closer.seen(), told);
    if (told) {
        QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
        QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
        QVERIFY2(closer.text.endsWith('\n' + address), qPrintable(closer.text));
        QVERIFY(closer.textFlags.testFlag(Qt::TextSelectableByMouse));
    }
}

// An opener that cannot be started (its interpreter is missing) fails as loudly.
void TestLinks::unstartableOpener()
{
    makeOpener("exit 0", "/nonexistent/sh");
    const PathOf path(m_folder->path());
    const QUrl address(QStringLiteral("https://volmerick.example/okato/"));
    ModalCloser closer;
    openAddress(address, &m_window);
    QTRY_VERIFY(closer.seen());
    QVERIFY2(closer.text.endsWith('\n' + address.toDisplayString()), qPrintable(closer.text));
    QTRY_VERIFY(runningOpeners().isEmpty());
    QVERIFY(argumentsSeen().isEmpty());
}

// The address reaches the opener as one argument, never through a shell that would read what
// it holds as commands.
void TestLinks::addressIsOneArgument()
{
    makeOpener("exit 0");
    const PathOf path(m_folder->path());
    const QUrl address(QStringLiteral("https://volmerick.example/?q=$(a);b c&d|e'f"));
    QVERIFY(address.isValid());
    QVERIFY(QFile(besideOpener(QStringLiteral("go"))).open(QIODevice::WriteOnly));
    ModalCloser closer;
    openAddress(address, &m_window);
    QTRY_VERIFY(runningOpeners().isEmpty());
    QCOMPARE(argumentsSeen(), "1\n" + address.toEncoded() + "\n");
    QVERIFY(!closer.seen());
}

void TestLinks::otherAddressesAreRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a file") << "file:///etc/passwd";
    QTest::newRow("an option to the opener") << "--help";
    QTest::newRow("another program's scheme") << "javascript:alert(1)";
}

void TestLinks::otherAddressesAreRefused()
{
    QFETCH(QString, address);
    makeOpener("exit 0");
    const PathOf path(m_folder->path());
    ModalCloser closer;
    openAddress(QUrl(address), &m_window);
    QTRY_VERIFY(closer.seen());
    QVERIFY2(closer.text.endsWith('\n' + QUrl(address).toDisplayString()), qPrintable(closer.text));
    QVERIFY(runningOpeners().isEmpty());
    QVERIFY(argumentsSeen().isEmpty());
}

// With no xdg-open on the PATH, Qt opens the address; where Qt cannot either (the offscreen
// platform opens nothing), the box tells the user.
void TestLinks::withoutOpenerQtOpens()
{
    const PathOf path(m_folder->path());
    const QUrl address(QStringLiteral("https://volmerick.example/okp/"));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    {
        ModalCloser closer;
        openAddress(address, &m_window);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(recorder.opened, QList<QUrl>{address});
        QVERIFY(!closer.seen());
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support")));
    ModalCloser closer;
    openAddress(address, &m_window);
    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QVERIFY2(closer.text.endsWith('\n' + address.toDisplayString()), qPrintable(closer.text));
    QVERIFY(runningOpeners().isEmpty());
}

QTEST_MAIN(TestLinks)
#include "test_links.moc"
