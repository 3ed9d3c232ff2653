// SPDX-License-Identifier: MIT
// The start-up benchmark's references: the least a Qt Widgets program does to put a window on
// screen. "label" (the default) shows a window holding one label, "empty" an empty window. Both
// are as large as the program's main window and carry the same first paint probe.
#include "ui/firstpaintprobe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    if (argc > 1 && !empty && std::strcmp(argv[1], "label") != 0) {
        std::fprintf(stderr, "usage: startup_baseline [label|empty]\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Вельтарин"));
    window.resize(330, 181);
    if (!empty) {
        auto *label = new QLabel(QStringLiteral("Код ОКВЭД:"), &window);
        label->move(8, 8);
    }
    probeFirstPaint(window);
    window.show();
    return app.exec();
}
