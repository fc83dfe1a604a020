// The suite's chart: QCustomPlot with fixed axis ranges, axes that can cross in the middle, a
// hideable title and legend, a pseudo-3D view, rectangle zoom, bitmap export and printing, and
// line series that can grow point by point at a constant cost per point or show arrays of
// millions of values in place.
#pragma once

#include "common/chart/series_points.h"

#include <qcustomplot.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QRubberBand;

namespace vortane {

class Chart;
class ChartDecorations;
class SeriesPlot;

/// How a series keeps its points: sorted by x (time plots) or in the order they were added.
enum class PointOrder { AscendingX, Insertion };

/// One line of a chart: colour, pen width, title and points. Created and owned by its Chart.
/// A series of a single point shows it as a marker.
class LineSeries {
public:
    LineSeries(const LineSeries&) = delete;
    LineSeries& operator=(const LineSeries&) = delete;
    ~LineSeries() = default;

    /// The title shown in the legend; a blank title keeps the series out of the legend.
    QString title() const;
    /// Sets the title (the legend lists only series with a non-blank title).
    void setTitle(const QString& title);
    /// The line colour.
    QColor color() const;
    /// Sets the line colour.
    void setColor(const QColor& color);
    /// The pen width in pixels.
    int penWidth() const;
    /// Sets the pen width in pixels (1 thin, 2 fat).
    void setPenWidth(int width);
    /// Whether points are kept sorted by x or in insertion order.
    PointOrder order() const { return order_; }

    /// The number of points.
    std::size_t count() const;
    /// Point i (0 <= i < count()).
    QPointF point(std::size_t i) const;
    /// Removes every point.
    void clear();
    /// Appends one point and paints only the new segment onto what is already drawn (animation).
    void addPoint(double x, double y);
    /// Appends count points at once (pointAt(k) gives point k) and schedules one redraw.
    void addPoints(std::size_t count, const std::function<QPointF(std::size_t)>& pointAt);
    /// Replaces the points by count points read in place from values, which the series shares
    /// and never copies: point k is (k * step, scale(values[k])), step > 0. One redraw.
    void showEvenlySpaced(SharedValues values, std::size_t count, double step,
                          ValueScale scale = {});
    /// Replaces the points by count points read in place: point k is (xScale(xValues[k]),
    /// yScale(yValues[k])). Meant for insertion order; a series sorted by x takes copies of
    /// them, sorted. One redraw.
    void showPairs(SharedValues xValues, ValueScale xScale, SharedValues yValues, ValueScale yScale,
                   std::size_t count);

    /// Fading trail mode, for a series that grows by addPoint: the newest segment in a bright
    /// tone of the colour, the fadingTrailSegments before it fading step by step to a faded
    /// tone, everything older in the faded tone. Ending it draws the series as it always is.
    void setFadingTrail(bool on);
    /// Whether the series is in fading trail mode.
    bool fadingTrail() const;

    /// The QCustomPlot plottable behind the series; its interface1D() answers for every point.
    QCPAbstractPlottable* plottable() const;

private:
    friend class Chart;
    LineSeries(Chart* chart, SeriesPlot* plot, PointOrder order);
    QPointF lastPixel(std::size_t fromEnd) const;

    Chart* chart_;
    SeriesPlot* plot_;
    PointOrder order_;
    // Where the incremental drawing left the pen (pixels), until the next full redraw.
    mutable QPointF trailPen_;
    mutable bool trailHasPen_ = false;
    // The number of points at the last full redraw.
    std::size_t drawnCount_ = 0;
};

/// A chart widget. Axis ranges are fixed (set with setFixedRange) unless zoomed by the user.
class Chart : public QCustomPlot {
    Q_OBJECT
public:
    /// An empty chart with the ranges 0..1 (horizontal) and -1..1 (vertical).
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    /// Adds a line series of that colour; the chart owns it.
    LineSeries* addSeries(const QColor& color, PointOrder order = PointOrder::AscendingX);
    /// The number of series.
    int seriesCount() const { return static_cast<int>(series_.size()); }
    /// Series index (in the order they were added).
    LineSeries* series(int index) const {
        return series_.at(static_cast<std::size_t>(index)).get();
    }

    /// The axis of that orientation (bottom or left).
    QCPAxis* axis(Qt::Orientation orientation) const;
    /// Fixes an axis range; also the range that undoZoom returns to.
    void setFixedRange(Qt::Orientation orientation, double lower, double upper);
    /// The fixed range of an axis.
    QCPRange fixedRange(Qt::Orientation orientation) const;
    /// Shows or hides an axis with its grid.
    void setAxisVisible(Qt::Orientation orientation, bool visible);
    /// Whether the axis is shown.
    bool axisVisible(Qt::Orientation orientation) const;
    /// Shows or hides the numbers along an axis.
    void setAxisLabelsVisible(Qt::Orientation orientation, bool visible);
    /// Whether the numbers along the axis are shown.
    bool axisLabelsVisible(Qt::Orientation orientation) const;
    /// Draws the axis through the middle of the plot area instead of along its edge.
    void setAxisThroughMiddle(Qt::Orientation orientation, bool middle);
    /// Whether the axis is drawn through the middle.
    bool axisThroughMiddle(Qt::Orientation orientation) const;

