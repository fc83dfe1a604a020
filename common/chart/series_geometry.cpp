#include "common/chart/series_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>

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

    // The vertices so far (a bound: a pending point may still replace the last one).
    std::size_t vertices() const { return vertices_ + static_cast<std::size_t>(run_.size()); }

private:
    int outcode(const QPointF& p) const {
        return (p.x() < box_.left() ? 1 : 0) | (p.x() > box_.right() ? 2 : 0) |
               (p.y() < box_.top() ? 4 : 0) | (p.y() > box_.bottom() ? 8 : 0);
    }
    void finish() {
        if (hasPending_)
            run_.append(pending_);
        hasPending_ = false;
        if (run_.size() >= 2) {
            vertices_ += static_cast<std::size_t>(run_.size());
            runs_.push_back(run_);
        }
        run_.clear();
    }

    QRectF box_;
    std::vector<QPolygonF> runs_;
    QPolygonF run_;
    QPointF pending_;
    bool hasPending_ = false;
    int prevCode_ = 0;
    bool havePrev_ = false;
    std::size_t vertices_ = 0;
};

// The pixel of a coordinate (its floor), without a call into the maths library; coordinates far
// beyond any picture land beyond it.
inline int pixelOf(double v) {
    constexpr double far = 1e9;
    v = v < -far ? -far : v > far ? far : v;
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

// How often the drawing loops look whether the polylines have grown beyond their limit.
constexpr std::size_t checkEvery = 4096;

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

// One pixel column of evenly spaced points, [k, j), and the extremes of its values: the first
// lowest and the first highest after the first value, and whether a value is NaN.
struct ColumnScan {
    std::size_t k = 0, j = 0;
    double lo = 0.0, hi = 0.0;
    std::size_t loAt = 0, hiAt = 0;
    bool nan = false;
};

void scanColumn(const SeriesPoints& points, ColumnScan& c) {
    double lo = points.yValue(c.k), hi = lo;
    std::size_t loAt = c.k, hiAt = c.k;
    bool nan = lo != lo;
    // Values computed where they are read come a block at a time; an array in one.
    points.yBlocks(c.k + 1, c.j, [&](std::size_t first, std::size_t count, const double* y) {
        for (std::size_t q = 0; q < count; ++q) {
            const double v = y[q];
            if (v < lo) {
                lo = v;
                loAt = first + q;
            } else if (v > hi) {
                hi = v;
                hiAt = first + q;
            } else if (v != v) {
                nan = true;
            }
        }
        return true;
    });
    c.lo = lo;
    c.hi = hi;
    c.loAt = loAt;
    c.hiAt = hiAt;
    c.nan = nan;
}

// Scans the columns, sharing millions of points out among threads in contiguous runs of columns.
void scanColumns(const SeriesPoints& points, std::vector<ColumnScan>& scans) {
    const std::size_t total = scans.empty() ? 0 : scans.back().j - scans.front().k;
    constexpr std::size_t perThread = std::size_t(1) << 21;
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), 8), 1, total / perThread + 1);
    const auto run = [&points, &scans](std::size_t from, std::size_t to) {
        for (std::size_t c = from; c < to; ++c)
            scanColumn(points, scans[c]);
    };
    if (threads <= 1 || scans.size() < 2) {
        run(0, scans.size());
        return;
    }
    // Runs of about equal numbers of points: columns of a zoomed-in view hold few.
    std::vector<std::size_t> cut{0};
    const std::size_t share = total / threads + 1;
    std::size_t counted = 0;
    for (std::size_t c = 0; c < scans.size(); ++c) {
        counted += scans[c].j - scans[c].k;
        if (counted >= share * cut.size() && cut.size() < threads)
            cut.push_back(c + 1);
    }
    if (cut.back() != scans.size())
        cut.push_back(scans.size());
    std::vector<std::thread> workers;
    std::vector<std::size_t> own{0}; // run 0 is the calling thread's, and any the system refuses
    for (std::size_t r = 1; r + 1 < cut.size(); ++r) {
        try {
            workers.emplace_back(run, cut[r], cut[r + 1]);
        } catch (const std::system_error&) {
            own.push_back(r);
        }
    }
    for (const std::size_t r : own)
        run(cut[r], cut[r + 1]);
    for (std::thread& w : workers)
        w.join();
}

