// SPDX-License-Identifier: MIT
#include "ui/controls.h"

#include "ui/focusmark.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QResource>

#include <cstdint>
#include <cstring>

QFont classicFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

// The build leaves the pixels as they are shown (tools/render_icon.cpp says how they are laid
// out), so that nothing is decoded at start-up: inflating PNG files was most of what the program's
// icon cost.
QPixmap builtPixmap(const QString &path)
{
    const QResource file(path);
    const QByteArray bytes = file.uncompressedData();
    std::uint32_t size[2] = {};
    if (bytes.size() < qsizetype(sizeof size))
        return {};
    std::memcpy(size, bytes.constData(), sizeof size);
    QImage image{int(size[0]), int(size[1]), QImage::Format_ARGB32};
    if (image.isNull() || bytes.size() != qsizetype(sizeof size) + image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bytes.constData() + sizeof size, size_t(image.sizeInBytes()));
    return QPixmap::fromImage(std::move(image));
}

QIcon builtPicture(const QString &path)
{
    QIcon icon(builtPixmap(path));
    if (qApp->devicePixelRatio() > 1) {
        QPixmap dense =
            builtPixmap(QString(path).replace(QStringLiteral(".argb"), QStringLiteral("@2x.argb")));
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
