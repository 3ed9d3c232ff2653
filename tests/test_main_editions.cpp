// SPDX-License-Identifier: MIT
// The main window's choice of edition and its per-code listing: reached by keyboard and mouse,
// the memo in each edition, the listing's block under it, and nothing of the window moved.
#include "core/edition.h"
#include "test_main_support.h"

#include "ui/main.h"
#include "ui/tree.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

QString memo()
{
    return mKod()->toPlainText();
}

// While it lives, acts on the first menu that pops up: `use` gets it, and the menu is closed
// afterwards if `use` left it open.
class MenuHandler {
public:
    explicit MenuHandler(std::function<void(QMenu *)> use) : m_use(std::move(use))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { act(); });
        m_poll.start(5);
    }

    bool seen = false;
    QString active; // the menu's highlighted entry when it came up

private:
    void act()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        m_poll.stop();
        seen = true;
        active = menu->activeAction() ? menu->activeAction()->text() : QString();
        m_use(menu);
        if (menu->isVisible())
            menu->close();
    }

    std::function<void(QMenu *)> m_use;
    QTimer m_poll;
};

// Opens the edition menu by the keyboard, as the user does, and moves `downs` entries down (up,
// when negative) before pressing Enter.
void chooseByKeys(Qt::Key key, int downs)
{
    MenuHandler handler([downs](QMenu *menu) {
        for (int i = 0; i < std::abs(downs); ++i)
            QTest::keyClick(menu, downs > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The mnemonic is a shortcut of the active window. Here the menu just closed may keep the
    // activation, as no window manager hands it back: the test does what one would.
    frmMain->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(frmMain));
    // QTest's own key clicks take Latin keys only; a Cyrillic one goes with its text.
    const QString text = key > 0xff ? QString(QChar(key)) : QString();
    QTest::sendKeyEvent(QTest::Press, txtKod()->lineEdit(), key, text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, txtKod()->lineEdit(), key, text, Qt::AltModifier);
    QVERIFY(handler.seen);
}

// How many entries down the edition menu, opened on edition `id`, the listing's entry is: past
// the editions after it and the separator, which the arrows pass.
int downsToListing(int id)
{
    const auto editions = okved::Edition::all();
    const auto chosen = std::find(editions.begin(), editions.end(), okved::Edition::byId(id));
    return static_cast<int>(editions.end() - chosen);
}

// Opens the menu with a click on the button and clicks the entry named `action`.
void chooseByMouse(const QString &action)
{
    MenuHandler handler([action](QMenu *menu) {
        auto *entry = menu->findChild<QAction *>(action);
        QVERIFY(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    QTest::mouseClick(btnEdition(), Qt::LeftButton);
    QVERIFY(handler.seen);
}

QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

const QString kMeat2001 = QStringLiteral("Производство мяса");
const QString kMeat2014 = QStringLiteral("Дубление и выделка кожи, выделка и крашение меха");

} // namespace

class TestMainEditions : public QObject {
    Q_OBJECT
private slots:
    void startsIn2001AndMovesNothing();
    void chooseEdition_data();
    void chooseEdition();
    void perCodeListing_data();
    void perCodeListing();
    void listingFollowsTheEditionAndGoesAgain();
    void searchFromElsewhere();
    void codeChosenInTheTree();
    void choicesSurviveARestart();
    void editionNotCarriedStartsIn2001();
};

// The default is the program as it always was; the new button sits in the free row and every
// control keeps its place.
void TestMainEditions::startsIn2001AndMovesNothing()
{
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    QCOMPARE(frmMain->edition().id(), 2001);
    QVERIFY(!frmMain->perCodeListing());
    QCOMPARE(btnEdition()->text(), QStringLiteral("&ОК 029-2001"));
    QCOMPARE(accessibleName(btnEdition()), QStringLiteral("Редакция классификатора: ОК 029-2001"));
    QCOMPARE(btnEdition()->focusPolicy(), Qt::NoFocus);
    search(QStringLiteral("15.11"));
    QCOMPARE(memo(), kMeat2001);

    const QList<std::pair<const char *, QRect>> controls = {
        {"Label1", {6, 4, 172, 13}},       {"txtKod", {4, 17, 197, 21}},
        {"Button1", {207, 15, 74, 25}},    {"Label2", {6, 38, 43, 13}},
        {"mKod", {4, 51, 277, 110}},       {"CoolBar1", {287, 0, 43, 162}},
        {"StatusBar1", {0, 162, 330, 19}},
    };
    const QRect button = btnEdition()->geometry();
    // Beside the memo's label, short of the spot between the code box and the memo where a click
    // on the window opens the tree.
    QVERIFY2(QRect(50, 38, 100, 13).contains(button), qPrintable(QString::number(button.x())));
    for (const auto &[name, place] : controls) {
        auto *control = frmMain->findChild<QWidget *>(name);
        QVERIFY2(control, name);
        // Labels may grow to their text where the font's stand-in is wider.
        if (QByteArray(name).startsWith("Label"))
            QCOMPARE(control->pos(), place.topLeft());
        else
            QCOMPARE(control->geometry(), place);
        QVERIFY2(!control->geometry().intersects(button), name);
    }
}

void TestMainEditions::chooseEdition_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("key");
    // The button's underlined letter is О; the same key is J in the Latin layout.
    QTest::newRow("Alt+О, Russian layout") << "keys" << int(Qt::Key(0x041E));
    QTest::newRow("Alt+J, Latin layout") << "keys" << int(Qt::Key_J);
    QTest::newRow("mouse") << "mouse" << 0;
}

// Choosing 2014 decodes the last search again in it, without a new history entry; choosing 2001
// brings back the text the memo has always shown.
void TestMainEditions::chooseEdition()
{
    QFETCH(QString, how);
    QFETCH(int, key);
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    search(QStringLiteral("15.11"));
    const auto choose = [&](int edition) {
        if (how == "keys") {
            // The menu comes up on the edition chosen; 2014 is the next entry down.
            chooseByKeys(Qt::Key(key), edition == 2014 ? 1 : -1);
        } else {
            chooseByMouse(QStringLiteral("acnEdition%1").arg(edition));
        }
    };
    choose(2014);
    QCOMPARE(frmMain->edition().id(), 2014);
    QCOMPARE(memo(), kMeat2014);
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11")});
    QCOMPARE(accessibleName(btnEdition()),
             QStringLiteral("Редакция классификатора: ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"));
    // The title is too wide for the row; the edition's name for its codes stands in.
    QCOMPARE(btnEdition()->text(), QStringLiteral("&ОКВЭД 2"));

    search(QStringLiteral("62.01, 1.1"));
    QCOMPARE(memo(), QStringLiteral("Разработка компьютерного программного обеспечения"));

    choose(2001);
    QCOMPARE(frmMain->edition().id(), 2001);
    QCOMPARE(memo(), QString());
    search(QStringLiteral("15.11"));
    QCOMPARE(memo(), kMeat2001);
    QVERIFY(frmMain->isVisible());
}

void TestMainEditions::perCodeListing_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decoded");    // the memo's text as without the listing
    QTest::addColumn<QStringList>("listed"); // lines of the block, in order

    const QString heading2001 =
        QStringLiteral("По кодам, ОК 029-2001 → ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025:");
    const QString notAVerdict = QStringLiteral(
        "Переходный ключ — это ключ, а не вердикт: где у кода несколько соответствий, подходящее "
        "зависит от того, чем на деле занимается предприятие.");
    QTest::newRow("several targets and a miss")
        << 2001 << "15.88; 99.99"
        << "Производство детского питания и диетических пищевых продуктов"
        << QStringList{heading2001,
                       "ОКВЭД: 15.88 Производство детского питания и диетических пищевых продуктов",
                       "→ ОКВЭД 2: 10.86 Производство детского питания и диетических пищевых "
                       "продуктов (основное соответствие)",
                       "99.99 — нет такого кода в ОК 029-2001", notAVerdict};
    QTest::newRow("withdrawn target")
        << 2001 << "74.20.36"
        << "Землеустройство"
        << QStringList{heading2001, "ОКВЭД: 74.20.36 Землеустройство",
                       "→ ОКВЭД 2: 71.12.46 Землеустройство (исключён из редакции)"};
    QTest::newRow("found by name")
        << 2001 << "60.10.2"
        << "Деятельность промышленного железнодорожного транспорта"
        << QStringList{heading2001,
                       "ОКВЭД: 60.10.2 Деятельность промышленного железнодорожного транспорта",
                       "→ переходный ключ этому коду соответствий не даёт"};
    QTest::newRow("2014, nothing decoded: the block alone")
        << 2014 << "99.99"
        << ""
        << QStringList{"По кодам, ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025 → ОК 029-2001:",
                       "99.99 — нет такого кода в ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"};
}

// The memo keeps its text as without the listing, then an empty line and the block; the block's
// lines come in order, possibly with others between them.
void TestMainEditions::perCodeListing()
{
    QFETCH(int, edition);
    QFETCH(QString, typed);
    QFETCH(QString, decoded);
    QFETCH(QStringList, listed);
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    if (edition != 2001)
        chooseByMouse(QStringLiteral("acnEdition%1").arg(edition));
    chooseByKeys(Qt::Key_J, downsToListing(edition));
    QVERIFY(frmMain->perCodeListing());
    search(typed);

    const QStringList lines = memo().split(u'\n');
    const qsizetype blockStart = decoded.isEmpty() ? 0 : 2;
    if (!decoded.isEmpty()) {
        QCOMPARE(lines.value(0), decoded);
        QCOMPARE(lines.value(1), QString());
    }
    QCOMPARE(lines.value(blockStart), listed.first());
    qsizetype at = blockStart;
    for (const QString &wanted : listed) {
        at = lines.indexOf(wanted, at);
        QVERIFY2(at >= 0, qPrintable(wanted));
    }
    if (QTest::currentDataTag() == QByteArray("found by name")) {
        const qsizetype nothing = lines.indexOf(listed.last());
        QVERIFY(lines.value(nothing + 1)
                    .endsWith(QStringLiteral("(найдено по названию, не по ключу)")));
    }
}

// Switched on after a search, the block comes for that search; the edition changed, it follows;
// switched off, the memo is the decoded text alone again.
void TestMainEditions::listingFollowsTheEditionAndGoesAgain()
{
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    search(QStringLiteral("15.11"));
    chooseByMouse(QStringLiteral("acnPerCodeListing"));
    QVERIFY(memo().startsWith(kMeat2001 + QStringLiteral("\n\nПо кодам, ОК 029-2001 →")));
    QVERIFY(memo().contains(QStringLiteral("\nОКВЭД: 15.11 Производство мяса\n"
                                           "→ ОКВЭД 2: 10.11 Переработка и консервирование мяса")));
    chooseByMouse(QStringLiteral("acnEdition2014"));
    QVERIFY(memo().startsWith(kMeat2014 + QStringLiteral("\n\nПо кодам, ОК 029-2014 (ОКВЭД 2)")));
    QVERIFY(memo().contains(QStringLiteral("\nОКВЭД 2: 15.11 ") + kMeat2014 + u'\n'));

    MenuHandler handler([](QMenu *menu) {
        auto *listing = menu->findChild<QAction *>(QStringLiteral("acnPerCodeListing"));
        QVERIFY(listing && listing->isChecked());
        for (int down = 0; down < downsToListing(2014); ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(txtKod()->lineEdit(), Qt::Key_J, Qt::AltModifier);
    QVERIFY(handler.seen);
    QCOMPARE(handler.active, QStringLiteral("ОК 029-2014 (ОКВЭД 2), ред. на 01.11.2025"));
    QVERIFY(!frmMain->perCodeListing());
    QCOMPARE(memo(), kMeat2014);
}

// The tree asks for a code in its edition: the window switches first. Without an edition the
// search keeps the one chosen.
void TestMainEditions::searchFromElsewhere()
{
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    frmMain->searchCode(okved::Edition::ok2014(), QStringLiteral("15.11"));
    QCOMPARE(frmMain->edition().id(), 2014);
    QCOMPARE(memo(), kMeat2014);
    QCOMPARE(btnEdition()->text(), QStringLiteral("&ОКВЭД 2"));
    frmMain->searchCode(QStringLiteral("15.11"));
    QCOMPARE(memo(), kMeat2014);
    frmMain->searchCode(okved::Edition::ok2001(), QStringLiteral("15.11"));
    QCOMPARE(memo(), kMeat2001);
    QCOMPARE(listed().size(), 3);
}

// A node chosen in the tree is decoded in the main window, in the tree's edition.
void TestMainEditions::codeChosenInTheTree()
{
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    emit frmTree->codeChosen(okved::Edition::ok2014(), QStringLiteral("15.11"));
    QCOMPARE(frmMain->edition().id(), 2014);
    QCOMPARE(memo(), kMeat2014);
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11")});
}

QByteArray historyFile(const FreshProgram &program)
{
    QFile file(program.historyPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both choices go into the history file's options when the window closes, and come back at the
// next start with the history.
void TestMainEditions::choicesSurviveARestart()
{
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    search(QStringLiteral("15.11"));
    chooseByMouse(QStringLiteral("acnEdition2014"));
    chooseByKeys(Qt::Key_J, downsToListing(2014));
    QVERIFY(frmMain->perCodeListing());
    frmMain->close();
    QVERIFY(historyFile(program).contains(
        "[Options]\r\nShowAbout=1\r\nEdition=2014\r\nPerCodeListing=1\r\n"));
    QVERIFY(historyFile(program).contains("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=15.11\r\n"));

    destroyWindows();
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    QCOMPARE(frmMain->edition().id(), 2014);
    QVERIFY(frmMain->perCodeListing());
    QCOMPARE(btnEdition()->text(), QStringLiteral("&ОКВЭД 2"));
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11")});
    search(QStringLiteral("15.11"));
    QVERIFY(memo().startsWith(kMeat2014 + QStringLiteral("\n\nПо кодам, ОК 029-2014 (ОКВЭД 2)")));
    MenuHandler handler([](QMenu *menu) {
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("acnEdition2014"))->isChecked());
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("acnEdition2001"))->isChecked());
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("acnPerCodeListing"))->isChecked());
    });
    QTest::keyClick(txtKod()->lineEdit(), Qt::Key_J, Qt::AltModifier);
    QVERIFY(handler.seen);

    // Back to the defaults, the file says so.
    chooseByMouse(QStringLiteral("acnEdition2001"));
    chooseByMouse(QStringLiteral("acnPerCodeListing"));
    frmMain->close();
    QVERIFY(historyFile(program).contains(
        "[Options]\r\nShowAbout=1\r\nEdition=2001\r\nPerCodeListing=0\r\n"));
}

// A file from some later version may name an edition this one does not carry.
void TestMainEditions::editionNotCarriedStartsIn2001()
{
    FreshProgram program;
    QFile file(program.historyPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[frmMain.txtKod_Items]\r\nCount=1\r\nItem0=15.11\r\n[Options]\r\nEdition=2031\r\n");
    file.close();
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    QCOMPARE(frmMain->edition().id(), 2001);
    QCOMPARE(btnEdition()->text(), QStringLiteral("&ОК 029-2001"));
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11")});
    search(QStringLiteral("15.11"));
    QCOMPARE(memo(), kMeat2001);
}

QTEST_MAIN(TestMainEditions)
#include "test_main_editions.moc"
