// SPDX-License-Identifier: MIT
#include "ui/tooltipduration.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Marks the widgets whose time came from the filter rather than from their own code, so that a
// later setting replaces only those.
constexpr char kFromApplication[] = "okvedToolTipDurationFromApplication";

class ToolTipDurationFilter : public QObject {
public:
    using QObject::QObject;

    int msec = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->toolTipDuration() < 0 || widget->property(kFromApplication).toBool()) {
                widget->setToolTipDuration(msec);
                widget->setProperty(kFromApplication, true);
            }
        }
        return false;
    }
};

} // namespace

void setApplicationToolTipDuration(int msec)
{
    // One filter for the application's lifetime; it goes with the application object.
    static QPointer<ToolTipDurationFilter> filter;
    if (!filter) {
        filter = new ToolTipDurationFilter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->msec = msec;
}
