// Reading a curve off a picture: for every pixel column, the height of its topmost pixel of one
// exact colour. Shared by the "Drawing" and "Digitizing" tabs; no widgets.
#pragma once

#include <QImage>
#include <QStringList>
#include <QtGlobal>

namespace vortane::curve_maker {

/// A colour value that matches no pixel (a pick outside the picture).
inline constexpr quint32 NoPixelColor = 0xFFFFFFFFU;

/// The 24-bit RGB colour of a pixel of the image (the alpha channel is ignored).
quint32 pixelColor(const QImage& image, int x, int y);

/// For each column from the left, the height (image height - y, the bottom row is 1) of the
/// topmost pixel whose 24-bit colour is exactly `color`, as decimal text; columns without such a
/// pixel give no line.
QStringList columnHeights(const QImage& image, quint32 color);

} // namespace vortane::curve_maker
