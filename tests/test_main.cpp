// SPDX-License-Identifier: MIT
// The main window driven as the user drives it: typing into the code box, Enter, the buttons, the
// tool strip, the status bar, the start-up switch.
#include "test_main_support.h"
#include "ui/about.h"
#include "ui/contrast.h"
#include "ui/info.h"
#include "ui/maker.h"
#include "ui/tree.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

// Drives the main window with simulated keys, clicks and pastes, then checks what the user would
// see: the memo, the code box with its history, the windows in front and the modal boxes. Each
// test builds a FreshProgram and starts it, so no test counts on what an earlier one typed. A
// ModalCloser is set up before the action that may raise a modal window and is read afterwards.
// The test slots reach the windows through shared globals such as frmMain and frmTree. For web
// addresses, a recorder takes the browser's place as Qt's handler for https.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they came. The test compares the whole list, so an address opened
    // twice fails as surely as a wrong one.
    QList<QUrl> opened;
public slots:
    // Qt calls this slot by its name, given as the string "open" to setUrlHandler. Renaming it or
    // changing its parameter still compiles, but the handler is then not found at run time.
    void open(const QUrl &url) { opened.append(url); }
};

// Qt Test runs the private slots in the order they are declared, with initTestCase once before the
// rest. A slot ending in _data supplies the rows for the slot of the same name without the ending,
// so the two must be renamed together.
class TestMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void search_data();
    void search();
    void searchKeys_data();
    void searchKeys();
    void searchRepeated();
    void blankInput_data();
    void blankInput();
    void pastedLineBreakBecomesSpace();
    void longPasteIsSearchedWhole();
    void startupSwitch_data();
    void startupSwitch();
    void splashChoiceSurvivesARestart();
    void focusAndTabOrder();
    void fixedWindow();
    void captionsStandAsGiven_data();
    void captionsStandAsGiven();
    void shortcuts_data();
    void shortcuts();
    void boxesAnnouncedByTheirLabels();
    void labelsReadOnAnyScheme();
    void toolButtons_data();
    void toolButtons();
    void openWindowComesForward_data();
    void openWindowComesForward();
    void surfaceClick_data();
    void surfaceClick();
    void statusBarOpensSite();
    void statusBarTellsWhenNothingOpens();
};

namespace {

// The tool strip's buttons, top to bottom, by the action each carries.
QToolButton *toolButtonOf(const QString &action)
{
    // The position in this list gives the button's number: acnAbout is at index 2, so it is looked
    // for as ToolButton3. A button added to the strip needs its action added here at the same
    // place.
    const QStringList actions = {"acnTree", "acnInfo", "acnAbout", "acnExit"};
    const QString name = QStringLiteral("ToolButton%1").arg(actions.indexOf(action) + 1);
    auto *button = frmMain->findChild<QToolButton *>(name);
    // A button found under the expected name but carrying another action counts as not found. A
    // reordered strip therefore gives null instead of the wrong button.
    return button && button->defaultAction()->objectName() == action ? button : nullptr;
}

QWidget *topLevelNamed(const QString &name)
{
    // Qt lists hidden top-level windows here too, so a window can be found by its object name
    // before anything has opened it.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

} // namespace

void TestMain::initTestCase()
{
    // QCoreApplication::instance() is typed as the base class, hence the cast. The object itself
    // is the QApplication that QTEST_MAIN creates before any slot runs.
    setUpApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

void TestMain::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one code") << "15.11"
                              << "Производство мяса";
    // Input without a code still counts as a search: the memo is emptied, yet the typed text goes
    // into the history.
    QTest::newRow("three Latin letters clear the memo") << "abc"
                                                        << "";
    // The spaces do not disturb the decoding, but the history and the box must keep them exactly
    // as typed.
    QTest::newRow("kept untrimmed") << "  15.11 "
                                    << "Производство мяса";
    // The word before the codes leaves no trace in the memo. The two names come in the order
    // typed, joined by a comma and two spaces; the further run of spaces belongs to the second
    // name.
    QTest::newRow("Cyrillic around a list")
        << "код 15.11; 01"
        << "Производство мяса,  01       "
           "СЕЛЬСКОЕ ХОЗЯЙСТВО, ОХОТА И ПРЕДОСТАВЛЕНИЕ УСЛУГ В ЭТИХ ОБЛАСТЯХ";
}

// Each search starts from a memo filled by an earlier one, so that clearing it shows.
void TestMain::search()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FreshProgram program;
    // The calls to the search helper need the leading ::, because inside this class the plain name
    // means the test slot.
    program.start();
    ::search(QStringLiteral("15.11"));
    QCOMPARE(mKod()->toPlainText(), QStringLiteral("Производство мяса"));

