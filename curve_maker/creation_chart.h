// The chart of the "Creation" tab: one red line series on autoscaled axes, rectangle zoom with
// the left button (a rectangle dragged up and to the left shows everything again) and scrolling
// with the middle button.
#pragma once

#include <qcustomplot.h>

#include <QPoint>

namespace curve_maker {

/// A line chart without legend or title on a white background.
class CreationChart : public QCustomPlot {
    Q_OBJECT
public:
    /// An empty chart with its one series.
    explicit CreationChart(QWidget* parent = nullptr);

    /// The line series: red, no point markers, points ordered by ascending x.
    QCPGraph* Series1 = nullptr;

    /// Removes every point and redraws.
    void clearPoints();
    /// Adds a point; the chart is redrawn by showAll().
    void addPoint(double x, double y) { Series1->addData(x, y); }
    /// The number of points.
    int pointCount() const { return Series1->dataCount(); }
    /// Fits the axes to the points and redraws.
    void showAll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint pressPos_;
    QPoint scrollFrom_;
    bool scrolling_ = false;
};

} // namespace curve_maker
