#include "common/chart/series_plot.h"

#include "common/chart/chart.h"
#include "common/chart/fading_trail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortane {

QPointF depthOffset() {
    return QPointF(Chart::depth3D, -Chart::depth3D);
}

// Each channel becomes one third itself and two thirds white: 0 gives 170, 90 gives 200, 255 stays
// 255. Width and style are kept, but the new colour is opaque whatever the alpha of the old one.
QPen shadowPen(const QPen& pen) {
    QPen shadow = pen;
    const QColor c = pen.color();
    shadow.setColor(
        QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3));
    return shadow;
}

// Pens thinner than a pixel count as one pixel, so the radius is at least 3.5; a pen of 3 gives
// 5.5.
double markerRadius(const QPen& pen) {
    return std::max(1.0, pen.widthF()) + 2.5;
}

void drawMarker(QPainter* painter, const QPen& pen, const QPointF& at, bool view3D) {
    const double r = markerRadius(pen);
    const auto one = [&](const QColor& fill, const QPointF& centre) {
        // A ring darker than the fill keeps the point apart from a line or frame under it.
        painter->setPen(QPen(fill.darker(160), 1.0));
        painter->setBrush(fill);
        painter->drawEllipse(centre, r, r);
    };
    // The shadow goes first so that the marker itself paints over it where they overlap.
    if (view3D)
        one(shadowPen(pen).color(), at + depthOffset());
    one(pen.color(), at);
    painter->setBrush(Qt::NoBrush);
}

namespace {

// Vertices beyond which a curve is drawn without antialiasing.
constexpr qsizetype denseVertices = 200'000;

/// Runs draw() inside the plane of the pseudo-3D view it paints: the front is the plot area
/// (as the plot layer clips it), the back plane that area moved by the depth. Without the 3D view
/// the painter keeps the clip it has.
template <class Draw>
void inPlane(QCPPainter* painter, const QRect& front, bool view3D, bool back, Draw draw) {
    if (!view3D) {
        draw();
        return;
    }
    // The plot layer's own clip is one pixel up from the plot area.
    QRect plane = front.translated(0, -1);
    if (back)
        plane.translate(depthOffset().toPoint());
    painter->save();
    painter->setClipRect(plane, Qt::IntersectClip);
    draw();
    painter->restore();
}

// Draws a series' polylines, with their shadow behind them in the pseudo-3D view; each stays in
// its plane, so that neither goes outside the frame that plane is drawn in.
void drawRuns(QCPPainter* painter, const Chart* chart, const QRect& front, const QPen& pen,
              const std::vector<QPolygonF>& runs) {
    painter->setBrush(Qt::NoBrush);
    // A curve that still has hundreds of thousands of vertices after thinning covers its area
    // densely; smoothing its edges costs seconds there and shows nothing.
    qsizetype vertices = 0;
    for (const QPolygonF& run : runs)
        vertices += run.size();
    if (vertices > denseVertices && !painter->modes().testFlag(QCPPainter::pmVectorized))
        painter->setAntialiasing(false);
    // Thin lines go through the raster engine's fast cosmetic stroker; they look the same.
    QPen line = pen;
    if (line.widthF() <= 1.0 && !painter->modes().testFlag(QCPPainter::pmVectorized))
        line.setCosmetic(true);
    const bool deep = chart->view3D();
    if (deep)
        inPlane(painter, front, deep, true, [&] {
            painter->setPen(shadowPen(line));
            for (const QPolygonF& run : runs)
                painter->drawPolyline(run.translated(depthOffset()));
        });
    inPlane(painter, front, deep, false, [&] {
        painter->setPen(line);
        for (const QPolygonF& run : runs)
            painter->drawPolyline(run);
    });
}

} // namespace

SeriesPlot::SeriesPlot(Chart* chart, QCPAxis* keyAxis, QCPAxis* valueAxis, bool sortedByX)
    : QCPAbstractPlottable(keyAxis, valueAxis), chart_(chart), points_(sortedByX) {}

