// SPDX-License-Identifier: MIT
//
// render_icon INPUT.svg SIDE OUTPUT.argb
//
// Draws a picture from its vector source into a SIDE x SIDE picture file, the way Qt's own
// vector icons draw themselves when shown: kept in proportion, on a transparent ground, by the
// same renderer. The program then shows the finished pixels and needs no vector drawing, nor its
// plugins, to put its main window on screen.
//
// The file holds the pixels as they are, for the program to show without decoding anything: the
// width and the height as two 32-bit numbers, then the rows, top to bottom, of 32-bit
// non-premultiplied ARGB pixels, all in the byte order of the machine that builds. They are the
// very pixels a PNG file of the picture reads back as.
#include "settings/wholefile.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>

namespace {

QByteArray pixelsOf(const QImage &image)
{
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(image.width()),
                                   static_cast<std::uint32_t>(image.height())};
    QByteArray pixels(reinterpret_cast<const char *>(size), sizeof size);
    const auto rowBytes = static_cast<qsizetype>(image.width() * sizeof(QRgb));
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return pixels;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon INPUT.svg SIDE OUTPUT.argb\n");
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
    const QString output = QString::fromLocal8Bit(argv[3]);
    // Made in memory, then written whole or not at all. Saved straight to a file, a picture that a
    // full disk cuts short goes unnoticed (the file's buffer fails when it is closed, and nothing
    // looks), and the build would go on with it.
    const QByteArray file = pixelsOf(image.convertToFormat(QImage::Format_ARGB32));
    if (const std::optional<QString> reason = okved::replaceFileWith(output, file)) {
        std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], qPrintable(*reason));
        return 1;
    }
    return 0;
}
