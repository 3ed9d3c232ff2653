// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include "ui/controls.h"
#include "version.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

#include <mutex>

namespace {

// Qt's Russian strings leave the standard OK button in Latin letters; a Russian desktop writes it
// in Cyrillic. Installed after Qt's own translator, so asked first.
class CyrillicOk : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
            return QStringLiteral("ОК");
        return {};
    }

    bool isEmpty() const override { return false; }
};

// Qt's own Russian strings, read from Qt's file when the first of them is asked for: the main
// window asks for none to come on screen, and reading the file is a cost of its own.
class QtRussian : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Asked as the translator is installed; Russian is written left to right.
        if (qstrcmp(context, "QGuiApplication") == 0
            && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        // Without Qt's file, an empty translator leaves Qt's texts in English.
        std::call_once(m_read, [this] {
            static_cast<void>(m_strings.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                                             QStringLiteral("_"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        });
        return m_strings.translate(context, sourceText, disambiguation, n);
    }

    bool isEmpty() const override { return false; }

private:
    mutable std::once_flag m_read;
    mutable QTranslator m_strings;
};

} // namespace

void showErrorBox(const QString &text, const QString &reason, QWidget *parent)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setInformativeText(reason);
    box.exec();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runTellingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

QString applicationTitle()
{
    return QStringLiteral("Вельтарин");
}

void setUpApplication(QApplication &app)
{
    app.setOrganizationName(QStringLiteral("Volmerick"));
    app.setOrganizationDomain(QStringLiteral("volmerick.example"));
    app.setApplicationName(QStringLiteral("veltarin"));
    app.setApplicationVersion(QStringLiteral(OKVED_VERSION));
    app.setDesktopFileName(QStringLiteral(OKVED_APP_ID));
    // Drawn at build time at the sizes window systems take a window's icon in.
    QIcon icon;
    for (int side : {16, 32, 64, 128})
        icon.addPixmap(builtPixmap(QStringLiteral(":/app/veltarin-%1.argb").arg(side)));
    app.setWindowIcon(icon);
    // The interface is Russian whatever the user's locale: Qt's own buttons and menus too.
    app.installTranslator(new QtRussian(&app));
    app.installTranslator(new CyrillicOk(&app));
}
