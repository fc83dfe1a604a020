/*
 * Draws two smoothed coordinates of the newest window against each other whenever the base class's
 * frame calls redraw(). smooth() yields the values and derivatives of one column; the phase
 * portrait takes both from a single call, the pseudo-phase one calls it for each column and keeps
 * only the values. The points are then paired with the shift, scaled separately in x and y, and
 * put in the series.
 */
#include "workstation/live/live_portrait.h"

#include "analysis/analysis_state.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"
#include "common/chart/chart.h"
#include "common/live/ring_table.h"
#include "common/vortane_error.h"
#include "plots/plot_construction.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace vortane::workstation {

namespace an = vortane::analysis;

namespace {

/// The largest magnitude of the first count elements, 1 when all are 0 (nothing to scale).
double largestMagnitude(const TArray& values, std::size_t count) {
    double largest = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        largest = std::max(largest, std::abs(values[i]));
    // The result is used as a divisor, so it must not be 0.
    return largest > 0.0 ? largest : 1.0;
}

} // namespace

LivePortrait::LivePortrait(Kind kind, const live::RingTable& table, vortane::LineSeries& series,
                           QObject* parent)
    : LiveFrames(parent), kind_(kind), table_(table), series_(series) {}

void LivePortrait::activeChanged(bool active) {
    // What stays on the page is a portrait as the page draws it: without the trail.
    if (!active)
        series_.setFadingTrail(false);
}

void LivePortrait::setChoice(const Choice& choice) {
    Choice c = choice;
    // Made Lsm before the comparison, so a repeated choice with None equals the stored one and
    // causes no redraw.
    if (c.smoothing != an::Smoothing::Spline)
        c.smoothing = an::Smoothing::Lsm;
    if (c == choice_)
        return;
    choice_ = c;
    changed();
}

void LivePortrait::smooth(int column, TArray& values, TArray& derivatives) const {
    const live::RingView view = table_.newest(window());
    const auto n = static_cast<std::size_t>(view.rowCount());
    TArray columnValues(n);
    for (std::size_t i = 0; i < n; ++i)
        columnValues[i] = view.value(column, static_cast<qsizetype>(i));
    if (choice_.smoothing == an::Smoothing::Spline) {
        an::AnalysisState state;
        state.ColumnValues = std::move(columnValues);
        state.ValueCount = n;
        an::spline(state);
        // The spline returns more points than values, so the size of the outputs depends on the
        // smoothing and callers must not assume the window's size.
        values = state.SplineValues.toArray();
        derivatives = state.SplineDerivatives.toArray();
    } else {
        TArray coefs;
        an::fitLeastSquares(columnValues.data(), n, choice_.degree, coefs, values, derivatives);
    }
}

void LivePortrait::redraw() {
    clearProblem();
    const int columns = table_.columnCount();
    const bool pseudo = kind_ == Kind::Pseudo;
    auto known = [columns](int c) { return c >= 0 && c < columns; };
    if (!known(choice_.xColumn) || (pseudo && !known(choice_.yColumn))) {
        series_.clear();
        return;
    }
    TArray xs, ys;
    std::size_t pointShift = 0;
    try {
        TArray derivatives;
        smooth(choice_.xColumn, xs, derivatives);
        if (pseudo) {
            // The page's shift: X(i) against Y(i + shift), at most half the window's values.
            const bool lsm = choice_.smoothing != an::Smoothing::Spline;
            // A negative shift is raised to 0 before the cast, which would otherwise turn it into
            // a huge unsigned number.
            const auto shift = static_cast<std::size_t>(std::max(0, choice_.shift));
            // Checked against the rows present, which are fewer than the window at the start of a
            // stream.
            plots::checkPseudoShift(shift,
                                    static_cast<std::size_t>(std::min(window(), table_.rowCount())));
            // The shift is chosen in values but applied as an index into the smoothed points, and
            // the two differ in step for the spline.
            pointShift = plots::pseudoPointShift(shift, lsm);
            TArray unused;
            smooth(choice_.yColumn, ys, unused);
        } else {
            // The phase portrait leaves pointShift at 0, so each value meets its own derivative.
            ys = std::move(derivatives);
        }
    } catch (const Error& e) {
        series_.clear();
        drew(e.message());
        return;
    }
    const std::size_t count = plots::pseudoPointCount(xs, ys, pointShift);
    const double xScale = largestMagnitude(xs, count);
    double yLargest = 0.0;
    // Only the y values that are drawn set the scale: with a point shift of 3 and 5 points these
    // are ys[3] to ys[7].
    for (std::size_t i = 0; i < count; ++i)
        yLargest = std::max(yLargest, std::abs(ys[i + pointShift]));
    const double yScale = yLargest > 0.0 ? yLargest : 1.0;
    series_.setFadingTrail(choice_.trail);
    series_.clear();
    series_.addPoints(
        count, [&](std::size_t k) { return QPointF(xs[k] / xScale, ys[k + pointShift] / yScale); });
    drew();
}

} // namespace vortane::workstation
