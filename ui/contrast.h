// SPDX-License-Identifier: MIT
#pragma once

class QColor;

// How well text of one colour reads on another: the contrast ratio of the Web Content
// Accessibility Guidelines, from 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor &text, const QColor &background);

// The ratio below which text is hard to read, for text of the windows' small sizes.
inline constexpr double kLegibleContrast = 4.5;

// `wanted` where it reads on `background`; otherwise `fallback` (the palette's own text colour)
// where that does, and failing both, black or white, whichever reads better.
QColor legibleOn(const QColor &wanted, const QColor &background, const QColor &fallback);
