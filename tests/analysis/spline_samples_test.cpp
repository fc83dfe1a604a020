// The spline's sub-points computed from its coefficients: the very doubles F3 and F3p give at
// the sub-point positions, however they are read, and the bounds over all of them.
#include "analysis/spline.h"
#include "analysis/spline_samples.h"
#include "tests/analysis/reference_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace vortane;
using namespace vortane::analysis;
using vortane::analysis::test::stateWith;

namespace {

// Comparing bit patterns is stricter than ==: it tells -0.0 from 0.0, and it lets a NaN match an
// identical NaN.
std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Columns whose splines differ in kind: smooth, noisy, huge, tiny, constant, two values.
std::vector<std::pair<const char*, TArray>> columns() {
    // The fixed seed repeats the same columns on each run. The three noisy columns draw from one
    // generator in turn, so adding or reordering a draw changes all of them.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    TArray wave, rough, huge, tiny;
    for (int i = 0; i < 300; ++i) {
        wave.push_back(std::sin(i * 0.1) * 40 + i);
        rough.push_back(noise(random));
        huge.push_back(noise(random) * 1e300);
        tiny.push_back(noise(random) * 1e-300);
    }
    // Other tests take columns()[0] and rely on its length, so "wave" must stay first: its 300
    // values give 299 intervals and 14950 sub-points, enough for the widest fixed range read
    // below.
    return {{"wave", wave},     {"rough", rough},           {"huge", huge},
            {"tiny", tiny},     {"constant", TArray(57, -3.25)}, {"two", {4.0, -1.0}},
            {"zeros", TArray(9, 0.0)}};
}

} // namespace

TEST(SplineSamples, EverySubPointIsTheDoubleF3AndF3pGiveAtItsPosition) {
    for (const auto& [name, y] : columns()) {
        AnalysisState s = stateWith(y);
        spline(s);
        const std::size_t n = y.size();
        ASSERT_EQ(s.SplineValues.size(), 50 * (n - 1)) << name;
        ASSERT_EQ(s.SplineDerivatives.size(), 50 * (n - 1)) << name;
        const TArray values = s.SplineValues.toArray();
        const TArray derivatives = s.SplineDerivatives.toArray();
        for (std::size_t k = 1; k < n; ++k)
            for (int j = 1; j <= 50; ++j) {
                // Sub-point j of interval k lies j * 0.02 past knot k - 1: k = 2, j = 1 gives u =
                // 1.02 and index p = 50. The results are compared to the last bit, so keep this
                // form of the sum; an equivalent one such as (p + 1) / 50.0 can round differently.
                const double u = static_cast<double>(j) * 0.02 + static_cast<double>(k - 1);
                const std::size_t p = (k - 1) * 50 + static_cast<std::size_t>(j - 1);
                ASSERT_EQ(bits(values[p]), bits(F3(s, k, u))) << name << " " << p;
                ASSERT_EQ(bits(derivatives[p]), bits(F3p(s, k, u))) << name << " " << p;
                // Reading one element must give the same double as the bulk conversion, so both
                // ways of reading are held to F3 and F3p.
                ASSERT_EQ(bits(s.SplineValues[p]), bits(values[p])) << name << " " << p;
                ASSERT_EQ(bits(s.SplineDerivatives[p]), bits(derivatives[p])) << name << " " << p;
            }
    }
}

TEST(SplineSamples, AnyRangeReadsTheSameSubPoints) {
    AnalysisState s = stateWith(columns()[0].second);
    spline(s);
    for (const SplineSamples* samples : {&s.SplineValues, &s.SplineDerivatives}) {
        const TArray all = samples->toArray();
        // Ranges inside one interval, across several, from and to the ends.
        const std::pair<std::size_t, std::size_t> ranges[] = {
            {0, 1}, {0, 50}, {49, 2}, {13, 37}, {51, 1000}, {7, all.size() - 7},
            {all.size() - 1, 1}, {0, all.size()}};
        for (const auto& [first, count] : ranges) {
            // One extra element holds a marker value, so a fill that writes beyond count shows up
            // in part[count].
            TArray part(count + 1, 12345.0);
            samples->fill(first, count, part.data());
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(bits(part[i]), bits(all[first + i])) << first << "+" << i;
            EXPECT_EQ(part[count], 12345.0) << "written past the range at " << first;
        }
        // The argument is an upper limit: 120 stops inside the third interval, and a limit beyond
        // the end gives all the sub-points.
        EXPECT_EQ(samples->toArray(120), TArray(all.begin(), all.begin() + 120));
        EXPECT_EQ(samples->toArray(all.size() + 9), all);
    }
}

