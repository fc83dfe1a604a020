/*
 * Switches a series between points it holds itself and values read in place through shared
 * pointers. Each show call first clears the series, then sets the source, count and scales, and
 * leaves it empty when a pointer is null. Appending always goes through takeOwnership, which
 * copies shared values into own_ with their scales applied, so the shared arrays are never
 * written. Pairs shown in a series sorted by x end up as own points too, through sortPairs and the
 * block append.
 */
#include "common/chart/series_points.h"

#include <algorithm>
#include <limits>

namespace vortane {

ValueScale ValueScale::dividedBy(double scale) {
    // A factor of 0 puts every value on 0 without dividing by the bad scale.
    if (scale == 0.0 || !std::isfinite(scale))
        return {0.0, 1.0, 0.0, 0.0};
    return {0.0, scale, 1.0, 0.0};
}

ValueScale ValueScale::between(double lower, double upper) {
    if (upper == lower || !std::isfinite(upper) || !std::isfinite(lower))
        return {0.0, 1.0, 0.0, 0.0};
    // With lower 10 and upper 20, the value 15 gives 2 * 5 / 10 - 1 = 0.
    return {lower, upper - lower, 2.0, -1.0};
}

void SeriesPoints::clear() {
    source_ = Source::Own;
    own_.clear();
    own_.shrink_to_fit();
    xValues_.reset();
    yValues_.reset();
    xSource_.reset();
    ySource_.reset();
    count_ = 0;
}

void SeriesPoints::takeOwnership() {
    if (source_ == Source::Own)
        return;
    // Gathered in a local vector first: eachPoint reads through source_, count_ and the shared
    // pointers, which clear() resets.
    std::vector<QPointF> points;
    points.reserve(count_);
    eachPoint(0, count_, [&points](std::size_t, double x, double y) {
        points.emplace_back(x, y);
        return true;
    });
    clear();
    own_ = std::move(points);
}

void SeriesPoints::append(const QPointF& p) {
    takeOwnership();
    // Points arriving in x order take this quick path; only a smaller x needs the search and the
    // shifting insert.
    if (!sortedByX_ || own_.empty() || !(p.x() < own_.back().x())) {
        own_.push_back(p);
        return;
    }
    const auto at = std::upper_bound(own_.begin(), own_.end(), p.x(),
                                     [](double x, const QPointF& q) { return x < q.x(); });
    own_.insert(at, p);
}

void SeriesPoints::append(std::size_t n, const std::function<QPointF(std::size_t)>& pointAt) {
    takeOwnership();
    const std::size_t old = own_.size();
    own_.reserve(old + n);
    bool sorted = true;
    // Minus infinity lets the first point of an empty series pass the order check.
    double last = old > 0 ? own_.back().x() : -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        const QPointF p = pointAt(k);
        sorted = sorted && !(p.x() < last);
        last = p.x();
        own_.push_back(p);
    }
    if (!sortedByX_ || sorted)
        return;
    const auto byX = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
    // The points before middle are already in order, so only the new block is sorted and then
    // merged: 1, 4 with new 3, 2 becomes 1, 2, 3, 4. Both steps are stable, so on equal x older
    // points stay first.
    const auto middle = own_.begin() + static_cast<std::ptrdiff_t>(old);
    std::stable_sort(middle, own_.end(), byX);
    std::inplace_merge(own_.begin(), middle, own_.end(), byX);
}

void SeriesPoints::showEvenlySpaced(SharedValues values, std::size_t count, double step,
                                    ValueScale scale) {
    clear();
    if (!values)
        return;
    source_ = Source::EvenlySpaced;
    count_ = std::min(count, values->size());
    yValues_ = std::move(values);
    yScale_ = scale;
    step_ = step;
}

void SeriesPoints::showPairs(SharedValues xValues, ValueScale xScale, SharedValues yValues,
                             ValueScale yScale, std::size_t count) {
    clear();
    if (!xValues || !yValues)
        return;
    source_ = Source::Pairs;
    count_ = std::min({count, xValues->size(), yValues->size()});
    xValues_ = std::move(xValues);
    yValues_ = std::move(yValues);
    xScale_ = xScale;
    yScale_ = yScale;
    sortPairs();
}

void SeriesPoints::showEvenlySpaced(SharedSource values, std::size_t count, double step,
                                    ValueScale scale) {
    clear();
    if (!values)
        return;
    source_ = Source::EvenlySpaced;
    count_ = std::min(count, values->size());
    ySource_ = std::move(values);
    yScale_ = scale;
    step_ = step;
}

void SeriesPoints::showPairs(SharedSource xValues, ValueScale xScale, SharedSource yValues,
                             ValueScale yScale, std::size_t count) {
    clear();
    if (!xValues || !yValues)
        return;
    source_ = Source::Pairs;
    count_ = std::min({count, xValues->size(), yValues->size()});
    xSource_ = std::move(xValues);
    ySource_ = std::move(yValues);
    xScale_ = xScale;
    yScale_ = yScale;
    sortPairs();
}

void SeriesPoints::sortPairs() {
    if (!sortedByX_)
        return;
    // The points of a time plot must stay sorted by x, which the arrays do not promise.
    const std::size_t n = count_;
    // The copy shares the arrays and keeps them alive while clear() empties this series for the
    // append.
    const SeriesPoints pairs = *this;
    clear();
    append(n, [&pairs](std::size_t k) { return pairs.at(k); });
}

} // namespace vortane
