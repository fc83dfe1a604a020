// Smoothing results beyond the double range: the overflow error, and nothing left to draw.
#include "common/vortane_error.h"
#include "tests/analysis/reference_cases.h"
#include "analysis/lsm.h"
#include "analysis/spline.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vortane;
using namespace vortane::analysis;
using vortane::analysis::test::stateWith;

namespace {

struct OverflowCase {
    const char* what;
    TArray y;
    int degree; ///< 0: the spline
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.what;
}

class SmoothingOverflow : public testing::TestWithParam<OverflowCase> {};

void smooth(AnalysisState& s, int degree) {
    if (degree > 0)
        mnk(s, degree);
    else
        spline(s);
}

} // namespace

TEST_P(SmoothingOverflow, IsTheOverflowErrorAndLeavesNothingToDraw) {
    const OverflowCase& c = GetParam();
    // A previous construction's results must not survive beside the failed one either.
    AnalysisState s = stateWith({0, 1, 4, 9});
    smooth(s, c.degree);
    s.ColumnValues = c.y;
    s.ValueCount = c.y.size();
    try {
        smooth(s, c.degree);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), FloatingPointOverflowText);
    }
    if (c.degree > 0) {
        EXPECT_TRUE(s.LsmValues.empty());
        EXPECT_TRUE(s.LsmDerivatives.empty());
        EXPECT_EQ(s.LsmMaxAbs, 0.0);
        EXPECT_EQ(s.LsmDerivMaxAbs, 0.0);
    } else {
        EXPECT_TRUE(s.SplineValues.empty());
        EXPECT_TRUE(s.SplineDerivatives.empty());
        EXPECT_EQ(s.SplinePointCount, 0u);
        EXPECT_EQ(s.SplineMaxAbs, 0.0);
        EXPECT_EQ(s.SplineDerivMaxAbs, 0.0);
        // F3 and F3p find no interval to evaluate.
        EXPECT_EQ(F3(s, 1, 0.5), 0.0);
        EXPECT_EQ(F3p(s, 1, 0.5), 0.0);
    }
    // The column itself stays: it is finite and can still be drawn unsmoothed.
    EXPECT_EQ(s.ColumnValues, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SmoothingOverflow,
    testing::Values(
        // The sums of the fit overflow before any value is computed.
        OverflowCase{"lsm 1 of 1e308 1e308 -1e308", {1e308, 1e308, -1e308}, 1},
        // Finite coefficients; the derivative at the ends, 2 x 1.7e308, overflows.
        OverflowCase{"lsm 2 of 0 1.7e308 0", {0, 1.7e308, 0}, 2},
        // The difference of the steps overflows in the spline's system.
        OverflowCase{"spline of 1e308 1e308 -1e308", {1e308, 1e308, -1e308}, 0},
        // Finite coefficients; the curve overshoots the largest double between the first knots.
        OverflowCase{"spline of 1.75e308 1.75e308 0.875e308", {1.75e308, 1.75e308, 0.875e308}, 0}),
    [](const testing::TestParamInfo<OverflowCase>& info) {
        return std::string(info.param.degree > 0 ? "Lsm" : "Spline") + std::to_string(info.index);
    });

TEST(SmoothingOverflow, FitLeastSquaresThrowsItToo) {
    const TArray y{0, 1.7e308, 0};
    TArray coefs, values{1, 2, 3}, derivatives{1, 2, 3};
    EXPECT_THROW(fitLeastSquares(y.data(), y.size(), 2, coefs, values, derivatives), Error);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(derivatives.empty());
}

TEST(SmoothingOverflow, LargeButRepresentableResultsAreKept) {
    // Near the top of the range, but every value and derivative is a double.
    AnalysisState s = stateWith({1e307, 2e307, 3e307, 4e307});
    mnk(s, 1);
    EXPECT_NEAR(s.LsmValues[3], 4e307, 1e294);
    EXPECT_NEAR(s.LsmDerivMaxAbs, 1e307, 1e294);
    spline(s);
    EXPECT_EQ(s.SplinePointCount, 150u);
    EXPECT_NEAR(s.SplineMaxAbs, 4e307, 1e294);
}
