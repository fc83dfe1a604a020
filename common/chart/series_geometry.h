// The polylines a series is drawn with: only what can be seen of its points, so that tens of
// millions of points draw as a few thousand vertices and look the same as all of them.
#pragma once

#include "common/chart/series_points.h"

#include <QPolygonF>
#include <QRect>
#include <vector>

namespace vortane {

/// Pixel = origin + coordinate * step on each axis (the charts' axes are linear).
struct LinearMap {
    double x0 = 0.0; ///< pixel of x = 0
    double xs = 1.0; ///< pixels per unit of x
    double y0 = 0.0; ///< pixel of y = 0
    double ys = 1.0; ///< pixels per unit of y

    /// The pixel of point (x, y).
    QPointF operator()(double x, double y) const { return {x0 + x * xs, y0 + y * ys}; }
};

/// The polylines that show the points inside the clip rectangle (pixels) for x from keyLower to
/// keyUpper: points whose x ascends are reduced to the first, lowest, highest and last point of
/// each pixel column; every polyline leaves out moves of less than half a pixel and the parts
/// that lie wholly beyond one side of the clip rectangle (widened by the pen).
std::vector<QPolygonF> seriesPolylines(const SeriesPoints& points, const LinearMap& map,
                                       double keyLower, double keyUpper, const QRect& clip,
                                       double penWidth);

/// The index range [first, last) of the points drawn for x from keyLower to keyUpper: those
/// inside and one more on each side, so the line runs on to the edge. All points when x does
/// not ascend.
std::pair<std::size_t, std::size_t> visibleRange(const SeriesPoints& points, double keyLower,
                                                 double keyUpper);

} // namespace vortane
