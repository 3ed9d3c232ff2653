// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QFont;
class QIcon;
class QPixmap;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

// What the program's windows share of their look.

// The face the windows were laid out for, "MS Sans Serif"; where it is missing (on Debian it
// always is) fontconfig's stand-in, DejaVu Sans, takes its place.
QFont classicFont(int pixelSize);

// A picture drawn at build time, read from the file `path` names in the resources; a null pixmap
// if there is no such picture.
QPixmap builtPixmap(const QString &path);

// An icon drawn at build time, `path` naming its file in the resources at normal density, with
// its double-density drawing beside it (name@2x.argb) on screens that take that.
QIcon builtPicture(const QString &path);

// A panel with a lowered bevel, the windows' frame for groups of controls.
QFrame *sunkenPanel(QWidget *parent, const QString &name);

// The bar along the bottom of a window: a sunken panel `height` high, named Panel1, with the flat
// "Закрыть" button Button2 of `buttonSize` at its left end. The bevel keeps the button one pixel
// in from every edge; more controls may join the layout, after a stretch, at its right end.
struct ClosingPanel {
    QFrame *panel;
    QPushButton *button;
    QHBoxLayout *layout;
};
ClosingPanel closingPanel(QWidget *window, int height, QSize buttonSize);
