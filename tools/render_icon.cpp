// SPDX-License-Identifier: MIT
//
// render_icon INPUT.svg SIDE OUTPUT.png
//
// Draws a picture from its vector source into a SIDE x SIDE picture file, the way Qt's own
// vector icons draw themselves when shown: kept in proportion, on a transparent ground, by the
// same renderer. The program then shows the finished pixels and needs no vector drawing, nor its
// plugins, to put its main window on screen.
#include "settings/wholefile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon INPUT.svg SIDE OUTPUT.png\n");
        return 2;
    }
    const int side = QByteArray(argv[2]).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || side <= 0) {
        std::fprintf(stderr, "render_icon: cannot draw %s at %s pixels\n", argv[1], argv[2]);
        return 1;
    }
    QSize size = renderer.defaultSize();
    size.scale(side, side, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Made in memory, then written whole or not at all. Saved straight to a file, a picture that a
    // full disk cuts short goes unnoticed (the file's buffer fails when it is closed, and nothing
    // looks), and the build would go on with it.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "render_icon: cannot encode %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[3]);
    if (const std::optional<QString> reason = okved::replaceFileWith(output, png)) {
        std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], qPrintable(*reason));
        return 1;
    }
    return 0;
}
