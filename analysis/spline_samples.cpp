#include "analysis/spline_samples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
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
    // Each sub-point on its own, in vector lanes; no sum is reordered.
    if (derivative) {
#pragma omp simd
        for (int s = from; s < to; ++s) {
            const double t = (step[s] + left) - right;
            out[s - from] = B + 2.0 * C * t + 3.0 * D * t * t;
        }
    } else {
#pragma omp simd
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
    constexpr std::size_t block = std::size_t(64) * SplineSubPoints;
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

// The scales of intervals [from, to). One running maximum and one guard per sub-point position
// keep the loop over the positions free of a reduction, so it vectorises; the largest of
// absolute values is the same number in any order.
SplineScales scalesOf(const SplineInterval* intervals, std::size_t from, std::size_t to) {
    const double* step = steps().data();
    double values[SplineSubPoints] = {}, derivatives[SplineSubPoints] = {};
    double guard[SplineSubPoints] = {};
    for (std::size_t j = from; j < to; ++j) {
        const SplineInterval& c = intervals[j];
        const double A = c.A, B = c.B, C = c.C, D = c.D;
        const double left = static_cast<double>(j), right = static_cast<double>(j + 1);
#pragma omp simd
        for (int s = 0; s < SplineSubPoints; ++s) {
            const double t = (step[s] + left) - right;
            const double value = t * t * t * D + t * t * C + t * B + A;
            const double derivative = B + 2.0 * C * t + 3.0 * D * t * t;
            values[s] = std::max(values[s], std::fabs(value));
            derivatives[s] = std::max(derivatives[s], std::fabs(derivative));
            // x - x is 0 for a finite x and NaN otherwise.
            guard[s] += (value - value) + (derivative - derivative);
        }
    }
    SplineScales scales;
    double any = 0.0;
    for (int s = 0; s < SplineSubPoints; ++s) {
        scales.valueMaxAbs = std::max(scales.valueMaxAbs, values[s]);
        scales.derivativeMaxAbs = std::max(scales.derivativeMaxAbs, derivatives[s]);
        any += guard[s];
    }
    scales.finite = any == 0.0;
    return scales;
}

// Runs part(t) for t in [0, parts): part 0 and any the system has no thread for on the calling
// thread, the others on threads of their own.
template <class Part>
void inParallel(std::size_t parts, const Part& part) {
    std::vector<std::thread> workers;
    std::vector<std::size_t> own{0};
    for (std::size_t t = 1; t < parts; ++t) {
        try {
            workers.emplace_back(part, t);
        } catch (const std::system_error&) {
            own.push_back(t);
        }
    }
    for (const std::size_t t : own)
        part(t);
    for (std::thread& w : workers)
        w.join();
}

// How many threads share count sub-points: a few million are not worth one.
std::size_t threadsFor(std::size_t count) {
    constexpr std::size_t perThread = std::size_t(1) << 21;
    return std::clamp<std::size_t>(std::min<std::size_t>(std::thread::hardware_concurrency(), 8),
                                   1, count / perThread + 1);
}

} // namespace

SplineScales packSpline(const TArray& A, const TArray& B, const TArray& C, const TArray& D,
                        SplineInterval* out, std::size_t count,
                        const std::function<void(std::size_t, std::size_t)>& prepare) {
    const std::size_t n = count;
    const std::size_t threads = threadsFor(n * SplineSubPoints);
    std::vector<SplineScales> parts(threads);
    const std::size_t share = (n + threads - 1) / threads;
    inParallel(threads, [&](std::size_t t) {
        const std::size_t first = std::min(n, t * share), last = std::min(n, first + share);
        if (first >= last)
            return;
        prepare(first, last);
        // Each thread writes (and so first touches) the coefficients it then reads.
        for (std::size_t j = first; j < last; ++j)
            out[j] = {A[j + 1], B[j + 1], C[j + 1], D[j + 1]};
        parts[t] = scalesOf(out, first, last);
    });
    SplineScales scales;
    for (const SplineScales& p : parts) {
        scales.valueMaxAbs = std::max(scales.valueMaxAbs, p.valueMaxAbs);
        scales.derivativeMaxAbs = std::max(scales.derivativeMaxAbs, p.derivativeMaxAbs);
        scales.finite = scales.finite && p.finite;
    }
    return scales;
}

SplineSamples::SplineSamples(SharedIntervals intervals, std::size_t count, bool derivative)
    : intervals_(std::move(intervals)), derivative_(derivative) {
    count_ = intervals_ ? static_cast<std::size_t>(SplineSubPoints) * count : 0;
}

double SplineSamples::operator[](std::size_t k) const {
    const std::size_t j = k / SplineSubPoints;
    const int s = static_cast<int>(k % SplineSubPoints);
    double v = 0.0;
    evaluate(intervals_.get()[j], j, s, s + 1, derivative_, &v);
    return v;
}

void SplineSamples::fill(std::size_t first, std::size_t count, double* out) const {
    std::size_t j = first / SplineSubPoints;
    int s = static_cast<int>(first % SplineSubPoints);
    while (count > 0) {
        const int to = static_cast<int>(
            std::min<std::size_t>(SplineSubPoints, static_cast<std::size_t>(s) + count));
        evaluate(intervals_.get()[j], j, s, to, derivative_, out);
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
    const std::size_t threads = threadsFor(count);
    if (threads == 1)
        return extentOf(samples, 0, count);
    std::vector<SplineExtent> parts(threads);
    const std::size_t share = (count + threads - 1) / threads;
    inParallel(threads, [&parts, &samples, share, count](std::size_t t) {
        const std::size_t first = std::min(count, t * share), last = std::min(count, first + share);
        if (first < last)
            parts[t] = extentOf(samples, first, last);
    });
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
