// SPDX-License-Identifier: MIT
// The About window, driven on the real window the program creates; the addresses its links open
// are caught before they reach the desktop.
#include "test_main_support.h"
#include "ui/about.h"
#include "ui/main.h"
#include "ui/windows.h"
#include "version.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

// Takes the desktop's place for the addresses the window opens. QDesktopServices calls a slot by
// its name on a registered object, so this has to be a QObject with Q_OBJECT and a slot that takes
// one QUrl. Addresses are appended, not overwritten, so a test can tell one opening from two.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    // Registered by the text "open" in setUrlHandler(): a new name here still compiles, and the
    // links are then no longer caught.
    void open(const QUrl &url) { urls.append(url); }
};

// The tests share one frmAbout, made in initTestCase(), apart from the one that builds its own
// window. Qt Test runs the private slots in the order they are declared, and a slot ending in
// _data supplies the rows for the slot of the same name without it. Whatever a test changes in the
// shared window, the URL handlers or the main window must be put back for the tests after it.
class TestAbout : public QObject {
    Q_OBJECT

private:
    // A member, because the handlers registered in initTestCase() deliver to it through the whole
    // run. The list is filled by clicks and keys and emptied by init().
    OpenedUrls opened;

    static QLabel *label(const char *name) { return control<QLabel>(frmAbout, name); }

    // A failed QVERIFY returns from this helper alone: the test is marked failed, but its own body
    // goes on.
    static void showAbout()
    {
        frmAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
    }

    // Without a window manager, a hidden window stays the active one: showing it again gives the
    // focus back to no control. Activated afresh, it does.
    static void activate()
    {
        // Clearing the active window first makes the next call a real change. Naming the window
        // that is already active would bring no activation, and so no focus.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(frmAbout);
        QVERIFY(QTest::qWaitForWindowActive(frmAbout));
    }

    // Somewhere on the background picture, away from every control.
    static QPoint background() { return {220, 40}; }

    // The pointer goes to the background first, so that it really enters the target even if an
    // earlier step left it there.
    static void hover(QLabel *target)
    {
        QTest::mouseMove(frmAbout, background());
        QTest::mouseMove(target, target->rect().center());
    }

private slots:
    void initTestCase()
    {
        // A picture that is missing or does not parse is reported as a warning while the window
        // is made; it must not go unnoticed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Has to come after failOnWarning(), which acts only on messages that follow it. Its
        // pattern, a single dot, matches any message of at least one character.
        createWindows();
        // The splash at start-up is the main window's business; here the window is opened by hand.
        frmMain->setCommandLine(
            {QCoreApplication::applicationFilePath(), QStringLiteral("VOLMERICK")});
        // The site and product links use https and the support link mailto. Each scheme needs its
        // own handler, or its addresses would go on to the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opened, "open");
    }

    void cleanupTestCase()
    {
        // Handlers are registered for the whole application, not for a window, so destroying the
        // windows would leave them in place.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        destroyWindows();
    }

    // Runs before each data row too, so a count of 1 in urls means one opening in that row alone.
    void init() { opened.urls.clear(); }

    void cleanup()
    {
        // The pointer leaves the controls while the window is still up, so the next test starts
        // from the unlit state even if this one stopped halfway.
        QTest::mouseMove(frmAbout, background());
        frmAbout->hide();
    }

    void windowIsABorderlessPicture()
    {
        QVERIFY(frmAbout->windowFlags() & Qt::FramelessWindowHint);
        showAbout();
        QCOMPARE(frmAbout->size(), QSize(500, 300));
        // A title bar or border would make the frame larger than the contents; equal rectangles
        // show that the platform draws neither, beyond the flag being set.
        QCOMPARE(frmAbout->frameGeometry(), frmAbout->geometry());
        // The centre is that of the available area, which leaves out panels and taskbars, not that
        // of the full screen.
        QCOMPARE(frmAbout->geometry().center(), frmAbout->screen()->availableGeometry().center());
        QVERIFY(label("Label2")->text().contains(QStringLiteral(OKVED_VERSION)));
        // What the window manager's lists call it.
        QCOMPARE(frmAbout->windowHandle()->title(), QStringLiteral("О программе"));
    }