// Two probes per axis give origin and slope: if 0 is at pixel 50 and 1 at pixel 60, then x0 = 50,
// xs = 10 and x = 3 lands on 80. This holds for linear axes only, and both axes must exist, which
// callers check first.
LinearMap SeriesPlot::linearMap() const {
    const QCPAxis* keys = mKeyAxis.data();
    const QCPAxis* values = mValueAxis.data();
    LinearMap map;
    map.x0 = keys->coordToPixel(0.0);
    map.xs = keys->coordToPixel(1.0) - map.x0;
    map.y0 = values->coordToPixel(0.0);
    map.ys = values->coordToPixel(1.0) - map.y0;
    return map;
}

QPointF SeriesPlot::pixelOf(std::size_t k) const {
    const QPointF p = points_.at(k);
    return coordsToPixels(p.x(), p.y());
}

// Fading changes the colour alone, so code that takes the width from mPen still matches the drawn
// line. The lone marker and the legend icon use mPen and keep the full colour.
QPen SeriesPlot::linePen() const {
    if (!faded_)
        return mPen;
    QPen pen = mPen;
    pen.setColor(trailFadedTone(mPen.color()));
    return pen;
}

std::vector<QPolygonF> SeriesPlot::polylines(double keyLower, double keyUpper) const {
    return seriesPolylines(points_, linearMap(), keyLower, keyUpper,
                           QCPAbstractPlottable::clipRect(), mPen.widthF());
}

// Widens the plot area up and right, the way depthOffset() moves the shadow. Thinning and
// drawDense() start from the base class's rectangle instead, while selectTest() uses this one, so
// the overhanging part of a marker can be clicked too.
QRect SeriesPlot::clipRect() const {
    QRect rect = QCPAbstractPlottable::clipRect();
    if (chart_->view3D())
        rect.adjust(0, -Chart::depth3D, Chart::depth3D, 0);
    // A lone point on the edge of the plot area shows its whole marker.
    if (points_.size() == 1) {
        // A pen of 1 has a radius of 3.5, rounded up to 4, plus one pixel for the outline: 5 on
        // each side.
        const int r = static_cast<int>(std::ceil(markerRadius(mPen))) + 1;
        rect.adjust(-r, -r, r, r);
    }
    return rect;
}

void SeriesPlot::draw(QCPPainter* painter) {
    if (points_.size() == 0 || !mKeyAxis || !mValueAxis)
        return;
    applyDefaultAntialiasingHint(painter);
    if (points_.size() == 1) {
        drawMarker(painter, mPen, pixelOf(0), chart_->view3D());
        return;
    }
    const QCPRange keys = mKeyAxis->range();
    // A portrait of millions of points keeps most of them after thinning: beyond a few hundred
    // thousand vertices its pixels are found straight from the points, as the raster engine would
    // draw them without antialiasing, at a small part of the cost. Printing keeps the vectors.
    const bool raster = !painter->modes().testFlag(QCPPainter::pmVectorized) &&
                        painter->transform().type() <= QTransform::TxTranslate;
    if (raster && !points_.xAscending() && points_.size() > denseVertices) {
        auto runs =
            seriesPolylinesUpTo(points_, linearMap(), keys.lower, keys.upper,
                                QCPAbstractPlottable::clipRect(), mPen.widthF(), denseVertices);
        if (runs)
            drawRuns(painter, chart_, QCPAbstractPlottable::clipRect(), linePen(), *runs);
        else
            drawDense(painter);
        return;
    }
    drawRuns(painter, chart_, QCPAbstractPlottable::clipRect(), linePen(),
             polylines(keys.lower, keys.upper));
}

