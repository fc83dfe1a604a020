/*
 * Draws one column's newest window as a curve each time the base class's frame calls redraw(). The
 * setters only store a choice and mark the view changed, so several changes between two ticks cost
 * one drawing. redraw() copies the window out of the ring, smooths it if asked, scales it, refills
 * the series and then moves the x axis.
 */
#include "workstation/live/live_follow.h"

#include "analysis/analysis_state.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/chart/chart.h"
#include "common/live/ring_table.h"
#include "common/vortane_error.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortane::workstation {

namespace an = vortane::analysis;

LiveFollow::LiveFollow(const live::RingTable& table, vortane::Chart& chart,
                       vortane::LineSeries& series, QObject* parent)
    : LiveFrames(parent), table_(table), chart_(chart), series_(series) {}

void LiveFollow::setColumn(int column) {
    if (column == column_)
        return;
    column_ = column;
    changed();
}

void LiveFollow::setSmoothing(analysis::Smoothing smoothing, int degree) {
    if (smoothing == smoothing_ && degree == degree_)
        return;
    smoothing_ = smoothing;
    degree_ = degree;
    changed();
}

void LiveFollow::redraw() {
    clearProblem();
    // With no such column the series is emptied without drew(), so no frame is counted and drawn()
    // is not emitted.
    if (column_ < 0 || column_ >= table_.columnCount()) {
        series_.clear();
        return;
    }
    const live::RingView view = table_.newest(window());
    const std::size_t n = static_cast<std::size_t>(view.rowCount());
    const auto first = static_cast<double>(view.firstSerial());
    TArray values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = view.value(column_, static_cast<qsizetype>(i));

    // The curve as a Schedule draws it: x the row, y scaled by the largest magnitude.
    std::vector<QPointF> points;
    try {
        if (smoothing_ == an::Smoothing::Lsm) {
            TArray coefs, fit, derivatives;
            an::fitLeastSquares(values.data(), n, degree_, coefs, fit, derivatives);
            points.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                points.emplace_back(first + double(i), fit[i]);
        } else if (smoothing_ == an::Smoothing::Spline) {
            an::AnalysisState state;
            state.ColumnValues = std::move(values);
            state.ValueCount = n;
            an::spline(state);
            const std::size_t count = state.SplineValues.size();
            points.reserve(count);
            // Point k lies in interval k / SplineSubPoints, at a fraction that runs from one step
            // up to 1. With 10 sub-points, k = 0 would fall at first + 0.1, k = 9 at first + 1 and
            // k = 10 at first + 1.1.
            for (std::size_t k = 0; k < count; ++k)
                points.emplace_back(first + double(k / an::SplineSubPoints) +
                                        double(k % an::SplineSubPoints + 1) / an::SplineSubPoints,
                                    state.SplineValues[k]);
        } else {
            points.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                points.emplace_back(first + double(i), values[i]);
        }
    } catch (const Error& e) {
        // The old curve goes too, so it does not stand beside a message about newer rows.
        series_.clear();
        drew(e.message());
        return;
    }
    double largest = 0.0;
    for (const QPointF& p : points)
        largest = std::max(largest, std::abs(p.y()));
    // A largest magnitude of 4 draws -2 at -0.5; no points or all zeros keep the scale at 1 and
    // avoid a division by zero.
    const double scale = largest > 0.0 ? 1.0 / largest : 1.0;
    series_.clear();
    series_.addPoints(points.size(), [&](std::size_t k) {
        return QPointF(points[k].x(), points[k].y() * scale);
    });
    // The axis spans the whole window even before it has filled: first 500 and a window of 2000
    // give 500 to 2499.
    const double last = first + std::max<double>(1.0, double(window() - 1));
    chart_.setFixedRange(Qt::Horizontal, first, last);
    drew();
}

} // namespace vortane::workstation
