/*
 * Collects the points of a construction and draws them in one go, and adds scrolling with the
 * middle button to the base chart. New points wait in a pending list until showAll hands them to
 * the series, fits both axes and redraws; until then they are counted but cannot be read back. The
 * mouse handlers keep middle-button scrolling to themselves and pass the remaining events to the
 * base class.
 */
#include "curve_maker/creation_chart.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace vortane::curve_maker {

namespace {

// The range of an axis that fits values from lo to hi; a single value gets a unit around it.
vortane::ChartRange fitted(double lo, double hi) {
    // Equal ends would make an axis of no length. A value of 4 gets 2 to 6, half its size on each
    // side, and 0 gets -1 to 1, as half of 0 would still be nothing.
    if (!(lo < hi)) {
        const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.5;
        return {lo - pad, hi + pad};
    }
    return {lo, hi};
}

} // namespace

CreationChart::CreationChart(QWidget* parent) : vortane::Chart(parent) {
    setBackground(Qt::white);
    setLegendVisible(false);
    setTitleVisible(false);
    setView3D(false);
    Series1 = addSeries(QColor(255, 0, 0), vortane::PointOrder::AscendingX);
    Series1->setPenWidth(1);
    setFixedRange(Qt::Horizontal, 0, 1);
    setFixedRange(Qt::Vertical, 0, 1);
    undoZoom();
}

// The waiting points have to go too, or the next showAll would bring them back. The axis ranges
// stay as they were.
void CreationChart::clearPoints() {
    pending_.clear();
    Series1->clear();
    replot();
}

void CreationChart::showAll() {
    // Done before anything is measured, so the ranges below cover old and new points alike.
    if (!pending_.empty()) {
        Series1->addPoints(pending_.size(), [this](std::size_t k) { return pending_[k]; });
        pending_.clear();
    }
    const std::size_t n = Series1->count();
    // With no points at all the previous ranges are kept.
    if (n > 0) {
        // The points are sorted by x: the ends give the horizontal range.
        double lo = Series1->point(0).y();
        double hi = lo;
        for (std::size_t k = 1; k < n; ++k) {
            const double y = Series1->point(k).y();
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        const vortane::ChartRange h = fitted(Series1->point(0).x(), Series1->point(n - 1).x());
        const vortane::ChartRange v = fitted(lo, hi);
        setFixedRange(Qt::Horizontal, h.lower, h.upper);
        setFixedRange(Qt::Vertical, v.lower, v.upper);
    }
    undoZoom();
    replot();
}

// A middle press is not passed on, so the base chart does not act on it.
void CreationChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        scrolling_ = true;
        scrollFrom_ = event->position().toPoint();
        event->accept();
        return;
    }
    vortane::Chart::mousePressEvent(event);
}

void CreationChart::mouseMoveEvent(QMouseEvent* event) {
    if (scrolling_) {
        const QPoint to = event->position().toPoint();
        // The shift is the old position minus the new one, so the curve follows the pointer:
        // dragging from x = 3 to x = 3.5 passes -0.5.
        moveRange(Qt::Horizontal, pixelToCoord(Qt::Horizontal, scrollFrom_.x()) -
                                      pixelToCoord(Qt::Horizontal, to.x()));
        moveRange(Qt::Vertical, pixelToCoord(Qt::Vertical, scrollFrom_.y()) -
                                    pixelToCoord(Qt::Vertical, to.y()));
        // Each move counts from the previous one; keeping the press position would add the whole
        // distance again at every event.
        scrollFrom_ = to;
        requestReplot();
        event->accept();
        return;
    }
    vortane::Chart::mouseMoveEvent(event);
}

void CreationChart::mouseReleaseEvent(QMouseEvent* event) {
    // Only the middle button ends the scrolling; the release of another button meanwhile goes to
    // the base chart.
    if (scrolling_ && event->button() == Qt::MiddleButton) {
        scrolling_ = false;
        event->accept();
        return;
    }
    vortane::Chart::mouseReleaseEvent(event);
}

} // namespace vortane::curve_maker
