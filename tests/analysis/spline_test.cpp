/*
 * Checks the natural cubic spline against hand-solved cases, its mathematical properties and
 * scipy's results. The tests put a column in an analysis state, run the spline and read back the
 * coefficients, the sub-points and the maxima. Interval k runs from knot k - 1 to knot k and its
 * polynomial is taken around the right-hand knot: S(t) = A + B t + C t^2 + D t^3 with t from -1 to
 * 0 and B kept in Coefs. The tridiagonal solver is also tested alone.
 */
#include "common/vortane_error.h"
#include "tests/analysis/reference_cases.h"
#include "analysis/spline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vortane;
using namespace vortane::analysis;
using vortane::analysis::test::column;
using vortane::analysis::test::loadReferenceCases;
using vortane::analysis::test::stateWith;

TEST(Spline, ThreeValuesZeroOneZero) {
    AnalysisState s = stateWith({0, 1, 0});
    spline(s);
    ASSERT_EQ(s.SplineC.size(), 3u);
    // The single inner equation is 4/3 C[1] = (0 - 1) - (1 - 0) = -2. The rest follows: D[1] =
    // -1.5 / 3 = -0.5 and D[2] = (0 + 1.5) / 3 = 0.5.
    EXPECT_DOUBLE_EQ(s.SplineC[1], -1.5);
    EXPECT_EQ(s.SplineC[2], 0.0);
    EXPECT_DOUBLE_EQ(s.Coefs[1], 0.0);
    EXPECT_DOUBLE_EQ(s.SplineD[1], -0.5);
    EXPECT_DOUBLE_EQ(s.Coefs[2], -1.5);
    EXPECT_DOUBLE_EQ(s.SplineD[2], 0.5);
    EXPECT_EQ(s.SplineA[1], 1.0);
    EXPECT_EQ(s.SplineA[2], 0.0);
    ASSERT_EQ(s.SplinePointCount, 100u);
    ASSERT_EQ(s.SplineValues.size(), 100u);
    ASSERT_EQ(s.SplineDerivatives.size(), 100u);
    // Sub-points 49 and 99 are the last of their intervals and lie exactly on knots 1 and 2, so
    // the values are exact.
    EXPECT_EQ(s.SplineValues[49], 1.0);
    EXPECT_EQ(s.SplineDerivatives[49], 0.0);
    EXPECT_EQ(s.SplineValues[99], 0.0);
    EXPECT_DOUBLE_EQ(s.SplineDerivatives[99], -1.5);
    // The first sub-point lies 0.02 past the first knot: S(t) = 1 - 1.5 t^2 - 0.5 t^3, t = -0.98.
    const double t = -0.98;
    EXPECT_NEAR(s.SplineValues[0], 1 - 1.5 * t * t - 0.5 * t * t * t, 1e-15);
    EXPECT_EQ(s.PointIndex, 3u);
    EXPECT_EQ(s.SplineMaxAbs, 1.0);
    // The largest slope comes from the last sub-point. The slope at knot 0 is 1.5 as well, but
    // that knot is not among the sub-points; the first one, at t = -0.98, has 1.4994.
    EXPECT_DOUBLE_EQ(s.SplineDerivMaxAbs, 1.5);
    EXPECT_EQ(F3(s, 1, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(F3p(s, 2, 2.0), -1.5);
}

TEST(Spline, AStraightLineHasNoCurvature) {
    // Length 2 has no inner equation at all, and length 3 has just one.
    for (std::size_t n : {2u, 3u, 10u, 500u}) {
        TArray y(n);
        for (std::size_t k = 0; k < n; ++k)
            y[k] = 4.0 - 0.75 * static_cast<double>(k);
        AnalysisState s = stateWith(y);
        spline(s);
        ASSERT_EQ(s.SplinePointCount, 50 * (n - 1));
        for (std::size_t i = 1; i < n; ++i) {
            EXPECT_NEAR(s.SplineC[i], 0.0, 1e-13) << "n=" << n << " i=" << i;
            EXPECT_NEAR(s.SplineD[i], 0.0, 1e-13) << "n=" << n << " i=" << i;
            EXPECT_NEAR(s.Coefs[i], -0.75, 1e-13) << "n=" << n << " i=" << i;
        }
        for (std::size_t p = 0; p < s.SplinePointCount; ++p) {
            // Sub-point p lies at (p + 1) / 50, so p = 0 is 0.02 and p = 49 is the first inner
            // knot.
            const double u = static_cast<double>(p + 1) / 50.0;
            ASSERT_NEAR(s.SplineValues[p], 4.0 - 0.75 * u, 1e-12) << "n=" << n << " p=" << p;
            ASSERT_NEAR(s.SplineDerivatives[p], -0.75, 1e-12) << "n=" << n << " p=" << p;
        }
    }
}

// Exact comparison is justified here: equal neighbours differ by exactly zero, so every
// coefficient but the constant one vanishes and no rounding enters.
TEST(Spline, ConstantColumnsHaveZeroDerivatives) {
    for (double value : {0.0, 3.7, -1e-8}) {
        AnalysisState s = stateWith(TArray(2000, value));
        spline(s);
        EXPECT_EQ(s.SplineDerivMaxAbs, 0.0) << value;
        EXPECT_EQ(s.SplineMaxAbs, std::fabs(value)) << value;
    }
}

TEST(Spline, SubPointsEndOnTheKnotsWithTheLinearCoefficientAsSlope) {
    const TArray y = column(1, 300);
    AnalysisState s = stateWith(y);
    spline(s);
    for (std::size_t k = 1; k < y.size(); ++k) {
        const std::size_t last = 50 * k - 1;
        EXPECT_EQ(s.SplineValues[last], y[k]) << "k=" << k;
        EXPECT_EQ(s.SplineDerivatives[last], s.Coefs[k]) << "k=" << k;
        // Neighbouring intervals meet with equal value, slope and curvature at knot k-1.
        if (k >= 2) {
            const double left = static_cast<double>(k - 1);
            EXPECT_NEAR(F3(s, k, left), y[k - 1], 1e-13);
            EXPECT_NEAR(F3p(s, k, left), F3p(s, k - 1, left), 1e-13);
            // The second derivative is 2 C + 6 D t. At the left end of interval k, t = -1 gives 2
            // C[k] - 6 D[k]; at the right end of interval k - 1, t = 0 leaves 2 C[k-1].
            EXPECT_NEAR(2 * s.SplineC[k] - 6 * s.SplineD[k], 2 * s.SplineC[k - 1], 1e-13);
        }
    }
    // Natural ends: no curvature at the first and the last knot.
    EXPECT_NEAR(2 * s.SplineC[1] - 6 * s.SplineD[1], 0.0, 1e-13);
    EXPECT_EQ(s.SplineC.back(), 0.0);
}

TEST(Spline, FewerThanTwoValuesAreRefusedAndChangeNothing) {
    AnalysisState s = stateWith({1, 2, 4});
    // A successful spline comes first so that there is something to lose: the refusal must happen
    // before any result is overwritten.
    spline(s);
    const TArray before = s.SplineValues.toArray();
    for (const TArray& y : {TArray{}, TArray{5}}) {
        s.ColumnValues = y;
        s.ValueCount = y.size();
        try {
            spline(s);
            ADD_FAILURE() << y.size() << " values splined";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), tooFewForSplineMessage());
        }
        EXPECT_EQ(s.SplineValues.toArray(), before);
        EXPECT_EQ(s.SplinePointCount, 100u);
    }
}

