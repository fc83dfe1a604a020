// The chart of the "Creation" tab on the suite's chart layer: one red line series whose axes
// fit the points, rectangle zoom with the left button (dragging back up or left shows the whole
// curve again) and scrolling with the middle button.
#pragma once

#include "common/chart/chart.h"

#include <QPoint>
#include <QPointF>
#include <vector>

namespace vortane::curve_maker {

/// A line chart without legend or title on a white background.
class CreationChart : public vortane::Chart {
    Q_OBJECT
public:
    /// An empty chart with its one series.
    explicit CreationChart(QWidget* parent = nullptr);

    /// The line series: red, no point markers, points ordered by ascending x.
    vortane::LineSeries* Series1 = nullptr;

    /// Removes every point and redraws.
    void clearPoints();
    /// Adds a point; the chart shows it at the next showAll().
    void addPoint(double x, double y) { pending_.emplace_back(x, y); }
    /// The number of points, shown or not yet.
    int pointCount() const { return static_cast<int>(Series1->count() + pending_.size()); }
    /// Point i of the series (shown points only).
    QPointF point(int i) const { return Series1->point(static_cast<std::size_t>(i)); }
    /// Shows the added points with the axes fitted to all points.
    void showAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Points computed since the last showAll: one redraw for the whole construction.
    std::vector<QPointF> pending_;
    QPoint scrollFrom_;
    bool scrolling_ = false;
};

} // namespace vortane::curve_maker
