#include "analysis/delay_embedding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace an = vortane::analysis;

namespace {

TArray sine(std::size_t n, double period, double phase = 0.3) {
    TArray x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / period + phase);
    return x;
}

/// x of the Lorenz system (sigma 10, rho 28, beta 8/3) sampled every `step` time units, after
/// the first 50 time units have settled onto the attractor; fourth-order Runge-Kutta with 10
/// sub-steps per sample.
TArray lorenzX(std::size_t n, double step) {
    double x = 1.0, y = 1.0, z = 1.0;
    const double h = step / 10.0;
    auto advance = [&] {
        auto f = [](double a, double b, double c) {
            return std::array<double, 3>{10.0 * (b - a), a * (28.0 - c) - b,
                                         a * b - 8.0 / 3.0 * c};
        };
        const auto k1 = f(x, y, z);
        const auto k2 = f(x + h / 2 * k1[0], y + h / 2 * k1[1], z + h / 2 * k1[2]);
        const auto k3 = f(x + h / 2 * k2[0], y + h / 2 * k2[1], z + h / 2 * k2[2]);
        const auto k4 = f(x + h * k3[0], y + h * k3[1], z + h * k3[2]);
        x += h / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]);
        y += h / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1]);
        z += h / 6 * (k1[2] + 2 * k2[2] + 2 * k3[2] + k4[2]);
    };
    for (int i = 0; i < static_cast<int>(50.0 / h); ++i)
        advance();
    TArray out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = x;
        for (int s = 0; s < 10; ++s)
            advance();
    }
    return out;
}

/// The mutual information at shift k counted the plain way: bins by the definition, the
/// probabilities of the pairs and of their two halves in maps.
double directInformation(const TArray& x, std::size_t k) {
    const int bins = an::informationBins(x.size());
    const double low = *std::min_element(x.begin(), x.end());
    const double high = *std::max_element(x.begin(), x.end());
    auto bin = [&](double v) {
        return std::min(bins - 1, static_cast<int>(std::floor((v - low) / (high - low) * bins)));
    };
    std::map<std::pair<int, int>, double> joint;
    std::map<int, double> first, second;
    const std::size_t pairs = x.size() - k;
    for (std::size_t i = 0; i < pairs; ++i) {
        joint[{bin(x[i]), bin(x[i + k])}] += 1.0 / pairs;
        first[bin(x[i])] += 1.0 / pairs;
        second[bin(x[i + k])] += 1.0 / pairs;
    }
    double sum = 0.0;
    for (const auto& [uv, p] : joint)
        sum += p * std::log2(p / (first[uv.first] * second[uv.second]));
    return sum;
}

} // namespace

TEST(DelayEmbedding, TheInformationCurveIsWhatTheDefinitionCounts) {
    for (const TArray& x : {sine(3000, 57.0), lorenzX(4000, 0.01)}) {
        const std::vector<double> curve = an::mutualInformation(x, 60);
        ASSERT_EQ(curve.size(), 61u);
        for (std::size_t k : {0u, 1u, 7u, 30u, 60u})
            EXPECT_NEAR(curve[k], directInformation(x, k), 1e-9) << "k = " << k;
    }
    // A long column is computed on several threads: the same values.
    const TArray longer = lorenzX(200000, 0.01);
    const std::vector<double> curve = an::mutualInformation(longer, 40);
    for (std::size_t k : {0u, 17u, 40u})
        EXPECT_NEAR(curve[k], directInformation(longer, k), 1e-9) << "k = " << k;
}

TEST(DelayEmbedding, ASineOfPeriodPIsShiftedByAQuarterPeriod) {
    for (const double period : {40.0, 100.0, 252.0}) {
        const TArray x = sine(static_cast<std::size_t>(period * 40), period);
        const std::vector<double> r = an::autocorrelation(x, x.size() / 2);
        ASSERT_TRUE(an::firstZero(r).has_value());
        EXPECT_NEAR(static_cast<double>(*an::firstZero(r)), period / 4, 0.5) << period;
        // Shifted by a quarter period the portrait is a circle: x(i)^2 + x(i + k)^2 = 1.
        const auto k = static_cast<std::size_t>(std::lround(period / 4));
        double worst = 0.0;
        for (std::size_t i = 0; i + k < x.size(); ++i)
            worst = std::max(worst, std::abs(x[i] * x[i] + x[i + k] * x[i + k] - 1.0));
        EXPECT_LT(worst, period == 252.0 ? 1e-9 : 0.05) << period; // 252/4 is whole, 40/4 too
    }
}

TEST(DelayEmbedding, TheLorenzSeriesHasItsInformationMinimumWhereTheLiteratureFindsIt) {
    // Sampled every 0.01 time units, the x series of the Lorenz system is usually reported with
    // the first minimum of its mutual information at about 0.16 to 0.17 time units (16 or 17
    // samples); binning and series length move it by a few samples.
    const TArray x = lorenzX(100000, 0.01);
    const an::SuggestedShift s = an::suggestShift(x, an::suggestionRange(x.size()));
    EXPECT_EQ(s.rule, an::ShiftRule::InformationMinimum);
    EXPECT_GE(s.shift, 12u);
    EXPECT_LE(s.shift, 22u);
    EXPECT_EQ(an::firstMinimum(an::mutualInformation(x, 60)), s.shift);
}

TEST(DelayEmbedding, ColumnsWithoutAMinimumFallBackOrSuggestNothing) {
    // A step, ones then zeros: the longer the shift, the more pairs straddle it, so the
    // information only falls; the autocorrelation, (n - 3k) / n, is zero at a third.
    TArray step(600, 0.0);
    std::fill(step.begin(), step.begin() + 300, 1.0);
    const std::vector<double> curve = an::mutualInformation(step, 299);
    EXPECT_FALSE(an::firstMinimum(curve).has_value());
    EXPECT_TRUE(std::is_sorted(curve.rbegin(), curve.rend()));
    const an::SuggestedShift s = an::suggestShift(step, 299);
    EXPECT_EQ(s.rule, an::ShiftRule::AutocorrelationZero);
    EXPECT_EQ(s.shift, 200u);
    EXPECT_EQ(an::suggestShift(step, 150).rule, an::ShiftRule::None);

    const TArray constant(500, 3.25);
    EXPECT_EQ(an::suggestShift(constant, 250).rule, an::ShiftRule::None);
    EXPECT_TRUE(an::autocorrelation(constant, 250).empty());
    for (const TArray& tiny : {TArray{}, TArray{1.0}, TArray{1.0, 2.0}})
        EXPECT_EQ(an::suggestShift(tiny, 10).rule, an::ShiftRule::None);
}

TEST(DelayEmbedding, MinimaAndZerosAreTheFirstOnes) {
    struct Case {
        std::vector<double> curve;
        std::optional<std::size_t> minimum, zero;
    };
    const std::vector<Case> cases = {
        {{5, 3, 2, 2, 4, 1, 6}, 2, std::nullopt}, // a plateau: its first shift
        {{1, 0.6, 0.1, -0.5, -0.9}, std::nullopt, 2}, // 0.1 lies nearer zero than -0.5
        {{1, 0.6, 0.4, -0.1, 0.3}, 3, 3},
        {{1, 0.5, 0.0, 0.2}, 2, 2},
        {{1, -0.9}, std::nullopt, 1},
        {{1, 2, 3}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(an::firstMinimum(c.curve), c.minimum);
        EXPECT_EQ(an::firstZero(c.curve), c.zero);
    }
}
