// SPDX-License-Identifier: MIT
#include "ui/controls.h"

#include "ui/focusmark.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

QFont classicFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

// Read by the built-in PNG reader alone: by default every image plugin is first asked whether it
// reads PNG too, which loads them all.
QPixmap builtPixmap(const QString &path)
{
    QImageReader reader(path, "PNG");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

QIcon builtPicture(const QString &path)
{
    QIcon icon(builtPixmap(path));
    if (qApp->devicePixelRatio() > 1) {
        QPixmap dense = builtPixmap(QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")));
        dense.setDevicePixelRatio(2);
        icon.addPixmap(dense);
    }
    return icon;
}

QFrame *sunkenPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

ClosingPanel closingPanel(QWidget *window, int height, QSize buttonSize)
{
    QFrame *panel = sunkenPanel(window, QStringLiteral("Panel1"));
    panel->setFixedHeight(height);
    auto *button = new QPushButton(QStringLiteral("Закрыть"), panel);
    button->setObjectName(QStringLiteral("Button2"));
    button->setFlat(true);
    button->setFixedSize(buttonSize);
    // A flat button draws no focus of its own: Space would close the window unseen.
    markKeyboardFocus(button);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(button);
    layout->addStretch();
    return {panel, button, layout};
}
