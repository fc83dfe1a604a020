#include "common/chart/series_geometry.h"

#include <algorithm>
#include <cmath>

namespace vortane {

namespace {

// Builds the polylines a series is drawn with, leaving out what cannot be seen: points that move
// the pen by less than half a pixel, and segments that lie wholly outside the plot on one side.
class PolylineBuilder {
public:
    PolylineBuilder(const QRect& clip, double penWidth) {
        const double margin = penWidth + 2.0;
        box_ = QRectF(clip).adjusted(-margin, -margin, margin, margin);
    }

    void add(const QPointF& p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            finish();
            havePrev_ = false;
            return;
        }
        const int code = outcode(p);
        if (havePrev_ && (code & prevCode_)) {
            finish();
            run_.append(p);
        } else if (!run_.isEmpty() && std::abs(p.x() - run_.last().x()) < 0.5 &&
                   std::abs(p.y() - run_.last().y()) < 0.5) {
            pending_ = p;
            hasPending_ = true;
        } else {
            run_.append(p);
            hasPending_ = false;
        }
        prevCode_ = code;
        havePrev_ = true;
    }

    std::vector<QPolygonF> take() {
        finish();
        return std::move(runs_);
    }

private:
    int outcode(const QPointF& p) const {
        return (p.x() < box_.left() ? 1 : 0) | (p.x() > box_.right() ? 2 : 0) |
               (p.y() < box_.top() ? 4 : 0) | (p.y() > box_.bottom() ? 8 : 0);
    }
    void finish() {
        if (hasPending_)
            run_.append(pending_);
        hasPending_ = false;
        if (run_.size() >= 2)
            runs_.push_back(run_);
        run_.clear();
    }

    QRectF box_;
    std::vector<QPolygonF> runs_;
    QPolygonF run_;
    QPointF pending_;
    bool hasPending_ = false;
    int prevCode_ = 0;
    bool havePrev_ = false;
};

// Of the points of one pixel column, the first, the two extremes in their order and the last:
// the same picture as every point of the column.
void addColumn(PolylineBuilder& out, std::size_t n, const QPointF& first, const QPointF& low,
               std::size_t lowAt, const QPointF& high, std::size_t highAt, const QPointF& last) {
    out.add(first);
    if (n < 2)
        return;
    const bool lowFirst = lowAt <= highAt;
    const QPointF& a = lowFirst ? low : high;
    const QPointF& b = lowFirst ? high : low;
    const std::size_t aAt = lowFirst ? lowAt : highAt;
    const std::size_t bAt = lowFirst ? highAt : lowAt;
    if (aAt != 0 && aAt != n - 1)
        out.add(a);
    if (bAt != 0 && bAt != n - 1 && bAt != aAt)
        out.add(b);
    out.add(last);
}

// Feeds x-sorted points through one pixel column at a time, passing on only the first, the lowest,
// the highest and the last point of each column.
class ColumnReducer {
public:
    explicit ColumnReducer(PolylineBuilder& out) : out_(out) {}

    void add(const QPointF& p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            flush();
            out_.add(p);
            return;
        }
        const double column = std::floor(p.x());
        if (n_ == 0 || column != column_) {
            flush();
            column_ = column;
            first_ = low_ = high_ = last_ = p;
            lowAt_ = highAt_ = 0;
            n_ = 1;
            return;
        }
        if (p.y() < low_.y()) {
            low_ = p;
            lowAt_ = n_;
        }
        if (p.y() > high_.y()) {
            high_ = p;
            highAt_ = n_;
        }
        last_ = p;
        ++n_;
    }

    void flush() {
        if (n_ > 0)
            addColumn(out_, n_, first_, low_, lowAt_, high_, highAt_, last_);
        n_ = 0;
    }

private:
    PolylineBuilder& out_;
    double column_ = 0;
    QPointF first_, low_, high_, last_;
    std::size_t lowAt_ = 0, highAt_ = 0, n_ = 0;
};

// For keys k * step (step > 0): the first k in [0, n] whose key is at least value (or, with
// above, greater than value).
std::size_t firstKey(double value, double step, std::size_t n, bool above) {
    const double estimate = std::ceil(value / step);
    std::size_t k = !(estimate > 0)                      ? 0
                    : estimate >= static_cast<double>(n) ? n
                                                         : static_cast<std::size_t>(estimate);
    const auto before = [&](std::size_t i) {
        const double key = static_cast<double>(i) * step;
        return above ? key <= value : key < value;
    };
    while (k > 0 && !before(k - 1))
        --k;
    while (k < n && before(k))
        ++k;
    return k;
}