    ::search(typed);
    QCOMPARE(mKod()->toPlainText(), shown);
    // The newest search stands first in the history, above the one that filled the memo.
    QCOMPARE(listed(), (QStringList{typed, QStringLiteral("15.11")}));
    QCOMPARE(txtKod()->currentText(), typed);
}

// Keys and modifiers travel as plain int, which Qt Test can store without further registration;
// searchKeys casts them back to their Qt types.
void TestMain::searchKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+Enter")
        << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("Tab does not search") << int(Qt::Key_Tab) << int(Qt::NoModifier);
}

void TestMain::searchKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FreshProgram program;
    program.start();
    typeText(txtKod()->lineEdit(), QStringLiteral("15.11"));
    QTest::keyClick(txtKod()->lineEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Tab is the one row that must not search. As the program has just started, its history and
    // memo are then still empty.
    const bool searched = key != Qt::Key_Tab;
    QCOMPARE(listed(), searched ? QStringList{QStringLiteral("15.11")} : QStringList());
    QCOMPARE(mKod()->toPlainText(), searched ? QStringLiteral("Производство мяса") : QString());
}

void TestMain::searchRepeated()
{
    FreshProgram program;
    program.start();
    for (int i = 0; i < 3; ++i)
        ::search(QStringLiteral("15.11"));
    // Repeated searches are not merged: three equal searches leave three equal entries.
    QCOMPARE(listed(), QStringList(3, QStringLiteral("15.11")));

    // The button searches just as Enter does.
    QTest::mouseClick(Button1(), Qt::LeftButton);
    // The box still holds the last code after a search, so the click needs no typing and adds a
    // fourth entry.
    QCOMPARE(listed().size(), 4);
}

void TestMain::blankInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("empty, button") << "" << true;
    QTest::newRow("spaces, Enter") << "   " << false;
}

void TestMain::blankInput()
{
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    FreshProgram program;
    program.start();
    ::search(QStringLiteral("15.11"));

    QLineEdit *edit = txtKod()->lineEdit();
    // The earlier search leaves its code in the box. Without clearing it, the row that types
    // nothing would search for 15.11 again and no message would come.
    edit->clear();
    typeText(edit, typed);
    // The closer has to exist before the click or key press, since a modal box can hold that call
    // until something closes it.
    ModalCloser closer;
    if (byButton)
        QTest::mouseClick(Button1(), Qt::LeftButton);
    else
        QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
    QCOMPARE(closer.text, QStringLiteral("Сначала необходимо ввести код ОКВЕД."));
    QCOMPARE(closer.buttonText, QStringLiteral("ОК"));
    // A refused search changes nothing: the history, the memo and the typed text, spaces included,
    // stay as they were.
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11")});
    QCOMPARE(mKod()->toPlainText(), QStringLiteral("Производство мяса"));
    QCOMPARE(txtKod()->currentText(), typed);
}

void TestMain::pastedLineBreakBecomesSpace()
{
    FreshProgram program;
    program.start();
    QGuiApplication::clipboard()->setText(QStringLiteral("15.11\r\n15.12\n"));
    txtKod()->lineEdit()->paste();
    // A \r\n pair becomes one space, not two, and the line break at the end becomes a space that
    // is kept.
    QCOMPARE(txtKod()->currentText(), QStringLiteral("15.11 15.12 "));
    QTest::keyClick(txtKod()->lineEdit(), Qt::Key_Return);
    QCOMPARE(listed(), QStringList{QStringLiteral("15.11 15.12 ")});
    // The space left by the line break must still separate the codes; otherwise 15.12 would not
    // appear as a second item after the comma.
    QVERIFY(mKod()->toPlainText().startsWith(QStringLiteral("Производство мяса,  15.12")));
}

