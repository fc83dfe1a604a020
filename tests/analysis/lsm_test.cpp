/*
 * Checks mnk, the least-squares fit of a polynomial to a column, with the value's index k as the
 * variable. Each test puts a column into an AnalysisState, calls mnk with a degree, and reads back
 * the coefficients, the fitted values, the derivatives and the largest absolute value of each
 * curve. The expected numbers come from small fits solved by hand, from polynomials the fit must
 * reproduce, and from stored reference points. Most tolerances are scaled to the data, because the
 * sizes compared range from tiny slopes to very large values. Refused degrees must leave an
 * earlier fit untouched.
 */
#include "common/vortane_error.h"
#include "tests/analysis/reference_cases.h"
#include "analysis/lsm.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

using namespace vortane;
using namespace vortane::analysis;
using vortane::analysis::test::column;
using vortane::analysis::test::loadReferenceCases;
using vortane::analysis::test::stateWith;

namespace {

double maxAbs(const TArray& v) {
    return Maxa(v, v.size());
}

// Coefficients are listed from the constant term up, so {1, 2, 1} means 1 + 2k + k^2. Values and
// derivatives have one entry for each index of y.
struct WorkedCase {
    const char* what;
    TArray y;
    int degree;
    TArray coefs;
    TArray values;
    TArray derivatives;
};

// Test names show the case.
void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.what;
}

class LsmWorkedCase : public testing::TestWithParam<WorkedCase> {};

} // namespace

TEST_P(LsmWorkedCase, GivesTheExpectedFit) {
    const WorkedCase& c = GetParam();
    AnalysisState s = stateWith(c.y);
    mnk(s, c.degree);
    ASSERT_EQ(s.Coefs.size(), c.coefs.size());
    ASSERT_EQ(s.LsmValues.size(), c.y.size());
    ASSERT_EQ(s.LsmDerivatives.size(), c.y.size());
    // The tolerance grows with the column but never drops below 1e-13: for values up to 25 it is
    // 2.5e-12.
    const double tol = 1e-13 * std::max(1.0, maxAbs(c.y));
    for (std::size_t i = 0; i < c.coefs.size(); ++i)
        EXPECT_NEAR(s.Coefs[i], c.coefs[i], tol) << "c" << i;
    for (std::size_t k = 0; k < c.y.size(); ++k) {
        EXPECT_NEAR(s.LsmValues[k], c.values[k], tol) << "P(" << k << ")";
        EXPECT_NEAR(s.LsmDerivatives[k], c.derivatives[k], tol) << "P'(" << k << ")";
    }
    // The derivative at k = 0 is c1.
    EXPECT_NEAR(s.LsmDerivatives[0], s.Coefs[1], tol);
    // Compared exactly, since each scale must be the maximum of the very array that was stored,
    // not a separate estimate.
    EXPECT_EQ(s.LsmMaxAbs, maxAbs(s.LsmValues));
    EXPECT_EQ(s.LsmDerivMaxAbs, maxAbs(s.LsmDerivatives));
}

// For 1, 0, 2 the mean is 1 at the mean index 1, and the slope is (-1·1 + 0·0 + 1·2) / 2 = 0.5, so
// the constant is 0.5. For 3, -1, 4 the second difference is 9, which gives c2 = 4.5 and c1 = -4 -
// 4.5 = -8.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, LsmWorkedCase,
    testing::Values(
        WorkedCase{"a straight line", {0, 1, 2, 3, 4}, 1, {0, 1}, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}},
        WorkedCase{"(k + 1) squared",
                   {1, 4, 9, 16, 25},
                   2,
                   {1, 2, 1},
                   {1, 4, 9, 16, 25},
                   {2, 4, 6, 8, 10}},
        WorkedCase{"a constant",
                   {2.5, 2.5, 2.5, 2.5, 2.5},
                   1,
                   {2.5, 0},
                   {2.5, 2.5, 2.5, 2.5, 2.5},
                   {0, 0, 0, 0, 0}},
        WorkedCase{"a line fitted to three points",
                   {1, 0, 2},
                   1,
                   {0.5, 0.5},
                   {0.5, 1, 1.5},
                   {0.5, 0.5, 0.5}},
        WorkedCase{"an interpolating parabola",
                   {3, -1, 4},
                   2,
                   {3, -8.5, 4.5},
                   {3, -1, 4},
                   {-8.5, 0.5, 9.5}}),
    [](const testing::TestParamInfo<WorkedCase>& info) {
        return "case" + std::to_string(info.index);
    });

