// The polylines a series is drawn with: only what can be seen of its points, so that tens of
// millions of points draw as a few thousand vertices and look the same as all of them.
#pragma once

#include "common/chart/series_points.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <cstdint>
#include <optional>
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

/// seriesPolylines, or nothing once the polylines would have more than maxVertices vertices.
std::optional<std::vector<QPolygonF>> seriesPolylinesUpTo(const SeriesPoints& points,
                                                          const LinearMap& map, double keyLower,
                                                          double keyUpper, const QRect& clip,
                                                          double penWidth, std::size_t maxVertices);

/// The pixels that a line through every point in order covers without antialiasing (a cosmetic
/// pen of one pixel, or a square pen of penWidth pixels): the raster engine's picture of the same
/// line to within a pixel, found straight from the points, for curves of millions of vertices
/// where drawing each segment through a painter costs seconds.
class DenseCoverage {
public:
    /// No pixel covered yet in area (pixels).
    DenseCoverage(const QRect& area, int penWidth);

    /// Continues the line to p; a point that is not finite ends it.
    void add(const QPointF& p);
    /// Ends the line (its last segment gets its cap).
    void finish();
    /// The area.
    const QRect& area() const { return area_; }
    /// Whether the pixel at (x, y) (pixels) is covered.
    bool covered(int x, int y) const;
    /// The area's picture: that colour where covered, transparent elsewhere.
    QImage image(const QColor& color) const;

private:
    // A pixel-wide line: on to the pixel of p.
    void walk(const QPointF& p);
    // A pixel-wide line: the pixels along segment a-b.
    void segment(const QPointF& a, const QPointF& b);
    // A wider line: segment a-b with the caps of the line's ends.
    void wideSegment(const QPointF& a, const QPointF& b, bool capBegin, bool capEnd);
    bool reaches(const QPointF& a, const QPointF& b) const;
    void set(int x, int y);

    QRect area_;
    int pen_;
    std::vector<std::uint8_t> mask_;
    QPointF from_, to_;
    int points_ = 0;                  // of the line so far, counted up to 3
    int lastX_ = 0, lastY_ = 0;       // the pixel-wide line's last pixel covered
    int pendingX_ = 0, pendingY_ = 0; // and the one after it, until the next shows it is needed
    bool pending_ = false;
};

/// The coverage of every point of a series (in their order) in area.
DenseCoverage denseCoverage(const SeriesPoints& points, const LinearMap& map, const QRect& area,
                            int penWidth);

/// The pixel distance from pos to the line through points [first, last) in their order (to the
/// point itself for a single one), and the index of the point nearest to pos; no memory of its
/// own however many points there are.
std::pair<double, std::size_t> distanceToLine(const SeriesPoints& points, const LinearMap& map,
                                              std::size_t first, std::size_t last,
                                              const QPointF& pos);

/// The index range [first, last) of the points drawn for x from keyLower to keyUpper: those
/// inside and one more on each side, so the line runs on to the edge. All points when x does
/// not ascend.
std::pair<std::size_t, std::size_t> visibleRange(const SeriesPoints& points, double keyLower,
                                                 double keyUpper);

} // namespace vortane
