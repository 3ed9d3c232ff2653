// SPDX-License-Identifier: MIT
#include "ui/contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, each channel linearised first.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &text, const QColor &background)
{
    const double a = luminance(text);
    const double b = luminance(background);
    // The lighter colour goes on top, so swapping the arguments changes nothing; 0.05 keeps the
    // divisor above zero on black: white on it gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor legibleOn(const QColor &wanted, const QColor &background, const QColor &fallback)
{
    for (const QColor &candidate : {wanted, fallback})
        if (contrastRatio(candidate, background) >= kLegibleContrast)
            return candidate;
    // One of the two always passes 4.5: their ratios multiply to 1.05 / 0.05 = 21, so the larger
    // is at least the square root of 21, about 4.58.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}