    /// Sets the title text (shown only while the title is visible).
    void setTitleText(const QString& text);
    /// The title text.
    QString titleText() const { return titleText_; }
    /// Shows or hides the title above the plot area.
    void setTitleVisible(bool visible);
    /// Whether the title is shown.
    bool titleVisible() const { return titleElement_ != nullptr; }
    /// Shows or hides the legend (a legend without entries stays out of sight).
    void setLegendVisible(bool visible);
    /// Whether the legend is shown.
    bool legendVisible() const;
    /// Switches the pseudo-3D view (walls behind the plot area, lines with depth) on or off.
    void setView3D(bool on);
    /// Whether the pseudo-3D view is on.
    bool view3D() const { return view3D_; }
    /// The depth of the pseudo-3D view in pixels.
    static constexpr int depth3D = 14;

    /// Allows or forbids zooming with the mouse.
    void setZoomAllowed(bool allowed) { zoomAllowed_ = allowed; }
    /// Whether the mouse may zoom.
    bool zoomAllowed() const { return zoomAllowed_; }
    /// Whether the ranges are zoomed (differ from the fixed ranges).
    bool isZoomed() const { return zoomed_; }
    /// Zooms to a rectangle in widget pixels and emits zoomed(); too small a rectangle is ignored.
    void zoomToRect(const QRect& pixels);
    /// Restores the fixed ranges and emits zoomUndone() (also when not zoomed).
    void undoZoom();
    /// The smallest rectangle side, in pixels, that a mouse drag zooms to.
    static constexpr int minimumZoomPixels = 16;

    /// Schedules one full redraw for the next event-loop pass (several requests make one redraw).
    void requestReplot();
    /// The chart as drawn, at its size on screen, with the widgets placed on it (captions).
    QImage picture();
    /// Saves the chart at its size on screen as a .bmp file (replacing it); throws vortane::Error.
    void saveBmp(const QString& path);
    /// Prints the chart on the default printer in landscape, scaled to the page; throws
    /// vortane::Error when there is no printer or printing fails.
    void print();
    /// Prints the chart on the given printer, scaled to its page; throws vortane::Error on failure.
    void printTo(QPrinter& printer);

signals:
    /// The user (or zoomToRect) zoomed into a rectangle.
    void zoomed();
    /// The zoom was undone (by the user dragging up-left, or by undoZoom).
    void zoomUndone();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void updateLayout() override;

private:
    friend class LineSeries;
    friend class ChartDecorations;
    void paintNewSegment(const LineSeries& series);
    void clearTrail();
    // The fading segments of the series in fading trail mode, drawn over everything else each
    // paint (the curve under them is drawn in the faded tone).
    bool showsFadingTrail(const LineSeries& series) const;
    void paintFadingTrails(QPainter& painter) const;
    void updateFadingTrail(const LineSeries& series);
    // Lone points appended since the last full redraw are drawn over it as markers.
    bool showsLiveMarker(const LineSeries& series) const;
    QRect liveMarkerRect(const LineSeries& series) const;
    QRect plotClipRect() const;
    void applyAxisLook(Qt::Orientation orientation);

    struct AxisState {
        QCPRange fixed;
        bool visible = true;
        bool labels = true;
        bool middle = false;
    };
    AxisState& state(Qt::Orientation o) { return o == Qt::Horizontal ? hState_ : vState_; }
    const AxisState& state(Qt::Orientation o) const {
        return o == Qt::Horizontal ? hState_ : vState_;
    }

    std::vector<std::unique_ptr<LineSeries>> series_;
    AxisState hState_, vState_;
    QString titleText_;
    QCPTextElement* titleElement_ = nullptr;
    ChartDecorations* walls_ = nullptr;
    ChartDecorations* frame_ = nullptr;
    /// Shows the legend when it is wanted and lists at least one series.
    void showLegendIfFilled();
    bool legendWanted_ = false;
    bool view3D_ = false;
    bool zoomAllowed_ = true;
    bool zoomed_ = false;
    // Segments appended since the last full redraw, painted over the cached layers.
    QImage trail_;
    bool trailEmpty_ = true;
    bool staleWhileHidden_ = false;
    // Set while a picture or print sets its own viewport.
    bool exporting_ = false;
    // Mouse zoom.
    QRubberBand* rubberBand_ = nullptr;
    QPoint pressPos_;
    bool dragging_ = false;
};

} // namespace vortane