TEST(SplineSamples, BoundsAreMaxaMaxmMinaOfEverySubPointShortAndLong) {
    auto cases = columns();
    // Long enough to be bounded in parallel parts.
    TArray longColumn(100'000);
    for (std::size_t i = 0; i < longColumn.size(); ++i)
        longColumn[i] = std::sin(static_cast<double>(i) * 0.37) * (1.0 + static_cast<double>(i % 17));
    // The other values stay within 17 in magnitude, so the peak decides the maximum. It falls on
    // sub-point 50 * 77777 - 1 = 3888849 of 4999950: the full count must find it, while a third of
    // the count, 1666650, must not.
    longColumn[77'777] = 900.0; // one peak in a late part
    cases.emplace_back("long", longColumn);
    for (const auto& [name, y] : cases) {
        AnalysisState s = stateWith(y);
        spline(s);
        for (const SplineSamples* samples : {&s.SplineValues, &s.SplineDerivatives}) {
            const TArray all = samples->toArray();
            for (const std::size_t count : {all.size(), all.size() / 3, std::size_t(1)}) {
                const SplineExtent e = splineExtent(*samples, count);
                EXPECT_EQ(bits(e.maxAbs), bits(Maxa(all, count))) << name << " " << count;
                EXPECT_EQ(bits(e.max), bits(Maxm(all, count))) << name << " " << count;
                EXPECT_EQ(bits(e.min), bits(Mina(all, count))) << name << " " << count;
                EXPECT_TRUE(e.finite) << name;
            }
        }
        // The maxima that spline itself stores must equal a plain scan of all the sub-points.
        EXPECT_EQ(bits(s.SplineMaxAbs), bits(Maxa(s.SplineValues.toArray(), s.SplinePointCount)))
            << name;
        EXPECT_EQ(bits(s.SplineDerivMaxAbs),
                  bits(Maxa(s.SplineDerivatives.toArray(), s.SplinePointCount)))
            << name;
    }
    // Samples without a spline hold no sub-points, so asking for ten gives zero bounds instead of
    // reading past the end.
    const SplineExtent none = splineExtent(SplineSamples(), 10);
    EXPECT_EQ(none.maxAbs, 0.0);
    EXPECT_EQ(none.max, 0.0);
    EXPECT_EQ(none.min, 0.0);
}

TEST(SplineSamples, NormirOfASubPointIsNormirOfTheArray) {
    AnalysisState s = stateWith(columns()[0].second);
    spline(s);
    const TArray all = s.SplineValues.toArray();
    // Besides the normal scale this tries zero, a subnormal, a negative and a NaN, and the index
    // all.size(), one past the last sub-point. The overload for samples must match the array
    // version in each of these cases.
    for (const double scale : {s.SplineMaxAbs, 0.0, 1e-320, -7.5, std::nan("")})
        for (const std::size_t i : {std::size_t(0), std::size_t(333), all.size() - 1, all.size()}) {
            EXPECT_EQ(bits(Normir(s.SplineValues, i, scale)), bits(::Normir(all, i, scale)))
                << scale << " " << i;
            EXPECT_EQ(bits(NormirMM(s.SplineValues, i, scale, -1.0)),
                      bits(::NormirMM(all, i, scale, -1.0)))
                << scale << " " << i;
        }
}

TEST(SplineSamples, ACopyKeepsItsSplineWhileTheStateSplinesAnotherColumn) {
    AnalysisState s = stateWith({0, 3, 1, 4, 1, 5, 9, 2});
    spline(s);
    // These copies hold what the sub-points are computed from, not the numbers, so converting them
    // again after the second spline shows whether they kept their own coefficients. The second
    // column has the same length, so reusing the buffers in place would be possible and would be
    // caught.
    const SplineSamples values = s.SplineValues, derivatives = s.SplineDerivatives;
    const TArray before = values.toArray(), beforeD = derivatives.toArray();
    s.ColumnValues = TArray{2, 7, 1, 8, 2, 8, 1, 8};
    // ValueCount is separate from the array and has to be set along with it.
    s.ValueCount = 8;
    spline(s);
    EXPECT_EQ(values.toArray(), before);
    EXPECT_EQ(derivatives.toArray(), beforeD);
    EXPECT_NE(s.SplineValues.toArray(), before);
    AnalysisState fresh = stateWith({2, 7, 1, 8, 2, 8, 1, 8});
    spline(fresh);
    EXPECT_EQ(s.SplineValues.toArray(), fresh.SplineValues.toArray());
    EXPECT_EQ(s.SplineDerivatives.toArray(), fresh.SplineDerivatives.toArray());
}

// The coefficients come from the natural-spline system that System_3D solves, to the last bit,
// for columns of every kind and the shortest lengths.
TEST(SplineSamples, TheCoefficientsAreThoseOfTheSystemSystem3DSolves) {
    auto cases = columns();
    cases.emplace_back("three", TArray{0, 1, 0});
    cases.emplace_back("four", TArray{2, -1, 5, 5});
    TArray longColumn(150'000);
    for (std::size_t i = 0; i < longColumn.size(); ++i)
        longColumn[i] = std::cos(static_cast<double>(i) * 0.013) * 1e3 + static_cast<double>(i % 7);
    cases.emplace_back("long", longColumn);
    for (const auto& [name, y] : cases) {
        const std::size_t n = y.size();
        // Inner row j says C[j-1]/3 + 4 C[j]/3 + C[j+1]/3 = the difference of the two steps around
        // value j. For {0, 1, 0} the only row has -1 - 1 = -2 on the right, so C[1] = -2 / (4/3) =
        // -1.5.
        TArray lower(n, 1.0 / 3.0), main(n, 4.0 / 3.0), upper(n, 1.0 / 3.0), rhs(n, 0.0);
        for (std::size_t j = 1; j + 1 < n; ++j)
            rhs[j] = (y[j + 1] - y[j]) - (y[j] - y[j - 1]);
        System_3D(lower, main, upper, rhs);
        // Only the inner elements are copied from the solution, so C stays zero at both ends,
        // which is the natural end condition. With two values there is no inner element and the
        // spline is a straight line.
        TArray C(n, 0.0), A(n, 0.0), B(n, 0.0), D(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i)
            C[i] = rhs[i];
        for (std::size_t i = 1; i < n; ++i) {
            const double cPrev = i >= 2 ? C[i - 1] : 0.0;
            A[i] = y[i];
            D[i] = (C[i] - cPrev) / 3.0;
            // For {0, 1, 0} this gives B[1] = 1 + 0 - 1 = 0 and B[2] = -1 - 0.5 + 0 = -1.5. The
            // order of the operations is part of the expectation, since the comparison below is
            // bit for bit.
            B[i] = (y[i] - y[i - 1]) + cPrev / 3.0 + 2.0 * C[i] / 3.0;
        }
        // SetSystem3D alone, and spline, which shares its last step out among threads.
        AnalysisState s = stateWith(y), splined = stateWith(y);
        SetSystem3D(s);
        spline(splined);
        for (const AnalysisState* state : {&s, &splined})
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(bits(state->SplineC[i]), bits(C[i])) << name << " " << i;
                ASSERT_EQ(bits(state->SplineD[i]), bits(D[i])) << name << " " << i;
                ASSERT_EQ(bits(state->Coefs[i]), bits(B[i])) << name << " " << i;
                ASSERT_EQ(bits(state->SplineA[i]), bits(A[i])) << name << " " << i;
            }
    }
}