    // Each text must fit the place it is drawn in, or its end would be cut off.
    void textsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Label2", "Label3", "lblClose", "lblSite", "RxLabel1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The box's text is whole, and the box stays on the white of the picture, left of its card.
    void startChoiceFitsItsPlace()
    {
        showAbout();
        const auto *box = chkShowAtStart();
        QCOMPARE(box->text(), QStringLiteral("Показывать при запуске"));
        // The size hint covers the tick square as well as the text. On failure the width needed is
        // printed.
        QVERIFY2(box->sizeHint().width() <= box->width(),
                 qPrintable(QString::number(box->sizeHint().width())));
        // QRect::right() is the last column inside the box (left + width - 1), so the box may
        // reach column 235 at the furthest.
        QVERIFY(box->geometry().right() < 236);
        QVERIFY(!box->geometry().intersects(label("lblClose")->geometry()));
        // Ticked from the start. This also relies on no earlier test leaving the shared box
        // unticked.
        QVERIFY(box->isChecked());
    }

    void textsFitTheirLabels()
    {
        QFETCH(QString, name);
        showAbout();
        QLabel *text = control<QLabel>(frmAbout, name);
        QVERIFY(text);
        QVERIFY(!text->text().isEmpty());
        // Links are underlined under the pointer, so every label is measured in that form, to fit
        // both at rest and lit.
        QFont widest = text->font();
        widest.setUnderline(true);
        // With an empty rectangle and no word wrap flag, this gives the natural size of the text,
        // broken only at its own line breaks.
        const QRect needed =
            QFontMetrics(widest).boundingRect(QRect(), Qt::AlignLeft, text->text());
        // A positive indent takes room from the left: 4 in a label 100 wide leaves 96. A negative
        // one is QLabel's mark for "choose by itself" and counts as 0 here.
        const QRect room =
            text->contentsRect().adjusted(text->indent() > 0 ? text->indent() : 0, 0, 0, 0);
        QVERIFY2(needed.width() <= room.width(), qPrintable(text->text()));
        QVERIFY2(needed.height() <= room.height(), qPrintable(text->text()));
    }