void TestMain::longPasteIsSearchedWhole()
{
    FreshProgram program;
    program.start();
    // Each "15.11 " is 6 characters, so the paste is 60,000 long. A QLineEdit left at its default
    // limit of 32,767 would cut it, and both the text and the count of names below would fall
    // short.
    const int codes = 10000;
    const QString pasted = QStringLiteral("15.11 ").repeated(codes);
    QGuiApplication::clipboard()->setText(pasted);
    txtKod()->lineEdit()->paste();
    QCOMPARE(txtKod()->currentText(), pasted);
    QTest::keyClick(txtKod()->lineEdit(), Qt::Key_Return);
    QCOMPARE(mKod()->toPlainText().count(QStringLiteral("Производство мяса")), codes);
}

void TestMain::startupSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<bool>("aboutShown");
    const QLocale::Language c = QLocale::C;
    // The rows set the rule for the switch: it must be the first argument, in any mix of case and
    // without a dash. Whatever else is given, the About window appears.
    QTest::newRow("no argument") << QStringList() << c << true;
    QTest::newRow("volmerick") << QStringList{"volmerick"} << c << false;
    QTest::newRow("VOLMERICK") << QStringList{"VOLMERICK"} << c << false;
    QTest::newRow("VolMerick, then more") << QStringList{"VolMerick", "x"} << c << false;
    QTest::newRow("-volmerick") << QStringList{"-volmerick"} << c << true;
    QTest::newRow("second argument only") << QStringList{"x", "volmerick"} << c << true;
    // Turkish capitals turn i into a dotted İ.
    QTest::newRow("volmerick, Turkish") << QStringList{"volmerick"} << QLocale::Turkish << false;
}

void TestMain::startupSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(QLocale::Language, language);
    QFETCH(bool, aboutShown);
    // The default locale belongs to the whole process. It is copied before the change and put back
    // by the guard, which also runs when a failed check returns early. The new locale must be set
    // before the program starts, so that the argument is compared under it.
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    FreshProgram program;
    ModalCloser closer;
    program.start(arguments);
    if (aboutShown) {
        // The About window may come up after start() has returned, so its arrival is waited for.
        QTRY_VERIFY(closer.seen());
        QCOMPARE(closer.window, QStringLiteral("TfrmAbout"));
    } else {
        // An absence cannot be waited for as an arrival can; the event loop gets 100 ms in which
        // the window could still appear.
        QTest::qWait(100);
        QVERIFY(!closer.seen());
    }
    QVERIFY(frmMain->isVisible());
}

