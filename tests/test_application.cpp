// SPDX-License-Identifier: MIT
// The application object: an error that escapes an event handler is told in the standard error box
// and the program goes on.
#include "test_main_support.h"
#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QTest>

#include <stdexcept>

namespace {

// Throws from its event handler whatever it is told to.
class Thrower : public QObject {
public:
    bool standardError = true;
    int events = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++events;
        if (standardError)
            throw std::runtime_error("ICU has no Russian collation");
        throw 42;
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // The program's icon is built in at each size window systems take it in.
    void programIconIsBuiltIn()
    {
        const QIcon icon = QApplication::windowIcon();
        for (int side : {16, 32, 64, 128}) {
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)),
                     qPrintable(QString::number(side)));
            QCOMPARE(icon.pixmap(QSize(side, side)).size(), QSize(side, side));
        }
    }

    // Qt's own texts (the text boxes' menus, the standard buttons) are Russian whatever the
    // user's locale.
    void qtStringsAreRussian_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("russian");
        QTest::newRow("copy") << QByteArray("QLineEdit") << QByteArray("&Copy")
                              << QStringLiteral("&Копировать");
        QTest::newRow("cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel")
                                << QStringLiteral("Отмена");
        QTest::newRow("OK, in Cyrillic letters")
            << QByteArray("QPlatformTheme") << QByteArray("OK") << QStringLiteral("ОК");
    }

    void qtStringsAreRussian()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, russian);
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), russian);
    }

    void escapedErrorIsTold_data()
    {
        QTest::addColumn<bool>("standardError");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard error") << true << QStringLiteral("ICU has no Russian collation");
        QTest::newRow("anything else thrown") << false << QStringLiteral("Непредвиденная ошибка.");
    }

    void escapedErrorIsTold()
    {
        QFETCH(bool, standardError);
        QFETCH(QString, message);
        Thrower thrower;
        thrower.standardError = standardError;
        ModalCloser closer;
        QEvent event(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
        QCOMPARE(closer.window, QStringLiteral("QMessageBox"));
        QCOMPARE(closer.icon, QMessageBox::Critical);
        QCOMPARE(closer.title, QStringLiteral("Вельтарин"));
        QCOMPARE(closer.text, message);

        // The program goes on: the next event is handled as ever.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        ModalCloser again;
        QTRY_COMPARE(thrower.events, 2);
        QTRY_VERIFY(again.seen());
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    setUpApplication(app);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
