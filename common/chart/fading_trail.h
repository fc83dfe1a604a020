// The fading trail of a series that grows point by point: its newest segment in a bright tone of
// the series' colour, the segments before it fading step by step to the faded tone the rest of
// the curve is drawn in, so that the motion shows on a dense curve.
#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <functional>

class QPainter;

namespace vortane {

/// The number of newest segments that fade from the bright tone to the faded one.
inline constexpr std::size_t fadingTrailSegments = 48;

/// The tone of a series' newest segment: its colour at full brightness (a grey keeps its own).
QColor trailBrightTone(const QColor& color);
/// The tone of everything older than the fading segments: the colour washed towards white.
QColor trailFadedTone(const QColor& color);
/// The tone of the segment of that age (0 the newest): from the bright tone to the faded one.
QColor trailTone(const QColor& color, std::size_t age);

/// The pixel of the point that many points before the newest one.
using PixelFromEnd = std::function<QPointF(std::size_t fromEnd)>;

/// Draws the fading segments of a curve of that many points over what is drawn: the oldest
/// first, the newest last and on top; pen is the series' pen. With depth, each segment's shadow
/// goes behind it at that offset.
void drawFadingTrail(QPainter* painter, const QPen& pen, std::size_t points,
                     const PixelFromEnd& pixelFromEnd, const QPointF* depth);
/// The pixels the fading segments may touch, and those the segment that just stopped fading
/// touched (pen widths and depth included).
QRectF fadingTrailBounds(const QPen& pen, std::size_t points, const PixelFromEnd& pixelFromEnd,
                         const QPointF* depth);

} // namespace vortane