namespace {

// The About window's "Показывать при запуске" box, as the window showed it before the click.
struct StartChoiceClick {
    // The state read before the click tells what the program had loaded, which the toggled box no
    // longer shows.
    bool wasChecked = false;
    void operator()(QWidget *modal)
    {
        auto *box = modal->findChild<QCheckBox *>(QStringLiteral("chkShowAtStart"));
        QVERIFY(box && box->isVisible());
        wasChecked = box->isChecked();
        // A check box reacts to clicks on its square and its caption, not on the blank space after
        // them. The point 8 pixels from the left edge hits the square, where the centre of a wide
        // box might miss.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->isChecked(), !wasChecked);
    }
};

QString historyText(const FreshProgram &program)
{
    // Opened without text mode, so the \r\n line ends that the tests look for survive. A file that
    // cannot be opened gives an empty string, in which no expected line is found.
    QFile file(program.historyPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

// Unticking the box keeps the splash away from the next start, through the history file, until
// the box is ticked again; the start-up switch keeps it away whatever the box says.
void TestMain::splashChoiceSurvivesARestart()
{
    // One FreshProgram spans all three starts, so they share a history file. A new one for each
    // start would lose what this test follows.
    FreshProgram program;
    StartChoiceClick untick;
    {
        // The lambda holds the click object by reference, so the state it records can be read here
        // once the closer is gone.
        ModalCloser closer([&untick](QWidget *modal) { untick(modal); });
        program.start({});
        QTRY_VERIFY(closer.seen());
        QCOMPARE(closer.window, QStringLiteral("TfrmAbout"));
    }
    QVERIFY(untick.wasChecked);
    // Closing the window writes the choice to the file, so the file is read after this line.
    frmMain->close();
    QVERIFY(historyText(program).contains(QStringLiteral("[Options]\r\nShowAbout=0\r\n")));

    // The old windows must go before the next start; the new ones can then know the choice from
    // the file alone.
    destroyWindows();
    StartChoiceClick tick;
    {
        ModalCloser closer([&tick](QWidget *modal) { tick(modal); });
        program.start({});
        QTest::qWait(100);
        QVERIFY(!closer.seen());
        // Opened by hand, the window shows the box unticked.
        QTest::keyClick(txtKod()->lineEdit(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(closer.seen());
    }
    // The box came up unticked, so the 0 in the file was read back. The click in the closer has
    // since ticked it, and the next close must write 1.
    QVERIFY(!tick.wasChecked);
    frmMain->close();
    QVERIFY(historyText(program).contains(QStringLiteral("[Options]\r\nShowAbout=1\r\n")));

    destroyWindows();
    ModalCloser closer;
    program.start({});
    QTRY_VERIFY(closer.seen());
    QCOMPARE(closer.window, QStringLiteral("TfrmAbout"));
}

void TestMain::focusAndTabOrder()
{
    FreshProgram program;
    program.start();
    // Keyboard focus means something only in an active window, so the activation is awaited before
    // any focus check.
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    QVERIFY(txtKod()->hasFocus());
    // Taken while the code box has the focus, as the picture to compare with once Tab has moved to
    // the memo.
    const QImage unfocused = mKod()->grab().toImage();
    // The search button and the tool strip take no focus: Tab goes to the memo and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mKod());
    // The memo, whose look shows no focus of its own, is marked as having the keys.
    const QWidget *mark = mKod()->findChild<QWidget *>(QStringLiteral("focusMark"));
    QVERIFY(mark && mark->isVisible());
    // A mark that counts as visible could still paint nothing, so the pixels are compared as well.
    QVERIFY(mKod()->grab().toImage() != unfocused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(txtKod()->hasFocus());
    QVERIFY(!mark->isVisible());
}

void TestMain::fixedWindow()
{
    FreshProgram program;
    program.start();
    QCOMPARE(frmMain->windowTitle(), QStringLiteral("Вельтарин"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(frmMain->minimumSize(), QSize(330, 181));
    QCOMPARE(frmMain->maximumSize(), QSize(330, 181));
    QVERIFY(!(frmMain->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frmMain->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void TestMain::captionsStandAsGiven_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("main") << "frmMain"
                          << "Вельтарин";
    QTest::newRow("tree") << "frmTree"
                          << "Дерево отраслей";
    QTest::newRow("information") << "frmInfo"
                                 << "Информация об ОКВЭД";
}

// Qt's X11 layer appends the application's display name, when one is set, to every caption that
// does not end with it; the program sets none, so each caption stands as given.
void TestMain::captionsStandAsGiven()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    FreshProgram program;
    program.start();
    // The tree and information windows have not been opened here; they are found hidden, as their
    // captions are set already.
    const QWidget *shown = topLevelNamed(window);
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), caption);
    // Qt returns the application name when no display name is set, so equality here shows that
    // none was set.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

void TestMain::shortcuts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens");
    // The program's keys, the same from each of its windows.
    for (const char *from : {"frmMain", "frmTree", "frmInfo"}) {
        // Names each row after its key and its window, as in "F1, the information, frmTree". Four
        // keys in three windows make 12 rows.
        const auto row = [from](const char *what) -> QTestData & {
            return QTest::addRow("%s, %s", what, from);
        };
        row("Ctrl+T, the tree") << from << int(Qt::Key_T) << int(Qt::ControlModifier) << "frmTree";
        row("F1, the information") << from << int(Qt::Key_F1) << int(Qt::NoModifier) << "frmInfo";
        row("Shift+F1, About") << from << int(Qt::Key_F1) << int(Qt::ShiftModifier) << "TfrmAbout";
        // An empty last column stands for exit: no window is expected, but one closed signal from
        // the main window is.
        row("Ctrl+Q, exit") << from << int(Qt::Key_Q) << int(Qt::ControlModifier) << "";
    }
}

void TestMain::shortcuts()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    if (from == "frmTree")
        frmMain->acnTreeExecute();
    else if (from == "frmInfo")
        frmMain->acnInfoExecute();
    QWidget *window = topLevelNamed(from);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The key goes to whichever control has the focus in that window, as a real key press would,
    // and not straight to the main window.
    QWidget *typedInto = QApplication::focusWidget();
    QVERIFY(typedInto && typedInto->window() == window);
    const QString textBefore = txtKod()->currentText();
    QSignalSpy closed(frmMain, &TfrmMain::closed);
    ModalCloser closer;
    QTest::keyClick(typedInto, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (opens == "TfrmAbout") {
        QCOMPARE(closer.window, opens);
    } else if (!opens.isEmpty()) {
        // Where the key opens the window it was pressed in, such as Ctrl+T in frmTree, this checks
        // that the window stays visible and active.
        QVERIFY(topLevelNamed(opens)->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), topLevelNamed(opens));
    }
    QCOMPARE(closed.count(), opens.isEmpty() ? 1 : 0);
    // The key is the program's, not the focused control's.
    QCOMPARE(txtKod()->currentText(), textBefore);
}

void TestMain::boxesAnnouncedByTheirLabels()
{
    FreshProgram program;
    program.start();
    const QList<std::pair<const char *, QString>> boxes = {
        {"txtKod", QStringLiteral("Код или список кодов для поиска")},
        {"mKod", QStringLiteral("Отрасль")},
    };
    for (const auto &[name, label] : boxes) {
        auto *box = frmMain->findChild<QWidget *>(name);
        QVERIFY(box);
        // This is the name a screen reader is given for the box. The buddy links checked below tie
        // each label to its box.
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), label);
    }
    QCOMPARE(control<QLabel>(frmMain, "Label1")->buddy(), txtKod());
    QCOMPARE(control<QLabel>(frmMain, "Label2")->buddy(), mKod());
}

// Navy on a light scheme; on a dark one a colour that reads, however the scheme comes in.
void TestMain::labelsReadOnAnyScheme()
{
    FreshProgram program;
    program.start();
    const auto labelColour = [] {
        return control<QLabel>(frmMain, "Label1")->palette().color(QPalette::WindowText);
    };
    QCOMPARE(labelColour(), QColor(0, 0, 128));

    // The palette belongs to the whole application, so the light one is kept to be put back for
    // the tests that follow.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xd3, 0xd3, 0xd3));
    QApplication::setPalette(dark);
    for (const char *name : {"Label1", "Label2"}) {
        auto *label = frmMain->findChild<QLabel *>(name);
        // The label is drawn straight on the window's own colour, which follows the scheme.
        QTRY_COMPARE(frmMain->palette().color(QPalette::Window), QColor(0x22, 0x20, 0x20));
        // Navy would all but vanish on this dark window colour, so the labels must have changed.
        // The check asks for enough contrast, not for a particular colour.
        QVERIFY2(contrastRatio(label->palette().color(QPalette::WindowText),
                               frmMain->palette().color(QPalette::Window))
                     >= 4.5,
                 name);
    }
    QApplication::setPalette(light);
    QTRY_COMPARE(labelColour(), QColor(0, 0, 128));
}

void TestMain::toolButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("hint");
    QTest::newRow("tree") << "acnTree"
                          << "Построить дерево отраслей";
    QTest::newRow("information") << "acnInfo"
                                 << "Информация о КВЕД";
    QTest::newRow("about") << "acnAbout"
                           << "О программе";
    QTest::newRow("exit") << "acnExit"
                          << "Выход";
}

void TestMain::toolButtons()
{
    QFETCH(QString, action);
    QFETCH(QString, hint);
    FreshProgram program;
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    QToolButton *button = toolButtonOf(action);
    QVERIFY(button);
    QCOMPARE(button->defaultAction()->text(), hint);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), hint);
    QCOMPARE(button->size(), QSize(36, 36));

    // The hint is never a tooltip.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    // Sending the help event directly asks for a tooltip at once, without hovering over the button
    // and waiting.
    QApplication::sendEvent(button, &help);
    QVERIFY(!QToolTip::isVisible());

    QSignalSpy closed(frmMain, &TfrmMain::closed);
    ModalCloser closer;
    QTest::mouseClick(button, Qt::LeftButton);
    // Each action must have its own effect and none of the others. For acnTree, the tree is
    // visible while the information window stays hidden, no modal window has come up, and the main
    // window is still open and has sent no closed signal.
    QCOMPARE(frmTree->isVisible(), action == "acnTree");
    QCOMPARE(frmInfo->isVisible(), action == "acnInfo");
    QCOMPARE(closer.window, action == "acnAbout" ? QStringLiteral("TfrmAbout") : QString());
    QCOMPARE(frmMain->isVisible(), action != "acnExit");
    QCOMPARE(closed.count(), action == "acnExit" ? 1 : 0);
}

void TestMain::openWindowComesForward_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimised");
    QTest::newRow("tree behind the main window") << "acnTree"
                                                 << "frmTree" << false;
    QTest::newRow("tree minimised") << "acnTree"
                                    << "frmTree" << true;
    QTest::newRow("information behind the main window") << "acnInfo"
                                                        << "frmInfo" << false;
    QTest::newRow("information minimised") << "acnInfo"
                                           << "frmInfo" << true;
}

