// The analysis state's shared arrays: a share handed to a curve keeps its values whatever the
// state writes next, and the state pays for no copy it does not need.
#include "tests/analysis/reference_cases.h"
#include "analysis/lsm.h"
#include "analysis/shared_array.h"
#include "analysis/spline.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace vortane::analysis;
using vortane::analysis::test::stateWith;

namespace {

// A routine of the analysis that takes its output as a TArray.
void fillWithSevens(TArray& values) {
    resizeForOverwrite(values, 4);
    for (double& v : values)
        v = 7;
}

} // namespace

TEST(SharedArray, AShareKeepsItsValuesWhateverIsWrittenNext) {
    struct Case {
        const char* name;
        std::function<void(SharedArray&)> write;
        TArray after;
    } cases[] = {
        {"assigned",
         [](SharedArray& a) {
             a = TArray{9, 8};
         },
         {9, 8}},
        {"edited", [](SharedArray& a) { a.edit()[1] = 5; }, {1, 5, 3}},
        {"through data()", [](SharedArray& a) { a.data()[0] = -1; }, {-1, 2, 3}},
        {"as a TArray", [](SharedArray& a) { fillWithSevens(a); }, {7, 7, 7, 7}},
        {"overwritten",
         [](SharedArray& a) {
             resizeForOverwrite(a, 2);
             a.data()[0] = a.data()[1] = 4;
         },
         {4, 4}},
    };
    for (const Case& c : cases) {
        SharedArray a = TArray{1, 2, 3};
        const std::shared_ptr<const TArray> share = a.share();
        c.write(a);
        EXPECT_EQ(*share, (TArray{1, 2, 3})) << c.name;
        EXPECT_EQ(a, c.after) << c.name;
        EXPECT_NE(a.data(), share->data()) << c.name;
    }
}

TEST(SharedArray, WritesGoInPlaceWhileNothingIsShared) {
    SharedArray a = TArray{1, 2, 3};
    const double* at = std::as_const(a).data();
    a.edit()[0] = 5;
    a.data()[1] = 6;
    resizeForOverwrite(a, 2);
    EXPECT_EQ(std::as_const(a).data(), at);
    { const auto share = a.share(); } // a share given back leaves the array unshared
    a.edit()[0] = 1;
    EXPECT_EQ(std::as_const(a).data(), at);
    fillWithSevens(a);
    a.data()[1] = 1;
    EXPECT_EQ(a, (TArray{7, 1, 7, 7}));

    // Reading never copies, shared or not.
    const auto share = a.share();
    EXPECT_EQ(std::as_const(a).data(), share->data());
    EXPECT_EQ(std::as_const(a)[1], 1.0);
    EXPECT_EQ(a.size(), 4u);
    // Overwriting while shared starts from an empty array instead of copying the shared one.
    resizeForOverwrite(a, 3);
    EXPECT_EQ(a, (TArray{0, 0, 0}));
    EXPECT_EQ(*share, (TArray{7, 1, 7, 7}));
}

TEST(SharedArray, TakingTheValuesOutLeavesItEmpty) {
    SharedArray a = TArray{1, 2, 3};
    const double* at = std::as_const(a).data();
    TArray taken = std::move(a);
    EXPECT_EQ(taken.data(), at); // moved, not copied
    EXPECT_TRUE(a.empty());      // NOLINT(bugprone-use-after-move): taken out on purpose
    SharedArray b = TArray{4, 5};
    const auto share = b.share();
    TArray copied = std::move(b);
    EXPECT_EQ(copied, (TArray{4, 5}));
    EXPECT_EQ(*share, (TArray{4, 5}));
    EXPECT_TRUE(b.empty()); // NOLINT(bugprone-use-after-move)
}

TEST(SharedArray, AnEmptyArrayReadsAndSharesAsEmpty) {
    SharedArray a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.begin(), a.end());
    EXPECT_TRUE(a.share()->empty());
    SharedArray moved = std::move(a);
    EXPECT_TRUE(a.empty()); // NOLINT(bugprone-use-after-move): a moved-from array reads as empty
    a = TArray{2};
    EXPECT_EQ(a, (TArray{2}));
}

// The smoothing routines write their arrays the ways above: a curve drawn from the first column
// keeps it while the state smooths a second column of the same length.
TEST(SharedArray, SmoothingAnotherColumnLeavesTheSharedCurvesAsTheyWere) {
    const TArray first{0, 3, 1, 4, 1, 5, 9, 2}, second{2, 7, 1, 8, 2, 8, 1, 8};
    AnalysisState s = stateWith(first);
    spline(s);
    mnk(s, 3);
    const AnalysisState once = s;
    const auto shares = {s.ColumnValues.share(), s.LsmValues.share(), s.LsmDerivatives.share()};
    // The spline's sub-points are shared as its coefficients.
    const SplineSamples splineShares[] = {s.SplineValues, s.SplineDerivatives};

    s.ColumnValues = second;
    s.ValueCount = second.size();
    spline(s);
    mnk(s, 3);
    AnalysisState fresh = stateWith(second);
    spline(fresh);
    mnk(fresh, 3);
    const SharedArray* before[] = {&once.ColumnValues, &once.LsmValues, &once.LsmDerivatives};
    const SharedArray* now[] = {&s.ColumnValues, &s.LsmValues, &s.LsmDerivatives};
    const SharedArray* expected[] = {&fresh.ColumnValues, &fresh.LsmValues,
                                     &fresh.LsmDerivatives};
    const SplineSamples* splineBefore[] = {&once.SplineValues, &once.SplineDerivatives};
    const SplineSamples* splineNow[] = {&s.SplineValues, &s.SplineDerivatives};
    const SplineSamples* splineExpected[] = {&fresh.SplineValues, &fresh.SplineDerivatives};
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(splineBefore[j]->toArray(), splineShares[j].toArray()) << j;
        EXPECT_EQ(splineNow[j]->toArray(), splineExpected[j]->toArray()) << j;
        EXPECT_NE(splineNow[j]->toArray(), splineShares[j].toArray()) << j;
    }
    int k = 0;
    for (const auto& share : shares) {
        EXPECT_EQ(*before[k], *share) << k;
        EXPECT_EQ(*now[k], *expected[k]) << k;
        EXPECT_NE(*now[k], *share) << k;
        ++k;
    }
}