// The zero must be exact. Any rounding left in the derivative would become its own scale, and
// values divided by such a scale would look like a real curve.
TEST(Lsm, ConstantColumnsHaveAZeroDerivativeScaleAtAnyLength) {
    for (double value : {0.0, 0.1, -7.3, 1e300}) {
        for (std::size_t n : {5u, 1001u, 100000u}) {
            for (int degree : {1, 7, 10}) {
                // A fit needs more values than its degree, so five values are tried only at degree
                // 1.
                if (n <= static_cast<std::size_t>(degree))
                    continue;
                AnalysisState s = stateWith(TArray(n, value));
                mnk(s, degree);
                EXPECT_EQ(s.LsmDerivMaxAbs, 0.0) << value << " n=" << n << " m=" << degree;
                // The square of 1e300 is beyond the double range, so this value also shows that
                // the fit does not overflow on a large constant.
                EXPECT_EQ(s.LsmMaxAbs, std::fabs(value)) << value << " n=" << n;
                // With a zero scale a plain division would be 0/0; the result has to be 0, not
                // NaN.
                EXPECT_EQ(Normir(s.LsmDerivatives, n / 2, s.LsmDerivMaxAbs), 0.0);
            }
        }
    }
}

TEST(Lsm, ColumnsWithNoMoreValuesThanTheDegreeAreRefusedAndChangeNothing) {
    AnalysisState s = stateWith({1, 2, 3, 4});
    // This fit succeeds and leaves results behind, so the refusals below have something they could
    // damage.
    mnk(s, 2);
    const TArray values = s.LsmValues, coefs = s.Coefs;
    // Degree 4 is the boundary: it has five coefficients, one more than the four values can
    // determine.
    for (int degree : {4, 5, 10}) {
        try {
            mnk(s, degree);
            ADD_FAILURE() << "degree " << degree << " fitted to 4 values";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), tooFewForDegreeMessage(degree));
        }
        EXPECT_EQ(s.LsmValues, values);
        EXPECT_EQ(s.Coefs, coefs);
    }
    EXPECT_EQ(tooFewForDegreeMessage(7),
              "Too few numbers in column for degree 7: at least 8 are needed!");
    AnalysisState one = stateWith({5});
    EXPECT_THROW(mnk(one, 1), Error);
    // One value more than the degree is the interpolating polynomial.
    AnalysisState four = stateWith({1, -2, 0.5, 8});
    mnk(four, 3);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(four.LsmValues[k], four.ColumnValues[k], 1e-13);
}

// Normal equations in raw powers of the index lose every digit here (their sums reach N^(2m)):
// the fit must still reproduce a polynomial of its own degree on a long column.
TEST(Lsm, ReproducesAPolynomialOfItsDegreeOnALongColumn) {
    const std::size_t n = 300000;
    // Half the index span, 149999.5 here, maps index 0 to -1 and the last index to 1.
    const double half = (n - 1) / 2.0;
    for (int degree : {7, 10}) {
        TArray y(n), dy(n);
        for (std::size_t k = 0; k < n; ++k) {
            // (x^m + 0.5 x^3 - x) on -1..1, with k = (x + 1) * half
            const double x = (static_cast<double>(k) - half) / half;
            y[k] = std::pow(x, degree) + 0.5 * x * x * x - x;
            // Derivatives are per index step, so the chain rule divides by half. At degree 10 the
            // largest is about 10.5 / 149999.5 = 7e-5, which is why the limit below is relative to
            // dy: a fixed 1e-12 would be far looser.
            dy[k] = (degree * std::pow(x, degree - 1) + 1.5 * x * x - 1.0) / half;
        }
        AnalysisState s = stateWith(y);
        mnk(s, degree);
        double worst = 0.0, worstD = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            worst = std::max(worst, std::fabs(s.LsmValues[k] - y[k]));
            worstD = std::max(worstD, std::fabs(s.LsmDerivatives[k] - dy[k]));
        }
        EXPECT_LT(worst, 1e-12 * maxAbs(y)) << "degree " << degree;
        EXPECT_LT(worstD, 1e-12 * maxAbs(dy)) << "degree " << degree;
    }
}