void SeriesPlot::drawDense(QCPPainter* painter) const {
    // Without antialiasing the painter also drops its half-pixel shift: pixels are pixels.
    painter->setAntialiasing(false);
    const QRect front = QCPAbstractPlottable::clipRect();
    QRect area = front;
    const bool deep = chart_->view3D();
    // The shadow shows what lies one depth down and left of the plot area too.
    if (deep)
        area = area.united(area.translated(-Chart::depth3D, Chart::depth3D));
    const int pen = mPen.widthF() <= 1.0 ? 1 : static_cast<int>(std::lround(mPen.widthF()));
    const DenseCoverage coverage = denseCoverage(points_, linearMap(), area, pen);
    const QPen line = linePen();
    if (deep)
        inPlane(painter, front, deep, true, [&] {
            painter->drawImage(area.topLeft() + depthOffset().toPoint(),
                               coverage.image(shadowPen(line).color()));
        });
    inPlane(painter, front, deep, false,
            [&] { painter->drawImage(area.topLeft(), coverage.image(line.color())); });
}

void SeriesPlot::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    applyDefaultAntialiasingHint(painter);
    const double y = rect.top() + rect.height() / 2.0;
    painter->setPen(mPen);
    // The line runs 5 pixels past the rectangle, so its middle, where the marker sits, is 2.5
    // right of the rectangle's centre.
    painter->drawLine(QLineF(rect.left(), y, rect.right() + 5, y));
    if (points_.size() == 1)
        drawMarker(painter, mPen, QPointF(rect.center().x() + 2.5, y), false);
}

int SeriesPlot::dataCount() const {
    // The interface counts in int, so a longer series is cut to INT_MAX here rather than wrapping
    // to a negative count.
    return static_cast<int>(std::min<std::size_t>(points_.size(), INT_MAX));
}

double SeriesPlot::dataMainKey(int index) const {
    return points_.x(static_cast<std::size_t>(index));
}

double SeriesPlot::dataSortKey(int index) const {
    return points_.xAscending() ? dataMainKey(index) : static_cast<double>(index);
}

double SeriesPlot::dataMainValue(int index) const {
    return points_.y(static_cast<std::size_t>(index));
}

QCPRange SeriesPlot::dataValueRange(int index) const {
    const double y = dataMainValue(index);
    return QCPRange(y, y);
}

QPointF SeriesPlot::dataPixelPosition(int index) const {
    return pixelOf(static_cast<std::size_t>(index));
}

bool SeriesPlot::sortKeyIsMainKey() const {
    return points_.xAscending();
}

// With x = 1, 2, 3, 4 and a sort key of 2.5, the expanded result is index 1 (x = 2) and the plain
// one index 2.
int SeriesPlot::findBegin(double sortKey, bool expandedRange) const {
    const int n = dataCount();
    int first = 0;
    if (points_.xAscending()) {
        first = static_cast<int>(visibleRange(points_, sortKey, sortKey).first);
        // visibleRange steps back one point; without the expanded range that one is left out.
        if (!expandedRange && first < n && dataMainKey(first) < sortKey)
            ++first;
    } else {
        // Here the key is an index: 2.3 begins at 3, or at 2 when expanded. The negated test sends
        // NaN to 0, and the bounds are checked before the cast because a double outside int's
        // range must not be converted.
        const double k = std::ceil(sortKey);
        first = !(k > 0) ? 0 : k >= n ? n : static_cast<int>(k);
        if (expandedRange && first > 0)
            --first;
    }
    return first;
}

int SeriesPlot::findEnd(double sortKey, bool expandedRange) const {
    const int n = dataCount();
    int end = n;
    if (points_.xAscending()) {
        end = static_cast<int>(visibleRange(points_, sortKey, sortKey).second);
        if (!expandedRange && end > 0 && dataMainKey(end - 1) > sortKey)
            --end;
    } else {
        // The end is exclusive, hence the + 1: a key of 2.3 or of exactly 2 ends at 3, so point 2
        // is included.
        const double k = std::floor(sortKey) + 1;
        end = !(k > 0) ? 0 : k >= n ? n : static_cast<int>(k);
        if (expandedRange && end < n)
            ++end;
    }
    return end;
}

