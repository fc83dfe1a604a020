// The suite's chart: a widget drawn by QCustomPlot with fixed axis ranges, axes that can cross in
// the middle, a hideable title and legend, a pseudo-3D view, rectangle zoom, bitmap export and
// printing, and line series that can grow point by point at a constant cost per point or show
// arrays of millions of values in place. QCustomPlot stays out of this header: the many files
// that include it compile without QCustomPlot's header.
#pragma once

#include "common/chart/series_points.h"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QBrush;
class QPrinter;
class QRubberBand;

namespace vortane {

class Chart;
class ChartDecorations;
class PointReadout;
class SeriesPlot;
class SeriesPoints;
struct Drawing;

/// The lower and upper end of an axis range.
struct ChartRange {
    double lower = 0.0; ///< the value at the left or bottom end
    double upper = 0.0; ///< the value at the right or top end
    /// The length of the range.
    double size() const { return upper - lower; }
    /// Both ends equal.
    bool operator==(const ChartRange&) const = default;
};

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
    /// The pen the line is drawn with (colour and width).
    QPen pen() const;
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
    /// The pixel of point i on the axes as they are now (widget pixels).
    QPointF pixel(std::size_t i) const;
    /// Removes every point.
    void clear();
    /// Appends one point and paints only the new segment onto what is already drawn (animation);
    /// while the chart gathers segments, the segment waits for Chart::paintGathered().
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
    /// showEvenlySpaced with values computed where they are read.
    void showEvenlySpaced(SharedSource values, std::size_t count, double step,
                          ValueScale scale = {});
    /// showPairs with values computed where they are read.
    void showPairs(SharedSource xValues, ValueScale xScale, SharedSource yValues, ValueScale yScale,
                   std::size_t count);

    /// Fading trail mode, for a series that grows by addPoint: the newest segment in a bright
    /// tone of the colour, the fadingTrailSegments before it fading step by step to a faded
    /// tone, everything older in the faded tone. Ending it draws the series as it always is.
    void setFadingTrail(bool on);
    /// Whether the series is in fading trail mode.
    bool fadingTrail() const;

    /// Shows or hides the series (a hidden series is neither drawn nor read out).
    void setVisible(bool visible);
    /// Whether the series is shown.
    bool isVisible() const;
    /// Draws the line antialiased (the default) or not.
    void setAntialiased(bool on);
    /// Whether the line is drawn antialiased.
    bool antialiased() const;

private:
    friend class Chart;
    friend class PointReadout;
    const SeriesPoints& points() const;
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
    // The points from gatheredFrom_ on wait for Chart::paintGathered() to paint their segments.
    bool gathered_ = false;
    std::size_t gatheredFrom_ = 0;
};

/// A chart widget. Axis ranges are fixed (set with setFixedRange) unless zoomed by the user.
class Chart : public QWidget {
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

    /// Fixes an axis range; also the range that undoZoom returns to.
    void setFixedRange(Qt::Orientation orientation, double lower, double upper);
    /// The fixed range of an axis.
    ChartRange fixedRange(Qt::Orientation orientation) const;
    /// The range an axis shows now (the fixed one, or the zoomed or scrolled one).
    ChartRange range(Qt::Orientation orientation) const;
    /// Shifts the range an axis shows by diff (scrolling); the fixed range stays.
    void moveRange(Qt::Orientation orientation, double diff);
    /// The pixel (widget pixels) of a value on an axis as the ranges are now.
    double coordToPixel(Qt::Orientation orientation, double value) const;
    /// The value on an axis at a pixel (widget pixels) as the ranges are now.
    double pixelToCoord(Qt::Orientation orientation, double pixel) const;
    /// The pixel (widget pixels) of the point (x, y) as the ranges are now.
    QPointF pixelOf(double x, double y) const;
    /// The plot area inside the axes (widget pixels), as laid out by the last redraw.
    QRect plotArea() const;
    /// Shows or hides the grid lines across the plot area from an axis' ticks.
    void setGridVisible(Qt::Orientation orientation, bool visible);
    /// Whether the grid lines of an axis are shown.
    bool gridVisible(Qt::Orientation orientation) const;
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
    bool titleVisible() const { return titleShown_; }
    /// Shows or hides the legend (a legend without entries stays out of sight).
    void setLegendVisible(bool visible);
    /// Whether the legend is shown.
    bool legendVisible() const;
    /// The number of series the legend lists.
    int legendCount() const;
    /// Whether the legend is drawn now (it is wanted and lists a series).
    bool legendDrawn() const;
    /// Where the legend lists the series (0 first), or -1 when it does not list it.
    int legendIndex(const LineSeries* series) const;
    /// Fills the chart's background with brush (white unless set).
    void setBackground(const QBrush& brush);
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

