// The QCustomPlot plottable behind a line series: it draws the series' points (in place, thinned
// to what can be seen) and answers QCustomPlot's one-dimensional data interface over every point.
// Private to the chart layer: only its own sources include it (chart.h keeps QCustomPlot out).
#pragma once

#include "common/chart/series_geometry.h"
#include "common/chart/series_points.h"

#include <qcustomplot.h>

#include <QPen>
#include <QPointF>
#include <vector>

namespace vortane {

class Chart;

/// The offset of the pseudo-3D view's back plane from the front (pixels).
QPointF depthOffset();
/// The line behind a series in the pseudo-3D view: the series colour washed towards white.
QPen shadowPen(const QPen& pen);
/// The radius (pixels) of the marker that shows a series of a single point.
double markerRadius(const QPen& pen);
/// Draws the marker of a series of a single point at a pixel (with its shadow in the 3D view).
void drawMarker(QPainter* painter, const QPen& pen, const QPointF& at, bool view3D);

/// The plottable of one series of a Chart.
class SeriesPlot : public QCPAbstractPlottable, public QCPPlottableInterface1D {
public:
    /// A plottable of chart on the axes of its plot; sortedByX keeps its own points sorted by x.
    SeriesPlot(Chart* chart, QCPAxis* keyAxis, QCPAxis* valueAxis, bool sortedByX);

    /// The points.
    SeriesPoints& points() { return points_; }
    /// The points.
    const SeriesPoints& points() const { return points_; }
    /// The pixel of point k on the axes as they are now.
    QPointF pixelOf(std::size_t k) const;
    /// Draws the line in the faded tone of its colour (under a fading trail) or in its colour.
    void setFaded(bool faded) { faded_ = faded; }
    /// Whether the line is drawn in the faded tone.
    bool faded() const { return faded_; }
    /// The pen the line is drawn with: the series' pen, in the faded tone while faded.
    QPen linePen() const;

    /// The number of points.
    int dataCount() const override;
    /// The x of point index.
    double dataMainKey(int index) const override;
    /// The x of point index when the points are sorted by x, otherwise its index.
    double dataSortKey(int index) const override;
    /// The y of point index.
    double dataMainValue(int index) const override;
    /// The y of point index as a range of one value.
    QCPRange dataValueRange(int index) const override;
    /// The pixel of point index.
    QPointF dataPixelPosition(int index) const override;
    /// Whether the points are sorted by x.
    bool sortKeyIsMainKey() const override;
    /// The points whose pixels lie inside rect.
    QCPDataSelection selectTestRect(const QRectF& rect, bool onlySelectable) const override;
    /// The first point at or after sortKey (one before it with expandedRange).
    int findBegin(double sortKey, bool expandedRange = true) const override;
    /// The end of the points up to sortKey (one after it with expandedRange).
    int findEnd(double sortKey, bool expandedRange = true) const override;

    /// The pixel distance from pos to the curve as drawn (-1: not here); details gets the
    /// nearest point.
    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    /// This plottable: it holds one-dimensional data.
    QCPPlottableInterface1D* interface1D() override { return this; }
    /// The range of x over the points (in the sign domain).
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    /// The range of y over the points (in the sign domain, for x in inKeyRange when given).
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    QRect clipRect() const override;
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    LinearMap linearMap() const;
    // Draws the points as the pixels they cover (curves of millions of vertices).
    void drawDense(QCPPainter* painter) const;
    // The polylines for x from keyLower to keyUpper, as draw() would draw them.
    std::vector<QPolygonF> polylines(double keyLower, double keyUpper) const;
    // The range of x (keys) or y over the points in the sign domain and key range.
    QCPRange getRange(bool& foundRange, QCP::SignDomain inSignDomain, const QCPRange& inKeyRange,
                      bool keys) const;

    Chart* chart_;
    SeriesPoints points_;
    bool faded_ = false;
};

} // namespace vortane
