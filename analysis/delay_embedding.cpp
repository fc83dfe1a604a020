#include "analysis/delay_embedding.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

namespace vortane::analysis {

namespace {

/// Below this many pairs a shift costs less than starting a thread.
constexpr std::size_t kThreadedPairs = 50000;

/// Runs work(k) for every k in [first, last), on several threads when the pairs make it worth it.
template <typename Work>
void forShifts(std::size_t first, std::size_t last, std::size_t pairs, const Work& work) {
    if (first >= last)
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads =
        pairs < kThreadedPairs ? 1 : std::min<std::size_t>(cores, last - first);
    if (threads <= 1) {
        for (std::size_t k = first; k < last; ++k)
            work(k);
        return;
    }
    std::atomic<std::size_t> next{first};
    auto run = [&] {
        for (std::size_t k; (k = next.fetch_add(1)) < last;)
            work(k);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& t : pool)
        t.join();
}

/// The column's values as bin numbers, or empty when the column has no spread to bin.
std::vector<std::uint16_t> binned(const TArray& x, int bins) {
    if (x.empty())
        return {};
    const auto [lowest, highest] = std::minmax_element(x.begin(), x.end());
    const double low = *lowest, span = *highest - *lowest;
    if (!(span > 0.0) || !std::isfinite(span))
        return {};
    std::vector<std::uint16_t> out(x.size());
    const double scale = bins / span;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto b = static_cast<int>((x[i] - low) * scale);
        out[i] = static_cast<std::uint16_t>(std::clamp(b, 0, bins - 1));
    }
    return out;
}

/// The mutual information of the binned column with itself shifted by k.
double informationAt(const std::vector<std::uint16_t>& b, int bins, std::size_t k) {
    const std::size_t pairs = b.size() - k;
    const auto B = static_cast<std::size_t>(bins);
    std::vector<std::uint64_t> joint(B * B, 0), first(B, 0), second(B, 0);
    const std::uint16_t* p = b.data();
    for (std::size_t i = 0; i < pairs; ++i)
        ++joint[p[i] * B + p[i + k]];
    for (std::size_t u = 0; u < B; ++u)
        for (std::size_t v = 0; v < B; ++v) {
            first[u] += joint[u * B + v];
            second[v] += joint[u * B + v];
        }
    const double m = static_cast<double>(pairs);
    double sum = 0.0;
    for (std::size_t u = 0; u < B; ++u)
        for (std::size_t v = 0; v < B; ++v)
            if (const std::uint64_t c = joint[u * B + v]; c != 0)
                sum += static_cast<double>(c) *
                       std::log2(static_cast<double>(c) * m /
                                 (static_cast<double>(first[u]) * static_cast<double>(second[v])));
    return sum / m;
}

/// The largest shift that leaves two pairs: a curve of one pair tells nothing.
std::size_t usableShift(std::size_t n, std::size_t maxShift) {
    return n < 3 ? 0 : std::min(maxShift, n - 2);
}

/// Deviations from the mean and their sum of squares.
struct Deviations {
    std::vector<double> d;
    double squares = 0.0;
};

Deviations deviations(const TArray& x) {
    Deviations out;
    if (x.empty())
        return out;
    double mean = 0.0;
    for (double v : x)
        mean += v;
    mean /= static_cast<double>(x.size());
    out.d.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        out.d[i] = x[i] - mean;
        out.squares += out.d[i] * out.d[i];
    }
    return out;
}

double correlationAt(const Deviations& dev, std::size_t k) {
    double sum = 0.0;
    const double* d = dev.d.data();
    const std::size_t pairs = dev.d.size() - k;
    for (std::size_t i = 0; i < pairs; ++i)
        sum += d[i] * d[i + k];
    return sum / dev.squares;
}

/// Shifts computed at a time while searching: enough to keep the cores busy, few enough that an
/// early answer costs little more than itself.
std::size_t searchBatch() {
    return 4 * std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

} // namespace

int informationBins(std::size_t n) {
    if (n < 2)
        return 2;
    return std::max(2, static_cast<int>(std::ceil(std::log2(static_cast<double>(n)))) + 1);
}

std::size_t suggestionRange(std::size_t n) {
    return std::min<std::size_t>(n / 2, 5000);
}

std::vector<double> mutualInformation(const TArray& x, std::size_t maxShift) {
    const int bins = informationBins(x.size());
    const std::vector<std::uint16_t> b = binned(x, bins);
    const std::size_t last = usableShift(x.size(), maxShift);
    if (x.size() < 3)
        return {};
    std::vector<double> curve(last + 1, 0.0);
    if (b.empty())
        return curve; // a constant column tells nothing of itself
    forShifts(0, last + 1, x.size(), [&](std::size_t k) { curve[k] = informationAt(b, bins, k); });
    return curve;
}

std::optional<std::size_t> firstMinimum(const std::vector<double>& curve) {
    for (std::size_t k = 1; k + 1 < curve.size(); ++k)
        if (curve[k] < curve[k - 1] && curve[k] <= curve[k + 1])
            return k;
    return std::nullopt;
}

std::vector<double> autocorrelation(const TArray& x, std::size_t maxShift) {
    const Deviations dev = deviations(x);
    if (x.size() < 3 || !(dev.squares > 0.0) || !std::isfinite(dev.squares))
        return {};
    std::vector<double> r(usableShift(x.size(), maxShift) + 1, 0.0);
    forShifts(0, r.size(), x.size(), [&](std::size_t k) { r[k] = correlationAt(dev, k); });
    return r;
}

std::optional<std::size_t> firstZero(const std::vector<double>& r) {
    for (std::size_t k = 1; k < r.size(); ++k)
        if (r[k] <= 0.0)
            return k > 1 && std::abs(r[k - 1]) < std::abs(r[k]) ? k - 1 : k;
    return std::nullopt;
}

SuggestedShift suggestShift(const TArray& x, std::size_t maxShift) {
    const std::size_t last = usableShift(x.size(), maxShift);
    if (last < 2)
        return {};
    const std::size_t batch = searchBatch();
    const int bins = informationBins(x.size());
    const std::vector<std::uint16_t> b = binned(x, bins);
    if (b.empty())
        return {}; // constant: neither rule has anything to go by
    std::vector<double> curve;
    for (std::size_t from = 0; from <= last; from += batch) {
        const std::size_t to = std::min(last + 1, from + batch);
        curve.resize(to);
        forShifts(from, to, x.size(), [&](std::size_t k) { curve[k] = informationAt(b, bins, k); });
        // A minimum at the batch's last shift shows only with the next one.
        if (const auto k = firstMinimum(curve))
            return {*k, ShiftRule::InformationMinimum};
    }
    const Deviations dev = deviations(x);
    if (!(dev.squares > 0.0) || !std::isfinite(dev.squares))
        return {};
    std::vector<double> r;
    for (std::size_t from = 0; from <= last; from += batch) {
        const std::size_t to = std::min(last + 1, from + batch);
        r.resize(to);
        forShifts(from, to, x.size(), [&](std::size_t k) { r[k] = correlationAt(dev, k); });
        if (const auto k = firstZero(r))
            return {*k, ShiftRule::AutocorrelationZero};
    }
    return {};
}

} // namespace vortane::analysis