    /// Gathers the segments that LineSeries::addPoint appends instead of painting each one at
    /// once: an animation of many points a second paints them with paintGathered() once per
    /// display frame. Turning it off paints what was gathered.
    void setGatheringSegments(bool on);
    /// Whether addPoint gathers segments for paintGathered().
    bool gatheringSegments() const { return gathering_; }
    /// Paints every gathered segment, in order, exactly as addPoint paints them one by one, and
    /// marks their pixels for one repaint.
    void paintGathered();

    /// Redraws everything now.
    void replot();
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
    /// A full redraw is about to start.
    void beforeReplot();
    /// A full redraw has finished.
    void afterReplot();

protected:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Plot;
    friend class LineSeries;
    friend class ChartDecorations;
    friend Drawing chartDrawing(Chart& chart);
    friend Drawing widgetsDrawing(QWidget& parent, int left);
    // Draws the chart at its size with the captions a page placed on it, through the
    // QCustomPlot painter that every painter of a Drawing is.
    void drawOn(QPainter& painter, QPoint at);
    // The plot's own painting followed by what the chart paints over it.
    void paintPlot(QPaintEvent* event);
    void paintNewSegment(const LineSeries& series);
    // Paints the segments that end at the points from `from` on, each as paintNewSegment paints
    // it when the point comes, with one mark of their pixels for repaint.
    void paintSegments(const LineSeries& series, std::size_t from);
    void clearTrail();
    // The fading segments of the series in fading trail mode, drawn over everything else each
    // paint (the curve under them is drawn in the faded tone).
    bool showsFadingTrail(const LineSeries& series) const;
    void paintFadingTrails(QPainter& painter) const;
    void updateFadingTrail(const LineSeries& series, std::size_t count);
    // Lone points appended since the last full redraw are drawn over it as markers.
    bool showsLiveMarker(const LineSeries& series) const;
    QRect liveMarkerRect(const LineSeries& series) const;
    QRect plotClipRect() const;
    void applyAxisLook(Qt::Orientation orientation);

    struct AxisState {
        ChartRange fixed;
        bool visible = true;
        bool labels = true;
        bool middle = false;
    };
    AxisState& state(Qt::Orientation o) { return o == Qt::Horizontal ? hState_ : vState_; }
    const AxisState& state(Qt::Orientation o) const {
        return o == Qt::Horizontal ? hState_ : vState_;
    }

    // The QCustomPlot widget, a child filling the chart; it paints, the chart takes the mouse.
    Plot* plot_ = nullptr;
    std::vector<std::unique_ptr<LineSeries>> series_;
    AxisState hState_, vState_;
    QString titleText_;
    bool titleShown_ = false;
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
    // Segments wait for paintGathered() (an animation's display frame).
    bool gathering_ = false;
    bool gatheredAny_ = false;
    bool staleWhileHidden_ = false;
    // Set while a picture or print sets its own viewport.
    bool exporting_ = false;
    // Mouse zoom.
    QRubberBand* rubberBand_ = nullptr;
    QPoint pressPos_;
    bool dragging_ = false;
};

} // namespace vortane