// Evenly spaced points, x = k * step: each pixel column is a run of indices, found from the
// pixel arithmetic itself, and only its extremes are looked up through the scale.
bool addEvenlySpaced(PolylineBuilder& out, const SeriesPoints& points, const LinearMap& map,
                     std::size_t begin, std::size_t end, std::size_t maxVertices) {
    const double step = points.step();
    const ValueScale& scale = points.yScale();
    const auto pixel = [&](std::size_t k) {
        return map(static_cast<double>(k) * step, scale(points.yValue(k)));
    };
    const auto pixelX = [&](std::size_t k) {
        return map.x0 + static_cast<double>(k) * step * map.xs;
    };
    // Whether the scale is finite at v: then it is finite, and keeps (or reverses) the values'
    // order, everywhere between two such values, since each of its steps (subtract, multiply,
    // divide, add) keeps the order of its operand, rounding included.
    const auto placed = [&scale](double v) {
        return std::isfinite(scale.factor * (v - scale.lower) / scale.range + scale.offset);
    };
    ColumnReducer reducer(out);
    const auto everyPoint = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            reducer.add(pixel(k));
            if (k % checkEvery == 0 && out.vertices() > maxVertices)
                return false;
        }
        reducer.flush();
        return true;
    };
    const bool columns = step > 0 && std::isfinite(step) && map.xs > 0 && std::isfinite(map.xs) &&
                         std::isfinite(map.x0);
    if (!columns)
        return everyPoint(begin, end);
    const double perIndex = step * map.xs;
    // The pixel columns first, then the extremes of each (on several threads when there are
    // millions of points), then the polylines in column order: the same as one pass.
    std::vector<ColumnScan> scans;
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
        scans.push_back({k, j});
        k = j;
    }
    scanColumns(points, scans);
    for (const ColumnScan& c : scans) {
        if (!c.nan && placed(c.lo) && placed(c.hi)) {
            // The lowest and the highest value are the column's extremes on screen too.
            addColumn(out, c.j - c.k, pixel(c.k), pixel(c.loAt), c.loAt - c.k, pixel(c.hiAt),
                      c.hiAt - c.k, pixel(c.j - 1));
        } else if (!everyPoint(c.k, c.j)) {
            // A value beyond the scale's range lands on 0 out of order: every point counts.
            return false;
        }
        if (out.vertices() > maxVertices)
            return false;
    }
    return true;
}