TEST(Lsm, AgreesWithNumpyPolynomialFit) {
    const auto cases = loadReferenceCases();
    // Counts the cases actually compared. Without the check at the end, a list with no lsm entries
    // would pass without testing anything.
    int checked = 0;
    for (const auto& c : cases) {
        if (c.kind != "lsm")
            continue;
        ++checked;
        // The column is rebuilt from its generator number and length, and the fit is compared only
        // at the points the reference case lists.
        const TArray y = column(c.generator, c.n);
        AnalysisState s = stateWith(y);
        mnk(s, c.degree);
        ASSERT_EQ(s.LsmValues.size(), c.n);
        // Differences relative to the column's largest absolute value (numpy's own error on the
        // offset column is far larger than ours: see the exact slope below).
        const double tol = 1e-10 * maxAbs(y);
        for (const auto& p : c.points) {
            EXPECT_NEAR(s.LsmValues[p.index], p.value, tol)
                << c.name << " degree " << c.degree << " k=" << p.index;
            EXPECT_NEAR(s.LsmDerivatives[p.index], p.derivative, tol)
                << c.name << " degree " << c.degree << " k=" << p.index;
        }
    }
    EXPECT_GE(checked, 8);
}

// The coefficients must be for powers of k itself, constant first, whatever variable the fit uses
// inside. Reproducing the curve alone would not show this.
TEST(Lsm, CoefficientsArePowersOfTheIndex) {
    // 2 - 3k + 0.5k^2 - 0.01k^3 sampled on 40 points, fitted at degree 3.
    TArray y(40);
    for (std::size_t k = 0; k < y.size(); ++k) {
        const double x = static_cast<double>(k);
        y[k] = 2 - 3 * x + 0.5 * x * x - 0.01 * x * x * x;
    }
    AnalysisState s = stateWith(y);
    mnk(s, 3);
    const TArray expected{2, -3, 0.5, -0.01};
    ASSERT_EQ(s.Coefs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(s.Coefs[i], expected[i], 1e-11) << "c" << i;
}

// Exact values from rational arithmetic (Python's fractions) where numpy itself is off by 3e-9
// (the slope) and 1e-11 (the interpolating polynomial's derivative).
TEST(Lsm, KeepsTheDigitsOfASmallSlopeOnALargeOffsetAndOfAnInterpolant) {
    AnalysisState offset = stateWith(column(2, 3000));
    // The derivative of a line is the same everywhere, so the first, middle and last index share
    // one expected slope. The tolerance is relative to it, about 6e-20, so error on the scale of
    // the offset cannot hide.
    mnk(offset, 1);
    const double slope = 5.818482494680418e-07;
    for (std::size_t k : {0u, 1500u, 2999u})
        EXPECT_NEAR(offset.LsmDerivatives[k], slope, 1e-13 * slope) << "k=" << k;
    AnalysisState interpolant = stateWith(column(3, 11));
    // Eleven values at degree 10 leave no freedom: the polynomial passes through every value. Its
    // slope at the first index is checked as well, since matching values alone say little about
    // the derivative there.
    mnk(interpolant, 10);
    EXPECT_NEAR(interpolant.LsmDerivatives[0], -514.6547619047619, 1e-10);
    for (std::size_t k = 0; k < 11; ++k)
        EXPECT_NEAR(interpolant.LsmValues[k], interpolant.ColumnValues[k], 1e-13) << "k=" << k;
}