TEST(Spline, System3DLeavesTheOuterElementsAlone) {
    // 4 x + y = 6, x + 4 y = 9 on elements 1 and 2 of length-4 arrays: x = 1, y = 2.
    TArray a{9, 9, 1, 9}, b{9, 4, 4, 9}, c{9, 1, 9, 9}, d{-5, 6, 9, 7};
    System_3D(a, b, c, d);
    EXPECT_DOUBLE_EQ(d[1], 1.0);
    EXPECT_DOUBLE_EQ(d[2], 2.0);
    EXPECT_EQ(d[0], -5.0);
    EXPECT_EQ(d[3], 7.0);
    // Too short, or of unequal lengths: nothing is touched.
    TArray d2{1, 2}, b2{1, 1};
    System_3D(TArray{1, 1}, b2, TArray{1, 1}, d2);
    EXPECT_EQ(d2, (TArray{1, 2}));
    TArray d3{1, 2, 3};
    System_3D(TArray{1, 1}, b2, TArray{1, 1}, d3);
    EXPECT_EQ(d3, (TArray{1, 2, 3}));
}

TEST(Spline, AgreesWithScipyNaturalCubicSpline) {
    const auto cases = loadReferenceCases();
    int checked = 0;
    for (const auto& c : cases) {
        if (c.kind != "spline")
            continue;
        ++checked;
        const TArray y = column(c.generator, c.n);
        AnalysisState s = stateWith(y);
        spline(s);
        ASSERT_EQ(s.SplinePointCount, 50 * (c.n - 1)) << c.name;
        double refD = 0.0;
        for (const auto& p : c.points)
            refD = std::max(refD, std::fabs(p.derivative));
        // Tolerances follow the size of the column. Slopes are built from differences of the
        // values and inherit their rounding, so for values near 1000 with small slopes the slope
        // tolerance is still about 1e-9.
        const double scale = Maxa(y, y.size());
        for (const auto& p : c.points) {
            EXPECT_NEAR(s.SplineValues[p.index], p.value, 1e-12 * scale)
                << c.name << " sub-point " << p.index;
            EXPECT_NEAR(s.SplineDerivatives[p.index], p.derivative, 1e-12 * std::max(refD, scale))
                << c.name << " sub-point " << p.index;
        }
    }
    // Without this a file with no spline cases would pass without comparing anything.
    EXPECT_GE(checked, 4);
}
