#include "common/chart/fading_trail.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vortane {

namespace {

QColor mix(const QColor& a, const QColor& b, double towardsB) {
    const auto channel = [towardsB](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * towardsB));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// The shadow of the pseudo-3D view, as the series' own shadow is washed.
QColor shadowOf(const QColor& c) {
    return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
}

QPen segmentPen(const QPen& pen, const QColor& color) {
    QPen p = pen;
    p.setColor(color);
    // Round ends join the separate segments of a wide pen without notches at the corners.
    p.setCapStyle(pen.widthF() <= 1.0 ? Qt::FlatCap : Qt::RoundCap);
    p.setCosmetic(pen.widthF() <= 1.0);
    return p;
}

std::size_t fadingPoints(std::size_t points) {
    return std::min(points, fadingTrailSegments + 1);
}

} // namespace

QColor trailBrightTone(const QColor& color) {
    const QColor c = color.toHsv();
    // Black and greys have no hue to brighten: at full brightness they would turn white.
    if (c.hsvSaturation() < 40)
        return color.toRgb();
    return QColor::fromHsv(c.hsvHue(), c.hsvSaturation(), 255).toRgb();
}

QColor trailFadedTone(const QColor& color) {
    return mix(color.toRgb(), QColor(255, 255, 255), 0.7);
}

QColor trailTone(const QColor& color, std::size_t age) {
    if (age >= fadingTrailSegments)
        return trailFadedTone(color);
    return mix(trailBrightTone(color), trailFadedTone(color),
               static_cast<double>(age) / fadingTrailSegments);
}

void drawFadingTrail(QPainter* painter, const QPen& pen, std::size_t points,
                     const PixelFromEnd& pixelFromEnd, const QPointF* depth) {
    const std::size_t n = fadingPoints(points);
    if (n < 2)
        return;
    painter->setBrush(Qt::NoBrush);
    for (std::size_t age = n - 1; age-- > 0;) {
        const QLineF segment(pixelFromEnd(age + 1), pixelFromEnd(age));
        const QColor tone = trailTone(pen.color(), age);
        if (depth) {
            painter->setPen(segmentPen(pen, shadowOf(tone)));
            painter->drawLine(segment.translated(*depth));
        }
        painter->setPen(segmentPen(pen, tone));
        painter->drawLine(segment);
    }
}

QRectF fadingTrailBounds(const QPen& pen, std::size_t points, const PixelFromEnd& pixelFromEnd,
                         const QPointF* depth) {
    // One point more than the fading segments: the segment that has just stopped fading is
    // painted anew in the faded tone.
    const std::size_t n = std::min(points, fadingTrailSegments + 2);
    if (n == 0)
        return {};
    // Corners kept by hand: QRectF::united passes over rectangles of no size, as points are.
    QPointF low = pixelFromEnd(0), high = low;
    for (std::size_t k = 1; k < n; ++k) {
        const QPointF p = pixelFromEnd(k);
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    const double grow = std::ceil(std::max(1.0, pen.widthF())) + 3.0;
    QRectF bounds = QRectF(low, high).adjusted(-grow, -grow, grow, grow);
    if (depth)
        bounds = bounds.united(bounds.translated(*depth));
    return bounds;
}

} // namespace vortane