// The action of a window already open brings that window to the front and activates it.
void TestMain::openWindowComesForward()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(bool, minimised);
    FreshProgram program;
    program.start();
    QToolButton *button = toolButtonOf(action);
    QWidget *opened = topLevelNamed(window);
    QVERIFY(opened);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(opened));
    if (minimised)
        opened->showMinimized();
    // The main window is put in front again, so that the second click really has to bring the
    // other window forward.
    frmMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmMain));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(opened));
    // Being active is not enough: a minimised window must also be restored.
    QVERIFY(!opened->isMinimized());
}

void TestMain::surfaceClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("opensTree");
    // Points are relative to the target. This one lies below the code box and above the memo, and
    // at x = 150 it is just past the strip beside the memo's label that holds the edition button.
    QTest::newRow("window between box and memo") << "frmMain" << QPoint(150, 44) << true;
    QTest::newRow("window left of the memo") << "frmMain" << QPoint(2, 100) << true;
    QTest::newRow("label") << "Label1" << QPoint(10, 6) << false;
    QTest::newRow("gap in the tool strip") << "CoolBar1" << QPoint(20, 115) << false;
    QTest::newRow("memo") << "mKod" << QPoint(50, 50) << false;
}

void TestMain::surfaceClick()
{
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, opensTree);
    FreshProgram program;
    program.start();
    // findChild looks among a widget's descendants and not at the widget itself, so the main
    // window needs its own case.
    QWidget *widget = target == "frmMain" ? frmMain : frmMain->findChild<QWidget *>(target);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QCOMPARE(frmTree->isVisible(), opensTree);
}