    void clickableLabelsShowTheHandAndTheirTooltips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("close") << "lblClose" << QStringLiteral("Закрыть окно \"О программе\"");
        QTest::newRow("site") << "lblSite" << QStringLiteral("Посетить сайт программы в Интернет");
        QTest::newRow("support") << "RxLabel1"
                                 << QStringLiteral("Написать письмо разработчикам программы");
        // An empty tooltip in a row asks only that the product has some tooltip; what it ends with
        // is checked in productToolTipsEndWithTheInvitationAndThePage().
        for (int i = 1; i <= TfrmAbout::kProductCount; ++i)
            QTest::newRow(qPrintable(QStringLiteral("product %1").arg(i)))
                << QStringLiteral("lblProduct%1").arg(i) << QString();
    }

    void clickableLabelsShowTheHandAndTheirTooltips()
    {
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        showAbout();
        QLabel *clickable = control<QLabel>(frmAbout, name);
        QVERIFY(clickable);
        QCOMPARE(clickable->cursor().shape(), Qt::PointingHandCursor);
        if (!toolTip.isEmpty())
            QCOMPARE(clickable->toolTip(), toolTip);
        else
            QVERIFY(!clickable->toolTip().isEmpty());
    }

    void productToolTipsEndWithTheInvitationAndThePage_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("page");
        QTest::newRow("1") << 1 << "https://volmerick.example/okof/";
        QTest::newRow("2") << 2 << "https://volmerick.example/okato/";
        QTest::newRow("3") << 3 << "https://volmerick.example/okp/";
        QTest::newRow("4") << 4 << "https://volmerick.example/okonh-okved/";
    }

    void productToolTipsEndWithTheInvitationAndThePage()
    {
        QFETCH(int, product);
        QFETCH(QString, page);
        showAbout();
        const QStringList lines =
            label(qPrintable(QStringLiteral("lblProduct%1").arg(product)))->toolTip().split('\n');
        // At least one line must stand before the invitation and the page. In a tooltip of three
        // lines they are at indexes 1 and 2, with the description at 0.
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.at(lines.size() - 2),
                 QStringLiteral("Кликните, чтобы узнать подробную информацию."));
        QCOMPARE(lines.constLast(), page);
    }

    void hoverSwapsTheClosePictures()
    {
        // The pointer goes to lblClose, while the change is seen on two other labels. Both are
        // checked at every step, because exactly one of them may show at a time.
        showAbout();
        QLabel *normal = label("imgClose");
        QLabel *highlighted = label("imgCloseA");
        QVERIFY(normal->isVisible());
        QVERIFY(!highlighted->isVisible());
        hover(label("lblClose"));
        QVERIFY(!normal->isVisible());
        QVERIFY(highlighted->isVisible());
        QTest::mouseMove(frmAbout, background());
        QVERIFY(normal->isVisible());
        QVERIFY(!highlighted->isVisible());
    }

    void hoverShowsAProductIcon_data()
    {
        QTest::addColumn<int>("product");
        for (int i = 1; i <= TfrmAbout::kProductCount; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }

    void hoverShowsAProductIcon()
    {
        QFETCH(int, product);
        showAbout();
        QList<QLabel *> icons;
        for (int i = 1; i <= TfrmAbout::kProductCount; ++i)
            icons.append(label(qPrintable(QStringLiteral("imgProduct%1").arg(i))));
        for (QLabel *icon : icons)
            QVERIFY(!icon->isVisible());

        hover(label(qPrintable(QStringLiteral("lblProduct%1").arg(product))));
        // Products count from 1 and the list from 0: for product 2, icons[1] must be visible and
        // every other icon hidden.
        for (int i = 1; i <= TfrmAbout::kProductCount; ++i)
            QCOMPARE(icons[i - 1]->isVisible(), i == product);

        QTest::mouseMove(frmAbout, background());
        for (QLabel *icon : icons)
            QVERIFY(!icon->isVisible());
    }

    void hoverUnderlinesEitherLink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("site") << "lblSite";
        QTest::newRow("support") << "RxLabel1";
    }

    void hoverUnderlinesEitherLink()
    {
        QFETCH(QString, name);
        showAbout();
        QLabel *link = control<QLabel>(frmAbout, name);
        // Bold is checked before, during and after the hover: a new font set just for the
        // underline could lose it.
        QVERIFY(link->font().bold());
        QVERIFY(!link->font().underline());
        hover(link);
        QVERIFY(link->font().bold());
        QVERIFY(link->font().underline());
        QTest::mouseMove(frmAbout, background());
        QVERIFY(link->font().bold());
        QVERIFY(!link->font().underline());
    }

    void linksOpenTheirAddresses_data()
    {
        QTest::addColumn<QString>("name");
        // The encoded form is compared, as another program would receive it: the space in the
        // subject has to go out as %20.
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("site") << "lblSite" << QByteArray("https://volmerick.example/");
        QTest::newRow("support")
            << "RxLabel1"
            << QByteArray("mailto:support@volmerick.example?subject="
                          "%D0%92%D0%BE%D0%BF%D1%80%D0%BE%D1%81%20%D0%9E%D0%9A%D0%9E%D0%9D%D0%A5");
        QTest::newRow("product 1")
            << "lblProduct1" << QByteArray("https://volmerick.example/okof/");
        QTest::newRow("product 2")
            << "lblProduct2" << QByteArray("https://volmerick.example/okato/");
        QTest::newRow("product 3") << "lblProduct3" << QByteArray("https://volmerick.example/okp/");
        QTest::newRow("product 4")
            << "lblProduct4" << QByteArray("https://volmerick.example/okonh-okved/");
    }

    void linksOpenTheirAddresses()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, address);
        showAbout();
        QTest::mouseClick(control<QLabel>(frmAbout, name), Qt::LeftButton);
        // No wait is needed: QDesktopServices calls the handler directly, so the address is in the
        // list when the click returns. Exactly one also rules out a click handled twice.
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(opened.urls.constFirst().toEncoded(), address);
        QVERIFY(frmAbout->isVisible());
    }

    // Where the desktop has no program for an address, the user is told, and can copy it.
    // From the keyboard: Tab goes from the close control through the links and the products to the
    // box, marking each; Enter or Space uses the control marked; Enter elsewhere closes.
    void keyboardReachesEveryControl_data()
    {
        QTest::addColumn<int>("tabs"); // negative: Shift+Tab
        QTest::addColumn<QString>("focused");
        // The last three columns are the key pressed on the focused control, the address it must
        // open (empty for none), and whether the window must close.
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter at the opening")
            << 0 << "lblClose" << int(Qt::Key_Return) << QByteArray() << true;
        QTest::newRow("Space on the close control")
            << 0 << "lblClose" << int(Qt::Key_Space) << QByteArray() << true;
        QTest::newRow("the site by Enter") << 1 << "lblSite" << int(Qt::Key_Return)
                                           << QByteArray("https://volmerick.example/") << false;
        QTest::newRow("support by Space") << 2 << "RxLabel1" << int(Qt::Key_Space)
                                          << QByteArray("mailto:support@volmerick.example?subject="
                                                        "%D0%92%D0%BE%D0%BF%D1%80%D0%BE%D1%81%20"
                                                        "%D0%9E%D0%9A%D0%9E%D0%9D%D0%A5")
                                          << false;
        // Key_Enter is the one on the numeric keypad, Key_Return the main one; the rows use both.
        QTest::newRow("a product by Enter")
            << 3 << "lblProduct1" << int(Qt::Key_Enter)
            << QByteArray("https://volmerick.example/okof/") << false;
        // From the close control, one Tab reaches the site and two the support link, then the
        // products take 3 to 6.
        QTest::newRow("the last product")
            << 6 << "lblProduct4" << int(Qt::Key_Space)
            << QByteArray("https://volmerick.example/okonh-okved/") << false;
        // One step back from the close control wraps round to the box, the last in the Tab order.
        QTest::newRow("Enter on the box")
            << -1 << "chkShowAtStart" << int(Qt::Key_Return) << QByteArray() << true;
    }

    void keyboardReachesEveryControl()
    {
        QFETCH(int, tabs);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QByteArray, address);
        QFETCH(bool, closes);
        showAbout();
        activate();
        // The step counts in the rows start from this control, so the rest means nothing if the
        // focus is elsewhere.
        QCOMPARE(QApplication::focusWidget(), label("lblClose"));
        // The focused widget is asked for anew at each step, since each key moves it. Shift+Tab
        // reaches a widget as Key_Backtab with Shift held.
        for (int i = 0; i < qAbs(tabs); ++i)
            QTest::keyClick(QApplication::focusWidget(), tabs > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                            tabs > 0 ? Qt::NoModifier : Qt::ShiftModifier);
        // Taken before the key is pressed, because closing the window may move the focus.
        QWidget *control = QApplication::focusWidget();
        QCOMPARE(control->objectName(), focused);
        // The mark is asked for only where Tab has brought the focus, not at the opening, and only
        // on labels: the box is no QLabel, so the cast gives null and the check is skipped.
        if (tabs != 0 && qobject_cast<QLabel *>(control))
            QVERIFY(control->findChild<QWidget *>(QStringLiteral("focusMark"))->isVisible());
        // Remembered so that Enter on the box is seen to close the window without changing the
        // tick.
        const bool checked = chkShowAtStart()->isChecked();
        QTest::keyClick(control, Qt::Key(key));
        QCOMPARE(frmAbout->isVisible(), !closes);
        QCOMPARE(opened.urls.size(), address.isEmpty() ? 0 : 1);
        if (!address.isEmpty())
            QCOMPARE(opened.urls.constFirst().toEncoded(), address);
        QCOMPARE(chkShowAtStart()->isChecked(), checked);
    }

    // Space ticks and unticks the box, and leaves the window up.
    // The main window sets the box before the About window was ever shown, as at the start-up
    // splash, and again while it stands built.
    void startChoiceSetBeforeTheFirstShowingIsShown()
    {
        // A window of its own, since frmAbout has already been shown by the tests above.
        TfrmAbout about;
        about.setShowAtStart(false);
        QVERIFY(!about.showsAtStart());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Looked up only after the showing: the box must come up with the choice made before it.
        auto *box = about.findChild<QCheckBox *>("chkShowAtStart");
        QVERIFY(box);
        QVERIFY(!box->isChecked());
        // Attached after the first setShowAtStart(), so the count covers the second call alone. A
        // change made by code must be signalled too, and just once.
        QSignalSpy toggled(&about, &TfrmAbout::showAtStartToggled);
        about.setShowAtStart(true);
        QVERIFY(box->isChecked());
        QVERIFY(about.showsAtStart());
        QCOMPARE(toggled.count(), 1);
    }

    void spaceTogglesTheBox()
    {
        showAbout();
        activate();
        auto *box = chkShowAtStart();
        // Goes back from the close control, which activate() has focused, to the box at the other
        // end of the Tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        const bool before = box->isChecked();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), !before);
        // The second press also restores the shared box for the tests that follow.
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), before);
        QVERIFY(frmAbout->isVisible());
    }

    void unopenableAddressIsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("site") << "lblSite"
                              << "https://volmerick.example/";
        // The user is shown the subject in readable letters, while linksOpenTheirAddresses()
        // expects the same address percent-encoded.
        QTest::newRow("support") << "RxLabel1"
                                 << "mailto:support@volmerick.example?subject=Вопрос ОКОНХ";
        QTest::newRow("product") << "lblProduct2"
                                 << "https://volmerick.example/okato/";
    }

    void unopenableAddressIsShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        // With no handler of its own, the offscreen platform opens nothing.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        // Has to precede the click. It also demands the warning: should none come, the test fails,
        // so the address is known to have reached the platform.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support")));
        showAbout();
        // Made before the click, to be in place when the message box appears; what it recorded is
        // read afterwards.
        ModalCloser closer;
        QTest::mouseClick(control<QLabel>(frmAbout, name), Qt::LeftButton);
        // The handlers go back before the first check, because a failed check returns at once and
        // would leave the later tests without them.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opened, "open");

        QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
        QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
        // The address must be the last line of the message, by itself, so that it can be selected
        // whole.
        QVERIFY2(closer.text.endsWith('\n' + address), qPrintable(closer.text));
        QVERIFY(closer.textFlags.testFlag(Qt::TextSelectableByMouse));
        QVERIFY(frmAbout->isVisible());
    }

    void closingEndsTheHover_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("close control") << "lblClose";
        QTest::newRow("site link") << "lblSite";
        QTest::newRow("support link") << "RxLabel1";
        QTest::newRow("product") << "lblProduct3";
    }

    // Closed with Esc while the mouse is over a control, the window reopens with nothing lit.
    void closingEndsTheHover()
    {
        QFETCH(QString, name);
        // Tells whether the hover shows, by the kind of control: swapped pictures for the close
        // control, an icon for the product, an underline for the two links.
        const auto lit = [&name] {
            if (name == "lblClose")
                return label("imgCloseA")->isVisible() && !label("imgClose")->isVisible();
            if (name == "lblProduct3")
                return label("imgProduct3")->isVisible();
            return label(qPrintable(name))->font().underline();
        };
        showAbout();
        hover(label(qPrintable(name)));
        QVERIFY(lit());
        // The window is hidden with the pointer still over the control, so closing itself has to
        // end the hover.
        QTest::keyClick(frmAbout, Qt::Key_Escape);
        QVERIFY(!frmAbout->isVisible());
        // The user reopens it from elsewhere: the pointer is outside it.
        QCursor::setPos(frmAbout->mapToGlobal(QPoint(-50, -50)));
        showAbout();
        QVERIFY(!lit());
        // For the close control, lit() is false even when both pictures are hidden, so the normal
        // one is checked by itself.
        if (name == "lblClose")
            QVERIFY(label("imgClose")->isVisible());
    }

    void pressingTheBackgroundDoesNothing()
    {
        showAbout();
        // Image1 carries the background picture, and the point is away from every control. A
        // single and a double click must neither close the window nor open an address.
        QTest::mouseClick(label("Image1"), Qt::LeftButton, {}, background());
        QTest::mouseDClick(label("Image1"), Qt::LeftButton, {}, background());
        QVERIFY(frmAbout->isVisible());
        QVERIFY(opened.urls.isEmpty());
    }

    void clickingCloseReturnsToTheMainWindow()
    {
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        bool reachedModal = false;
        // acnAboutExecute() below does not return while the window is up. A timer of zero length
        // waits for the event loop, so this runs inside the window's own loop, once it is showing.
        QTimer::singleShot(0, this, [&] {
            // Only recorded here and checked after the window closes: a QVERIFY inside the lambda
            // would return from the lambda, not from the test.
            reachedModal = QApplication::activeModalWidget() == frmAbout;
            QLabel *close = label("lblClose");
            QTest::mouseMove(close, close->rect().center());
            QTest::mouseClick(close, Qt::LeftButton);
        });
        // Should the click fail, the test must still end.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, frmAbout, &QDialog::reject);
        watchdog.start(5000);

        frmMain->acnAboutExecute();
        // A single-shot timer stops being active once it fires, so this shows that the click
        // closed the window, not the watchdog.
        QVERIFY(watchdog.isActive());
        QVERIFY(reachedModal);
        QVERIFY(!frmAbout->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The window is hidden by now, so isVisible() would be false for both pictures.
        // isVisibleTo() tells what would show if the window were up again.
        QVERIFY(!label("imgCloseA")->isVisibleTo(frmAbout));
        QVERIFY(label("imgClose")->isVisibleTo(frmAbout));
        frmMain->hide();
    }

    // Every tooltip of the program stays up 25 seconds, once the About window exists; a widget
    // that chose its own time keeps it.
    void tooltipsStayUpTwentyFiveSeconds()
    {
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        // This button sets no duration, so it must get the program's; the other sets 3000 ms and
        // must keep it. Both are made before the About window is shown.
        auto *plain = new QPushButton(QStringLiteral("plain"), frmMain);
        plain->setToolTip(QStringLiteral("Подсказка"));
        auto *own = new QPushButton(QStringLiteral("own"), frmMain);
        own->setToolTip(QStringLiteral("Своя"));
        own->setToolTipDuration(3000);
        plain->show();
        own->show();
        showAbout();
        QLabel *site = label("lblSite");

        // The casts give both pointers one type, which the braced list needs to be looped over.
        for (QWidget *widget : {static_cast<QWidget *>(plain), static_cast<QWidget *>(site)}) {
            // The help event is sent by hand in place of resting the pointer on the widget, and
            // the duration is read only after the widget has received it.
            QHelpEvent help(QEvent::ToolTip, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
            QApplication::sendEvent(widget, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), widget->toolTip());
            // Milliseconds: 25 seconds.
            QCOMPARE(widget->toolTipDuration(), 25000);
            QToolTip::hideText();
        }
        QHelpEvent help(QEvent::ToolTip, own->rect().center(),
                        own->mapToGlobal(own->rect().center()));
        QApplication::sendEvent(own, &help);
        QCOMPARE(own->toolTipDuration(), 3000);
        QToolTip::hideText();

        // The buttons are children of the shared main window and would stay in it until
        // destroyWindows(). Deleting a child also takes it off its parent's list, so it is not
        // deleted twice.
        delete plain;
        delete own;
        frmMain->hide();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT classes are declared in this source, not in a header.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
