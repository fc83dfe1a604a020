#include "analysis/spline_samples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace vortane::analysis {

namespace {

// The sub-points' offsets from the left knot, 0.02 .. 1.
const std::array<double, SplineSubPoints>& steps() {
    static const std::array<double, SplineSubPoints> table = [] {
        std::array<double, SplineSubPoints> t{};
        for (int s = 1; s <= SplineSubPoints; ++s)
            t[static_cast<std::size_t>(s - 1)] = static_cast<double>(s) * 0.02;
        return t;
    }();
    return table;
}

// Sub-points from..to-1 (0 <= from < to <= 50) of interval j, written from out on. The
// expressions are F3 and F3p written out, term for term, so every sub-point is the same double
// wherever it is computed.
void evaluate(const SplineInterval& c, std::size_t j, int from, int to, bool derivative,
              double* out) {
    const double* step = steps().data();
    const double A = c.A, B = c.B, C = c.C, D = c.D;
    const double left = static_cast<double>(j), right = static_cast<double>(j + 1);
    if (derivative) {
        for (int s = from; s < to; ++s) {
            const double t = (step[s] + left) - right;
            out[s - from] = B + 2.0 * C * t + 3.0 * D * t * t;
        }
    } else {
        for (int s = from; s < to; ++s) {
            const double t = (step[s] + left) - right;
            out[s - from] = t * t * t * D + t * t * C + t * B + A;
        }
    }
}

// The extent of sub-points [first, last), in their order: the first of equal extremes is kept,
// as std::max_element and std::min_element keep it.
SplineExtent extentOf(const SplineSamples& samples, std::size_t first, std::size_t last) {
    SplineExtent e;
    constexpr std::size_t block = 64 * SplineSubPoints;
    double buffer[block];
    bool any = false;
    double guard = 0.0;
    for (std::size_t k = first; k < last; k += block) {
        const std::size_t n = std::min(block, last - k);
        samples.fill(k, n, buffer);
        if (!any) {
            e.max = e.min = buffer[0];
            any = true;
        }
        double maxAbs = e.maxAbs, max = e.max, min = e.min;
        for (std::size_t i = 0; i < n; ++i) {
            const double v = buffer[i];
            maxAbs = std::max(maxAbs, std::fabs(v));
            max = max < v ? v : max;
            min = v < min ? v : min;
            guard += v - v; // 0 exactly while every value is finite
        }
        e.maxAbs = maxAbs;
        e.max = max;
        e.min = min;
    }
    e.finite = guard == 0.0;
    return e;
}

} // namespace

SplineSamples::SplineSamples(std::shared_ptr<const std::vector<SplineInterval>> intervals,
                             bool derivative)
    : intervals_(std::move(intervals)), derivative_(derivative) {
    count_ = intervals_ ? static_cast<std::size_t>(SplineSubPoints) * intervals_->size() : 0;
}

double SplineSamples::operator[](std::size_t k) const {
    const std::size_t j = k / SplineSubPoints;
    const int s = static_cast<int>(k % SplineSubPoints);
    double v = 0.0;
    evaluate((*intervals_)[j], j, s, s + 1, derivative_, &v);
    return v;
}

void SplineSamples::fill(std::size_t first, std::size_t count, double* out) const {
    std::size_t j = first / SplineSubPoints;
    int s = static_cast<int>(first % SplineSubPoints);
    while (count > 0) {
        const int to = static_cast<int>(
            std::min<std::size_t>(SplineSubPoints, static_cast<std::size_t>(s) + count));
        evaluate((*intervals_)[j], j, s, to, derivative_, out);
        const auto n = static_cast<std::size_t>(to - s);
        out += n;
        count -= n;
        s = 0;
        ++j;
    }
}

TArray SplineSamples::toArray(std::size_t count) const {
    count = std::min(count, count_);
    TArray values(count);
    if (count > 0)
        fill(0, count, values.data());
    return values;
}

SplineExtent splineExtent(const SplineSamples& samples, std::size_t count) {
    count = std::min(count, samples.size());
    if (count == 0)
        return {};
    // A few million sub-points are not worth a thread.
    constexpr std::size_t perThread = std::size_t(1) << 21;
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), 8), 1, count / perThread + 1);
    if (threads == 1)
        return extentOf(samples, 0, count);
    std::vector<SplineExtent> parts(threads);
    std::vector<std::thread> workers;
    const std::size_t share = (count + threads - 1) / threads;
    for (std::size_t t = 0; t < threads; ++t) {
        const std::size_t first = std::min(count, t * share), last = std::min(count, first + share);
        workers.emplace_back([&parts, &samples, t, first, last] {
            if (first < last)
                parts[t] = extentOf(samples, first, last);
        });
    }
    for (std::thread& w : workers)
        w.join();
    // Joined in order, so equal extremes keep the first, as one pass would.
    SplineExtent e = parts[0];
    for (std::size_t t = 1; t < threads && t * share < count; ++t) {
        const SplineExtent& p = parts[t];
        e.maxAbs = std::max(e.maxAbs, p.maxAbs);
        e.max = e.max < p.max ? p.max : e.max;
        e.min = p.min < e.min ? p.min : e.min;
        e.finite = e.finite && p.finite;
    }
    return e;
}

double Normir(const SplineSamples& samples, std::size_t index, double scale) {
    if (index >= samples.size() || scale == 0.0 || !std::isfinite(scale))
        return 0.0;
    const double v = samples[index] / scale;
    return std::isfinite(v) ? v : 0.0;
}

double NormirMM(const SplineSamples& samples, std::size_t index, double upper, double lower) {
    if (index >= samples.size() || upper == lower || !std::isfinite(upper) || !std::isfinite(lower))
        return 0.0;
    const double v = 2.0 * (samples[index] - lower) / (upper - lower) - 1.0;
    return std::isfinite(v) ? v : 0.0;
}

} // namespace vortane::analysis