void TestMain::statusBarOpensSite()
{
    FreshProgram program;
    program.start();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    auto *bar = control<QStatusBar>(frmMain, QStringLiteral("StatusBar1"));
    QVERIFY(bar);
    QCOMPARE(bar->cursor().shape(), Qt::PointingHandCursor);
    auto *panel = control<QLabel>(bar, QStringLiteral("StatusPanel1"));
    QCOMPARE(panel->text(), QStringLiteral("Разработчик: Компания Volmerick"));
    QTest::mouseClick(panel, Qt::LeftButton);
    // The handler is removed before the check, because a failed check returns at once and would
    // leave the recorder registered after this test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QString::fromLatin1(kMakerSiteUrl))});
}

void TestMain::statusBarTellsWhenNothingOpens()
{
    FreshProgram program;
    program.start();
    auto *bar = control<QStatusBar>(frmMain, QStringLiteral("StatusBar1"));
    ModalCloser closer;
    // With no handler of its own, the offscreen platform opens nothing.
    QTest::mouseClick(control<QLabel>(bar, QStringLiteral("StatusPanel1")), Qt::LeftButton);
    QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
    // The message ends with the address on a line of its own, and its text can be selected with
    // the mouse, so the user can copy the address by hand.
    QVERIFY2(closer.text.endsWith(QStringLiteral("\nhttps://volmerick.example/")),
             qPrintable(closer.text));
    QVERIFY(closer.textFlags.testFlag(Qt::TextSelectableByMouse));
}

// Creates the application object and runs the slots. The moc file included after it is needed
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestMain)
#include "test_main.moc"
