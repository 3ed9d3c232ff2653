// SPDX-License-Identifier: MIT
#include "ui/firstpaintprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

namespace {

class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget &window, const QString &path)
        : QObject(QCoreApplication::instance()), m_window(&window), m_path(path)
    {
        // Watched application-wide: a window whose controls cover it is never sent a paint event
        // of its own, only its controls are.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
            && static_cast<QWidget *>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The window is painted and handed to the window system in one go, before the event
            // loop runs again: a zero timer fires once the whole window is on its way to screen.
            QTimer::singleShot(0, this, &FirstPaintProbe::record);
        }
        return false;
    }

private:
    void record()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 nanoseconds = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        // The peak so far: what the program does on its way out (saving the history, say) is not
        // its start-up.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        QFile file(m_path);
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(QByteArray::number(nanoseconds) + ' '
                          + QByteArray::number(qint64(usage.ru_maxrss)) + '\n')
                > 0
            && file.flush();
        if (!written)
            qWarning("First paint probe: cannot write %s: %s", qPrintable(m_path),
                     qPrintable(file.errorString()));
        // exit(), not quit(): it also ends a modal window's loop, such as the About window's at
        // start, and cannot be refused by a window.
        QCoreApplication::exit(written ? 0 : 1);
    }

    QPointer<QWidget> m_window;
    QString m_path;
};

} // namespace

void probeFirstPaint(QWidget &window)
{
    if (qEnvironmentVariableIsEmpty("OKVED_FIRST_PAINT_PROBE"))
        return;
    new FirstPaintProbe(window, qEnvironmentVariable("OKVED_FIRST_PAINT_PROBE"));
}