// Every point of a series in its order, as pixels, to sink(k, p); false when sink says stop.
template <class Sink>
bool forEachPixel(const SeriesPoints& points, const LinearMap& map, std::size_t begin,
                  std::size_t end, Sink&& sink) {
    return points.eachPoint(begin, end, [&](std::size_t k, double x, double y) {
        return sink(k, map(x, y));
    });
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

std::optional<std::vector<QPolygonF>>
seriesPolylinesUpTo(const SeriesPoints& points, const LinearMap& map, double keyLower,
                    double keyUpper, const QRect& clip, double penWidth, std::size_t maxVertices) {
    PolylineBuilder builder(clip, penWidth);
    const auto [begin, end] = visibleRange(points, keyLower, keyUpper);
    bool whole = true;
    if (points.source() == SeriesPoints::Source::EvenlySpaced) {
        whole = addEvenlySpaced(builder, points, map, begin, end, maxVertices);
    } else if (points.xAscending()) {
        ColumnReducer reducer(builder);
        whole = forEachPixel(points, map, begin, end, [&](std::size_t k, const QPointF& p) {
            reducer.add(p);
            return k % checkEvery != 0 || builder.vertices() <= maxVertices;
        });
        reducer.flush();
    } else {
        whole = forEachPixel(points, map, begin, end, [&](std::size_t k, const QPointF& p) {
            builder.add(p);
            return k % checkEvery != 0 || builder.vertices() <= maxVertices;
        });
    }
    std::vector<QPolygonF> runs = builder.take();
    if (!whole || builder.vertices() > maxVertices)
        return std::nullopt;
    return runs;
}

std::vector<QPolygonF> seriesPolylines(const SeriesPoints& points, const LinearMap& map,
                                       double keyLower, double keyUpper, const QRect& clip,
                                       double penWidth) {
    return *seriesPolylinesUpTo(points, map, keyLower, keyUpper, clip, penWidth,
                                std::numeric_limits<std::size_t>::max());
}

std::pair<double, std::size_t> distanceToLine(const SeriesPoints& points, const LinearMap& map,
                                              std::size_t first, std::size_t last,
                                              const QPointF& pos) {
    double line = std::numeric_limits<double>::infinity();
    double point = line;
    std::size_t nearest = first;
    QPointF previous;
    bool hasPrevious = false;
    forEachPixel(points, map, first, last, [&](std::size_t k, const QPointF& p) {
        const QPointF d = p - pos;
        const double squared = d.x() * d.x() + d.y() * d.y();
        if (squared < point) {
            point = squared;
            nearest = k;
        }
        if (hasPrevious) {
            // The squared distance to the segment previous-p.
            const QPointF s = p - previous;
            const double length = s.x() * s.x() + s.y() * s.y();
            const QPointF v = pos - previous;
            const double t =
                length > 0 ? std::clamp((v.x() * s.x() + v.y() * s.y()) / length, 0.0, 1.0) : 0.0;
            const QPointF e = v - t * s;
            line = std::min(line, e.x() * e.x() + e.y() * e.y());
        }
        previous = p;
        hasPrevious = std::isfinite(p.x()) && std::isfinite(p.y());
        return true;
    });
    return {std::sqrt(std::min(line, point)), nearest};
}

DenseCoverage::DenseCoverage(const QRect& area, int penWidth)
    : area_(area), pen_(std::max(1, penWidth)),
      mask_(static_cast<std::size_t>(std::max(0, area.width())) *
                static_cast<std::size_t>(std::max(0, area.height())),
            0) {}

void DenseCoverage::add(const QPointF& p) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
        finish();
        return;
    }
    if (pen_ == 1) {
        walk(p);
        return;
    }
    // Segments are drawn one point late: only the last one of a line gets its end cap.
    if (points_ >= 2)
        wideSegment(from_, to_, points_ == 2, false);
    if (points_ >= 1)
        from_ = to_;
    to_ = p;
    points_ = std::min(points_ + 1, 3);
}

void DenseCoverage::finish() {
    if (pen_ > 1 && points_ >= 2)
        wideSegment(from_, to_, points_ == 2, true);
    if (pending_)
        set(pendingX_, pendingY_);
    pending_ = false;
    points_ = 0;
}

void DenseCoverage::walk(const QPointF& p) {
    // A pixel-wide line is the chain of the pixels its points lie in, each touching the one
    // before, as thin as the raster engine draws it: a pixel in the corner of a diagonal step is
    // left out; a jump of more than a pixel is filled along the segment.
    const int x = pixelOf(p.x()), y = pixelOf(p.y());
    const auto touches = [](int ax, int ay, int bx, int by) {
        return std::abs(ax - bx) <= 1 && std::abs(ay - by) <= 1;
    };
    if (points_ == 0) {
        set(x, y);
        lastX_ = x;
        lastY_ = y;
    } else if (x != (pending_ ? pendingX_ : lastX_) || y != (pending_ ? pendingY_ : lastY_)) {
        if (pending_ && !touches(lastX_, lastY_, x, y)) {
            set(pendingX_, pendingY_);
            lastX_ = pendingX_;
            lastY_ = pendingY_;
        }
        pending_ = false;
        if (touches(lastX_, lastY_, x, y)) {
            pending_ = true;
            pendingX_ = x;
            pendingY_ = y;
        } else {
            segment(to_, p);
            set(x, y);
            lastX_ = x;
            lastY_ = y;
        }
    }
    to_ = p;
    points_ = std::min(points_ + 1, 3);
}

bool DenseCoverage::covered(int x, int y) const {
    const int cx = x - area_.left(), cy = y - area_.top();
    return cx >= 0 && cy >= 0 && cx < area_.width() && cy < area_.height() &&
           mask_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(area_.width()) +
                 static_cast<std::size_t>(cx)] != 0;
}