QCPDataSelection SeriesPlot::selectTestRect(const QRectF& rect, bool onlySelectable) const {
    QCPDataSelection selection;
    if ((onlySelectable && mSelectable == QCP::stNone) || !mKeyAxis || !mValueAxis)
        return selection;
    int begin = 0, end = dataCount();
    if (points_.xAscending()) {
        const double a = mKeyAxis->pixelToCoord(rect.left());
        const double b = mKeyAxis->pixelToCoord(rect.right());
        // The edges are ordered first because on a reversed axis the left one has the larger
        // coordinate. Without an ascending x, every point is tested.
        begin = findBegin(std::min(a, b), false);
        end = findEnd(std::max(a, b), false);
    }
    // Neighbouring hits are gathered into half-open runs: points 1, 2 and 4 inside give [1, 3) and
    // [4, 5). A run still open at the end is closed after the loop, and simplify() is put off
    // until all are added.
    int runStart = -1;
    for (int k = begin; k < end; ++k) {
        const bool inside = rect.contains(dataPixelPosition(k));
        if (inside && runStart < 0)
            runStart = k;
        if (!inside && runStart >= 0) {
            selection.addDataRange(QCPDataRange(runStart, k), false);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        selection.addDataRange(QCPDataRange(runStart, end), false);
    selection.simplify();
    return selection;
}

double SeriesPlot::selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const {
    if ((onlySelectable && mSelectable == QCP::stNone) || points_.size() == 0 || !mKeyAxis ||
        !mValueAxis || !clipRect().contains(pos.toPoint()))
        return -1;
    // Only the points within reach of pos matter along an ascending x.
    const double reach = mParentPlot->selectionTolerance() + mPen.widthF() + 1.0;
    // Infinite limits keep all points when x does not ascend. Otherwise the window is wider than
    // the selection tolerance, so narrowing it cannot lose a hit.
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    if (points_.xAscending()) {
        const double a = mKeyAxis->pixelToCoord(pos.x() - reach);
        const double b = mKeyAxis->pixelToCoord(pos.x() + reach);
        lower = std::min(a, b);
        upper = std::max(a, b);
    }
    const auto [begin, end] = visibleRange(points_, lower, upper);
    const auto [distance, nearest] = distanceToLine(points_, linearMap(), begin, end, pos);
    // The distance is to the line but the detail is a point, so a click in the middle of a long
    // segment can report a small distance and a point far away.
    if (details) {
        const int at = static_cast<int>(nearest);
        details->setValue(QCPDataSelection(QCPDataRange(at, at + 1)));
    }
    return distance;
}

QCPRange SeriesPlot::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    return getRange(foundRange, inSignDomain, QCPRange(), true);
}

QCPRange SeriesPlot::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                   const QCPRange& inKeyRange) const {
    return getRange(foundRange, inSignDomain, inKeyRange, false);
}

QCPRange SeriesPlot::getRange(bool& foundRange, QCP::SignDomain inSignDomain,
                              const QCPRange& inKeyRange, bool keys) const {
    const bool restricted = inKeyRange != QCPRange();
    double lower = std::numeric_limits<double>::infinity();
    double upper = -lower;
    points_.eachPoint(0, points_.size(), [&](std::size_t, double x, double y) {
        if (restricted && !inKeyRange.contains(x))
            return true;
        const double v = keys ? x : y;
        if (!std::isfinite(v) || (inSignDomain == QCP::sdPositive && !(v > 0)) ||
            (inSignDomain == QCP::sdNegative && !(v < 0)))
            return true;
        lower = std::min(lower, v);
        upper = std::max(upper, v);
        return true;
    });
    foundRange = lower <= upper;
    return foundRange ? QCPRange(lower, upper) : QCPRange();
}

} // namespace vortane