// Evenly spaced points, x = k * step: each pixel column is a run of indices, found from the
// pixel arithmetic itself, and only its extremes are looked up through the scale.
void addEvenlySpaced(PolylineBuilder& out, const SeriesPoints& points, const LinearMap& map,
                     std::size_t begin, std::size_t end) {
    const double step = points.step();
    const double* y = points.yData();
    const ValueScale& scale = points.yScale();
    const auto pixel = [&](std::size_t k) {
        return map(static_cast<double>(k) * step, scale(y[k]));
    };
    const auto pixelX = [&](std::size_t k) {
        return map.x0 + static_cast<double>(k) * step * map.xs;
    };
    const bool columns = step > 0 && std::isfinite(step) && map.xs > 0 && std::isfinite(map.xs) &&
                         std::isfinite(map.x0) && points.yScaleMonotone();
    if (!columns) {
        ColumnReducer reducer(out);
        for (std::size_t k = begin; k < end; ++k)
            reducer.add(pixel(k));
        reducer.flush();
        return;
    }
    const double perIndex = step * map.xs;
    std::size_t k = begin;
    while (k < end) {
        // The column of point k ends before the first point at or beyond the next pixel.
        const double next = std::floor(pixelX(k)) + 1.0;
        const double estimate = std::ceil((next - map.x0) / perIndex);
        std::size_t j = !(estimate > static_cast<double>(k + 1)) ? k + 1
                        : estimate >= static_cast<double>(end)   ? end
                                                               : static_cast<std::size_t>(estimate);
        while (j > k + 1 && pixelX(j - 1) >= next)
            --j;
        while (j < end && pixelX(j) < next)
            ++j;
        // The scale keeps the values' order (or reverses it): the lowest and the highest value
        // are the column's extremes on screen too.
        double lo = y[k], hi = y[k];
        std::size_t loAt = k, hiAt = k;
        for (std::size_t i = k + 1; i < j; ++i) {
            const double v = y[i];
            if (v < lo) {
                lo = v;
                loAt = i;
            }
            if (v > hi) {
                hi = v;
                hiAt = i;
            }
        }
        addColumn(out, j - k, pixel(k), pixel(loAt), loAt - k, pixel(hiAt), hiAt - k, pixel(j - 1));
        k = j;
    }
}

} // namespace

std::pair<std::size_t, std::size_t> visibleRange(const SeriesPoints& points, double keyLower,
                                                 double keyUpper) {
    const std::size_t n = points.size();
    std::size_t first = 0, last = n;
    if (points.source() == SeriesPoints::Source::EvenlySpaced && points.step() > 0) {
        first = firstKey(keyLower, points.step(), n, false);
        last = firstKey(keyUpper, points.step(), n, true);
    } else if (points.source() == SeriesPoints::Source::Own && points.xAscending()) {
        const auto& own = points.own();
        first = static_cast<std::size_t>(
            std::lower_bound(own.begin(), own.end(), keyLower,
                             [](const QPointF& p, double x) { return p.x() < x; }) -
            own.begin());
        last = static_cast<std::size_t>(
            std::upper_bound(own.begin(), own.end(), keyUpper,
                             [](double x, const QPointF& p) { return x < p.x(); }) -
            own.begin());
    } else {
        return {0, n};
    }
    if (first > 0)
        --first;
    if (last < n)
        ++last;
    return {first, std::max(first, last)};
}

std::vector<QPolygonF> seriesPolylines(const SeriesPoints& points, const LinearMap& map,
                                       double keyLower, double keyUpper, const QRect& clip,
                                       double penWidth) {
    PolylineBuilder builder(clip, penWidth);
    const auto [begin, end] = visibleRange(points, keyLower, keyUpper);
    switch (points.source()) {
    case SeriesPoints::Source::EvenlySpaced:
        addEvenlySpaced(builder, points, map, begin, end);
        break;
    case SeriesPoints::Source::Own:
        if (points.xAscending()) {
            ColumnReducer reducer(builder);
            for (std::size_t k = begin; k < end; ++k) {
                const QPointF& p = points.own()[k];
                reducer.add(map(p.x(), p.y()));
            }
            reducer.flush();
        } else {
            for (const QPointF& p : points.own())
                builder.add(map(p.x(), p.y()));
        }
        break;
    case SeriesPoints::Source::Pairs: {
        // A portrait's x does not ascend: every point in its order, straight from the arrays.
        const double* x = points.xData();
        const double* y = points.yData();
        const ValueScale& xs = points.xScale();
        const ValueScale& ys = points.yScale();
        for (std::size_t k = begin; k < end; ++k)
            builder.add(map(xs(x[k]), ys(y[k])));
        break;
    }
    }
    return builder.take();
}

} // namespace vortane