void DenseCoverage::set(int x, int y) {
    const int c = x - area_.left(), r = y - area_.top();
    if (static_cast<unsigned>(c) < static_cast<unsigned>(area_.width()) &&
        static_cast<unsigned>(r) < static_cast<unsigned>(area_.height()))
        mask_[static_cast<std::size_t>(r) * static_cast<std::size_t>(area_.width()) +
              static_cast<std::size_t>(c)] = 1;
}

bool DenseCoverage::reaches(const QPointF& a, const QPointF& b) const {
    const double margin = pen_ + 2.0;
    const double left = area_.left() - margin, right = area_.left() + area_.width() + margin;
    const double top = area_.top() - margin, bottom = area_.top() + area_.height() + margin;
    return !(std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right ||
             std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom);
}

void DenseCoverage::segment(const QPointF& a, const QPointF& b) {
    if (!reaches(a, b))
        return;
    // Along the longer axis, every pixel whose centre the segment passes, at the line's
    // position there across.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool steep = std::abs(dx) < std::abs(dy);
    double major1 = steep ? a.y() : a.x(), major2 = steep ? b.y() : b.x();
    const double minor1 = steep ? a.x() : a.y();
    const double slope = steep ? dx / dy : dy / dx;
    const double origin = major1;
    if (major2 < major1)
        std::swap(major1, major2);
    // Clipped to the area: a long line far beyond it costs nothing.
    const int areaLow = steep ? area_.top() : area_.left();
    const int areaHigh = areaLow + (steep ? area_.height() : area_.width()) - 1;
    const int first = std::max(areaLow - 1, pixelOf(major1 - 0.5) + 1);
    const int last = std::min(areaHigh + 1, pixelOf(major2 - 0.5));
    for (int m = first; m <= last; ++m) {
        const int across = pixelOf(minor1 + (m + 0.5 - origin) * slope);
        if (steep)
            set(across, m);
        else
            set(m, across);
    }
}

void DenseCoverage::wideSegment(const QPointF& a, const QPointF& b, bool capBegin, bool capEnd) {
    if (!reaches(a, b))
        return;
    // The stroke of a square pen: a rectangle pen_ wide around the segment, lengthened by half
    // the width at a cap; a pixel is covered when its centre lies inside.
    const double half = pen_ / 2.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = length > 0 ? dx / length : 1.0, uy = length > 0 ? dy / length : 0.0;
    const double before = capBegin ? half : 0.0, after = length + (capEnd ? half : 0.0);
    if (length == 0 && !capBegin && !capEnd)
        return;
    const double reach = half + std::max(before, half);
    const int x0 = std::max(area_.left(), pixelOf(std::min(a.x(), b.x()) - reach));
    const int x1 =
        std::min(area_.left() + area_.width() - 1, pixelOf(std::max(a.x(), b.x()) + reach) + 1);
    const int y0 = std::max(area_.top(), pixelOf(std::min(a.y(), b.y()) - reach));
    const int y1 =
        std::min(area_.top() + area_.height() - 1, pixelOf(std::max(a.y(), b.y()) + reach) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double vx = x + 0.5 - a.x(), vy = y + 0.5 - a.y();
            const double along = vx * ux + vy * uy;
            const double across = vx * uy - vy * ux;
            if (along >= -before && along <= after && std::abs(across) <= half)
                set(x, y);
        }
}

QImage DenseCoverage::image(const QColor& color) const {
    QImage image(area_.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb pixel = qPremultiply(color.rgba());
    const int w = area_.width();
    for (int r = 0; r < area_.height(); ++r) {
        const std::uint8_t* row =
            mask_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int c = 0; c < w; ++c)
            if (row[c])
                out[c] = pixel;
    }
    return image;
}

DenseCoverage denseCoverage(const SeriesPoints& points, const LinearMap& map, const QRect& area,
                            int penWidth) {
    DenseCoverage coverage(area, penWidth);
    forEachPixel(points, map, 0, points.size(), [&coverage](std::size_t, const QPointF& p) {
        coverage.add(p);
        return true;
    });
    coverage.finish();
    return coverage;
}

} // namespace vortane
