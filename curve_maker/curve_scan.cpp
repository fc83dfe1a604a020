/*
 * Finds a curve in a picture by exact colour, scanning each column from the top and stopping at
 * the first match.
 */
#include "curve_maker/curve_scan.h"

namespace vortane::curve_maker {

quint32 pixelColor(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFU;
}

QStringList columnHeights(const QImage& image, quint32 color) {
    QStringList lines;
    if (image.isNull() || color > 0xFFFFFFU)
        return lines;
    // One known 32-bit layout lets the rows be read as QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            if ((row[x] & 0xFFFFFFU) == color) {
                // In a picture 399 high, y = 0 gives 399 and y = 398 gives 1.
                lines << QString::number(height - y);
                break;
            }
        }
    }
    return lines;
}

} // namespace vortane::curve_maker
